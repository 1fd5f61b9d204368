// Asking polkit, with the user's interaction allowed, whether this program may
// do an action; polkit's own authentication agent (the desktop's password
// prompt) answers for the user.
#pragma once

#include <QString>
#include <chrono>

class QDBusConnection;

namespace daywheel {

enum class PolkitAnswer {
    Authorised,
    NotAuthorised,
    Dismissed,    // the user closed the prompt
    TimedOut,     // no answer in time; the check, and its prompt, were withdrawn
    Unavailable,  // no polkit, or an action it does not know: timedated decides for itself
    Abandoned,    // the program began to close while the prompt was open
};

PolkitAnswer checkAuthorization(QDBusConnection &bus, const QString &action, std::chrono::milliseconds timeout);

// Whether this process may set the clock itself (CAP_SYS_TIME): timedated then asks no polkit.
bool holdsSysTime();

}  // namespace daywheel
