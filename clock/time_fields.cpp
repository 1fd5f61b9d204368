// The time fields: their lists, their checks, stopping the clock on focus, and
// "Set the time", which makes the fields the system's time of day.
#include "clock/clock_panel.h"

#include "controls/announcement.h"
#include "controls/event_boxes.h"
#include "setting/clock_refusals.h"
#include "setting/clock_request.h"
#include "setting/clock_setting.h"
#include "controls/message_box.h"
#include "system/number_text.h"
#include "system/rounding.h"
#include "system/system_clock.h"
#include "system/time_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <limits>
#include <optional>

namespace daywheel {

namespace {

// Qt shows an editable box's first entry once it has a list; the field keeps its text.
void fillList(EditBox *field, int first, int last)
{
    const QString text = field->text();
    for (int i = first; i <= last; ++i)
        field->addItem(QString::number(i));
    field->setCurrentIndex(-1);
    field->lineEdit()->setText(text);
    field->lineEdit()->setCursorPosition(0);  // a created text wider than the field shows from its start
}

// A second the field may keep: a number up to 59 whose whole value fits LastSecond.
std::optional<qint16> acceptedSecond(const QString &text)
{
    const std::optional<double> value = readNumber(text);
    if (!value || *value > 59)
        return std::nullopt;
    const double whole = roundHalfEven(*value);
    if (whole < std::numeric_limits<qint16>::min())
        return std::nullopt;
    return qint16(whole);
}

}  // namespace

void ClockPanel::FillTimeLists()
{
    fillList(Combo3, 1, 12);
    fillList(Combo4, 0, 59);
    fillList(Combo5, 0, 59);
}

// A text that is no number, or above `highest`, gets back the last accepted text.
// Every write here raises this check again, nested; it ends on an accepted text.
void ClockPanel::checkTimeText(EditBox *field, const QString &emptied, double highest, QString &last)
{
    if (field->text().isEmpty())
        field->setText(emptied);
    const std::optional<double> value = readNumber(field->text());
    if (!value || *value > highest)
        field->setText(last);
    last = field->text();
}

void ClockPanel::Combo3_Change()
{
    checkTimeText(Combo3, QStringLiteral("01"), 12, LastHourText);
}

void ClockPanel::Combo4_Change()
{
    checkTimeText(Combo4, QStringLiteral("00"), 59, LastMinuteText);
}

// The second is kept as a whole number: a refused text gets back its rounded value.
void ClockPanel::Combo5_Change()
{
    if (Combo5->text().isEmpty())
        Combo5->setText(QStringLiteral("00"));
    if (!acceptedSecond(Combo5->text()))
        Combo5->setText(QString::number(LastSecond));
    LastSecond = acceptedSecond(Combo5->text()).value_or(LastSecond);
}

// The clock stops so that the user can edit the fields; only "Set the time" starts it again.
void ClockPanel::TimeField_GotFocus()
{
    Timer1->stop();
}

// Escape in a time field ends the edit without setting anything: the clock
// runs again and the fields show its time at once. The focus leaves the
// fields, so that the running clock does not write over what is typed next.
void ClockPanel::TimeField_Escape()
{
    Command6->setFocus(Qt::OtherFocusReason);
    Timer1->start();
    Timer1_Timer();
    announce(Label15, Label15->text());  // the fields show the clock's time again
}

void ClockPanel::DateSet(QDate date)
{
    ShownDate = date;
}

void ClockPanel::Command6_Click()
{
    if (m_setting.inProgress())
        return;
    const QString text = Combo3->text() + u':' + Combo4->text() + u':' + Combo5->text() + Combo6->text();
    if (const std::optional<QTime> time = readTime(text)) {
        // Only the time of day changes. The fields' time belongs to the day the
        // clock showed when it stopped, which is not today after midnight.
        const QDate day = ShownDate.isValid() ? ShownDate : m_clock.now().date();
        const ClockRequest request = ClockRequest::dateAndTime(day, *time);
        // A time the day skips is no time to send, nor to ask about turning automatic time off for.
        if (request.target(m_clock.now()).isValid()) {
            // That automatic time was turned off for it, its note has said.
            if (m_setting.set(Command6->window(), request))
                announce(Command6, QStringLiteral("Time set to ") + m_timeFormat.text(*time));
        } else
            m_messages.show(Command6->window(), request.whyNoTarget());
    } else {
        m_messages.show(Command6->window(), notATimeOfDay(text));
    }
    Timer1->start();
}

}  // namespace daywheel
