// The window in a language other than English: the month box, the heading, the weekday
// letters and the AM/PM box in that language's words, and the page and the time set
// still right, because the logic reads the boxes' places, never their texts. Japanese
// has no case and day periods of its own; German has case and an umlaut in March.
// Russian and Polish name a month one way alone ("МАРТ", "MARZEC") and another in a
// date ("5 марта", "5 marca"): the box and the heading stand alone.
#include "form_fixture.h"
#include "system/ui_language.h"

#include <QTimer>

using namespace daywheel;
using namespace daywheel::test;

namespace {

// One Timer event of Timer1, as the event loop delivers it: the fields and the AM/PM box get their time.
void tick(const FormFixture &f)
{
    QVERIFY(QMetaObject::invokeMethod(f.find<QTimer>(QStringLiteral("Timer1")), "timeout", Qt::DirectConnection));
}

}  // namespace

class TestWindowLanguage : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setUiLocale(QLocale::c()); }

    void wordsAndPage_data();
    void wordsAndPage();
    void theEnglishLabelsKeepTheirDesignedSizes();
    void theNextMonthIsDrawnFromItsPlace();
    void theTimeSetIsTheAfternoonsInAnyWords();
};

void TestWindowLanguage::wordsAndPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("letters");
    QTest::addColumn<QString>("sunday");
    QTest::addColumn<QStringList>("periods");
    QTest::newRow("C") << "C"
                       << "MARCH" << QStringList{"  S", "M", "T", "W", "T", "F", "S"} << "Sunday"
                       << QStringList{"AM", "PM"};
    QTest::newRow("de") << "de_DE" << QString::fromUtf8("MÄRZ") << QStringList{"  S", "M", "D", "M", "D", "F", "S"}
                        << "Sonntag" << QStringList{"AM", "PM"};
    QTest::newRow("pl") << "pl_PL"
                        << "MARZEC" << QString::fromUtf8("  N,P,W,Ś,C,P,S").split(u',') << "niedziela"
                        << QStringList{"AM", "PM"};
    QTest::newRow("pt_BR") << "pt_BR" << QString::fromUtf8("MARÇO") << QStringList{"  D", "S", "T", "Q", "Q", "S", "S"}
                           << "domingo" << QStringList{"AM", "PM"};
    QTest::newRow("ru") << "ru_RU" << QString::fromUtf8("МАРТ") << QString::fromUtf8("  В,П,В,С,Ч,П,С").split(u',')
                        << QString::fromUtf8("воскресенье") << QStringList{"AM", "PM"};
    QTest::newRow("ja") << "ja_JP" << QString::fromUtf8("3月")
                        << QString::fromUtf8("  日,月,火,水,木,金,土").split(u',') << QString::fromUtf8("日曜日")
                        << QString::fromUtf8("午前,午後").split(u',');
}

void TestWindowLanguage::wordsAndPage()
{
    QFETCH(QString, language);
    QFETCH(QString, heading);
    QFETCH(QStringList, letters);
    QFETCH(QString, sunday);
    QFETCH(QStringList, periods);
    setUiLocale(language == QLatin1String("C") ? QLocale::c() : QLocale(language));
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(f);

    QCOMPARE(f.listBox("Combo1")->count(), 12);
    QCOMPARE(f.listBox("Combo1")->text(), heading);
    QCOMPARE(f.label("Label12")->text(), heading);
    QCOMPARE(f.captions(), pageCaptions(5, 31));  // 1 March 2024 was a Friday
    QStringList shown;
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7"})
        shown << f.label(name)->text();
    QCOMPARE(shown, letters);
    QCOMPARE(f.label("Label1")->accessibleName(), sunday);
    QCOMPARE((QStringList{f.listBox("Combo6")->itemText(0), f.listBox("Combo6")->itemText(1)}), periods);
    QCOMPARE(f.listBox("Combo6")->text(), periods[1]);
}

// A fixed label's text, or a list box's, is set smaller only where a language's is too
// wide for it: the English ones keep their faces' sizes.
void TestWindowLanguage::theEnglishLabelsKeepTheirDesignedSizes()
{
    FormFixture f(at(2024, 3, 5));
    QCOMPARE(f.label("Label9")->font().pointSizeF(), 8.0);
    QCOMPARE(f.label("Label11")->font().pointSizeF(), 12.0);
    QCOMPARE(f.label("Label12")->font().pointSizeF(), 8.25);
    QCOMPARE(f.label("Label14")->font().pointSizeF(), 12.0);
    QCOMPARE(f.listBox("Combo1")->font().pointSizeF(), 8.0);
    QCOMPARE(f.listBox("Combo6")->font().pointSizeF(), 8.0);
}

void TestWindowLanguage::theNextMonthIsDrawnFromItsPlace()
{
    setUiLocale(QLocale(QStringLiteral("ja_JP")));
    FormFixture f(at(2024, 3, 5));
    f.click("Command4");
    QCOMPARE(f.label("Label12")->text(), QString::fromUtf8("4月"));
    QCOMPARE(f.captions(), pageCaptions(1, 30));  // 1 April 2024 was a Monday
    f.listBox("Combo1")->setText(f.listBox("Combo1")->itemText(1));
    QCOMPARE(f.captions(), pageCaptions(4, 29));  // February of a leap year, from a Thursday
}

// The fields stopped at 2:05:09 in the afternoon: setting them sends 14:05:09, though the
// box says so in Japanese.
void TestWindowLanguage::theTimeSetIsTheAfternoonsInAnyWords()
{
    setUiLocale(QLocale(QStringLiteral("ja_JP")));
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    tick(f);
    f.editBox("Combo3")->lineEdit()->setFocus(Qt::MouseFocusReason);
    f.click("Command6");
    QVERIFY2(f.messages.prompts.isEmpty(), qPrintable(f.messages.prompts.join(u'\n')));
    QCOMPARE(f.clock.requests, QList<QDateTime>{at(2024, 3, 5, 14, 5, 9)});
}

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
