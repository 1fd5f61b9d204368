// The calendar page: the headings, the 42 day cells and today's highlight.
#include "calendar/calendar_page.h"

#include "calendar/cell_states.h"
#include "calendar/year_list.h"
#include "controls/event_boxes.h"
#include "controls/grid_keys.h"
#include "system/number_text.h"
#include "system/rounding.h"
#include "system/short_date.h"
#include "system/system_clock.h"
#include "system/ui_language.h"

#include <QCoreApplication>
#include <QLabel>

namespace daywheel {

CalendarPage::CalendarPage(const CalendarControls &controls, SystemClock &clock, MessageBox &messages,
                           ClockSetting &setting, QObject *parent)
      : QObject(parent), CalendarControls(controls), m_clock(clock), m_messages(messages), m_setting(setting)
{
    describeCells();
    Text1->setNamer([this] { return spokenPageName(); });
    Combo2->setStepText(steppedNumberText);  // Down from "0005" picks 6, as ">" steps
    m_typedYear.setSingleShot(true);
    m_typedYear.setInterval(kTypingPauseMs);
    connect(&m_typedYear, &QTimer::timeout, this, &CalendarPage::announcePage);
}

DayCell *CalendarPage::cellAt(int index) const
{
    Q_ASSERT(index >= 0 && index < kDayCells);
    return Label8[size_t(index)];
}

void CalendarPage::PrepareMonth()
{
    Label12->setText(Combo1->text());
    Label13->setText(Combo2->text());
    HeadingMonth = Combo1->currentIndex();
    // By the box's place, never its text: the text is the window's language's name.
    m_facts = monthFacts(HeadingMonth, readNumber(Combo2->text()).value_or(0), m_facts);
    // A fractional year gives a fractional first cell. It is rounded once, halves to
    // even, so that the days still follow one to a cell; [0, 7) rounds to 0..7, and
    // with at most 31 days the last cell written is 37 at the most.
    StartCell = int(roundHalfEven(m_facts.StartCell));
}

// Writes the days 1 to DaysInMonth from StartCell on; day `highlightDay` gets the today highlight.
void CalendarPage::fillDays(int highlightDay)
{
    for (int d = 1; d <= m_facts.DaysInMonth; ++d) {
        DayCell *cell = cellAt(StartCell);
        if (d == highlightDay)
            setToday(cell);
        cell->setText(QString::number(d));
        StartCell += 1;
    }
}

void CalendarPage::RedrawMonth()
{
    if (Combo2->text().isEmpty())
        Combo2->setText(QStringLiteral("0"));
    PrepareMonth();
    for (DayCell *cell : Label8) {
        cell->setText(kBlankCaption);
        setNormal(cell);
    }
    // Today is the system's day as read now, so the highlight follows midnight and month ends.
    const QDate today = m_clock.now().date();
    const bool todaysMonth =
        today.month() - 1 == Combo1->currentIndex() && QString::number(today.year()) == Combo2->text();
    fillDays(todaysMonth ? today.day() : 0);
    Text1->daysChanged();
    Label10->setText(shortDateText(today));  // "Today" says today's date, after midnight too
    if (RingedCell >= 0 && !holdsDay(RingedCell))
        ringCell(firstRingedCell());
}

// The page keeps its month and year; the today highlight and the today line move
// to the new day. A day the user marked stays marked, unless it is today now.
void CalendarPage::DayChanged()
{
    DayCell *marked = nullptr;
    for (DayCell *cell : Label8)
        if (isMarked(cell))
            marked = cell;
    RedrawMonth();
    if (marked && !isToday(marked))
        marked->setBackground(cell_colours::kRed);
}

void CalendarPage::CalendarStartUp()
{
    const QDate today = m_clock.now().date();

    // The list "1" to "9999"; as with entries added one by one, the box then shows its first.
    Combo2->setModel(new YearList(Combo2));

    Combo2->setText(Combo2->itemText(today.year() - 1));
    Combo1->setEntry(today.month() - 1);

    PrepareMonth();
    for (DayCell *cell : Label8)
        cell->setText(kBlankCaption);
    TodayDay = today.day();
    fillDays(TodayDay);
    Label10->setText(shortDateText(today));
}

// The month and year the grid shows, as its headings give them: "March 2024".
QString CalendarPage::spokenPageName() const
{
    const QString month = HeadingMonth >= 0 ? spokenMonthName(HeadingMonth + 1) : QString();
    return QCoreApplication::translate("Calendar", "%1 %2", "the page: month name, year").arg(month, Label13->text());
}

// A cell is spoken as its date, "Friday 5 March 2024", and its highlight.
void CalendarPage::describeCells()
{
    for (int i = 0; i < kDayCells; ++i) {
        DayCell *cell = Label8[size_t(i)];
        cell->setDescriber([this, cell, weekday = weekdayName(i % 7)] {
            bool isDay = false;
            const int day = cell->text().toInt(&isDay);
            if (!isDay)
                return DayCell::Speech{};
            QString name =
                QCoreApplication::translate("Calendar", "%1 %2 %3", "a day: weekday, day of the month, the page")
                    .arg(weekday, QString::number(day), spokenPageName());
            if (isToday(cell))
                name = QCoreApplication::translate("Calendar", "%1, today", "a day").arg(name);
            else if (isMarked(cell))
                name = QCoreApplication::translate("Calendar", "%1, selected", "a day").arg(name);
            return DayCell::Speech{name, true, isMarked(cell)};
        });
    }
}

}  // namespace daywheel
