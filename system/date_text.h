// The one date reader: the date test, the year of a date text and the date that
// is set all come from it, so they can never disagree.
#pragma once

#include <QString>
#include <chrono>
#include <optional>

namespace daywheel {

// Reads month/day/year, month first whatever the locale. Digits only: no sign,
// no blanks, no fraction. Years of one or two digits fall in 2000-2029 or
// 1930-1999; three or four digits stand as written (so year 0 and 0005 exist).
// Only a real day of the proleptic Gregorian calendar is a date: 2/30 never is.
std::optional<std::chrono::year_month_day> readDate(const QString &text);

inline bool isDate(const QString &text)
{
    return readDate(text).has_value();
}

}  // namespace daywheel
