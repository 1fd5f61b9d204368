/*
 * Turns a request into a local date and time.
 */
#include "system/system_clock.h"

namespace daywheel {

QDateTime ClockRequest::target(const QDateTime &now) const
{
    if (time)
        return QDateTime(date, *time);
    const QTime kept = now.time();
    QDateTime target(date, kept);
    // Where the zone skips 02:00 to 03:00, a kept 02:30 can become 03:30.
    if (!target.isValid())
        target = date.startOfDay().addMSecs(kept.msecsSinceStartOfDay());
    return target;
}

}  // namespace daywheel
