// Makes the controls of the layout table as their kinds' classes, with their
// places, texts, colours and fonts.
#pragma once

#include "calendar/day_grid.h"
#include "window/layout.h"

class QObject;
class QPalette;
class QWidget;

namespace daywheel {

// The widget, or the timer, that row `c` lays out inside `container`; nullptr
// for a line, which its container paints. The day cells come from makeDayCells.
QObject *makeControl(const layout::Control &c, QWidget *container);

// Gives `w` the colours row `c` names, in `scheme`: a label, a frame or a faced
// button its own; for a line, `w` is the widget that paints it.
void colourControl(const layout::Control &c, QWidget *w, const QPalette &scheme);

// Label8(0) to Label8(41) inside `frame`, placed by the grid rule.
DayCells makeDayCells(QWidget *frame);

}  // namespace daywheel
