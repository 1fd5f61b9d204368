// Setting the clock as the user asked, with the one question the system may
// raise: automatic time synchronisation is on; turn it off and set the clock?
#pragma once

class QWidget;

namespace daywheel {

class MessageBox;
class SystemClock;
struct ClockRequest;

// True when the clock was set. Every refusal is one message in `owner`'s box,
// and so is the note that automatic time synchronisation was turned off for it;
// a program that is closing shows nothing.
bool setClockAsking(SystemClock &clock, MessageBox &messages, QWidget *owner, const ClockRequest &request);

// True while setClockAsking runs: its question or its message is open, or a call
// waits for the system's answer. The busy wait drops input events only, and a
// screen reader's press is no input event: every way into setting the clock
// asks this first, so that a press then starts no second setting inside the first.
bool settingTheClock();

}  // namespace daywheel
