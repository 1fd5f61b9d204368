/*
 * Checks that readDate and isDate take month/day/year text strictly and agree with each other. Qt
 * Test runs each test method once per row of the table its _data partner builds, and the method
 * fetches the columns by name. Fixed rows pin down accepted and refused spellings, then a sweep
 * through whole years compares isDate with QDate.
 */
#include "system/date_text.h"

#include <QDate>
#include <QTest>

using namespace daywheel;

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void takesEveryRealDayAndNoOther_data();
    void takesEveryRealDayAndNoOther();
    void readsMonthFirstInADayFirstLocale();
};

void TestDateText::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::newRow("as built, month first") << "3/12/2005" << 2005 << 3 << 12;
    QTest::newRow("day above 12 stays the day") << "3/15/2005" << 2005 << 3 << 15;
    QTest::newRow("leading zeros") << "03/07/2005" << 2005 << 3 << 7;
    QTest::newRow("29 February of a leap year") << "2/29/2024" << 2024 << 2 << 29;
    QTest::newRow("29 February 2000") << "2/29/2000" << 2000 << 2 << 29;
    QTest::newRow("first supported") << "1/1/1980" << 1980 << 1 << 1;
    QTest::newRow("last supported") << "12/31/2099" << 2099 << 12 << 31;
    // One or two digits are given a century: 0 to 29 count from 2000, 30 to 99 from 1900.
    QTest::newRow("one digit 0") << "3/12/0" << 2000 << 3 << 12;
    QTest::newRow("one digit 5") << "3/12/5" << 2005 << 3 << 12;
    QTest::newRow("two digits 05") << "3/12/05" << 2005 << 3 << 12;
    QTest::newRow("two digits 24") << "3/12/24" << 2024 << 3 << 12;
    QTest::newRow("two digits 29") << "3/12/29" << 2029 << 3 << 12;
    QTest::newRow("two digits 30") << "3/12/30" << 1930 << 3 << 12;
    QTest::newRow("two digits 99") << "3/12/99" << 1999 << 3 << 12;
    // From three digits on the year is taken literally, so the digit count matters: 24 is 2024,
    // but 024 is the year 24.
    QTest::newRow("three digits stand") << "3/12/024" << 24 << 3 << 12;
    QTest::newRow("four digits stand") << "3/12/0005" << 5 << 3 << 12;
    QTest::newRow("year 0, written 000") << "2/29/000" << 0 << 2 << 29;  // a leap year
    QTest::newRow("year 9999") << "12/31/9999" << 9999 << 12 << 31;
}

void TestDateText::reads()
{
    QFETCH(QString, text);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    const auto date = readDate(text);
    // A failed QVERIFY returns from the method, so the lines below never dereference an empty
    // result.
    QVERIFY(date.has_value());
    QCOMPARE(int(date->year()), year);
    QCOMPARE(unsigned(date->month()), unsigned(month));
    QCOMPARE(unsigned(date->day()), unsigned(day));
    QVERIFY(isDate(text));
}

void TestDateText::refuses_data()
{
    QTest::addColumn<QString>("text");
    // Some rows are numbers a lenient parser would take: signs, blanks, decimals, an exponent, a
    // full-width 3. Field width counts too, so 02005 and 003 are refused although their values
    // would fit.
    for (const char *text :
         {"",           "/",           "//",          "3/12",        "3/12/",      "/12/2005",   "3//2005",
          "3/12/2005/", "3/12/2005/1", "2/30/2024",   "2/29/2023",   "2/29/1900",  "4/31/2024",  "13/1/2024",
          "0/1/2024",   "1/0/2024",    "1/32/2024",   "3/12/-5",     "3/12/+5",    "-3/12/2005", "3/-12/2005",
          "3/12/10000", "3/12/02005",  "003/12/2005", "3/012/2005",  " 3/12/2005", "3/12/2005 ", "3 /12/2005",
          "3/12/20 05", "3.0/12/2005", "3/12.5/2005", "3/12/2005.0", "3/12/1e3",   "3-12-2005",  "3.12.2005",
          "2005-03-12", "a/12/2005",   "3/12/20a5",   "３/12/2005"})
        QTest::newRow(text[0] ? text : "(empty)") << QString::fromUtf8(text);
}

void TestDateText::refuses()
{
    QFETCH(QString, text);
    QVERIFY(!readDate(text).has_value());
    QVERIFY(!isDate(text));
}

// Every month/day pair, with the day one past the end and zero, against QDate's calendar.
void TestDateText::takesEveryRealDayAndNoOther_data()
{
    // 1600 and 2000 are leap years, being divisible by 400; 1700, 1900 and 2100 are not.
    QTest::addColumn<int>("year");
    for (int year : {1900, 1980, 2000, 2023, 2024, 2099, 2100, 1600, 1700})
        QTest::newRow(qPrintable(QString::number(year))) << year;
}

void TestDateText::takesEveryRealDayAndNoOther()
{
    QFETCH(int, year);
    for (int month = 1; month <= 12; ++month) {
        for (int day = 0; day <= 32; ++day) {
            const QString text = QStringLiteral("%1/%2/%3").arg(month).arg(day).arg(year);
            if (isDate(text) != QDate::isValid(year, month, day))
                QFAIL(qPrintable(text));
        }
    }
}

void TestDateText::readsMonthFirstInADayFirstLocale()
{
    // 3/12 is a real date in either order, so only the values checked below tell 12 March from 3
    // December.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const auto date = readDate(QStringLiteral("3/12/2005"));
    // The default locale is shared by the whole process, so it is set back before any check can
    // return early.
    QLocale::setDefault(QLocale::c());
    QVERIFY(date.has_value());
    QCOMPARE(unsigned(date->month()), 3u);
    QCOMPARE(unsigned(date->day()), 12u);
}

QTEST_APPLESS_MAIN(TestDateText)
#include "tst_date_text.moc"
