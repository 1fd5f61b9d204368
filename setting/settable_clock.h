// The computer's clock as setting it meets it: read, set, and set once automatic
// time synchronisation is off.
#pragma once

#include "setting/clock_request.h"
#include "system/system_clock.h"

#include <QString>
#include <utility>

namespace daywheel {

struct SetClockResult {
    enum class Outcome {
        Set,
        Refused,          // `reason` says why, in plain words
        AutomaticSyncOn,  // the system keeps its own time; turnOffAutomaticSyncAndSet may follow
        Abandoned,        // the program is closing; nothing to tell
    };
    Outcome outcome = Outcome::Set;
    QString reason;  // refused: why; set: what the user must still be told, if anything

    bool ok() const { return outcome == Outcome::Set; }
    static SetClockResult refused(QString reason) { return {Outcome::Refused, std::move(reason)}; }
};

class SettableClock : public SystemClock {
public:
    // Makes the request the system's date and time.
    virtual SetClockResult setClock(const ClockRequest &request) = 0;
    // Turns automatic time synchronisation off, then sets the clock as asked.
    virtual SetClockResult turnOffAutomaticSyncAndSet(const ClockRequest &request) = 0;
};

}  // namespace daywheel
