/*
 * Cuts a time format into consecutive parts that cover every character, quotes included, so
 * joining an unchanged list gives the format back.
 */
#include "system/time_format_parts.h"

namespace daywheel {

namespace {

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

}  // namespace

QList<Part> partsOf(const QString &format)
{
    QList<Part> parts;
    const qsizetype n = format.size();
    // Each pass takes at least the character at i, so the loop ends: "hh:mm" gives "hh", ":",
    // "mm".
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        qsizetype j = i + 1;
        Part::Kind kind = Part::Mark;
        if (c == u'\'') {
            kind = Part::Quoted;
            // A quote that is never closed runs to the end of the format.
            for (; j < n; ++j) {
                if (format[j] != u'\'')
                    continue;
                if (j + 1 < n && format[j + 1] == u'\'') {
                    ++j;  // '' inside quotes is a quote
                    continue;
                }
                ++j;
                break;
            }
        } else if (isAsciiLetter(c)) {
            kind = Part::Field;
            // An "a" takes at most one "p" and never repeats: "AP" is one field, "aa" two.
            if (c == u'a' || c == u'A') {
                if (j < n && (format[j] == u'p' || format[j] == u'P'))
                    ++j;
            } else {
                while (j < n && format[j] == c)
                    ++j;
            }
        }
        parts.append({kind, format.mid(i, j - i)});
        i = j;
    }
    return parts;
}

QString joined(const QList<Part> &parts)
{
    QString format;
    for (const Part &part : parts)
        format += part.text;
    return format;
}

// Quoted letters give the null character, so they can't pass for fields.
QChar letterOf(const Part &part)
{
    return part.kind == Part::Field ? part.text[0] : QChar();
}

}  // namespace daywheel
