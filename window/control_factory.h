// Makes the controls of the layout table as their kinds' classes, with their
// places, texts, colours and fonts.
#pragma once

#include "calendar/day_grid.h"
#include "window/layout.h"

#include <QColor>

class QObject;
class QWidget;

namespace daywheel {

// The window's own background, E0E0E0.
inline const QColor kWindowGrey{0xE0, 0xE0, 0xE0};

// The widget, or the timer, that row `c` lays out inside `container`; nullptr
// for a line, which its container paints. The day cells come from makeDayCells.
QObject *makeControl(const layout::Control &c, QWidget *container);

// Label8(0) to Label8(41) inside `frame`, placed by the grid rule.
DayCells makeDayCells(QWidget *frame);

}  // namespace daywheel
