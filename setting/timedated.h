// systemd-timedated on the system bus: the name and the object the clock is set
// through, the calls the program makes to it and what their answers say.
#pragma once

#include <QString>
#include <optional>

class QDateTime;
class QDBusMessage;

namespace daywheel {

inline const QString kTimedate = QStringLiteral("org.freedesktop.timedate1");
inline const QString kTimedatePath = QStringLiteral("/org/freedesktop/timedate1");

// SetTime to `target`, absolute, in microseconds UTC. A call that lets timedated
// prompt carries that in its `interactive` argument and in the message's flag,
// which systemd takes as interactive too; one that may not prompt has neither.
QDBusMessage setTimeCall(const QDateTime &target, bool interactive);

// SetNTP(false): automatic time synchronisation off; `interactive` as for SetTime.
QDBusMessage setNtpOffCall(bool interactive);

// The call that reads whether automatic time synchronisation (NTP) is on.
QDBusMessage ntpGetCall();

// What timedated's answer to ntpGetCall says: on or off; none for an error or for
// an answer of another shape than a variant that holds a boolean.
std::optional<bool> readNtpReply(const QDBusMessage &reply);

// Whether `answer` is a reply, the one answer that says a call did what it asked.
bool isReply(const QDBusMessage &answer);

// Whether `answer` is timedated's refusal while automatic time synchronisation is on.
bool isAutomaticSync(const QDBusMessage &answer);

// Whether the connection to the bus went while the call was out: it may have reached timedated.
bool isConnectionLost(const QDBusMessage &answer);

}  // namespace daywheel
