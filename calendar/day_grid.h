// The day grid: 42 cells, row = index div 7 (top to bottom), column = index
// mod 7 (Sunday to Saturday).
#pragma once

#include <array>

namespace daywheel {

class DayCell;

inline constexpr int kDayCells = 42;
using DayCells = std::array<DayCell *, kDayCells>;

}  // namespace daywheel
