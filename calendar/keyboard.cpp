// The keyboard's way to mark a day: with the focus in Text1, the arrow keys
// move a focus ring over the days of the page and Space presses the ringed
// day, as a click on it does.
#include "calendar/calendar_page.h"

#include "calendar/cell_states.h"
#include "controls/grid_keys.h"

namespace daywheel {

bool CalendarPage::holdsDay(int index) const
{
    return index >= 0 && index < kDayCells && cellAt(index)->text() != kBlankCaption;
}

// The ring starts on the marked day, else on today, else on the first day.
int CalendarPage::firstRingedCell() const
{
    int today = -1, first = -1;
    for (int i = 0; i < kDayCells; ++i) {
        if (!holdsDay(i))
            continue;
        if (isMarked(cellAt(i)))
            return i;
        if (isToday(cellAt(i)) && today < 0)
            today = i;
        if (first < 0)
            first = i;
    }
    return today >= 0 ? today : first;
}

void CalendarPage::ringCell(int index)
{
    if (RingedCell >= 0)
        cellAt(RingedCell)->setRinged(false);
    RingedCell = index;
    if (RingedCell >= 0)
        cellAt(RingedCell)->setRinged(true);
}

void CalendarPage::Text1_GotFocus()
{
    ringCell(firstRingedCell());
}

void CalendarPage::Text1_LostFocus()
{
    ringCell(-1);
}

// The ring stays within the month's days: from the first day Left goes nowhere.
void CalendarPage::Text1_Arrow(int cells)
{
    if (RingedCell < 0)
        return;
    if (holdsDay(RingedCell + cells))
        ringCell(RingedCell + cells);
}

void CalendarPage::Text1_Space()
{
    if (RingedCell >= 0)
        Label8_Click(RingedCell);
}

}  // namespace daywheel
