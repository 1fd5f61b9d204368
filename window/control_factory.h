// Makes the controls of the layout table as their kinds' classes, with their
// places, texts, colours and fonts.
#pragma once

#include "calendar/day_grid.h"
#include "window/layout.h"

#include <QFont>
#include <span>
#include <string_view>

class QComboBox;
class QLabel;
class QObject;
class QWidget;

namespace daywheel {

class SchemeInks;

// The faces of the layout's texts, worked out once for the window's font `base`.
class Faces {
public:
    explicit Faces(const QFont &base);

    // The face to set on a control, or nullptr for the standard one, which it inherits.
    const QFont *of(layout::Face face) const;

private:
    QFont m_banner;
    QFont m_heading;
};

// A window in a language written right to left is read from its right: there the design
// is mirrored. The calendar half stands at the right and runs right to left, as calendars
// in those languages do (Sunday's column at the right, each arrow pair turned, the month
// right of its year); the clock half moves to the left whole, because a clock face turns
// clockwise and the digits of a time run left to right in every script.
struct Design {
    bool mirrored = false;

    // For the window as it is laid out now: mirrored where Qt lays out right to left and
    // the window speaks a language written right to left (system/ui_language.h). Qt's
    // -reverse alone, in an English window, keeps the design.
    static Design current();

    // Row `c`'s place in its container, in pixels; `twips` is its place as designed.
    QRect place(const layout::Control &c, const QRect &twips) const;
    // The separator's column, in window twips (Line4's from and to share it).
    int separatorX() const;
    // A label's alignment: the design's left is the right in a mirrored window.
    Qt::Alignment align(Qt::Alignment designed) const;
};

// The widget, or the timer, that row `c` lays out inside `container`; nullptr
// for a line, which its container paints. The day cells come from makeDayCells.
QObject *makeControl(const layout::Control &c, QWidget *container, const Faces &faces, const Design &design = {});

// Gives `w` the colours row `c` names, in the scheme of `inks`: a label, a frame or a
// faced button its own; for a line, `w` is the widget that paints it.
void colourControl(const layout::Control &c, QWidget *w, SchemeInks &inks);

// The list boxes were sized for their English entries ("SEPTEMBER" reaches a pixel or
// two under the month box's arrow): where another language's widest entry is wider than
// the box's edit field and the widest of `designed`, the box's text is set smaller until
// it is not.
void fitEntries(QComboBox *box, std::span<const std::string_view> designed);

// A heading that shows one of `box`'s entries at a time ("PAŹDZIERNIK" in the month
// heading) gets one size for all of them: set smaller where the widest is wider than the
// heading and than the widest of `designed`.
void fitHeading(QLabel *heading, const QComboBox *box, std::span<const std::string_view> designed);

// Label8(0) to Label8(41) inside `frame`, placed by the grid rule.
DayCells makeDayCells(QWidget *frame, const Design &design = {});

}  // namespace daywheel
