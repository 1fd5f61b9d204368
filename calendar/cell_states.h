// The states of a day cell, which are its caption and colours and nothing else.
#pragma once

#include "calendar/cell_colours.h"
#include "controls/day_cell.h"

namespace daywheel {

// The caption of a cell that holds no day: one space, never the empty text.
inline const QString kBlankCaption = QStringLiteral(" ");

inline void setNormal(DayCell *cell)
{
    cell->setColours(cell_colours::kWhite, cell_colours::kBlack);
}

inline void setToday(DayCell *cell)
{
    cell->setColours(cell_colours::kBlue, cell_colours::kWhite);
}

inline bool isToday(const DayCell *cell)
{
    return cell->background() == cell_colours::kBlue;
}

// The mark is the red background alone; the text colour stays as it was.
inline bool isMarked(const DayCell *cell)
{
    return cell->background() == cell_colours::kRed;
}

}  // namespace daywheel
