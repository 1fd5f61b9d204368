// The date as the user's locale writes it short ("05/03/2024", "2024/03/05").
#pragma once

#include <QDate>
#include <QString>

namespace daywheel {

QString shortDateText(QDate date);

}  // namespace daywheel
