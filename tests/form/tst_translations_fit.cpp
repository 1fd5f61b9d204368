// Which translation the user's languages choose, and every translated text of the window
// fits its control, in every language built in,
// as the English ones do: the labels and headings in their face and width, the list
// boxes' entries in their edit field, and the buttons' texts in the room fitText leaves
// once it has set them as small as it may. Registered at scale 1 and at QT_SCALE_FACTOR=2.
#include "app/translations.h"
#include "controls/event_boxes.h"
#include "form_fixture.h"
#include "system/ui_language.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTranslator>

using namespace daywheel;
using namespace daywheel::test;

class TestTranslationsFit : public QObject {
    Q_OBJECT
private slots:
    void everyTextFits_data();
    void everyTextFits();
    void theFirstTranslatedLanguageIsChosen_data();
    void theFirstTranslatedLanguageIsChosen();
    void theTranslationCarriesItsDirection_data();
    void theTranslationCarriesItsDirection();
};

namespace {

// The width a text takes in `font` as the widget draws it, in its logical pixels;
// blanks at its end draw nothing.
qreal widthOf(QString text, const QFont &font, QWidget *on)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return QFontMetricsF(font, on).horizontalAdvance(text);
}

QRect buttonRoom(QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

}  // namespace

void TestTranslationsFit::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    const QStringList built = QDir(QStringLiteral(":/translations")).entryList({QStringLiteral("daywheel_*.qm")});
    QVERIFY2(!built.isEmpty(), "no translation is built in");
    for (const QString &file : built) {
        const QString language = file.sliced(9).chopped(3);
        QTest::newRow(qPrintable(language)) << language;
    }
}

namespace {

// Each control's texts with their widths and its room: every text it can show.
struct Measured {
    const char *control;
    QString text;
    qreal width;
    qreal room;
};

QList<Measured> measure(const FormFixture &f)
{
    QList<Measured> all;
    const auto add = [&](const char *control, const QString &text, qreal width, qreal room) {
        all.append({control, text, width, room});
    };
    for (const char *name : {"Label9", "Label11", "Label13", "Label14", "Label15", "Label10", "Label1", "Label2",
                             "Label3", "Label4", "Label5", "Label6", "Label7"}) {
        QLabel *label = f.label(name);
        add(name, label->text(), widthOf(label->text(), label->font(), label), label->contentsRect().width());
    }
    // The heading shows each month the box can choose.
    QLabel *heading = f.label("Label12");
    auto *months = f.find<QComboBox>(QStringLiteral("Combo1"));
    auto *periods = f.find<QComboBox>(QStringLiteral("Combo6"));
    for (QComboBox *box : {months, periods})
        for (int i = 0; i < box->count(); ++i) {
            const QString entry = box->itemText(i);
            add(box == months ? "Combo1" : "Combo6", entry, widthOf(entry, box->font(), box), editField(box).width());
            if (box == months)
                add("Label12", entry, widthOf(entry, heading->font(), heading), heading->contentsRect().width());
        }
    for (const char *name : {"Command5", "Command6"}) {
        QPushButton *button = f.button(name);
        add(name, button->text(), widthOf(button->text(), button->font(), button), buttonRoom(button).width());
    }
    return all;
}

}  // namespace

// A text fits where it overflows its room by no more than the English texts of the
// same control do (the list box's "SEPTEMBER" reaches under its arrow by a pixel or two).
void TestTranslationsFit::everyTextFits()
{
    QFETCH(QString, language);
    QHash<QString, qreal> english;
    {
        FormFixture f(at(2024, 9, 30, 23, 59, 59));
        for (const Measured &m : measure(f))
            english[QString::fromLatin1(m.control)] =
                qMax(english.value(QString::fromLatin1(m.control)), m.width - m.room);
    }
    const QList<QTranslator *> loaded = loadTranslations(*QCoreApplication::instance(), {language});
    QVERIFY2(!loaded.isEmpty(), qPrintable(language));
    const auto back = qScopeGuard([&] {
        qDeleteAll(loaded);  // a translator removes itself as it goes
        setUiLocale(QLocale::c());
    });
    FormFixture f(at(2024, 9, 30, 23, 59, 59));

    QStringList overflows;
    for (const Measured &m : measure(f)) {
        const qreal allowed = qMax(0.0, english.value(QString::fromLatin1(m.control)));
        if (m.width - m.room > allowed)
            overflows << QStringLiteral("%1: %2 \"%3\" is %4 px too wide")
                             .arg(language, QString::fromLatin1(m.control), m.text)
                             .arg(m.width - m.room - allowed, 0, 'f', 1);
    }

    QVERIFY2(overflows.isEmpty(), qPrintable(overflows.join(u'\n')));
}

