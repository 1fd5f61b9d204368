// The language the window speaks: the locale of the translation loaded at start,
// English (Qt's C locale) without one. Month names, weekday letters and the day
// periods all come from it, so that they never mix two languages.
#pragma once

#include <QLocale>
#include <QString>

namespace daywheel {

QLocale uiLocale();
void setUiLocale(const QLocale &locale);

// Month 1 to 12 as the month box and the heading show it: standalone, upper case
// where the language has case ("MARCH").
QString shownMonthName(int month);
// Month 1 to 12 as a sentence writes it: "March".
QString spokenMonthName(int month);
// Weekday 0 (Sunday) to 6 as a column heading: the narrow standalone name ("S").
QString weekdayLetter(int weekday);
// Weekday 0 (Sunday) to 6 as a screen reader speaks it: "Sunday".
QString weekdayName(int weekday);
// The AM/PM box's entries: 0 is before noon, 1 after.
QString dayPeriodName(int period);

}  // namespace daywheel
