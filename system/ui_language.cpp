/*
 * Keeps one locale for the whole process and reads each name from it at the time of the call, so a
 * change reaches later calls but not texts already returned.
 */
#include "system/ui_language.h"

namespace daywheel {

namespace {

QLocale &current()
{
    static QLocale locale = QLocale::c();
    return locale;
}

// Qt counts weekdays from Monday (1) to Sunday (7).
int qtDay(int weekday)
{
    // Sunday moves from 0 to 7; 1 to 6 are the same in both counts.
    return weekday == 0 ? 7 : weekday;
}

}  // namespace

QLocale uiLocale()
{
    return current();
}

void setUiLocale(const QLocale &locale)
{
    current() = locale;
}

QString shownMonthName(int month)
{
    // Upper-cased by the locale's own rules, not the C locale's.
    return current().toUpper(current().standaloneMonthName(month, QLocale::LongFormat));
}

QString spokenMonthName(int month)
{
    return current().standaloneMonthName(month, QLocale::LongFormat);
}

QString weekdayLetter(int weekday)
{
    return current().standaloneDayName(qtDay(weekday), QLocale::NarrowFormat);
}

QString weekdayName(int weekday)
{
    return current().standaloneDayName(qtDay(weekday), QLocale::LongFormat);
}

QString dayPeriodName(int period)
{
    return period == 0 ? current().amText() : current().pmText();
}

}  // namespace daywheel
