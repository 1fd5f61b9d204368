// The time fields: their lists, their checks, stopping the clock on focus, and
// "Set the time", which makes the fields the system's time of day.
#include "clock/clock_panel.h"

#include "controls/announcement.h"
#include "controls/event_boxes.h"
#include "controls/message_box.h"
#include "setting/clock_refusals.h"
#include "setting/clock_request.h"
#include "setting/clock_setting.h"
#include "system/number_text.h"
#include "system/rounding.h"
#include "system/system_clock.h"
#include "system/time_text.h"

#include <QCoreApplication>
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
    QStringList numbers;
    numbers.reserve(last - first + 1);
    for (int i = first; i <= last; ++i)
        numbers << QString::number(i);
    field->addItems(numbers);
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
    if (const std::optional<qint16> second = acceptedSecond(Combo5->text()))
        LastSecond = *second;
    else
        Combo5->setText(QString::number(LastSecond));  // its own check keeps LastSecond
}

// The clock stops so that the user can edit the fields; only "Set the time" starts it again.
// A reader cannot see the hands stand still: it is told once, as the clock stops.
void ClockPanel::TimeField_GotFocus()
{
    if (!Timer1->isActive())
        return;
    Timer1->stop();
    announce(Label15, QCoreApplication::translate("Clock", "Clock stopped; set the time or press Escape"));
}

// Escape in a time field ends the edit without setting anything: the clock
// runs again and the fields show its time at once. The focus leaves the
// fields, so that the running clock does not write over what is typed next.
void ClockPanel::TimeField_Escape()
{
    Command6->setFocus(Qt::OtherFocusReason);
    Timer1->start();
    Timer1_Timer();
    announce(Label15, QCoreApplication::translate("Clock", "Clock running again, %1").arg(Label15->text()));
}

// The edit fields' new texts reach a screen reader as typed text does. The list box's new
// text is sent too, but Orca 43 (Debian 12, with Qt 6.4) reads none for a list box, so there
// the choice is told; Orca 48 (Debian 13, with Qt 6.8) reads the text itself, and would
// hear it twice.
void ClockPanel::Combo6_Chosen()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
    announce(Combo6, Combo6->text());
#endif
}

void ClockPanel::DateSet(QDate date)
{
    ShownDate = date;
}

void ClockPanel::Command6_Click()
{
    if (m_setting.inProgress())
        return;
    const bool stopped = !Timer1->isActive();
    // The day period by the box's place: its text is the window's language's.
    const int period = Combo6->currentIndex();
    const QString dayPeriod = period == 0 ? QStringLiteral("AM") : period == 1 ? QStringLiteral("PM") : QString();
    const QString text = Combo3->text() + u':' + Combo4->text() + u':' + Combo5->text() + dayPeriod;
    if (const std::optional<QTime> time = readTime(text)) {
        // Only the time of day changes. The fields' time belongs to the day the
        // clock showed when it stopped, which is not today after midnight.
        const QDate day = ShownDate.isValid() ? ShownDate : m_clock.now().date();
        const ClockRequest request = ClockRequest::dateAndTime(day, *time);
        // A time the day skips is no time to send, nor to ask about turning automatic time off for.
        if (request.target(m_clock.now()).isValid()) {
            // That automatic time was turned off for it, its note has said.
            if (m_setting.set(Command6->window(), request)) {
                Timer1->start();
                announce(Command6,
                         (stopped ? QCoreApplication::translate("Clock", "Time set to %1, clock running again")
                                  : QCoreApplication::translate("Clock", "Time set to %1"))
                             .arg(m_timeFormat.text(*time)));
                return;
            }
        } else
            m_messages.show(Command6->window(), request.whyNoTarget());
    } else {
        m_messages.show(Command6->window(), notATimeOfDay(text));
    }
    // Whatever the boxes said, the clock runs on from the system's time.
    Timer1->start();
    if (stopped)
        announce(Command6, QCoreApplication::translate("Clock", "Clock running again"));
}

}  // namespace daywheel
