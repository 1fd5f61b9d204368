// Dates and times as the user's locale writes them.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace daywheel {

QString shortDateText(QDate date);
// The locale's time with seconds, without a time-zone name.
QString timeText(QTime time);
// A time format without its zone name: each word made only of "t" goes, with the
// blanks around it; the result is trimmed.
QString withoutZoneName(const QString &format);

}  // namespace daywheel
