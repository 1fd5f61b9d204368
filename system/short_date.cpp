/*
 * Writes dates by the system locale, whatever locale setUiLocale() was given.
 */
#include "system/short_date.h"

#include <QLocale>

namespace daywheel {

QString shortDateText(QDate date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

}  // namespace daywheel
