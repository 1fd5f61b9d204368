// The date reader on any text: a text the date test passes always yields a real
// day with a year, and that day written back month first reads as the same day.
#include "system/date_text.h"

#include <cstdint>
#include <cstdlib>

using namespace daywheel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto date = readDate(text);
    if (isDate(text) != date.has_value())
        std::abort();
    if (!date)
        return 0;
    const int year = int(date->year());
    if (!date->ok() || year < 0 || year > 9999)
        std::abort();
    const QString written = QStringLiteral("%1/%2/%3")
                                .arg(unsigned(date->month()))
                                .arg(unsigned(date->day()))
                                .arg(year, 4, 10, QLatin1Char('0'));
    if (readDate(written) != date)
        std::abort();
    return 0;
}
