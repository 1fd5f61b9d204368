// Month arithmetic: month length and the weekday of the first day, by key numbers.
// Pure C++; works on any double so that a year text such as 9e99 still gives a page at once.
#pragma once

#include <cmath>
#include <string_view>

namespace daywheel {

// Twelve upper-case month names; list index = month number - 1.
inline constexpr std::string_view kMonthNames[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                     "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                     "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

// The results of one run. DaysInMonth and MonthCode are carried over from the
// previous run when the month name is not one of the twelve.
struct MonthFacts {
    int DaysInMonth = 0;
    int MonthCode = 0;
    int CenturyCode = 0;
    double StartCell = 0;  // cell of day 1, in [0, 7); fractional only for a fractional year
};

// Remainder in [0, m) for any finite x; exact, because fmod is.
inline double floorMod(double x, double m)
{
    double r = std::fmod(x, m);
    if (r < 0) {
        r += m;
        if (r >= m)  // a tiny negative x rounds up to m; stay just below it
            r = std::nextafter(m, 0.0);
    }
    return r;
}

inline int monthIndexOf(std::string_view name)
{
    for (int i = 0; i < 12; ++i)
        if (kMonthNames[i] == name)
            return i;
    return -1;
}

// Runs the key-number method for (month index 0 to 11, year). `previous` supplies
// the kept DaysInMonth and MonthCode for an index outside the twelve (none chosen).
inline MonthFacts monthFacts(int monthIndex, double year, MonthFacts previous = {})
{
    // A non-finite value has no century; it is read as year 0 so the page still draws.
    if (!std::isfinite(year))
        year = 0;

    // The year's place in the 400-year cycle gives both the century's residue
    // and the year within the century without forming a huge century number.
    const double inCycle = floorMod(year, 400);
    const double centuryMod4 = std::floor(inCycle / 100);  // 0..3, never negative
    const double yy = inCycle - 100 * centuryMod4;         // [0, 100)
    const double yyMod4 = floorMod(yy, 4);
    const bool leap = yyMod4 == 0 && (yy != 0 || centuryMod4 == 0);

    struct MonthRow {
        int days, leapDays, code, leapCode;
    };
    static constexpr MonthRow kMonths[12] = {{31, 31, 0, 6}, {28, 29, 3, 2}, {31, 31, 3, 3}, {30, 30, 6, 6},
                                             {31, 31, 1, 1}, {30, 30, 4, 4}, {31, 31, 6, 6}, {31, 31, 2, 2},
                                             {30, 30, 5, 5}, {31, 31, 0, 0}, {30, 30, 3, 3}, {31, 31, 5, 5}};
    static constexpr int kCenturyCodes[4] = {6, 4, 2, 0};

    MonthFacts facts = previous;
    if (const int m = monthIndex; m >= 0 && m < 12) {
        facts.DaysInMonth = leap ? kMonths[m].leapDays : kMonths[m].days;
        facts.MonthCode = leap ? kMonths[m].leapCode : kMonths[m].code;
    }
    facts.CenturyCode = kCenturyCodes[static_cast<int>(centuryMod4)];

    const double sum = facts.MonthCode + facts.CenturyCode + 5 * std::floor(yy / 4) + 1 + yyMod4;
    facts.StartCell = floorMod(sum, 7);
    return facts;
}

// The same by the month's upper-case English name; an unknown name keeps `previous`'s.
inline MonthFacts monthFacts(std::string_view monthName, double year, MonthFacts previous = {})
{
    return monthFacts(monthIndexOf(monthName), year, previous);
}

}  // namespace daywheel
