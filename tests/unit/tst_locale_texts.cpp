// The clock's time text in every locale Qt knows, on the time label as laid out.
#include "form/form_fixture.h"
#include "system/clock_format.h"
#include "system/clock_time_form.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QRawFont>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>

using namespace daywheel;
using namespace daywheel::test;

namespace {

// The digits of a text as numbers, whatever the script: "١٠:١٥" gives "1015".
QString digitsOf(const QString &text)
{
    QString digits;
    for (char32_t c : text.toUcs4())  // Adlam and Chakma digits lie beyond 16 bits
        if (QChar::isDigit(c))
            digits += QChar(u'0' + QChar::digitValue(c));
    return digits;
}

bool isComma(QChar c)
{
    return QStringView(u",\u060C\u3001\uFF0C").contains(c);
}

// What punctuation is left where something was taken out: a blank or comma at
// either end, a bracket open at the end or closed at the start, an empty pair.
QString strayPunctuation(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("empty");
    if (text != text.trimmed())
        return QStringLiteral("a blank at an end");
    if (isComma(text.front()) || isComma(text.back()))
        return QStringLiteral("a comma at an end");
    if (text.back().category() == QChar::Punctuation_Open || text.front().category() == QChar::Punctuation_Close)
        return QStringLiteral("a bracket at an end");
    bool open = false;  // an opening bracket with nothing but blanks after it yet
    for (QChar c : text) {
        if (open && c.category() == QChar::Punctuation_Close)
            return QStringLiteral("empty brackets");
        if (!c.isSpace())
            open = c.category() == QChar::Punctuation_Open;
    }
    return {};
}

// The ASCII letters of a format that QLocale would print as they stand, outside quotes.
QString literalLetters(const QString &format)
{
    QString letters = format;
    letters.remove(QRegularExpression(QStringLiteral("'[^']*'")));
    letters.remove(QRegularExpression(QStringLiteral("[aA][pP]?|[hHms]")));
    letters.remove(QRegularExpression(QStringLiteral("[^A-Za-z]")));
    return letters;
}

// The locale's own short time form names a 12-hour hour ("h", or "K" from zero).
bool shortFormIsTwelveHour(const QLocale &locale)
{
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("'[^']*'")));
    return format.contains(u'h') || format.contains(u'K');
}

// Whether some installed font has a glyph for each character that shows: asked of
// every family's font file itself, not through the toolkit's fallback.
class InstalledGlyphs {
public:
    bool drawAll(const QString &text)
    {
        for (char32_t c : text.toUcs4()) {
            const QChar::Category category = QChar::category(c);
            if (category == QChar::Separator_Space || category == QChar::Other_Format ||
                category == QChar::Other_Control)
                continue;
            auto known = m_drawn.constFind(c);
            if (known == m_drawn.cend())
                known = m_drawn.insert(c, std::any_of(fonts().cbegin(), fonts().cend(),
                                                      [c](const QRawFont &font) { return font.supportsCharacter(c); }));
            if (!*known)
                return false;
        }
        return true;
    }

private:
    const QList<QRawFont> &fonts()
    {
        if (m_fonts.isEmpty())
            for (const QString &family : QFontDatabase::families())
                m_fonts << QRawFont::fromFont(QFont(family));
        return m_fonts;
    }

    QList<QRawFont> m_fonts;
    QHash<char32_t, bool> m_drawn;
};

}  // namespace

class TestLocaleTexts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clockFormatOf_data();
    void clockFormatOf();
    void withSecondsAdded_data();
    void withSecondsAdded();
    void formChosenForTheWidth_data();
    void formChosenForTheWidth();
    void everyLocaleOnTheLabel_data();
    void everyLocaleOnTheLabel();
    void sameFormAsMeasuringEveryTime_data();
    void sameFormAsMeasuringEveryTime();
    void cleanupTestCase();

private:
    std::unique_ptr<FormFixture> m_form;
    QLabel *m_label = nullptr;
    InstalledGlyphs m_glyphs;
};

void TestLocaleTexts::initTestCase()
{
    m_form = std::make_unique<FormFixture>(QDateTime(QDate(2024, 3, 5), QTime(10, 15, 0)));
    m_label = m_form->label("Label15");
}

void TestLocaleTexts::cleanupTestCase()
{
    m_form.reset();
}

