#include "system/locale_texts.h"

#include <QLocale>
#include <QRegularExpression>

namespace daywheel {

QString shortDateText(QDate date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString timeText(QTime time)
{
    // The long format is the one with seconds; it also names the zone ("t"), which a clock face does not need.
    static const QString format = [] {
        QString f = QLocale::system().timeFormat(QLocale::LongFormat);
        f.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
        return f.trimmed();
    }();
    return QLocale::system().toString(time, format);
}

}  // namespace daywheel
