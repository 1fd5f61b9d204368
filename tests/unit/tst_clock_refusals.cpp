// What the user reads when timedated refuses: the plain sentence of an error we
// know, else one short line of the service's own message, with the whole of it on stderr.
#include "setting/clock_refusals.h"

#include <QTest>

using namespace daywheel;

// Each row gives a D-Bus error name and message, the sentence the user should read, and whether a
// warning should go to stderr. The test sets up the expected warning first, then checks
// reasonForBusError() and the full refusal that refusalForBusError() builds round the same reason.
// Known errors get a fixed sentence; the others quote the name and a shortened first line of the
// message.
class TestClockRefusals : public QObject {
    Q_OBJECT
private slots:
    void reasonForBusError_data();
    void reasonForBusError();
};

void TestClockRefusals::reasonForBusError_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("logged");            // the whole text goes to stderr
    QTest::addColumn<QString>("loggedMessage");  // as stderr shows it; none: as it came

    const QString traceback = QStringLiteral(
        "Traceback (most recent call last):\n  File \"/usr/lib/python3/dist-packages/dbus/service.py\", line 715, "
        "in _message_cb\n    retval = candidate_method(self, *args, **keywords)\nValueError: no clock\n");
    // Far longer than the 100 characters the sentence may quote, and all on one line, so only the
    // length can cut it.
    const QString longLine = QStringLiteral("x").repeated(16'200);
    // A character beyond 16 bits where the cut falls is kept whole or left out, never split.
    const QString astral = QStringLiteral("y").repeated(98) + QStringLiteral("\U0001F570 and on and on");

    QTest::newRow("known: authorisation refused") << "org.freedesktop.DBus.Error.AccessDenied"
                                                  << "Permission denied"
                                                  << "you are not authorised to change it." << false << QString();
    QTest::newRow("known: an absolute time before 1970")
        << "org.freedesktop.DBus.Error.InvalidArgs"
        << "Invalid absolute time"
        << "the system does not accept this date and time." << false << QString();
    // The message's own full stop is dropped inside the brackets, as the sentence ends with one.
    QTest::newRow("unknown, one line")
        << "org.example.Error.Broken"
        << "Broken beyond repair."
        << "the system's time service answered org.example.Error.Broken (Broken beyond repair)." << true << QString();
    // With no message the brackets go too, rather than standing empty.
    QTest::newRow("unknown, no message") << "org.example.Error.Broken"
                                         << ""
                                         << "the system's time service answered org.example.Error.Broken." << true
                                         << QString();
    // The quoted line stops at the first newline and keeps its colon. On stderr the newlines show
    // as a backslash and an n, so the whole traceback stays on one line.
    QTest::newRow("unknown, a traceback: its first line")
        << "org.freedesktop.DBus.Python.ValueError" << traceback
        << "the system's time service answered org.freedesktop.DBus.Python.ValueError "
           "(Traceback (most recent call last):)."
        << true << QString(traceback).replace(u'\n', QStringLiteral("\\n"));
    // Leading spaces are trimmed from the sentence but kept on stderr, and the carriage return
    // does not end up in the quoted line.
    QTest::newRow("unknown, lines after a blank start")
        << "org.example.Error.Broken"
        << "   first\r\nsecond"
        << "the system's time service answered org.example.Error.Broken (first)." << true
        << QStringLiteral("   first\\r\\nsecond");
    // 99 characters and the ellipsis make the 100. No logged form is given, so stderr must show
    // all 16,200.
    QTest::newRow("unknown, 16,200 characters: 100 of them")
        << "org.example.Error.Broken" << longLine
        << "the system's time service answered org.example.Error.Broken (" + longLine.left(99) +
               QStringLiteral("\u2026).")
        << true << QString();
    // The clock character takes two UTF-16 units, at indexes 98 and 99. Keeping 99 units would
    // split it, so the cut falls back to the 98 letters before it, plus the ellipsis.
    QTest::newRow("unknown, a character beyond 16 bits at the cut")
        << "org.example.Error.Broken" << astral
        << "the system's time service answered org.example.Error.Broken (" + astral.left(98) +
               QStringLiteral("\u2026).")
        << true << QString();
    // Neither the box nor stderr gets a character that drives a terminal or turns text round.
    QTest::newRow("unknown, a terminal's escape and a bidi override")
        << "org.example.Error.Broken" << QStringLiteral("\x1B[31mred\x1B[0m \u202Etxet\u202C, then\nmore")
        << "the system's time service answered org.example.Error.Broken (\\e[31mred\\e[0m \\u202Etxet\\u202C, then)."
        << true << QStringLiteral("\\e[31mred\\e[0m \\u202Etxet\\u202C, then\\nmore");
    // The longest name D-Bus allows in practice: cut as the message is, and whole on stderr.
    const QString longName = QStringLiteral("org.example.") + QString(231, u'A');
    // "org.example." is 12 characters, so 87 letters bring it to 99 and the ellipsis to 100. The
    // name and the message are cut separately: "Broken" still follows in full.
    QTest::newRow("unknown, a name of 243 characters: 100 of them")
        << longName << "Broken"
        << "the system's time service answered org.example." + QString(87, u'A') + QStringLiteral("\u2026 (Broken).")
        << true << QString();
    // Angle brackets and quotes are neither removed nor escaped, in the sentence or on stderr.
    QTest::newRow("unknown, tags stay as written")
        << "org.example.Error.Broken"
        << "<b>Broken</b> <a href=\"x\">here</a>"
        << "the system's time service answered org.example.Error.Broken (<b>Broken</b> <a href=\"x\">here</a>)." << true
        << QString();
}

void TestClockRefusals::reasonForBusError()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    QFETCH(bool, logged);
    QFETCH(QString, loggedMessage);
    // The expectation has to be set before the call that warns, and the test fails if that exact
    // text never comes. A null loggedMessage stands for the message unchanged, so rows need it
    // only where control characters are escaped.
    if (logged)
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("The system's time service answered %1: %2")
                                            .arg(name, loggedMessage.isNull() ? message : loggedMessage)));
    // The namespace is spelled out because the test slot has the same name and would hide the
    // function.
    QCOMPARE(daywheel::reasonForBusError(name, message), reason);
    QCOMPARE(refusalForBusError(name, message), clockNotChanged(reason));
}

QTEST_MAIN(TestClockRefusals)
#include "tst_clock_refusals.moc"
