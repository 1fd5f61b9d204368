#include "system/clock_time_form.h"

#include "system/clock_format.h"
#include "system/time_format_parts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QHash>
#include <QTextLayout>
#include <algorithm>

namespace daywheel {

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
