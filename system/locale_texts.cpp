#include "system/locale_texts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QTextLayout>
#include <algorithm>

namespace daywheel {

QString shortDateText(QDate date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

namespace {

// A time format in the parts QLocale reads it in. Written out rather than as a
// regular expression: the clock's first tick would otherwise load and compile
// one, about half a megabyte of memory for one format.
struct Part {
    enum Kind { Field, Quoted, Mark } kind;  // Mark: one character that stands for itself
    QString text;                            // as written in the format
};

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QList<Part> partsOf(const QString &format)
{
    QList<Part> parts;
    const qsizetype n = format.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = format[i];
        qsizetype j = i + 1;
        Part::Kind kind = Part::Mark;
        if (c == u'\'') {
            kind = Part::Quoted;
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

QChar letterOf(const Part &part)
{
    return part.kind == Part::Field ? part.text[0] : QChar();
}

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
    const bool oneMark = hour >= 0 && minute - hour == 2 && parts[hour + 1].kind == Part::Mark
                         && !parts[hour + 1].text[0].isSpace() && !parts[hour + 1].text[0].isLetter();
    const QString mark = oneMark ? parts[hour + 1].text : QStringLiteral(":");
    const QString seconds = parts[minute].text.size() == 1 ? QStringLiteral("s") : QStringLiteral("ss");
    parts.insert(minute + 1, {Part::Field, seconds});
    parts.insert(minute + 1, {Part::Mark, mark});
    return joined(parts);
}

namespace {

// The day period as the locale writes it ("e pasdites"), not in capitals.
QString withOwnCase(const QString &format)
{
    QList<Part> parts = partsOf(format);
    for (Part &part : parts)
        if (letterOf(part) == u'A' || letterOf(part) == u'a')
            part.text = QStringLiteral("Ap");
    return joined(parts);
}

// Shown as 12-hour by QLocale: an hour "h" in a format with a day period.
bool isTwelveHour(const QString &format)
{
    bool hour = false, period = false;
    for (const Part &part : partsOf(format)) {
        hour = hour || letterOf(part) == u'h';
        period = period || letterOf(part) == u'a' || letterOf(part) == u'A';
    }
    return hour && period;
}

// How wide texts in one font are, from the advances of their characters: nothing is
// shaped, so it only ranks texts that differ in a few digits.
class AdvanceSum {
public:
    explicit AdvanceSum(const QFontMetricsF &metrics) : m_metrics(metrics) {}

    qreal operator()(const QString &text)
    {
        qreal sum = 0;
        for (qsizetype i = 0; i < text.size();) {
            const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
            const char32_t c = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
            auto known = m_advances.constFind(c);
            if (known == m_advances.cend())
                known = m_advances.insert(c, pair ? m_metrics.horizontalAdvance(text.mid(i, 2))
                                                  : m_metrics.horizontalAdvance(text[i]));
            sum += *known;
            i += pair ? 2 : 1;
        }
        return sum;
    }

private:
    const QFontMetricsF &m_metrics;
    QHash<char32_t, qreal> m_advances;
};

// The widest text of the format over a day, from a handful of texts: the minute and the
// second take the value whose text is widest, and each half of the day (a day period
// each) the hour whose text is widest with them, ranked by their characters' advances;
// the two texts so found are measured whole, shaped as they are drawn.
qreal widestText(const ClockTimeFormat &clock, const QFontMetricsF &metrics, AdvanceSum &advances)
{
    int units = 0;
    for (int d = 1; d < 10; ++d)
        if (advances(clock.locale.toString(d)) > advances(clock.locale.toString(units)))
            units = d;
    int value = units;
    qreal widestValue = -1;
    for (int tens = 0; tens < 6; ++tens) {
        const int v = 10 * tens + units;
        if (const qreal w = advances(clock.text(QTime(0, v, v))); w > widestValue) {
            widestValue = w;
            value = v;
        }
    }
    qreal widest = 0;
    for (int half : {0, 12}) {
        int hour = half;
        qreal widestHour = -1;
        for (int h = half; h < half + 12; ++h) {
            if (const qreal w = advances(clock.text(QTime(h, value, value))); w > widestHour) {
                widestHour = w;
                hour = h;
            }
        }
        widest = qMax(widest, metrics.horizontalAdvance(clock.text(QTime(hour, value, value))));
    }
    return widest;
}

// Whether the font, or one the toolkit falls back to for it, has a glyph for every
// character of the form's texts (both day periods). A missing one shows as a box:
// glyph 0 of a font, or any glyph of the toolkit's box engine, which stands in for
// a script no installed font has and, having no font file, has no character map.
bool drawable(const ClockTimeFormat &clock, const QFont &font)
{
    const QString texts = clock.text(QTime(1, 0, 0)) + u' ' + clock.text(QTime(13, 0, 0));
    if (std::all_of(texts.cbegin(), texts.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return true;  // every font has ASCII: nothing to shape
    QTextLayout layout(texts, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
        if (run.glyphIndexes().contains(0) || run.rawFont().fontTable("cmap").isEmpty())
            return false;
    return true;
}

}  // namespace

QList<ClockTimeFormat> clockTimeForms(const QLocale &locale)
{
    const QString longForm = clockFormat(locale.timeFormat(QLocale::LongFormat));
    const QString shortForm = withSeconds(clockFormat(locale.timeFormat(QLocale::ShortFormat)));
    return {
        {locale, longForm},
        {locale, shortForm},
        {locale, withOwnCase(longForm)},
        {locale, withOwnCase(shortForm)},
        {QLocale::c(), isTwelveHour(shortForm) ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss")},
    };
}

ClockTimeFormat clockTimeFormat(const QLocale &locale, const QFont &font, int width)
{
    const QFontMetricsF metrics(font);
    AdvanceSum advances(metrics);
    const QList<ClockTimeFormat> forms = clockTimeForms(locale);
    const ClockTimeFormat *narrowest = nullptr;
    qreal narrowestWidth = 0;
    for (const ClockTimeFormat &form : forms) {
        const qreal widest = widestText(form, metrics, advances);
        if (widest <= width && drawable(form, font))
            return form;
        if (!narrowest || widest < narrowestWidth) {
            narrowest = &form;
            narrowestWidth = widest;
        }
    }
    return *narrowest;
}

}  // namespace daywheel
