/*
 * Checks how numbers are read from text and written as text. Tables of rows feed the tests:
 * accepted texts go through isNumber and then readNumber, refused ones through isNumber alone, and
 * doubles through numberText. A last round trip hands what numberText wrote to readNumber. One
 * test changes the C library's and Qt's locales, which the whole process shares, and puts both
 * back before the next test runs.
 */
#include "system/number_text.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <clocale>
#include <cmath>
#include <string>

using namespace daywheel;

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
    void ignoresTheLocalesDecimalComma();
    void writes_data();
    void writes();
    void writtenTextReadsBack_data();
    void writtenTextReadsBack();
};

void TestNumberText::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("year") << "2005" << 2005.0;
    QTest::newRow("leading zeros") << "0005" << 5.0;
    QTest::newRow("negative") << "-999" << -999.0;
    QTest::newRow("plus") << "+12" << 12.0;
    QTest::newRow("fraction") << "1.5" << 1.5;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point last") << "5." << 5.0;
    QTest::newRow("exponent") << "1e3" << 1000.0;
    QTest::newRow("upper exponent") << "2E+2" << 200.0;
    QTest::newRow("negative exponent") << "5e-1" << 0.5;
    QTest::newRow("huge but finite") << "9e99" << 9e99;
    // Too small for a double, yet still a number, read as 0. At the large end 1e999 is refused
    // instead of becoming infinity.
    QTest::newRow("underflows to zero") << "1e-400" << 0.0;
    QTest::newRow("zero") << "0" << 0.0;
}

void TestNumberText::reads()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    // Asked first: a failed QVERIFY returns, so value() below is not reached for a text that was
    // refused.
    QVERIFY(isNumber(text));
    // QCOMPARE takes doubles as equal within about one part in 10^12, so an expected 0 is met by
    // zero alone.
    QCOMPARE(readNumber(text).value(), value);
}

void TestNumberText::refuses_data()
{
    QTest::addColumn<QString>("text");
    // Each text is also its row's name, except the empty one, which needs a name to be seen in a
    // report. The texts are decoded as UTF-8 because one holds full-width digits, which count as
    // digits in Unicode but are refused here.
    for (const char *text : {"",         " ",     "-",     "+",     ".",     "-.",    "e3",   "1e",    "1e+",  "a",
                             "20a5",     "2005x", " 2005", "2005 ", "1 000", "1,000", "1,5",  "0x1F",  "0x10", "inf",
                             "Infinity", "nan",   "NaN",   "-inf",  "1e999", "--1",   "1..2", "1.2.3", "１２", "\t1"})
        QTest::newRow(text[0] ? text : "(empty)") << QString::fromUtf8(text);
}

void TestNumberText::refuses()
{
    QFETCH(QString, text);
    QVERIFY(!isNumber(text));
}

// Under a C library locale whose decimal point is a comma.
void TestNumberText::ignoresTheLocalesDecimalComma()
{
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);  // a copy: the next call overwrites it
    // On failure setlocale changes nothing, so the skip has nothing to restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        QSKIP("no de_DE.UTF-8 locale here; scripts/install-deps --test generates it");
    // A default-built QLocale takes the current default, so it has to be made before setDefault.
    const QLocale previousDefault;
    QLocale::setDefault(QLocale(QLocale::German));
    // Runs on every return, including the early one of a failed check, so the German locales
    // cannot leak into later tests.
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_NUMERIC, previous.c_str());
        QLocale::setDefault(previousDefault);
    });
    QCOMPARE(readNumber(QStringLiteral("2.5")).value(), 2.5);
    QVERIFY(!isNumber(QStringLiteral("2,5")));
    QCOMPARE(numberText(2.5), QStringLiteral("2.5"));
}

void TestNumberText::writes_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("year") << 2006.0 << "2006";
    QTest::newRow("negative") << -1.0 << "-1";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero is dropped.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("five digits") << 10000.0 << "10000";
    QTest::newRow("1e3 - 1") << 999.0 << "999";
    QTest::newRow("fraction") << 2.5 << "2.5";
    QTest::newRow("0.1 + 1") << 1.1 << "1.1";
    // Beyond a 64-bit integer (at most about 1.8e19), and still written digit by digit without an
    // exponent.
    QTest::newRow("huge whole") << 1e20 << "100000000000000000000";
}

void TestNumberText::writes()
{
    QFETCH(double, value);
    QTEST(numberText(value), "text");
}

void TestNumberText::writtenTextReadsBack_data()
{
    QTest::addColumn<double>("value");
    // The sum is 0.30000000000000004 as a double, not the 0.3 it looks like.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2;
    QTest::newRow("1/3") << 1.0 / 3;
    QTest::newRow("tiny") << 1e-300;
    QTest::newRow("-2.5 - 1") << -3.5;
}

void TestNumberText::writtenTextReadsBack()
{
    QFETCH(double, value);
    const QString text = numberText(value);
    QCOMPARE(readNumber(text).value(), value);
}

QTEST_APPLESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
