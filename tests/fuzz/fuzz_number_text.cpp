// The number reader agrees with itself on any text: the test and the conversion
// never disagree, a value is always finite, and a step result's text reads back.
#include "system/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace daywheel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<double> value = readNumber(text);
    if (isNumber(text) != value.has_value())
        std::abort();
    if (!value)
        return 0;
    if (!std::isfinite(*value))
        std::abort();
    for (const double stepped : {*value + 1, *value - 1, *value}) {
        if (!std::isfinite(stepped))
            continue;
        const std::optional<double> back = readNumber(numberText(stepped));
        if (!back || *back != stepped)
            std::abort();
    }
    return 0;
}
