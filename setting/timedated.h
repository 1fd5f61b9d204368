// systemd-timedated on the system bus: the name and the object the clock is set through,
// and whose NTP property is read and watched.
#pragma once

#include <QString>
#include <optional>

class QDBusMessage;

namespace daywheel {

inline const QString kTimedate = QStringLiteral("org.freedesktop.timedate1");
inline const QString kTimedatePath = QStringLiteral("/org/freedesktop/timedate1");

// The call that reads whether automatic time synchronisation (NTP) is on.
QDBusMessage ntpGetCall();

// What timedated's answer to ntpGetCall says: on or off; none for an error or for
// an answer of another shape than a variant that holds a boolean.
std::optional<bool> readNtpReply(const QDBusMessage &reply);

}  // namespace daywheel