void TestTranslationsFit::theFirstTranslatedLanguageIsChosen_data()
{
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<QString>("chosen");  // empty: none, every text as written; with a country: that one's
    QTest::newRow("German") << QStringList{"de-DE", "de"} << "de";
    QTest::newRow("French of Canada") << QStringList{"fr-CA"} << "fr";
    QTest::newRow("untranslated first") << QStringList{"nl-NL", "fr-FR"} << "fr";
    QTest::newRow("Brazilian Portuguese") << QStringList{"pt-BR", "pt"} << "pt_BR";
    // Brazil's spelling is not Portugal's: a Portuguese user who lists only Portugal's gets
    // English, as from any program without a pt_PT translation, and Brazil's where listed.
    QTest::newRow("Portuguese of Portugal") << QStringList{"pt-PT"} << "";
    QTest::newRow("Portugal's, then Brazil's") << QStringList{"pt-PT", "pt-BR"} << "pt_BR";
    QTest::newRow("English first") << QStringList{"en-GB", "de-DE"} << "";
    QTest::newRow("C") << QStringList{"C"} << "";
    QTest::newRow("none translated") << QStringList{"nl-NL", "sv-SE"} << "";
    // daywheel_zh_CN is simplified Chinese: China's, named with or without its script, and
    // not Taiwan's traditional Chinese.
    QTest::newRow("Chinese of China") << QStringList{"zh-CN"} << "zh";
    QTest::newRow("simplified Chinese of China") << QStringList{"zh-Hans-CN"} << "zh";
    QTest::newRow("traditional Chinese") << QStringList{"zh-TW", "zh-Hant-TW"} << "";
    QTest::newRow("Japanese") << QStringList{"ja-JP"} << "ja";
    QTest::newRow("Arabic of Egypt") << QStringList{"ar-EG"} << "ar";
}

// The window's language is the translation's; Qt's own texts (a message box's Cancel)
// come in the same language where Qt's translations are installed.
void TestTranslationsFit::theFirstTranslatedLanguageIsChosen()
{
    QFETCH(QStringList, languages);
    QFETCH(QString, chosen);
    const QList<QTranslator *> loaded = loadTranslations(*QCoreApplication::instance(), languages);
    const auto back = qScopeGuard([&] {
        qDeleteAll(loaded);
        setUiLocale(QLocale::c());
    });
    const QString name = uiLocale().name();
    QCOMPARE(chosen.contains(u'_') ? name : name.section(u'_', 0, 0), chosen.isEmpty() ? QStringLiteral("C") : chosen);
    QCOMPARE(QCoreApplication::translate("Window", "Set the time") == QLatin1String("Set the time"), chosen.isEmpty());
    // Qt's file for the language, or for its country's form of it (qtbase_zh_CN).
    const QString qtFile = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_%1.qm");
    if (chosen.isEmpty() || !(QFile::exists(qtFile.arg(chosen)) || QFile::exists(qtFile.arg(uiLocale().name())))) {
        QCOMPARE(loaded.size(), chosen.isEmpty() ? 0 : 1);
        return;
    }
    QCOMPARE(loaded.size(), 2);
    QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
}

// The program's own translation says which way Qt lays the window out, with no help from
// Qt's translations; without it, left to right again.
void TestTranslationsFit::theTranslationCarriesItsDirection_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("direction");
    QTest::newRow("de") << "de" << int(Qt::LeftToRight);
    QTest::newRow("ja") << "ja" << int(Qt::LeftToRight);
    QTest::newRow("zh_CN") << "zh_CN" << int(Qt::LeftToRight);
    QTest::newRow("ar") << "ar" << int(Qt::RightToLeft);
}

void TestTranslationsFit::theTranslationCarriesItsDirection()
{
    QFETCH(QString, language);
    QFETCH(int, direction);
    {
        QTranslator own;
        QVERIFY(own.load(QStringLiteral(":/translations/daywheel_%1.qm").arg(language)));
        QVERIFY(QCoreApplication::installTranslator(&own));
        QCOMPARE(int(QGuiApplication::layoutDirection()), direction);
    }
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
}

QTEST_MAIN(TestTranslationsFit)
#include "tst_translations_fit.moc"
