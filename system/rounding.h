// Where a fraction becomes a whole number (a cell index, the hour hand's
// position, the remembered second), halves go to the even neighbour.
#pragma once

#include <cmath>

namespace daywheel {

// 10.5 -> 10, 5.5 -> 6, -2.5 -> -2.
inline double roundHalfEven(double x)
{
    if (std::fabs(x - std::trunc(x)) == 0.5)
        return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

}  // namespace daywheel
