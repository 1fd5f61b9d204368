#include "system/host_clock.h"

namespace daywheel {

QDateTime HostClock::now() const
{
    return QDateTime::currentDateTime();
}

SetClockResult HostClock::setDateTime(const QDateTime &)
{
    return {false, QStringLiteral("This build of Daywheel cannot change the system clock.")};
}

}  // namespace daywheel
