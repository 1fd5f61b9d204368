// What the user reads when the system keeps its clock: one sentence per known cause.
#pragma once

#include <QString>

namespace daywheel {

// "The system clock was not changed: " followed by `why`, which ends with a full stop.
QString clockNotChanged(const QString &why);

// The same after the program turned automatic time synchronisation off to set it:
// "Automatic time synchronisation was turned off, but the system clock was not changed: " and `why`.
QString clockNotChangedAfterTurningOff(const QString &why);

// Why timedated refused, by the D-Bus error's name: a plain sentence for the
// errors we know; for any other, the name and the first line of the service's
// `message`, cut short, while the whole of it goes to stderr.
QString reasonForBusError(const QString &name, const QString &message);

// clockNotChanged(reasonForBusError(name, message)).
QString refusalForBusError(const QString &name, const QString &message);

// How it ended when the clock was left as it was, without a reason to give (a question unanswered).
QString clockLeftAsIs();

// How it ended when the clock was set as asked.
QString clockSetAsAsked();

// The reason when timedated left the bus during the attempt (it stopped, or was stopped).
QString timeServiceStopped();

// The reason when polkit's prompt had no answer in time, and was withdrawn.
QString authorisationNotAnswered();

// The reason when timedated did not finish turning automatic time synchronisation off in time.
QString automaticSyncStillStopping();

// The refusal when automatic time synchronisation is still on after the program tried to turn
// it off and waited as long as it does.
QString automaticSyncNotTurnedOff();

// The refusal when turning automatic time synchronisation off went wrong for `why`, and
// whether it is on now could not be read.
QString clockNotChangedNtpUnknown(const QString &why);

// The reason when the connection to the system bus was lost after a request had gone out.
QString connectionLost();

// What the user is told when that happened and the clock reads the time asked for all the same.
QString connectionLostButClockSet();

// The reason for a failed clock_settime, by errno.
QString refusalForErrno(int error);

// The refusal while automatic time synchronisation is on.
QString automaticSyncRefusal();

// The question asked then: turn it off and set the clock?
QString automaticSyncQuestion();

// What the user is told once it was turned off and the clock set: how to turn it on again.
QString automaticSyncTurnedOff();

// The refusal of a time of day that the day skips, as the clocks go forward.
QString skippedTimeOfDay();

// The refusal of a day that the time zone skips altogether (30 December 2011 in Pacific/Apia).
QString skippedDay();

// The refusal of a joined time text that reads as no time of day; a long text
// is quoted by its start.
QString notATimeOfDay(const QString &text);

// True when the error is timedated's refusal while automatic time synchronisation is on.
bool meansAutomaticSync(const QString &busErrorName);

// True when the error means no timedated is there to ask.
bool meansNoTimeService(const QString &busErrorName);

}  // namespace daywheel
