// The computer's clock as the window sees it. Handlers never call the OS directly.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace daywheel {

// What the user asked the clock to become: a date, with either a time of day
// of its own or the time of day the clock shows at the moment it is set, so
// that a question answered a minute later does not put the clock back a minute.
struct ClockRequest {
    QDate date;
    std::optional<QTime> time;  // none: only the date changes

    static ClockRequest dateOnly(QDate date) { return {date, std::nullopt}; }
    static ClockRequest dateAndTime(QDate date, QTime time) { return {date, time}; }

    // The local date and time to set when the clock reads `now`. A kept time of
    // day that the new date skips (the day the clocks go forward) moves on by the
    // gap, 02:30 becoming 03:30, since the user asked only for the date; a time
    // of day of the request's own inside the gap gives an invalid date and time.
    // A time of day the date has twice (the day the clocks go back) is taken with
    // the UTC offset `now` has where it exists with it, else the earlier of the two.
    QDateTime target(const QDateTime &now) const;

    // Why target() gives no date and time: the zone skips the whole day, or the
    // request's own time of day on it.
    QString whyNoTarget() const;
};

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

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // Local date and time, read anew at each call.
    virtual QDateTime now() const = 0;
    // Makes the request the system's date and time.
    virtual SetClockResult setClock(const ClockRequest &request) = 0;
    // Turns automatic time synchronisation off, then sets the clock as asked.
    virtual SetClockResult turnOffAutomaticSyncAndSet(const ClockRequest &request) = 0;
};

}  // namespace daywheel
