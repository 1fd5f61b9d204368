// The words a screen reader speaks for the page: the weekday of each grid
// column, Sunday first, as the headings abbreviate them, and a month name as
// a sentence writes it.
#pragma once

#include <QString>
#include <string_view>

namespace daywheel {

inline constexpr std::string_view kWeekdayNames[7] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// "MARCH" is spoken as "March"; a screen reader would spell out the capitals.
inline QString spokenMonth(const QString &monthName)
{
    return monthName.left(1) + monthName.mid(1).toLower();
}

}  // namespace daywheel
