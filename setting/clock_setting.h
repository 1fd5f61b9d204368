// Setting the clock as the user asked, with the one question the system may
// raise: automatic time synchronisation is on; turn it off and set the clock?
#pragma once

class QWidget;

namespace daywheel {

class MessageBox;
class SettableClock;
struct ClockRequest;

// True when the clock was set. Every refusal is one message in `owner`'s box,
// and so is the note that automatic time synchronisation was turned off for it;
// a program that is closing shows nothing.
bool setClockAsking(SettableClock &clock, MessageBox &messages, QWidget *owner, const ClockRequest &request);

// True while setClockAsking runs: its question or its message is open, or a call
// waits for the system's answer. The busy wait drops input events only, and a
// screen reader's press is no input event: every way into setting the clock
// asks this first, so that a press then starts no second setting inside the first.
bool settingTheClock();

// The program is asked to end by `signal` (SIGTERM as a session ends, SIGINT,
// SIGHUP). While the clock is being set, that runs to its end first, so that
// automatic time is never left off with the clock unset: no question is asked
// (the answer is to leave the clock), an open box closes, how it ended is one
// line on stderr instead of a box, and the program then ends by the signal.
// Otherwise it ends by the signal at once.
void endOnceSettled(int signal);

}  // namespace daywheel