void TestLocaleTexts::clockFormatOf_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // Forms as Qt 6.4 gives them.
    QTest::newRow("C locale") << "HH:mm:ss t"
                              << "HH:mm:ss";
    QTest::newRow("12-hour, zone last") << "h:mm:ss AP t"
                                        << "h:mm:ss AP";
    QTest::newRow("es_ES, in brackets") << "H:mm:ss (t)"
                                        << "H:mm:ss";
    QTest::newRow("zh_HK, in square brackets") << "APh:mm:ss [t]"
                                               << "APh:mm:ss";
    QTest::newRow("be_BY, after a comma") << "HH:mm:ss, t"
                                          << "HH:mm:ss";
    QTest::newRow("sq_AL, comma after AP") << "h:mm:ss AP, t"
                                           << "h:mm:ss AP";
    QTest::newRow("zh_TW, day period B") << "Bh:mm:ss [t]"
                                         << "APh:mm:ss";
    QTest::newRow("zh_CN, zone first") << "t HH:mm:ss"
                                       << "HH:mm:ss";
    QTest::newRow("nds_DE, quoted word first") << "'Klock' H.mm:ss (t)"
                                               << "'Klock' H.mm:ss";
    QTest::newRow("bg_BG, quoted word before it") << "H:mm:ss 'ч'. t"
                                                  << "H:mm:ss 'ч'.";
    QTest::newRow("th_TH, words unquoted")
        << QString::fromUtf8("H นาฬิกา mm นาที ss วินาที t") << QString::fromUtf8("H นาฬิกา mm นาที ss วินาที");
    // Around the zone name.
    QTest::newRow("tt") << "HH:mm:ss tt"
                        << "HH:mm:ss";
    QTest::newRow("between fields: one blank") << "HH:mm (t) ss"
                                               << "HH:mm ss";
    QTest::newRow("between fields, no blank") << "HH:mm,t,ss"
                                              << "HH:mm ss";
    QTest::newRow("brackets of the time stay") << "(HH:mm:ss t)"
                                               << "(HH:mm:ss)";
    QTest::newRow("opening bracket of the time stays") << "(t HH:mm:ss)"
                                                       << "(HH:mm:ss)";
    QTest::newRow("nested") << "HH:mm:ss ([t])"
                            << "HH:mm:ss";
    QTest::newRow("full-width brackets") << QString::fromUtf8("HH:mm:ss（t）") << "HH:mm:ss";
    QTest::newRow("Arabic comma") << QString::fromUtf8("HH:mm:ss، t") << "HH:mm:ss";
    QTest::newRow("no-break space") << QString::fromUtf8("HH:mm:ss\u00a0t") << "HH:mm:ss";
    QTest::newRow("tab and newline") << "HH:mm:ss\t t\n"
                                     << "HH:mm:ss";
    QTest::newRow("a t in quotes stays") << "HH 'at' mm"
                                         << "HH 'at' mm";
    QTest::newRow("quoted quote") << "HH 'o''clock' t"
                                  << "HH 'o''clock'";
    QTest::newRow("a letter beside it stays") << QString::fromUtf8("HH:mm:ss ét") << QString::fromUtf8("HH:mm:ss é");
    QTest::newRow("only the zone") << "t"
                                   << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("no zone") << "HH:mm:ss"
                             << "HH:mm:ss";
    // Letters QLocale would print as they stand.
    QTest::newRow("b") << "h:mm:ss b"
                       << "h:mm:ss AP";
    QTest::newRow("unknown letter goes") << "HH:mm:ss (v)"
                                         << "HH:mm:ss";
    QTest::newRow("AP and ap stay") << "h:mm AP ap Ap a A"
                                    << "h:mm AP ap Ap a A";
}

void TestLocaleTexts::clockFormatOf()
{
    QFETCH(QString, format);
    QTEST(clockFormat(format), "expected");
}

void TestLocaleTexts::withSecondsAdded_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("th_TH") << "HH:mm"
                           << "HH:mm:ss";
    QTest::newRow("12-hour") << "h:mm AP"
                             << "h:mm:ss AP";
    QTest::newRow("day period first") << "APh:mm"
                                      << "APh:mm:ss";
    QTest::newRow("dot") << "'Kl'. H.mm"
                         << "'Kl'. H.mm.ss";
    QTest::newRow("word after it") << "H:mm 'ч'."
                                   << "H:mm:ss 'ч'.";
    QTest::newRow("minutes without zero") << "H:m"
                                          << "H:m:s";
    QTest::newRow("words between: a colon") << "HH 'h' mm"
                                            << "HH 'h' mm:ss";
    QTest::newRow("blank between: a colon") << "HH mm"
                                            << "HH mm:ss";
    QTest::newRow("has seconds") << "HH:mm:ss"
                                 << "HH:mm:ss";
    QTest::newRow("no minutes") << "HH"
                                << "HH";
}

void TestLocaleTexts::withSecondsAdded()
{
    QFETCH(QString, format);
    QTEST(withSeconds(format), "expected");
}

void TestLocaleTexts::formChosenForTheWidth_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("inTheLocale");
    // Lao's words, which the DejaVu fonts have, for a long form in a script of its own.
    const QLocale lao(QLocale::Lao, QLocale::Laos);
    const QString laoLong = QString::fromUtf8("H ໂມງ m ນາທີ ss ວິນາທີ");
    QTest::newRow("lo_LA, wide enough: long") << lao << 1000 << laoLong << true;
    QTest::newRow("lo_LA on the label: short with seconds") << lao << 137 << "H:mm:ss" << true;
    QTest::newRow("th_TH on the label: short with seconds")
        << QLocale(QLocale::Thai, QLocale::Thailand) << 137 << "HH:mm:ss" << true;
    // Albanian's long form as the release's locale data write it: "h:mm:ss AP, t" in Qt 6.4,
    // "h:mm:ss\u202FAp, tttt" (a narrow no-break space, the day period in its own case) in 6.8.
    const QLocale albanian(QLocale::Albanian, QLocale::Albania);
    const QString albanianTime = albanian.timeFormat(QLocale::LongFormat).section(u',', 0, 0);
    QTest::newRow("sq_AL on the label: own case")
        << albanian << 137 << QString(albanianTime).replace(QStringLiteral("AP"), QStringLiteral("Ap")) << true;
    QTest::newRow("sq_AL wide: as the locale writes it") << albanian << 1000 << albanianTime << true;
    QTest::newRow("C, nothing fits: the narrowest") << QLocale::c() << 1 << "HH:mm:ss" << true;
}

