#include "window/scheme_colours.h"

#include "window/oklch.h"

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
    case Colour::Highlight:
        return QPalette::Highlight;
    case Colour::HighlightText:
        return QPalette::HighlightedText;
    case Colour::TitleBarText:
        return QPalette::HighlightedText;
    case Colour::Light:
        return QPalette::Light;
    case Colour::WindowText:
        return QPalette::WindowText;
    case Colour::ButtonText:
        return QPalette::ButtonText;
    case Colour::Default:
    case Colour::WindowGrey:
    case Colour::Dial:
        break;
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

// The colour of `hue` at `lightness` with the most chroma up to `chroma` that sRGB holds,
// as drawn: 8 bits a channel, so that its contrast is measured as it shows.
QColor drawnAt(double lightness, double chroma, double hue)
{
    double low = 0, high = chroma;
    if (!inGamut(toSrgb({lightness, high, hue}))) {
        for (int i = 0; i < 40; ++i) {
            const double mid = (low + high) / 2;
            (inGamut(toSrgb({lightness, mid, hue})) ? low : high) = mid;
        }
        high = low;
    }
    const Srgb c = toSrgb({lightness, high, hue});
    const auto byte = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return QColor(byte(c.r), byte(c.g), byte(c.b));
}

}  // namespace

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &ink, const QColor &ground, double least)
{
    if (contrastRatio(ink, ground) >= least)
        return ink;
    // Away from the ground, unless even black (or white) that way would not stand out enough.
    const bool lighterGround = luminance(ground) > luminance(ink);
    const bool darker =
        lighterGround ? contrastRatio(Qt::black, ground) >= least : contrastRatio(Qt::white, ground) < least;
    const OkLch start = toOkLch({ink.redF(), ink.greenF(), ink.blueF()});
    constexpr double kStep = 0.001;  // of lightness: below what the eye tells apart
    for (int i = 1; i <= 1000; ++i) {
        const double lightness = start.L + (darker ? -i : i) * kStep;
        if (lightness < 0 || lightness > 1)
            break;
        if (const QColor c = drawnAt(lightness, start.C, start.h); contrastRatio(c, ground) >= least)
            return c;
    }
    return darker ? QColor(Qt::black) : QColor(Qt::white);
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
    case Kind::Label:
        return {orElse(c.textColour, Colour::WindowText), orElse(c.background, groundIn(c.in)), kTextContrast};
    case Kind::FacedButton:
        return {orElse(c.textColour, Colour::ButtonText), c.background, kTextContrast};
    case Kind::Line:
        return {c.textColour, c.background, kGraphicContrast};
    default:
        return {};
    }
}

QColor inkIn(const Pairing &pairing, const QPalette &scheme)
{
    if (pairing.ink == Colour::Default)
        return {};
    return readableOn(colourIn(pairing.ink, scheme), colourIn(pairing.ground, scheme), pairing.least);
}

QColor SchemeInks::of(const Pairing &pairing)
{
    for (const auto &[known, ink] : m_known)
        if (known == pairing)
            return ink;
    const QColor ink = inkIn(pairing, m_scheme);
    m_known.append({pairing, ink});
    return ink;
}

}  // namespace daywheel
