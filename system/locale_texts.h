// Dates and times as the user's locale writes them.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace daywheel {

QString shortDateText(QDate date);
// The locale's time with seconds, without a time-zone name.
QString timeText(QTime time);

}  // namespace daywheel
