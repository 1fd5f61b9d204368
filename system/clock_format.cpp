#include "system/clock_format.h"

#include "system/time_format_parts.h"

namespace daywheel {

namespace {

bool isComma(QChar c)
{
    return c == u',' || c == u'\u060C' || c == u'\u3001' || c == u'\uFF0C';  // Latin, Arabic, ideographic, full-width
}

bool isOpening(const Part &part)
{
    return part.kind == Part::Mark && part.text[0].category() == QChar::Punctuation_Open;
}

bool isClosing(const Part &part)
{
    return part.kind == Part::Mark && part.text[0].category() == QChar::Punctuation_Close;
}

bool isBlankOrComma(const Part &part)
{
    return part.kind == Part::Mark && (part.text[0].isSpace() || isComma(part.text[0]));
}

// A field, quoted text or a mark other than a blank, a comma or a bracket among parts [from, to).
bool hasMoreThanPunctuation(const QList<Part> &parts, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i)
        if (!isBlankOrComma(parts[i]) && !isOpening(parts[i]) && !isClosing(parts[i]))
            return true;
    return false;
}

// Part k goes with the blanks and commas on either side of it and the brackets
// around it; a bracket that does not close around it stays.
void takeOut(QList<Part> &parts, qsizetype k)
{
    qsizetype first = k, last = k;
    int opening = 0, closing = 0;
    while (first > 0 && (isBlankOrComma(parts[first - 1]) || isOpening(parts[first - 1])))
        opening += isOpening(parts[--first]);
    while (last + 1 < parts.size() && (isBlankOrComma(parts[last + 1]) || isClosing(parts[last + 1])))
        closing += isClosing(parts[++last]);
    while (opening > closing)
        opening -= isOpening(parts[first++]);
    while (closing > opening)
        closing -= isClosing(parts[last--]);
    const bool between =
        hasMoreThanPunctuation(parts, 0, first) && hasMoreThanPunctuation(parts, last + 1, parts.size());
    parts.remove(first, last - first + 1);
    if (between)
        parts.insert(first, {Part::Mark, QStringLiteral(" ")});
}

// The letters QLocale formats in a time; any other ASCII letter it prints as it stands.
bool isTimeField(QChar letter)
{
    return QStringView(u"hHmszaA").contains(letter);
}

}  // namespace

QString clockFormat(const QString &format)
{
    QList<Part> parts = partsOf(format);
    for (qsizetype k = 0; k < parts.size();) {
        const QChar letter = letterOf(parts[k]);
        if (letter == u'B' || letter == u'b') {
            parts[k].text = QStringLiteral("AP");  // also turns "h" into the 12-hour hour
        } else if (!letter.isNull() && !isTimeField(letter)) {
            takeOut(parts, k);
            k = 0;  // the parts before k may have gone with it
            continue;
        }
        ++k;
    }
    return joined(parts);
}

QString withSeconds(const QString &format)
{
    QList<Part> parts = partsOf(format);
    qsizetype hour = -1, minute = -1;
    for (qsizetype k = 0; k < parts.size(); ++k) {
        const QChar letter = letterOf(parts[k]);
        if (letter == u's')
            return format;
        if (letter == u'm' && minute < 0)
            minute = k;
        if ((letter == u'h' || letter == u'H') && minute < 0)
            hour = k;
    }
    if (minute < 0)
        return format;
    const bool oneMark = hour >= 0 && minute - hour == 2 && parts[hour + 1].kind == Part::Mark &&
                         !parts[hour + 1].text[0].isSpace() && !parts[hour + 1].text[0].isLetter();
    const QString mark = oneMark ? parts[hour + 1].text : QStringLiteral(":");
    const QString seconds = parts[minute].text.size() == 1 ? QStringLiteral("s") : QStringLiteral("ss");
    parts.insert(minute + 1, {Part::Field, seconds});
    parts.insert(minute + 1, {Part::Mark, mark});
    return joined(parts);
}

}  // namespace daywheel
