// The month arithmetic on any double and any month name: it returns at once, and
// the page it gives keeps every day inside the 42 cells.
#include "calendar/month_facts.h"
#include "system/rounding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace daywheel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < sizeof(double) + 1)
        return 0;
    double year;
    std::memcpy(&year, data, sizeof year);
    const std::string_view name =
        data[sizeof year] < 12
            ? kMonthNames[data[sizeof year]]
            : std::string_view(reinterpret_cast<const char *>(data) + sizeof year + 1, size - sizeof year - 1);
    const MonthFacts previous = monthFacts("MARCH", 2024);
    const MonthFacts facts = monthFacts(name, year, previous);
    if (!(facts.StartCell >= 0 && facts.StartCell < 7))
        std::abort();
    if (facts.DaysInMonth < 28 || facts.DaysInMonth > 31)
        std::abort();
    const double first = roundHalfEven(facts.StartCell);
    if (first < 0 || first + facts.DaysInMonth - 1 > 41)
        std::abort();
    // A whole year's page is the same for the year 400 later: the Gregorian cycle.
    if (std::isfinite(year) && year == std::floor(year) && std::fabs(year) < 1e15) {
        const MonthFacts later = monthFacts(name, year + 400, previous);
        if (later.StartCell != facts.StartCell || later.DaysInMonth != facts.DaysInMonth)
            std::abort();
    }
    return 0;
}
