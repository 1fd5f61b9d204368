// Text from outside shown with its controls and its reordering characters written
// out, and every other character as it came.
#include "system/visible_text.h"

#include <QTest>

using namespace daywheel;

class TestVisibleText : public QObject {
    Q_OBJECT
private slots:
    void visibleText_data();
    void visibleText();
};

void TestVisibleText::visibleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("plain") << "--bogus"
                           << "--bogus";
    // Only the escape character is written out, as \e; the rest of the sequence is plain text and
    // stays.
    QTest::newRow("a terminal's colour") << "--\x1B[31mx"
                                         << "--\\e[31mx";
    QTest::newRow("the short escapes") << QStringLiteral("\a\b\t\n\v\f\r") << "\\a\\b\\t\\n\\v\\f\\r";
    // The length is given because the text holds a U+0000, at which fromUtf16 would otherwise
    // stop. Controls with no short escape become \x and two upper-case hex digits.
    QTest::newRow("other C0 controls") << QString::fromUtf16(u"a\u0000b\u0001c\u001F", 6) << "a\\x00b\\x01c\\x1F";
    QTest::newRow("DEL") << "\x7F"
                         << "\\x7F";
    QTest::newRow("C1 controls") << QString::fromUtf16(u"\u0085\u009B") << "\\u0085\\u009B";
    QTest::newRow("a right-to-left override") << QString::fromUtf16(u"abc\u202Efed") << "abc\\u202Efed";
    QTest::newRow("embeddings and the pop")
        << QString::fromUtf16(u"\u202A\u202B\u202C\u202D") << "\\u202A\\u202B\\u202C\\u202D";
    QTest::newRow("isolates") << QString::fromUtf16(u"\u2066\u2067\u2068\u2069") << "\\u2066\\u2067\\u2068\\u2069";
    QTest::newRow("marks") << QString::fromUtf16(u"\u200E\u200F\u061C") << "\\u200E\\u200F\\u061C";
    QTest::newRow("line and paragraph separators") << QString::fromUtf16(u"a\u2028b\u2029") << "a\\u2028b\\u2029";
    // Letters of any script, marks that join them, emoji and a backslash stand as they are.
    QTest::newRow("Arabic") << QString::fromUtf16(u"\u0627\u0644\u0633\u0627\u0639\u0629")
                            << QString::fromUtf16(u"\u0627\u0644\u0633\u0627\u0639\u0629");
    // In UTF-16 this is the surrogate pair D83D DD70; both halves must pass through unchanged.
    QTest::newRow("a character beyond 16 bits")
        << QString::fromUtf16(u"\U0001F570") << QString::fromUtf16(u"\U0001F570");
    // U+200D stands right before the marks U+200E and U+200F, which are written out, so a range
    // for them must not begin one too early.
    QTest::newRow("a zero width joiner") << QString::fromUtf16(u"a\u200Db") << QString::fromUtf16(u"a\u200Db");
    // Not doubled, although a backslash opens every escape: a path is shown as it came.
    QTest::newRow("a backslash") << "C:\\path"
                                 << "C:\\path";
}

void TestVisibleText::visibleText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // The namespace is needed: inside the class, plain visibleText would name this test slot,
    // which takes no argument.
    QCOMPARE(daywheel::visibleText(text), shown);
}

QTEST_APPLESS_MAIN(TestVisibleText)
#include "tst_visible_text.moc"
