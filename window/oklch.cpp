/*
 * Converts sRGB colours to OKLCH and back, and tells whether a result fits sRGB and how far apart
 * two hues lie. Both directions pass through linear light and cone responses, taking cube roots
 * one way and cubes the other. No result is clamped, because drawnAt in scheme_colours.cpp
 * searches for the largest chroma that fits by passing toSrgb's raw channels to inGamut.
 */
#include "window/oklch.h"

#include <cmath>
#include <numbers>

namespace daywheel {

namespace {

struct Vec {
    double x, y, z;
};

Vec times(const double (&m)[3][3], const Vec &v)
{
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// The matrices as Ottosson published them ("A perceptual color space for image
// processing", 2020), from linear sRGB to the cone responses and from their cube
// roots to Lab, and back.
constexpr double kLinearToLms[3][3] = {{0.4122214708, 0.5363325363, 0.0514459929},
                                       {0.2119034982, 0.6806995451, 0.1073969566},
                                       {0.0883024619, 0.2817188376, 0.6299787005}};
constexpr double kLmsToLab[3][3] = {{0.2104542553, 0.7936177850, -0.0040720468},
                                    {1.9779984951, -2.4285922050, 0.4505937099},
                                    {0.0259040371, 0.7827717662, -0.8086757660}};
constexpr double kLabToLms[3][3] = {
    {1.0, 0.3963377774, 0.2158037573}, {1.0, -0.1055613458, -0.0638541728}, {1.0, -0.0894841775, -1.2914855480}};
constexpr double kLmsToLinear[3][3] = {{4.0767416621, -3.3077115913, 0.2309699292},
                                       {-1.2684380046, 2.6097574011, -0.3413193965},
                                       {-0.0041960863, -0.7034186147, 1.7076147010}};

// sRGB's transfer function and its inverse (IEC 61966-2-1).
double toLinear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double fromLinear(double c)
{
    // Negative channels, which out-of-range colours produce, take the straight branch and stay
    // negative; std::pow would turn them into NaN.
    return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

OkLch toOkLch(const Srgb &colour)
{
    const Vec lms = times(kLinearToLms, {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)});
    const Vec lab = times(kLmsToLab, {std::cbrt(lms.x), std::cbrt(lms.y), std::cbrt(lms.z)});
    // atan2 gives -180 to 180, so -90 becomes 270 below. For a grey the angle is only rounding
    // noise, harmless while the chroma is near 0.
    double h = std::atan2(lab.z, lab.y) * kDegrees;
    if (h < 0)
        h += 360;
    return {lab.x, std::hypot(lab.y, lab.z), h};
}

Srgb toSrgb(const OkLch &colour)
{
    // kDegrees is degrees per radian, so dividing by it gives the radians that cos and sin take.
    const double a = colour.C * std::cos(colour.h / kDegrees), b = colour.C * std::sin(colour.h / kDegrees);
    const Vec root = times(kLabToLms, {colour.L, a, b});
    const Vec linear =
        times(kLmsToLinear, {root.x * root.x * root.x, root.y * root.y * root.y, root.z * root.z * root.z});
    return {fromLinear(linear.x), fromLinear(linear.y), fromLinear(linear.z)};
}

bool inGamut(const Srgb &colour, double slack)
{
    // The slack absorbs rounding in the matrices, which can leave pure white a hair above 1.
    const auto in = [slack](double c) { return c >= -slack && c <= 1 + slack; };
    return in(colour.r) && in(colour.g) && in(colour.b);
}

double hueDistance(double a, double b)
{
    // Goes the short way round: 350 and 10 differ by 340, which gives 20.
    const double d = std::fmod(std::abs(a - b), 360);
    return d > 180 ? 360 - d : d;
}

}  // namespace daywheel
