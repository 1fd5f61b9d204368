// The date reader on any text: what it takes is plain digits and two slashes, a day
// that std::chrono's count of days knows, a year of three or four digits as written
// and one of one or two digits in 1930-2029; that day written back month first reads
// as the same day. And month/day/year made from the input's first bytes is taken,
// as that day, exactly when the day exists.
#include "system/date_text.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>

using namespace daywheel;
using namespace std::chrono;

namespace {

// Counted in days and back: a day past the month's end comes back as another day.
bool exists(int y, unsigned m, unsigned d)
{
    if (m < 1 || m > 12)
        return false;  // sys_days of such a month is unspecified
    const year_month_day date{year{y}, month{m}, day{d}};
    return year_month_day{sys_days{date}} == date;
}

void checkTaken(const QString &text, const year_month_day &date)
{
    for (QChar c : text)
        if (!(c >= u'0' && c <= u'9') && c != u'/')
            std::abort();
    if (text.count(u'/') != 2)
        std::abort();
    const int y = int(date.year());
    if (!exists(y, unsigned(date.month()), unsigned(date.day())))
        std::abort();
    const qsizetype yearDigits = text.size() - text.lastIndexOf(u'/') - 1;
    if (yearDigits <= 2 ? (y < 1930 || y > 2029) : (y < 0 || y > 9999))
        std::abort();
    const QString written = QStringLiteral("%1/%2/%3")
                                .arg(unsigned(date.month()))
                                .arg(unsigned(date.day()))
                                .arg(y, 4, 10, QLatin1Char('0'));
    if (readDate(written) != date)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const auto date = readDate(text))
        checkTaken(text, *date);

    if (size >= 4) {
        const unsigned m = data[0] % 16, d = data[1] % 34;  // a few months and days past the last
        const int y = (data[2] | data[3] << 8) % 10000;
        const auto date = readDate(QStringLiteral("%1/%2/%3").arg(m).arg(d).arg(y, 4, 10, QLatin1Char('0')));
        if (exists(y, m, d) ? date != year_month_day{year{y}, month{m}, day{d}} : date.has_value())
            std::abort();
    }
    return 0;
}
