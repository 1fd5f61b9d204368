// What the user asked the clock to become, and the instant that makes it.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace daywheel {

// A date, with either a time of day of its own or the time of day the clock
// shows at the moment it is set, so that a question answered a minute later
// does not put the clock back a minute.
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

}  // namespace daywheel
