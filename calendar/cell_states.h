// The states of a day cell, which are its caption and colours and nothing else.
#pragma once

#include "window/day_cell.h"
#include "window/form1.h"

namespace daywheel {

inline void setNormal(DayCell *cell)
{
    cell->setBackground(cell_colours::kWhite);
    cell->setTextColour(cell_colours::kBlack);
}

inline void setToday(DayCell *cell)
{
    cell->setBackground(cell_colours::kBlue);
    cell->setTextColour(cell_colours::kWhite);
}

}  // namespace daywheel
