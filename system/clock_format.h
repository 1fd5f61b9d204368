// A locale's time format made fit for the clock's time text.
#pragma once

#include <QString>

namespace daywheel {

// A locale's time format made fit for a clock. The zone name ("t") goes with the
// blanks, commas and brackets around it; between two other parts it leaves one
// blank. A day period the toolkit would print as a literal letter ("B", "b")
// becomes AM/PM, and any other letter it cannot format goes as the zone name does.
QString clockFormat(const QString &format);

// The format with seconds: when it has none, "ss" ("s" after a lone "m") follows the
// minutes, after the mark that stands between hours and minutes, else after ":".
QString withSeconds(const QString &format);

}  // namespace daywheel
