// The zone name leaves the time format exactly as the regular expression
// \s*\bt+\b\s* (then trimming) takes it out: the expression is the oracle here.
#include "system/locale_texts.h"

#include <QRegularExpression>
#include <QTest>

using namespace daywheel;

class TestLocaleTexts : public QObject {
    Q_OBJECT
private slots:
    void zoneNameGoes_data();
    void zoneNameGoes();
};

void TestLocaleTexts::zoneNameGoes_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("C locale") << "HH:mm:ss t" << "HH:mm:ss";
    QTest::newRow("12-hour, zone last") << "h:mm:ss AP t" << "h:mm:ss AP";
    QTest::newRow("zone first") << "t HH:mm:ss" << "HH:mm:ss";
    QTest::newRow("zone between") << "HH:mm t ss" << "HH:mmss";
    QTest::newRow("tt and ttt") << "HH:mm:ss tt" << "HH:mm:ss";
    QTest::newRow("in brackets") << "HH:mm:ss (t)" << "HH:mm:ss ()";
    QTest::newRow("inside a word stays") << "HH 'at' mm" << "HH 'at' mm";
    QTest::newRow("t before a digit stays") << "HH:mm:ss t1" << "HH:mm:ss t1";
    QTest::newRow("after an underscore stays") << "_t HH" << "_t HH";
    QTest::newRow("non-ASCII letter is no word char") << QString::fromUtf8("HH:mm:ss ét") << QString::fromUtf8("HH:mm:ss é");
    QTest::newRow("no-break space is no blank") << QString::fromUtf8("HH:mm:ss\u00a0t") << "HH:mm:ss";
    QTest::newRow("tab and newline are blanks") << "HH:mm\t t\nss" << "HH:mmss";
    QTest::newRow("only the zone") << "t" << "";
    QTest::newRow("empty") << "" << "";
    QTest::newRow("no zone") << "HH:mm:ss" << "HH:mm:ss";
}

void TestLocaleTexts::zoneNameGoes()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QString oracle = format;
    oracle.remove(QRegularExpression(QStringLiteral("\\s*\\bt+\\b\\s*")));
    QCOMPARE(oracle.trimmed(), expected);  // the table is right
    QCOMPARE(withoutZoneName(format), expected);
}

QTEST_MAIN(TestLocaleTexts)
#include "tst_locale_texts.moc"
