// The window's texts in the user's locale: the time over the clock face (Label15)
// and today's date in the today line (Label10), written out as people of each
// locale read them. Each locale runs in a process of its own started in it (LANG
// and LC_ALL, set by the registration), as the program is started on a desktop.
#include "form_fixture.h"

#include <QLocale>
#include <QTimer>

using namespace daywheel;
using namespace daywheel::test;

class TestWindowLocales : public QObject {
    Q_OBJECT
private slots:
    void timeAndDateAsTheLocaleWritesThem_data();
    void timeAndDateAsTheLocaleWritesThem();
};

// 5 March 2024, a tick at 14:05:09 and one at 09:30:00.
void TestWindowLocales::timeAndDateAsTheLocaleWritesThem_data()
{
    QTest::addColumn<QString>("afternoon");
    QTest::addColumn<QString>("morning");
    QTest::addColumn<QString>("date");
    QTest::newRow("C") << "14:05:09"
                       << "09:30:00"
                       << "5 Mar 2024";
    QTest::newRow("de_DE") << "14:05:09"
                           << "09:30:00"
                           << "05.03.24";
    QTest::newRow("es_ES") << "14:05:09"
                           << "9:30:00"
                           << "5/3/24";
    // The day period before the hour, 12-hour: afternoon, morning.
    QTest::newRow("zh_TW") << QStringLiteral("下午2:05:09") << QStringLiteral("上午9:30:00") << "2024/3/5";
    // The long form (hours, minutes and seconds in words) is wider than the label.
    QTest::newRow("th_TH") << "14:05:09"
                           << "09:30:00"
                           << "5/3/24";
    // Arabic-Indic digits, 12-hour with the day period after; a right-to-left mark after each day and month.
    QTest::newRow("ar_EG") << QStringLiteral("٢:٠٥:٠٩ م") << QStringLiteral("٩:٣٠:٠٠ ص")
                           << QStringLiteral("٥\u200F/٣\u200F/٢٠٢٤");
}

void TestWindowLocales::timeAndDateAsTheLocaleWritesThem()
{
    QFETCH(QString, afternoon);
    QFETCH(QString, morning);
    QFETCH(QString, date);
    if (QLocale::system().name() != QLatin1String(QTest::currentDataTag()))
        QSKIP("another locale's row: it runs in a process started in that locale");
    FormFixture f(at(2024, 3, 5, 14, 5, 9));
    QTimer *timer1 = f.find<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(QMetaObject::invokeMethod(timer1, "timeout", Qt::DirectConnection));
    QCOMPARE(f.label("Label15")->text(), afternoon);
    QCOMPARE(f.label("Label10")->text(), date);
    f.clock.set(at(2024, 3, 5, 9, 30, 0));
    QVERIFY(QMetaObject::invokeMethod(timer1, "timeout", Qt::DirectConnection));
    QCOMPARE(f.label("Label15")->text(), morning);
}

QTEST_MAIN(TestWindowLocales)
#include "tst_window_locales.moc"
