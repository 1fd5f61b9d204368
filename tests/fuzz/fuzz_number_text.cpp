// The number reader on any text: what it takes is made of digits, one sign, a point
// and an exponent only (no blanks, no "inf", no hexadecimal), its value is finite,
// a sign in front reads as the same number turned round, and a step result's text
// reads back.
#include "system/number_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

using namespace daywheel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<double> value = readNumber(text);
    if (!value)
        return 0;
    for (QChar c : text)
        if (!QStringView(u"0123456789+-.eE").contains(c))
            std::abort();
    if (!std::isfinite(*value))
        std::abort();
    const bool hasSign = text.startsWith(u'+') || text.startsWith(u'-');
    const QString unsignedText = hasSign ? text.mid(1) : text;
    const std::optional<double> plus = readNumber(u'+' + unsignedText);
    const std::optional<double> minus = readNumber(u'-' + unsignedText);
    const double magnitude = text.startsWith(u'-') ? -*value : *value;
    if (!plus || !minus || *plus != magnitude || *minus != -magnitude || readNumber(unsignedText) != magnitude)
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
