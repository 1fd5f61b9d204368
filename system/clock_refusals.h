// What the user reads when the system keeps its clock: one sentence per known cause.
#pragma once

#include <QString>

namespace daywheel {

// "The system clock was not changed: " followed by `why`, which ends with a full stop.
QString clockNotChanged(const QString &why);

// The reason for a D-Bus error from timedated, by error name; `message` is the
// service's own text, used when the name is not one we know.
QString refusalForBusError(const QString &name, const QString &message);

// The reason for a failed clock_settime, by errno.
QString refusalForErrno(int error);

// The refusal while automatic time synchronisation is on.
QString automaticSyncRefusal();

// The question asked then: turn it off and set the clock?
QString automaticSyncQuestion();

// The refusal of a time of day that the day skips, as the clocks go forward.
QString skippedTimeOfDay();

// The refusal of a joined time text that reads as no time of day; a long text
// is quoted by its start.
QString notATimeOfDay(const QString &text);

// True when the error is timedated's refusal while automatic time synchronisation is on.
bool meansAutomaticSync(const QString &busErrorName);

// True when the error means no timedated is there to ask.
bool meansNoTimeService(const QString &busErrorName);

}  // namespace daywheel
