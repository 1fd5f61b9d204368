// The window in a language other than English: the month box, the heading, the weekday
// letters and the AM/PM box in that language's words, and the page and the time set
// still right, because the logic reads the boxes' places, never their texts. Japanese
// has no case and day periods of its own; German has case and an umlaut in March.
// Russian and Polish name a month one way alone ("МАРТ", "MARZEC") and another in a
// date ("5 марта", "5 marca"): the box and the heading stand alone.
// Arabic is written right to left: its window is the design mirrored.
#include "app/translations.h"
#include "form_fixture.h"
#include "system/ui_language.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <QTranslator>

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
    void anArabicWindowIsTheDesignMirrored_data();
    void anArabicWindowIsTheDesignMirrored();
    void theArrowKeysGoAsTheGridRuns_data();
    void theArrowKeysGoAsTheGridRuns();
    void theClockFaceIsNeverMirrored();
};

namespace {

// The window's language as the program loads it at start: its translations, its
// direction and its locale; back to English when it goes.
class Language {
public:
    explicit Language(const QString &name)
          : m_loaded(name == QLatin1String("C") ? QList<QTranslator *>{}
                                                : loadTranslations(*QCoreApplication::instance(), {name}))
    {
    }
    ~Language()
    {
        qDeleteAll(m_loaded);  // a translator removes itself as it goes
        setUiLocale(QLocale::c());
    }
    Language(const Language &) = delete;
    Language &operator=(const Language &) = delete;

private:
    QList<QTranslator *> m_loaded;
};

}  // namespace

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
    QTest::newRow("ar") << "ar_EG" << QString::fromUtf8("مارس") << QString::fromUtf8("  ح,ن,ث,ر,خ,ج,س").split(u',')
                        << QString::fromUtf8("الأحد") << QString::fromUtf8("ص,م").split(u',');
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

// Where the controls stand, in pixels from their container's left: Arabic reads the
// window from the right, so the calendar half stands there, mirrored (Sunday's column and
// heading at the right, the month box right of the year's), and the clock half moves to the
// left whole, its time fields in the order a time is written. The window is 554 pixels
// wide, the separator at 258; the day grid's frame 165, the headings' 169.
void TestWindowLanguage::anArabicWindowIsTheDesignMirrored_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("english");
    QTest::addColumn<int>("arabic");
    QTest::newRow("month box") << "Combo1" << 14 << 451;
    QTest::newRow("previous month") << "Command3" << 104 << 433;
    QTest::newRow("next month") << "Command4" << 120 << 417;
    QTest::newRow("year box") << "Combo2" << 148 << 349;
    QTest::newRow("month heading") << "Label12" << 64 << 411;
    QTest::newRow("Sunday heading") << "Label1" << -2 << 146;
    QTest::newRow("Saturday heading") << "Label7" << 144 << 0;
    QTest::newRow("first day cell") << "Label8_0" << 0 << 148;
    QTest::newRow("last day cell of a week") << "Label8_6" << 144 << 4;
    QTest::newRow("today word") << "Label9" << 26 << 106;
    QTest::newRow("today's date") << "Label10" << 66 << 18;
    QTest::newRow("set as the date") << "Command5" << 64 << 385;
    QTest::newRow("clock face") << "Image1" << 294 << 35;
    QTest::newRow("hour field") << "Combo3" << 272 << 13;
    QTest::newRow("AM/PM box") << "Combo6" << 486 << 227;
    QTest::newRow("set the time") << "Command6" << 352 << 93;
}

void TestWindowLanguage::anArabicWindowIsTheDesignMirrored()
{
    QFETCH(QString, control);
    QFETCH(int, english);
    QFETCH(int, arabic);
    {
        FormFixture f(at(2024, 3, 5));
        QCOMPARE(f.find<QWidget>(control)->x(), english);
    }
    {
        Language ar(QStringLiteral("ar"));
        QCOMPARE(QGuiApplication::layoutDirection(), Qt::RightToLeft);
        FormFixture f(at(2024, 3, 5));
        QCOMPARE(f.find<QWidget>(control)->x(), arabic);
    }
    // English again: the window as designed.
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    FormFixture f(at(2024, 3, 5));
    QCOMPARE(f.find<QWidget>(control)->x(), english);
}

// In a grid that runs right to left, Left goes to the next day, as QCalendarWidget's does;
// up and down stay weeks. Today, the 5th of March 2024, is cell 9.
void TestWindowLanguage::theArrowKeysGoAsTheGridRuns_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("ring");
    QTest::newRow("C Left") << "C" << int(Qt::Key_Left) << 8;
    QTest::newRow("C Right") << "C" << int(Qt::Key_Right) << 10;
    QTest::newRow("ar Left") << "ar" << int(Qt::Key_Left) << 10;
    QTest::newRow("ar Right") << "ar" << int(Qt::Key_Right) << 8;
    QTest::newRow("ar Down") << "ar" << int(Qt::Key_Down) << 16;
    QTest::newRow("ja Left") << "ja" << int(Qt::Key_Left) << 8;
}

void TestWindowLanguage::theArrowKeysGoAsTheGridRuns()
{
    QFETCH(QString, language);
    QFETCH(int, key);
    QFETCH(int, ring);
    Language shown(language);
    FormFixture f(at(2024, 3, 5));
    f.button("Command2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.find<QWidget>(QStringLiteral("Text1")));
    QVERIFY(f.cell(9)->isRinged());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QVERIFY2(f.cell(ring)->isRinged(), qPrintable(QStringLiteral("cell %1 not ringed").arg(ring)));
}

// A clock turns clockwise in every language: the Arabic window's face is the English one.
void TestWindowLanguage::theClockFaceIsNeverMirrored()
{
    QImage english;
    {
        FormFixture f(at(2024, 3, 5, 10, 15, 0));
        tick(f);
        english = f.find<QWidget>(QStringLiteral("Image1"))->grab().toImage();
    }
    Language ar(QStringLiteral("ar"));
    FormFixture f(at(2024, 3, 5, 10, 15, 0));
    tick(f);
    QCOMPARE(f.find<QWidget>(QStringLiteral("Image1"))->grab().toImage(), english);
}

QTEST_MAIN(TestWindowLanguage)
#include "tst_window_language.moc"
