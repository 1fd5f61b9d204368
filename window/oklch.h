// Björn Ottosson's OKLab colour space and its polar form OKLCH, for sRGB colours:
// a lightness that looks even across hues, so a colour can be made darker or
// lighter while it keeps the hue the eye sees.
#pragma once

namespace daywheel {

// sRGB as stored, each channel in [0, 1] (outside it: not an sRGB colour).
struct Srgb {
    double r = 0, g = 0, b = 0;
};

// Lightness 0 (black) to 1 (white), chroma 0 for a grey, hue in degrees [0, 360).
struct OkLch {
    double L = 0, C = 0, h = 0;
};

OkLch toOkLch(const Srgb &colour);
Srgb toSrgb(const OkLch &colour);

// Whether every channel lies in [0, 1], give or take `slack`.
bool inGamut(const Srgb &colour, double slack = 1e-9);

// The difference of two hues in degrees, 0 to 180.
double hueDistance(double a, double b);

}  // namespace daywheel
