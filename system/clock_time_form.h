// The form the clock writes the time in: the user's locale's, where it fits the label and
// the installed fonts can draw it.
#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QTime>

class QFont;

namespace daywheel {

// The clock's time text: a locale and a time format in it.
struct ClockTimeFormat {
    QLocale locale;
    QString format;

    QString text(QTime time) const { return locale.toString(time, format); }
};

// The forms the clock can write the time in, in `locale`, the one it prefers first:
// the long time form, the short form with seconds, each of them with the day period
// as the locale writes it rather than in capitals, and, for a locale whose words do
// not fit (or whose script the font lacks), the C locale's form with the same 12- or
// 24-hour hour.
QList<ClockTimeFormat> clockTimeForms(const QLocale &locale);

// How the clock writes the time in `locale` on a label `width` pixels wide in `font`:
// the first of the forms in which every time of day fits and which the installed
// fonts can draw (no character shown as a box), else the narrowest. It measures a
// few texts of each form: work it out once, not per tick.
ClockTimeFormat clockTimeFormat(const QLocale &locale, const QFont &font, int width);

}  // namespace daywheel
