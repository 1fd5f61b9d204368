/*
 * Compares monthFacts with std::chrono for nearly 132,000 months, then pins its codes and sums in
 * a table of examples. Other tests feed it names that match no month and years that are
 * fractional, enormous or not numbers, and check that the page still fits the grid once
 * roundHalfEven has made the start cell whole. Qt Test fills a test's rows from the slot with the
 * same name plus _data before running it.
 */
#include "calendar/month_facts.h"
#include "system/rounding.h"

#include <QTest>
#include <chrono>
#include <cmath>
#include <limits>

using namespace daywheel;

class TestMonthFacts : public QObject {
    Q_OBJECT
private slots:
    void everyMonthAgainstChrono();
    void examples_data();
    void examples();
    void unknownMonthKeepsLengthAndCode();
    void anyYearGivesAPageInRange_data();
    void anyYearGivesAPageInRange();
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
};

// The proleptic Gregorian calendar of std::chrono, astronomical year numbering.
void TestMonthFacts::everyMonthAgainstChrono()
{
    using namespace std::chrono;
    // The range crosses year 0 into negative centuries, where division truncating toward zero
    // would pick the wrong century: -1 is year 99 of the century that starts at -100.
    for (int y = -999; y <= 9999; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month_day first{year{y}, month{m}, day{1}};
            const year_month_day_last last{year{y}, month_day_last{month{m}}};
            const MonthFacts facts = monthFacts(kMonthNames[m - 1], y);
            // c_encoding counts from Sunday as 0 to Saturday as 6, the same numbering as the start
            // cell.
            const int weekday = int(std::chrono::weekday{sys_days{first}}.c_encoding());
            if (facts.StartCell != weekday || facts.DaysInMonth != int(unsigned(last.day())))
                QFAIL(qPrintable(QStringLiteral("%1 %2: got %3 days from cell %4, want %5 from %6")
                                     .arg(QString::fromUtf8(kMonthNames[m - 1].data()))
                                     .arg(y)
                                     .arg(facts.DaysInMonth)
                                     .arg(facts.StartCell)
                                     .arg(unsigned(last.day()))
                                     .arg(weekday)));
        }
    }
}

void TestMonthFacts::examples_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<double>("year");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("monthCode");
    QTest::addColumn<int>("centuryCode");
    QTest::addColumn<int>("startCell");

    // Month code 3, century code 6, 24 years, 24 / 4 = 6 leap days and 1 for the first day make
    // 40, and 40 mod 7 = 5, a Friday.
    QTest::newRow("March 2024, worked") << "MARCH" << 2024.0 << 31 << 3 << 6 << 5;
    QTest::newRow("January 1900, worked") << "JANUARY" << 1900.0 << 31 << 0 << 0 << 1;
    QTest::newRow("February 1900, no leap") << "FEBRUARY" << 1900.0 << 28 << 3 << 0 << 4;
    QTest::newRow("March 1900") << "MARCH" << 1900.0 << 31 << 3 << 0 << 4;
    QTest::newRow("December 1899") << "DECEMBER" << 1899.0 << 31 << 5 << 2 << 5;
    QTest::newRow("February 2000, leap") << "FEBRUARY" << 2000.0 << 29 << 2 << 6 << 2;
    QTest::newRow("January 2100") << "JANUARY" << 2100.0 << 31 << 0 << 4 << 5;
    QTest::newRow("February 2100, no leap") << "FEBRUARY" << 2100.0 << 28 << 3 << 4 << 1;
    // Year 0 divides by 400, so it is a leap year and January takes code 6 instead of 0: 6 + 6 + 0
    // + 0 + 1 = 13, which leaves 6.
    QTest::newRow("January 0") << "JANUARY" << 0.0 << 31 << 6 << 6 << 6;
    QTest::newRow("February 0, leap") << "FEBRUARY" << 0.0 << 29 << 2 << 6 << 2;
    // Counted as year 99 of its century: 0 + 0 + 99 + 24 + 1 = 124, which leaves 5.
    QTest::newRow("January -1") << "JANUARY" << -1.0 << 31 << 0 << 0 << 5;
    QTest::newRow("February -1") << "FEBRUARY" << -1.0 << 28 << 3 << 0 << 1;
    QTest::newRow("February -100") << "FEBRUARY" << -100.0 << 28 << 3 << 0 << 4;
    QTest::newRow("January -100") << "JANUARY" << -100.0 << 31 << 0 << 0 << 1;
    QTest::newRow("February -400, leap") << "FEBRUARY" << -400.0 << 29 << 2 << 6 << 2;
    QTest::newRow("January -999") << "JANUARY" << -999.0 << 31 << 0 << 2 << 4;
    QTest::newRow("December 9999") << "DECEMBER" << 9999.0 << 31 << 5 << 0 << 3;
    QTest::newRow("February 2015, four rows") << "FEBRUARY" << 2015.0 << 28 << 3 << 6 << 0;
    QTest::newRow("March 2025, day 31 in cell 36") << "MARCH" << 2025.0 << 31 << 3 << 6 << 6;
    QTest::newRow("year 0005 reads as 5") << "MAY" << 5.0 << 31 << 1 << 6 << 0;
}

