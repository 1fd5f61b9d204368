// The design's colours on the user's colour scheme. The fixed colours stay as
// given. Each role the design names comes from the user's scheme, unless a text
// or a hand drawn with it would then stand out less from what lies under it than
// in the default light scheme: then the roles of that text come from the light
// scheme. So a dark scheme never writes light text on the light grey window, the
// white page or the pale dial, and every other control keeps the user's colours.
#pragma once

#include "window/layout.h"

#include <QColor>
#include <QPalette>

namespace daywheel {

// The window's own background, E0E0E0, and the pale dial the hands turn over.
inline const QColor kWindowGrey{0xE0, 0xE0, 0xE0};
inline const QColor kDial{0xE4, 0xDD, 0xCC};

// The contrast ratio of WCAG 2: 1 for two equal colours, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// The roles the design names as the default light scheme (Qt's Fusion) gives them.
QPalette lightScheme();

// The user's scheme with each role that would lack contrast taken from the light scheme.
QPalette readableScheme(const QPalette &user);

// A colour of the layout table in `scheme`; Default has none.
QColor colourIn(layout::Colour colour, const QPalette &scheme);

// What a control of the table draws in a colour the design gives (its ink: text,
// or a hand's pen) and what lies under it; both Default for a control drawn in
// the toolkit's own colours.
struct Pairing {
    layout::Colour ink = layout::Colour::Default;
    layout::Colour ground = layout::Colour::Default;
};
Pairing pairingOf(const layout::Control &c);

}  // namespace daywheel
