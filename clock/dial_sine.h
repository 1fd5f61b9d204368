// Sine and cosine of a hand's angle, worked out here rather than by the C library:
// the library's sine pages in code and tables of its own, about 300 KiB of resident
// memory for three calls a tick. A short series in extended precision, rounded once
// to double: within half a unit in the last place nearly always (the library's is
// within one), and the hands' end points, kept in single precision, come out the
// same as with the library's at every second of the day (tests/unit/tst_hand_geometry).
// Pure C++, for angles of a few turns either way (|angle| < 64 radians).
#pragma once

#include <array>

namespace daywheel::hands {

struct SineCosine {
    double sine = 0;
    double cosine = 0;
};

namespace detail {

inline constexpr int kSeriesTerms = 12;  // to r^23 and r^22: the next term is below 2^-70 of the sum

struct Series {
    std::array<long double, kSeriesTerms> sine{};    // (-1)^k / (2k + 1)!
    std::array<long double, kSeriesTerms> cosine{};  // (-1)^k / (2k)!
};

constexpr Series taylorSeries()
{
    Series series;
    long double sine = 1, cosine = 1;
    for (int k = 0; k < kSeriesTerms; ++k) {
        if (k > 0) {
            cosine = -sine / (2 * k);
            sine = cosine / (2 * k + 1);
        }
        series.sine[k] = sine;
        series.cosine[k] = cosine;
    }
    return series;
}

inline constexpr Series kSeries = taylorSeries();

}  // namespace detail

inline SineCosine sineCosine(double angle)
{
    // A quarter turn, pi / 2, in two parts: kQuarterHigh is the double nearest it, so
    // that q * kQuarterHigh is exact for the few quarters an angle spans, and
    // kQuarterLow the rest, to 64 bits.
    constexpr long double kQuarterHigh = 0x1.921fb54442d18p0L;
    constexpr long double kQuarterLow = 0x8.d313198a2e03707p-57L;
    const long double x = angle;
    const long double quarters = x / (kQuarterHigh + kQuarterLow);
    const long long q = (long long)(quarters < 0 ? quarters - 0.5L : quarters + 0.5L);
    const long double r = (x - q * kQuarterHigh) - q * kQuarterLow;  // |r| <= pi / 4
    const long double r2 = r * r;

    long double s = 0, c = 0;
    for (int k = detail::kSeriesTerms - 1; k >= 0; --k) {
        s = s * r2 + detail::kSeries.sine[k];
        c = c * r2 + detail::kSeries.cosine[k];
    }
    s *= r;

    switch (q & 3) {
    case 0: return {double(s), double(c)};
    case 1: return {double(c), double(-s)};
    case 2: return {double(-s), double(-c)};
    default: return {double(-c), double(s)};
    }
}

}  // namespace daywheel::hands