void TestMonthFacts::examples()
{
    QFETCH(QString, month);
    QFETCH(double, year);
    const MonthFacts facts = monthFacts(month.toStdString(), year);
    QTEST(facts.DaysInMonth, "days");
    QTEST(facts.MonthCode, "monthCode");
    QTEST(facts.CenturyCode, "centuryCode");
    QTEST(int(facts.StartCell), "startCell");
    // The cast to int above drops a fraction, so 5.5 would pass there as 5; whole years must give
    // a whole cell.
    QCOMPARE(facts.StartCell, std::trunc(facts.StartCell));
}

// The empty name of a month box with no entry chosen, or a wrong-case name.
void TestMonthFacts::unknownMonthKeepsLengthAndCode()
{
    const MonthFacts before = monthFacts("APRIL", 2024);  // 30 days, code 6
    // A looser match on March would show up as 31 days and code 3 instead of April's 30 and 6.
    for (const char *name : {"", "March", "MARCH ", "FOO"}) {
        const MonthFacts facts = monthFacts(name, 1900, before);
        QCOMPARE(facts.DaysInMonth, 30);
        QCOMPARE(facts.MonthCode, 6);
        // The century code is worked out afresh even for an unknown name: 2024 has 6, so 0 can
        // only come from 1900.
        QCOMPARE(facts.CenturyCode, 0);
        QCOMPARE(facts.StartCell, 0.0);  // 6 + 0 + 0 + 1 + 0 = 7, reduced
    }
    QCOMPARE(monthFacts("", 2024).DaysInMonth, 0);  // nothing recognised yet: no days
}

// Fractional and huge values (a four-character text such as 9e99 reads as a
// number) give a page at once, and every cell index stays within 0 to 41.
void TestMonthFacts::anyYearGivesAPageInRange_data()
{
    QTest::addColumn<double>("year");
    QTest::newRow("2.5") << 2.5;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("-0.3") << -0.3;
    QTest::newRow("1.5") << 1.5;
    QTest::newRow("99.99") << 99.99;
    QTest::newRow("1e10") << 1e10;
    QTest::newRow("9e99") << 9e99;
    QTest::newRow("-9e99") << -9e99;
    QTest::newRow("1e300") << 1e300;
    QTest::newRow("max") << std::numeric_limits<double>::max();
    QTest::newRow("lowest") << std::numeric_limits<double>::lowest();
    // Adding 7 to so small a negative remainder rounds to exactly 7.0, which the bound below 7
    // forbids.
    QTest::newRow("tiny negative") << -1e-300;
    QTest::newRow("denormal") << std::numeric_limits<double>::denorm_min();
    QTest::newRow("-denormal") << -std::numeric_limits<double>::denorm_min();
    // The literal has no double of its own and becomes 2^53; from there on doubles are at least 2
    // apart.
    QTest::newRow("2^53 + 1 region") << 9007199254740993.0;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN();
}

void TestMonthFacts::anyYearGivesAPageInRange()
{
    QFETCH(double, year);
    for (std::string_view name : kMonthNames) {
        const MonthFacts facts = monthFacts(name, year);
        QVERIFY(std::isfinite(facts.StartCell));
        QVERIFY(facts.StartCell >= 0 && facts.StartCell < 7);
        QVERIFY(facts.DaysInMonth >= 28 && facts.DaysInMonth <= 31);
        const double first = roundHalfEven(facts.StartCell);
        QVERIFY(first >= 0);
        // Rounding can lift a start of 6.99 to 7, so the last day lands at most in cell 7 + 31 - 1
        // = 37.
        QVERIFY(first + facts.DaysInMonth - 1 <= 41);
    }
}

void TestMonthFacts::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // Ties settle the rule: 10.5 to 10 excludes rounding halves up, and 5.5 to 6 below excludes
    // rounding them down.
    QTest::newRow("10.5") << 10.5 << 10.0;
    QTest::newRow("5.5") << 5.5 << 6.0;
    QTest::newRow("6.5") << 6.5 << 6.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    // -0.0 and 0.0 compare equal, so a zero of either sign passes.
    QTest::newRow("-0.5") << -0.5 << 0.0;
    QTest::newRow("-1.5") << -1.5 << -2.0;
    QTest::newRow("2.4") << 2.4 << 2.0;
    QTest::newRow("2.6") << 2.6 << 3.0;
    QTest::newRow("6.99") << 6.99 << 7.0;
}

void TestMonthFacts::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(roundHalfEven(value), rounded);
}

QTEST_APPLESS_MAIN(TestMonthFacts)
#include "tst_month_facts.moc"
