// Marking a day of the page and making it the system date.
#include "calendar/calendar_page.h"

#include "calendar/cell_states.h"
#include "controls/event_boxes.h"
#include "system/date_text.h"
#include "system/message_box.h"
#include "system/system_clock.h"

#include <QLineEdit>
#include <QPushButton>

namespace daywheel {

// The mark is the red background alone; SelectedCell only says where it was put last.
void CalendarPage::Label8_Click(int index)
{
    DayCell *cell = cellAt(index);
    if (cell->text() == kBlankCaption || isToday(cell))
        return;
    DayCell *marked = cellAt(SelectedCell);
    if (isMarked(marked))
        marked->setBackground(cell_colours::kWhite);
    cell->setBackground(cell_colours::kRed);
    SelectedCell = index;
}

void CalendarPage::Command5_Click()
{
    Text2->setText(QString());
    for (DayCell *cell : Label8) {
        if (isMarked(cell)) {
            Text2->setText(QString::number(Combo1->currentIndex() + 1) + u'/');
            Text2->setText(Text2->text() + cell->text() + u'/' + Combo2->text());
        }
    }

    const auto date = readDate(Text2->text());
    if (!date) {
        m_messages.show(Command5->window(), QStringLiteral("Select a date"));
        return;
    }
    const int year = int(date->year());
    if (year < 1980) {
        m_messages.show(Command5->window(), QStringLiteral("Year specified is less than supported"));
        return;
    }
    if (year > 2099) {
        m_messages.show(Command5->window(), QStringLiteral("Year specified is more than supported"));
        return;
    }

    // Only the date changes: the time of day is the clock's own, read now. On
    // the day the clocks go forward that time may not exist there; the clock
    // then shows what it would had it run through the gap (02:30 becomes 03:30)
    // rather than refusing a date the user can rightly ask for.
    const QDate newDate(year, int(unsigned(date->month())), int(unsigned(date->day())));
    const QTime timeOfDay = m_clock.now().time();
    QDateTime target(newDate, timeOfDay);
    if (!target.isValid())
        target = newDate.startOfDay().addMSecs(timeOfDay.msecsSinceStartOfDay());
    const SetClockResult result = m_clock.setDateTime(target);
    if (!result.ok) {
        // Going on would show the page of a date the system never took.
        m_messages.show(Command5->window(), result.reason);
        return;
    }

    const QDate today = m_clock.now().date();
    Combo1->setText(Combo1->itemText(today.month() - 1));
    Combo2->setText(QString::number(today.year()));

    for (DayCell *cell : Label8) {
        if (isToday(cell))
            setNormal(cell);
        TodayDay = m_clock.now().date().day();
        if (cell->text() == QString::number(TodayDay))
            setToday(cell);
    }
}

}  // namespace daywheel
