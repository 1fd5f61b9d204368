// The design's colours on the user's colour scheme. The fixed colours and every
// background stay as given. A text or a hand is drawn in its role's colour where
// that stands out enough from what lies under it (WCAG 2.1: 4.5:1 for text, 3:1
// for a graphic); where not, in the same hue made darker or lighter until it does.
// So a dark scheme never writes light text on the light grey window or the pale
// dial, and a pale highlight never writes a heading the grey swallows.
#pragma once

#include "window/layout.h"

#include <QColor>
#include <QList>
#include <QPalette>
#include <utility>

namespace daywheel {

// The window's own background, E0E0E0, and the pale dial the hands turn over.
inline const QColor kWindowGrey{0xE0, 0xE0, 0xE0};
inline const QColor kDial{0xE4, 0xDD, 0xCC};

// The contrast ratio of WCAG 2: 1 for two equal colours, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// The least contrast for text (WCAG 2.1, 1.4.3) and for a graphic such as a hand (1.4.11).
inline constexpr double kTextContrast = 4.5;
inline constexpr double kGraphicContrast = 3.0;

// `ink` where it stands out from `ground` at least `least`; else the colour of its
// hue (in OKLCH, its chroma cut only where sRGB has none so strong) nearest to it
// in lightness that does: darker on a light ground, lighter on a dark one.
QColor readableOn(const QColor &ink, const QColor &ground, double least);

// A colour of the layout table in `scheme`; Default has none.
QColor colourIn(layout::Colour colour, const QPalette &scheme);

// What a control of the table draws in a colour the design gives (its ink: text,
// or a hand's pen), what lies under it and how far the one must stand out from
// the other; ink and ground Default for a control drawn in the toolkit's own colours.
struct Pairing {
    layout::Colour ink = layout::Colour::Default;
    layout::Colour ground = layout::Colour::Default;
    double least = 1;

    bool operator==(const Pairing &) const = default;
};
Pairing pairingOf(const layout::Control &c);

// The colour a pairing's ink is drawn in on `scheme`: readableOn its ground.
QColor inkIn(const Pairing &pairing, const QPalette &scheme);

// The inks of one scheme, each pairing's worked out once: the five headings share
// theirs, and an ink that falls short is found a thousandth of lightness at a time
// (3.2 M of the 104.7 M instructions to the first paint went to finding one five times).
class SchemeInks {
public:
    explicit SchemeInks(const QPalette &scheme) : m_scheme(scheme) {}

    const QPalette &scheme() const { return m_scheme; }
    // inkIn(pairing, scheme()).
    QColor of(const Pairing &pairing);

private:
    QPalette m_scheme;
    QList<std::pair<Pairing, QColor>> m_known;
};

}  // namespace daywheel
