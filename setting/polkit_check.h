// Asking polkit whether this program may do an action, first without and then
// with the user's interaction; polkit's own authentication agent (the desktop's
// password prompt) answers for the user.
#pragma once

#include <QString>
#include <chrono>

class QDBusConnection;
class QDBusMessage;

namespace daywheel {

enum class PolkitAnswer {
    Authorised,
    // Not yet: polkit would ask the user, and keep the authorisation it gets for a while.
    AuthenticationKept,
    // Not yet: polkit would ask the user, for this one check only.
    AuthenticationEachTime,
    NotAuthorised,
    Dismissed,    // the user closed the prompt
    TimedOut,     // no answer in time; the check, and its prompt, were withdrawn
    Unavailable,  // no polkit, an action it does not know, or an answer of another shape
    Abandoned,    // the program began to close while the prompt was open
};

enum class Interaction { None, Allowed };

PolkitAnswer checkAuthorization(QDBusConnection &bus, const QString &action, Interaction interaction,
                                std::chrono::milliseconds timeout);

// What polkit's answer to CheckAuthorization says: only a reply of the shape polkit
// gives, (bba{ss}), authorises; any other is Unavailable.
PolkitAnswer readAuthorizationReply(const QDBusMessage &reply);

}  // namespace daywheel
