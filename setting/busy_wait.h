// Waiting for the system's time service, which may be waiting for polkit and
// the user's password: the window's timers keep running and a wait cursor
// shows; the user's input is dropped, never kept for later, so that a second
// click cannot become a second request; a close request closes the window,
// unless a CloseDeferral holds it until a step that must not stop halfway ends.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QDBusConnection;
class QDBusMessage;
class QDBusPendingCall;
class QObject;
class QString;

namespace daywheel {

// Waits until `finish` is called: `arm` connects what calls it, with `context`
// as the connections' context. False when the program began to close first.
bool waitBusy(const std::function<void(QObject *context, const std::function<void()> &finish)> &arm);

// True when `call` finished; false when the program began to close first.
bool waitBusyFor(const QDBusPendingCall &call);

// Lets `time` pass in the same way; false when the program began to close.
bool pauseBusy(std::chrono::milliseconds time);

// Whether `answer` is the bus's NoReply: the call had no answer in time, or its
// service left the bus without one.
bool isNoReply(const QDBusMessage &answer);

// Whether no one owns `service` on `bus` now: it has left, or never came.
bool serviceGone(QDBusConnection &bus, const QString &service);

// While one lives, a request to close a window of the program waits: the window
// closes once the last has ended and no box is open, so that a step that must
// not stop halfway runs to its end first.
class CloseDeferral {
public:
    CloseDeferral();
    ~CloseDeferral();
    CloseDeferral(const CloseDeferral &) = delete;
    CloseDeferral &operator=(const CloseDeferral &) = delete;

private:
    std::unique_ptr<QObject> m_filter;
};

}  // namespace daywheel
