// The time reader on any text: what it reads is a valid time of day, and that
// time written back, in 24-hour and in 12-hour form, reads as the same time.
#include "system/time_text.h"

#include <cstdint>
#include <cstdlib>

using namespace daywheel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QTime> time = readTime(text);
    if (!time)
        return 0;
    if (!time->isValid() || time->msec() != 0)
        std::abort();
    const int h = time->hour();
    const QString rest = QStringLiteral(":%1:%2").arg(time->minute()).arg(time->second());
    const QString twelve =
        QString::number(h % 12 == 0 ? 12 : h % 12) + rest + QString::fromLatin1(h < 12 ? "AM" : "PM");
    if (readTime(QString::number(h) + rest) != time || readTime(twelve) != time)
        std::abort();
    return 0;
}
