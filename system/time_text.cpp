/*
 * Reads a time of day written as hour:minute:second, with AM or PM, in either case, directly after
 * the seconds. The suffix is cut off first, then the rest is split at the colons and each part
 * checked; a blank anywhere makes the text no time.
 */
#include "system/time_text.h"

#include <QList>
#include <QStringView>
#include <algorithm>

namespace daywheel {

namespace {

enum class Half { None, Am, Pm };

// One or more plain digits; a value past 999 stands as 1000, which no part allows.
std::optional<int> readPart(QStringView part)
{
    if (part.isEmpty())
        return std::nullopt;
    int value = 0;
    for (QChar c : part) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Capping at each digit keeps a long row of digits from overflowing: "12345" goes 1, 12,
        // 123, 1000, 1000.
        value = std::min(value * 10 + (c.unicode() - u'0'), 1000);
    }
    return value;
}

}  // namespace

std::optional<QTime> readTime(const QString &text)
{
    QStringView rest(text);
    Half half = Half::None;
    if (rest.endsWith(u"AM", Qt::CaseInsensitive))
        half = Half::Am;
    else if (rest.endsWith(u"PM", Qt::CaseInsensitive))
        half = Half::Pm;
    if (half != Half::None)
        rest.chop(2);

    const QList<QStringView> parts = rest.split(u':');
    if (parts.size() != 3)
        return std::nullopt;
    std::optional<int> hour = readPart(parts[0]);
    const std::optional<int> minute = readPart(parts[1]);
    const std::optional<int> second = readPart(parts[2]);
    if (!hour || !minute || !second || *minute > 59 || *second > 59)
        return std::nullopt;
    if (half == Half::None) {
        if (*hour > 23)
            return std::nullopt;
    } else {
        // 12 counts as hour 0 of its half: 12 AM gives 0, 12 PM gives 12, 3 PM gives 15. Hour 0
        // passes too.
        if (*hour > 12)
            return std::nullopt;
        *hour = *hour % 12 + (half == Half::Pm ? 12 : 0);
    }
    return QTime(*hour, *minute, *second);
}

}  // namespace daywheel
