// Marking a day of the page and making it the system date.
#include "calendar/calendar_page.h"

#include "calendar/cell_states.h"
#include "controls/announcement.h"
#include "controls/event_boxes.h"
#include "controls/message_box.h"
#include "setting/clock_request.h"
#include "setting/clock_setting.h"
#include "system/date_text.h"
#include "system/system_clock.h"
#include "system/ui_language.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace daywheel {

// The mark is the red background alone; SelectedCell only says where it was put last.
void CalendarPage::Label8_Click(int index)
{
    if (!holdsDay(index) || m_setting.inProgress())
        return;
    if (RingedCell >= 0)
        ringCell(index);  // the keyboard goes on from the day clicked
    DayCell *cell = cellAt(index);
    if (isToday(cell)) {
        // Today takes no mark: the press did nothing a sighted user would miss, but a reader says why.
        announce(cell, QCoreApplication::translate("Calendar", "Today, already the date"));
        return;
    }
    DayCell *marked = cellAt(SelectedCell);
    if (isMarked(marked))
        marked->setBackground(cell_colours::kWhite);
    cell->setBackground(cell_colours::kRed);
    SelectedCell = index;
    // The red shows the mark; a screen reader hears it.
    announce(cell, QCoreApplication::translate("Calendar", "%1 %2 selected", "day of the month, the page")
                       .arg(cell->text(), spokenPageName()));
}

void CalendarPage::Command5_Click()
{
    if (m_setting.inProgress())
        return;
    Text2->setText(QString());
    for (DayCell *cell : Label8) {
        if (isMarked(cell)) {
            Text2->setText(QString::number(Combo1->currentIndex() + 1) + u'/');
            Text2->setText(Text2->text() + cell->text() + u'/' + Combo2->text());
        }
    }

    const auto date = readDate(Text2->text());
    if (!date) {
        m_messages.show(Command5->window(), QCoreApplication::translate("Calendar", "Select a date"));
        return;
    }
    const int year = int(date->year());
    if (year < 1980) {
        m_messages.show(Command5->window(),
                        QCoreApplication::translate("Calendar", "Year specified is less than supported"));
        return;
    }
    if (year > 2099) {
        m_messages.show(Command5->window(),
                        QCoreApplication::translate("Calendar", "Year specified is more than supported"));
        return;
    }

    // Only the date changes: the time of day is the clock's own as it is set.
    const QDate newDate(year, int(unsigned(date->month())), int(unsigned(date->day())));
    if (!m_setting.set(Command5->window(), ClockRequest::dateOnly(newDate)))
        return;  // going on would show the page of a date the system never took
    emit dateSet(newDate);

    const QDate today = m_clock.now().date();
    Combo1->setEntry(today.month() - 1);
    Combo2->setText(QString::number(today.year()));

    for (DayCell *cell : Label8) {
        if (isToday(cell))
            setNormal(cell);
        TodayDay = m_clock.now().date().day();
        if (cell->text() == QString::number(TodayDay))
            setToday(cell);
    }

    // The page moved away from the focus: what the system now holds is told. That
    // automatic time was turned off for it, its note has said.
    announce(Command5,
             QCoreApplication::translate("Calendar", "Date set to %1 %2 %3", "day of the month, month name, year")
                 .arg(QString::number(today.day()), spokenMonthName(today.month()), QString::number(today.year())));
}

}  // namespace daywheel