void TestLocaleTexts::formChosenForTheWidth()
{
    QFETCH(QLocale, locale);
    QFETCH(int, width);
    QFETCH(bool, inTheLocale);
    const ClockTimeFormat clock = clockTimeFormat(locale, m_label->font(), width);
    QTEST(clock.format, "format");
    QCOMPARE(clock.locale == locale, inTheLocale);
}

void TestLocaleTexts::everyLocaleOnTheLabel_data()
{
    QTest::addColumn<QLocale>("locale");
    const auto all = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    for (const QLocale &locale : all)
        QTest::newRow(qPrintable(locale.name() + u' ' + QLocale::scriptToCode(locale.script()))) << locale;
}

// No zone name and no punctuation of it, no letter printed for a field, the seconds,
// the hour as the locale's short time counts it, and every time of day fits the label.
void TestLocaleTexts::everyLocaleOnTheLabel()
{
    QFETCH(QLocale, locale);
    const ClockTimeFormat clock = clockTimeFormat(locale, m_label->font(), m_label->contentsRect().width());
    const QString info = QStringLiteral("format \"%1\" in %2").arg(clock.format, clock.locale.name());

    QVERIFY2(literalLetters(clock.format).isEmpty(), qPrintable(info + u' ' + literalLetters(clock.format)));
    QCOMPARE(digitsOf(clock.text(QTime(10, 15, 37))), QStringLiteral("101537"));
    const bool twelve = shortFormIsTwelveHour(locale);
    QCOMPARE(digitsOf(clock.text(QTime(23, 59, 42))), twelve ? QStringLiteral("115942") : QStringLiteral("235942"));
    if (twelve)
        QVERIFY2(clock.text(QTime(23, 59, 42)) != clock.text(QTime(11, 59, 42)), qPrintable(info));
    // A character no installed font has would show as a box.
    for (const QTime time : {QTime(10, 15, 37), QTime(23, 59, 42)})
        QVERIFY2(m_glyphs.drawAll(clock.text(time)), qPrintable(info + u' ' + clock.text(time)));

    const QFontMetrics metrics = m_label->fontMetrics();
    const int width = m_label->contentsRect().width();
    for (int h = 0; h < 24; ++h) {
        for (int v = 0; v < 60; ++v) {
            const QString text = clock.text(QTime(h, v, v));
            // QVERIFY2 would build its message on every pass.
            if (const QString stray = strayPunctuation(text); !stray.isEmpty())
                QFAIL(qPrintable(QStringLiteral("\"%1\": %2; %3").arg(text, stray, info)));
            if (const int advance = metrics.horizontalAdvance(text); advance > width)
                QFAIL(qPrintable(QStringLiteral("\"%1\" is %2 px wide, the label %3; %4")
                                     .arg(text)
                                     .arg(advance)
                                     .arg(width)
                                     .arg(info)));
        }
    }
}

void TestLocaleTexts::sameFormAsMeasuringEveryTime_data()
{
    everyLocaleOnTheLabel_data();
}

// The form chosen from a handful of texts is the one that measuring every hour with
// every minute (and the same second) would choose: the first in which all of them fit,
// of those the installed fonts can draw.
void TestLocaleTexts::sameFormAsMeasuringEveryTime()
{
    QFETCH(QLocale, locale);
    const QFontMetricsF metrics(m_label->font());
    const int width = m_label->contentsRect().width();
    const auto fits = [&](const ClockTimeFormat &form) {
        if (!m_glyphs.drawAll(form.text(QTime(1, 0, 0)) + form.text(QTime(13, 0, 0))))
            return false;
        for (int h = 0; h < 24; ++h)
            for (int v = 0; v < 60; ++v)
                if (metrics.horizontalAdvance(form.text(QTime(h, v, v))) > width)
                    return false;
        return true;
    };
    const QList<ClockTimeFormat> forms = clockTimeForms(locale);
    const auto expected = std::find_if(forms.cbegin(), forms.cend(), fits);
    QVERIFY2(expected != forms.cend(), "some form fits the label");
    const ClockTimeFormat chosen = clockTimeFormat(locale, m_label->font(), width);
    QVERIFY2(chosen.format == expected->format && chosen.locale == expected->locale,
             qPrintable(QStringLiteral("chose \"%1\" in %2, not \"%3\" in %4")
                            .arg(chosen.format, chosen.locale.name(), expected->format, expected->locale.name())));
}

QTEST_MAIN(TestLocaleTexts)
#include "tst_locale_texts.moc"
