#include "window/scheme_colours.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace daywheel {

namespace {

using layout::Colour;
using layout::Id;
using layout::Kind;

// Qt has no title-bar text role: the text on a highlighted bar is the nearest,
// and is white in the usual schemes, as title text is. The page (Frame2) and the
// today line on it so share one role, and stay one colour.
std::optional<QPalette::ColorRole> roleOf(Colour colour)
{
    switch (colour) {
    case Colour::Highlight: return QPalette::Highlight;
    case Colour::HighlightText: return QPalette::HighlightedText;
    case Colour::TitleBarText: return QPalette::HighlightedText;
    case Colour::Light: return QPalette::Light;
    case Colour::WindowText: return QPalette::WindowText;
    case Colour::ButtonText: return QPalette::ButtonText;
    case Colour::Default:
    case Colour::WindowGrey:
    case Colour::Dial: break;
    }
    return std::nullopt;
}

// sRGB's relative luminance of a colour.
double luminance(const QColor &colour)
{
    auto linear = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The background of a container, or of the container it lies in, down to the window's grey.
Colour groundIn(Id container)
{
    for (Id id = container; id != Id::Form1; id = layout::row(id).in)
        if (layout::row(id).background != Colour::Default)
            return layout::row(id).background;
    return Colour::WindowGrey;
}

double contrastIn(const Pairing &pairing, const QPalette &scheme)
{
    return contrastRatio(colourIn(pairing.ink, scheme), colourIn(pairing.ground, scheme));
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette lightScheme()
{
    QPalette light;
    light.setColor(QPalette::WindowText, Qt::black);
    light.setColor(QPalette::ButtonText, Qt::black);
    light.setColor(QPalette::Light, Qt::white);
    light.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
    light.setColor(QPalette::HighlightedText, Qt::white);
    return light;
}

QColor colourIn(Colour colour, const QPalette &scheme)
{
    if (colour == Colour::WindowGrey)
        return kWindowGrey;
    if (colour == Colour::Dial)
        return kDial;
    if (const auto role = roleOf(colour))
        return scheme.color(QPalette::Active, *role);
    return {};
}

Pairing pairingOf(const layout::Control &c)
{
    const auto orElse = [](Colour given, Colour otherwise) { return given == Colour::Default ? otherwise : given; };
    switch (c.kind) {
    case Kind::Label: return {orElse(c.textColour, Colour::WindowText), orElse(c.background, groundIn(c.in))};
    case Kind::FacedButton: return {orElse(c.textColour, Colour::ButtonText), c.background};
    case Kind::Line: return {c.textColour, c.background};
    default: return {};
    }
}

QPalette readableScheme(const QPalette &user)
{
    const QPalette light = lightScheme();
    QPalette scheme = user;
    // A role taken from the light scheme can leave another pairing short of
    // contrast (light text on a face that stayed dark): go on until none is.
    for (bool changed = true; changed;) {
        changed = false;
        for (const layout::Control &c : layout::kControls) {
            const Pairing pairing = pairingOf(c);
            if (pairing.ink == Colour::Default || contrastIn(pairing, scheme) >= contrastIn(pairing, light))
                continue;
            for (Colour colour : {pairing.ink, pairing.ground}) {
                const auto role = roleOf(colour);
                if (role && scheme.color(QPalette::Active, *role) != light.color(QPalette::Active, *role)) {
                    scheme.setColor(*role, light.color(QPalette::Active, *role));
                    changed = true;
                }
            }
        }
    }
    return scheme;
}

}  // namespace daywheel
