#include "system/locale_texts.h"

#include <QLocale>

namespace daywheel {

QString shortDateText(QDate date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

namespace {

// As a regular expression's \w and \s without Unicode properties: ASCII only.
bool isWordChar(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

}  // namespace

// Written out rather than as a regular expression: the clock's first tick would
// otherwise load and compile one, about half a megabyte of memory for one format.
QString withoutZoneName(const QString &format)
{
    QString out;
    out.reserve(format.size());
    const qsizetype n = format.size();
    qsizetype i = 0;
    while (i < n) {
        // A match starts at the first blank of a run, or at the word itself.
        qsizetype j = i;
        while (j < n && isBlank(format[j]))
            ++j;
        const qsizetype wordStart = j;
        while (j < n && format[j] == u't')
            ++j;
        const bool word = j > wordStart && (wordStart == 0 || !isWordChar(format[wordStart - 1]))
                          && (j == n || !isWordChar(format[j]));
        if (word) {
            while (j < n && isBlank(format[j]))
                ++j;
            i = j;  // the blanks, the word and the blanks after it go
            continue;
        }
        out += format[i];
        ++i;
    }
    return out.trimmed();
}

QString timeText(QTime time)
{
    // The long format is the one with seconds; it also names the zone ("t"), which a clock face does not need.
    static const QString format = withoutZoneName(QLocale::system().timeFormat(QLocale::LongFormat));
    return QLocale::system().toString(time, format);
}

}  // namespace daywheel
