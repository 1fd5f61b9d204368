// The time reader: a time of day from the text that "Set the time" joins.
#pragma once

#include <QString>
#include <QTime>
#include <optional>

namespace daywheel {

// hour:minute:second in plain digits, followed directly by AM or PM in any case,
// or by nothing. With AM or PM the hour is 0 to 12 (12 AM is midnight, 12 PM
// noon), without it 0 to 23; minute and second are 0 to 59.
std::optional<QTime> readTime(const QString &text);

}  // namespace daywheel
