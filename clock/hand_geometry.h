// Hand geometry of the clock face: the hands' angles, turning a hand about its
// pivot, and the hour hand's position in minute marks. Pure C++, in twips.
#pragma once

#include "system/rounding.h"

#include <cmath>

namespace daywheel::hands {

// The dial's arithmetic takes 3.14 for pi: a quarter turn is 1.57 radians, so
// the hands at 3, 6 and 9 o'clock stand a hair off the vertical and horizontal.
inline constexpr double kPi = 3.14;

// Radians clockwise on the screen from 12 o'clock.
inline double radians(double degrees)
{
    return kPi * degrees / 180;
}

inline double secondAngle(int s)
{
    return radians(6.0 * s);
}

inline double minuteAngle(int m, double secondAngle)
{
    return radians(6.0 * m) + secondAngle / 60;
}

// Minute marks from 12 o'clock (0 to 120) for the hour h (0 to 23) and minute m:
// the hour hand moves a whole mark at a time, halves to the even mark.
inline int hourPosition(int h, int m)
{
    return int(roundHalfEven(5.0 * h + m / 12.0));
}

inline double hourAngle(int position, double secondAngle)
{
    return radians(6.0 * position) + secondAngle / 3600;
}

// A point in twips, in single precision as a line keeps its end points.
struct TwipPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(TwipPoint, TwipPoint) = default;
};

// The end point of a hand turned by `angle` from its resting end point `rest`
// about `pivot`. Worked in double precision on twips in both axes, so the turn
// is rigid; only the result is rounded to single precision. The angle is the
// dial's (above): a turn by degrees (QTransform::rotate, qDegreesToRadians) would
// take the true pi and move the hands.
inline TwipPoint turn(TwipPoint pivot, TwipPoint rest, double angle)
{
    const double dx = double(rest.x) - pivot.x;
    const double dy = double(rest.y) - pivot.y;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return {float(pivot.x + c * dx - s * dy), float(pivot.y + c * dy + s * dx)};
}

}  // namespace daywheel::hands
