// systemd-timedated on the system bus: the name and the object the clock is set through,
// and whose NTP property is read and watched.
#pragma once

#include <QString>

namespace daywheel {

inline const QString kTimedate = QStringLiteral("org.freedesktop.timedate1");
inline const QString kTimedatePath = QStringLiteral("/org/freedesktop/timedate1");

}  // namespace daywheel
