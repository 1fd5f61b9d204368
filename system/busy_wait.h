// Waiting for the system's time service, which may be waiting for polkit and
// the user's password: the window's timers keep running and a wait cursor
// shows; the user's input is dropped, never kept for later, so that a second
// click cannot become a second request; a close request closes the window.
#pragma once

#include <chrono>

class QDBusPendingCall;

namespace daywheel {

// True when `call` finished; false when the program began to close first.
bool waitBusyFor(const QDBusPendingCall &call);

// Lets `time` pass in the same way; false when the program began to close.
bool pauseBusy(std::chrono::milliseconds time);

}  // namespace daywheel
