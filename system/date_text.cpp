/*
 * Splits a text at its slashes, reads each part as a short number and lets the calendar judge the
 * result.
 */
#include "system/date_text.h"

#include <QList>

namespace daywheel {

namespace {

// A run of 1 to `maxDigits` ASCII digits; its value, or -1.
int readDigits(QStringView part, qsizetype maxDigits)
{
    // The callers allow four digits at most, so the value cannot overflow.
    if (part.isEmpty() || part.size() > maxDigits)
        return -1;
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

}  // namespace

std::optional<std::chrono::year_month_day> readDate(const QString &text)
{
    // Empty parts are kept: 1//2024 has three, and readDigits refuses the second.
    const QList<QStringView> parts = QStringView(text).split(u'/');
    if (parts.size() != 3)
        return std::nullopt;
    const int month = readDigits(parts[0], 2);
    const int day = readDigits(parts[1], 2);
    int year = readDigits(parts[2], 4);
    if (month < 0 || day < 0 || year < 0)
        return std::nullopt;
    // The length decides, not the value: 5 means 2005, while 0005 stays 5.
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                           std::chrono::day{unsigned(day)}};
    // Month 13 or day 0 gets this far and is refused here.
    if (!date.ok())
        return std::nullopt;
    return date;
}

}  // namespace daywheel
