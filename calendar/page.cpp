// The calendar page: the headings, the 42 day cells and today's highlight.
#include "calendar/cell_states.h"
#include "system/locale_texts.h"
#include "system/number_text.h"
#include "system/system_clock.h"
#include "window/day_cell.h"
#include "window/event_boxes.h"
#include "window/form1.h"
#include "window/year_list.h"

#include <QLabel>

namespace daywheel {

namespace {

DayCell *cellAt(const std::array<DayCell *, 42> &cells, int index)
{
    Q_ASSERT(index >= 0 && index < int(cells.size()));
    return cells[size_t(index)];
}

}  // namespace

void Form1::PrepareMonth()
{
    Label12->setText(Combo1->text());
    Label13->setText(Combo2->text());
    m_facts = monthFacts(Combo1->text().toStdString(), readNumber(Combo2->text()).value_or(0), m_facts);
    // A fractional year gives a fractional first cell. It is rounded once, halves to
    // even, so that the days still follow one to a cell; [0, 7) rounds to 0..7, and
    // with at most 31 days the last cell written is 37 at the most.
    StartCell = int(roundHalfEven(m_facts.StartCell));
}

// Writes the days 1 to DaysInMonth from StartCell on; day `highlightDay` gets the today highlight.
void Form1::fillDays(int highlightDay)
{
    for (int d = 1; d <= m_facts.DaysInMonth; ++d) {
        DayCell *cell = cellAt(Label8, StartCell);
        if (d == highlightDay)
            setToday(cell);
        cell->setText(QString::number(d));
        StartCell += 1;
    }
}

void Form1::RedrawMonth()
{
    if (Combo2->text().isEmpty())
        Combo2->setText(QStringLiteral("0"));
    PrepareMonth();
    for (DayCell *cell : Label8) {
        cell->setText(QStringLiteral(" "));
        setNormal(cell);
    }
    // Today is the system's day as read now, so the highlight follows midnight and month ends.
    const QDate today = m_clock.now().date();
    const bool todaysMonth = today.month() - 1 == Combo1->currentIndex()
                             && QString::number(today.year()) == Combo2->text();
    fillDays(todaysMonth ? today.day() : 0);
}

void Form1::CalendarStartUp()
{
    const QDate today = m_clock.now().date();

    // The list "1" to "9999"; as with entries added one by one, the box then shows its first.
    Combo2->setModel(new YearList(Combo2));

    Combo2->setText(Combo2->itemText(today.year() - 1));
    Combo1->setText(Combo1->itemText(today.month() - 1));

    PrepareMonth();
    for (DayCell *cell : Label8)
        cell->setText(QStringLiteral(" "));
    TodayDay = today.day();
    fillDays(TodayDay);
    Label10->setText(shortDateText(today));
}

}  // namespace daywheel
