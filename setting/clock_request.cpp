#include "setting/clock_request.h"

#include "setting/clock_refusals.h"

#include <QTimeZone>
#include <optional>

namespace daywheel {

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

int localOffsetAt(qint64 msecsUtc)
{
    return QDateTime::fromMSecsSinceEpoch(msecsUtc).offsetFromUtc();  // local time
}

// The instant at which the local clock reads `date` `time`. Where it reads so
// twice (the hour the clocks go back), the one with `preferredOffset`, else the
// earlier; none where the clocks skip the reading (the hour they go forward).
std::optional<qint64> localInstant(QDate date, QTime time, int preferredOffset)
{
    const qint64 reading = QDateTime(date, time, QTimeZone::utc()).toMSecsSinceEpoch();
    std::optional<qint64> earliest;
    // A change of offset that skips or repeats this reading lies within a day of it.
    for (const int offset : {preferredOffset, localOffsetAt(reading - kDayMs), localOffsetAt(reading + kDayMs)}) {
        const qint64 instant = reading - qint64(offset) * 1000;
        if (localOffsetAt(instant) != offset)
            continue;
        if (offset == preferredOffset)
            return instant;
        if (!earliest || instant < *earliest)
            earliest = instant;
    }
    return earliest;
}

}  // namespace

QDateTime ClockRequest::target(const QDateTime &now) const
{
    // The offset in force now is kept where the new reading exists with it, so that
    // 02:30 set at 02:10 after the clocks went back stays in the hour the user is in.
    const int offsetNow = now.offsetFromUtc();
    const QTime timeOfDay = time ? *time : now.time();
    if (const std::optional<qint64> instant = localInstant(date, timeOfDay, offsetNow))
        return QDateTime::fromMSecsSinceEpoch(*instant);  // local time
    if (time)
        return {};
    return date.startOfDay().addMSecs(timeOfDay.msecsSinceStartOfDay());
}

QString ClockRequest::whyNoTarget() const
{
    return date.startOfDay().isValid() ? skippedTimeOfDay() : skippedDay();
}

}  // namespace daywheel
