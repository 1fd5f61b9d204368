// The computer's clock as setting it meets it, a step a call: set, and where the
// system keeps its own time, the steps of turning that off and setting it then.
#pragma once

#include "setting/clock_request.h"
#include "system/system_clock.h"

#include <QString>
#include <memory>
#include <utility>

namespace daywheel {

struct SetClockResult {
    enum class Outcome {
        Set,              // the clock was set; of a step before the last: the next may follow
        Refused,          // `reason` says why, in plain words
        AutomaticSyncOn,  // the system keeps its own time; turning that off may follow
        Abandoned,        // the program is closing; nothing to tell
    };
    Outcome outcome = Outcome::Set;
    QString reason;  // refused: why; set: what the user must still be told, if anything

    bool ok() const { return outcome == Outcome::Set; }
    static SetClockResult refused(QString reason) { return {Outcome::Refused, std::move(reason)}; }
    static SetClockResult abandoned() { return {Outcome::Abandoned, {}}; }
};

// One attempt at turning automatic time synchronisation off and setting the clock
// then: its steps, called in this order, each only when the one before is ok. A
// request to close the window waits from turnOff on until the attempt has ended.
class AutomaticSyncOff {
public:
    virtual ~AutomaticSyncOff() = default;
    // Asks polkit, before anything changes, whether the program may do both.
    virtual SetClockResult askPolkit() = 0;
    // Turns automatic time synchronisation off.
    virtual SetClockResult turnOff() = 0;
    // Reads automatic time synchronisation back until it is off, then sets the clock as asked.
    virtual SetClockResult setOnceOff(const ClockRequest &request) = 0;
};

class SettableClock : public SystemClock {
public:
    // Makes the request the system's date and time.
    virtual SetClockResult setClock(const ClockRequest &request) = 0;
    // The steps of turning automatic time synchronisation off to set the clock.
    virtual std::unique_ptr<AutomaticSyncOff> automaticSyncOff() = 0;
};

}  // namespace daywheel
