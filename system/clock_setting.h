// Setting the clock as the user asked, with the one question the system may
// raise: automatic time synchronisation is on; turn it off and set the clock?
#pragma once

class QWidget;

namespace daywheel {

class MessageBox;
class SystemClock;
struct ClockRequest;

// True when the clock was set. Every refusal is one message in `owner`'s
// box; a program that is closing shows nothing.
bool setClockAsking(SystemClock &clock, MessageBox &messages, QWidget *owner, const ClockRequest &request);

}  // namespace daywheel
