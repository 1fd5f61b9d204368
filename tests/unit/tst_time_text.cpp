// Reading the joined time text of the time fields.
#include "system/time_text.h"

#include <QTest>

using namespace daywheel;

// readTime answers with an optional: the first table wants a time in it, the second wants it
// empty.
class TestTimeText : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
    void refuses_data();
    void refuses();
};

void TestTimeText::reads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QTime>("time");
    QTest::newRow("afternoon") << "2:5:9PM" << QTime(14, 5, 9);
    QTest::newRow("morning") << "2:5:9AM" << QTime(2, 5, 9);
    QTest::newRow("noon") << "12:0:0PM" << QTime(12, 0, 0);
    // With AM or PM, 12 counts as hour 0 and PM adds 12: 12 AM gives 0, 12 PM gives 12, and 0 PM
    // gives 12 as well.
    QTest::newRow("12 AM is midnight") << "12:0:0AM" << QTime(0, 0, 0);
    QTest::newRow("0 AM") << "0:0:0AM" << QTime(0, 0, 0);
    QTest::newRow("0 PM is noon") << "0:5:9PM" << QTime(12, 5, 9);
    QTest::newRow("last second") << "11:59:59PM" << QTime(23, 59, 59);
    QTest::newRow("lower case") << "11:59:59pm" << QTime(23, 59, 59);
    QTest::newRow("mixed case") << "1:2:3aM" << QTime(1, 2, 3);
    // Without AM or PM the hour runs from 0 to 23; with either, 13 is refused.
    QTest::newRow("24-hour") << "23:59:59" << QTime(23, 59, 59);
    QTest::newRow("24-hour midnight") << "0:0:0" << QTime(0, 0, 0);
    QTest::newRow("emptied fields") << "01:00:00AM" << QTime(1, 0, 0);
    // The value counts, not the number of digits: 0009 is 9 seconds.
    QTest::newRow("leading zeros") << "007:05:0009" << QTime(7, 5, 9);
}

void TestTimeText::reads()
{
    QFETCH(QString, text);
    QFETCH(QTime, time);
    // The expected time is wrapped in an optional too, so a refused text fails the comparison
    // instead of being unwrapped.
    QCOMPARE(readTime(text), std::optional<QTime>(time));
}

void TestTimeText::refuses_data()
{
    QTest::addColumn<QString>("text");
    // The fields are stricter than isNumber: a sign, a fraction or an exponent is refused here
    // even where the value would fit, as in +1 or 1e1. Blanks, missing or extra parts, and hours
    // or seconds too large for a 32-bit integer are refused as well.
    for (const char *text : {"",
                             "Combo3:Combo4:Combo5",
                             "Combo3:5:9PM",
                             "2:Combo4:9",
                             "13:0:0PM",
                             "13:0:0am",
                             "24:0:0",
                             "1:60:0",
                             "1:0:60",
                             "-3:5:9PM",
                             "7.5:0:0AM",
                             "1:0:7.5",
                             "1e1:0:0",
                             "+1:0:0",
                             "1:2",
                             "1:2:3:4",
                             "1::3",
                             ":2:3",
                             "1:2:",
                             "1:2:3 PM",
                             " 1:2:3",
                             "1:2:3 ",
                             "1:2:3P",
                             "1:2:3XM",
                             "1:2:3AMPM",
                             "AM",
                             "PM1:2:3",
                             "99999999999:0:0",
                             "1:2:99999999999",
                             "\xef\xbc\x91:2:3"})
        QTest::newRow(text[0] ? text : "(empty)") << QString::fromUtf8(text);
}

void TestTimeText::refuses()
{
    QFETCH(QString, text);
    // An optional holding an invalid QTime would fail here: a refusal has to be an empty one.
    QCOMPARE(readTime(text), std::nullopt);
}

QTEST_MAIN(TestTimeText)
#include "tst_time_text.moc"
