// The host clock writer against a fake timedated, or Debian's own, on a private
// system bus, with the test shim standing in for the machine's clock. Each CTest
// registration starts timedated in one behaviour and runs the functions made for it.
#include "doubles/recording_message_box.h"
#include "system/clock_refusals.h"
#include "system/host_clock.h"
#include "controls/day_cell.h"
#include "controls/event_boxes.h"
#include "window/form1.h"

#include <QDBusConnection>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace daywheel;
using namespace std::chrono_literals;

namespace {

// Without the shim and the private bus this test would set the machine's own clock.
void refuseToRunOnTheRealClock()
{
    if (!dlsym(RTLD_DEFAULT, "daywheel_timeshift_offset_ns") || !qEnvironmentVariableIsSet("DAYWHEEL_TIMESHIFT_FILE")
        || !qEnvironmentVariableIsSet("DBUS_SYSTEM_BUS_ADDRESS"))
        qFatal("tst_host_writer runs only inside tests/support/test_system.py (shim and private bus)");
}

// The machine's own clock against the time since boot: the raw system call goes
// past the shim, and only a step of the machine's clock moves this by much.
qint64 realMinusBootNs()
{
    timespec real{};
    timespec boot{};
    syscall(SYS_clock_gettime, CLOCK_REALTIME, &real);
    clock_gettime(CLOCK_BOOTTIME, &boot);
    return (qint64(real.tv_sec) - boot.tv_sec) * 1'000'000'000 + (real.tv_nsec - boot.tv_nsec);
}

// Puts the shifted clock at `local`, as if the machine's clock read it.
void setFakeNow(const QDateTime &local)
{
    using OffsetFn = qint64 (*)();
    const auto offsetNs = reinterpret_cast<OffsetFn>(dlsym(RTLD_DEFAULT, "daywheel_timeshift_offset_ns"));
    const qint64 shiftMs = local.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch();
    // Read before the file is opened: opening it empties it, and an empty file is no shift.
    const qint64 offset = offsetNs() + shiftMs * 1'000'000;
    QFile file(qEnvironmentVariable("DAYWHEEL_TIMESHIFT_FILE"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QByteArray::number(offset));
}

QList<QJsonObject> setTimeCalls()
{
    QFile log(qEnvironmentVariable("DAYWHEEL_TIMEDATED_LOG"));
    QList<QJsonObject> calls;
    if (!log.open(QIODevice::ReadOnly))
        return calls;
    for (const QByteArray &line : log.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            calls << QJsonDocument::fromJson(line).object();
    return calls;
}

// 2005-03-12 10:15:30.250 in Berlin (CET, UTC+1) is 09:15:30.250 UTC.
const QDateTime kBerlinMorning(QDate(2005, 3, 12), QTime(10, 15, 30, 250));
constexpr qint64 kBerlinMorningUsecUtc = 1110618930250000;

// Short enough for a test, long enough for a loaded machine's bus to answer.
constexpr std::chrono::milliseconds kShortTimeout = 700ms;

// A date and time of the request's own, as "Set the time" asks for.
ClockRequest request(const QDateTime &local)
{
    return ClockRequest::dateAndTime(local.date(), local.time());
}

// The window on the host clock, as the program builds it, with prompts recorded.
struct HostForm {
    HostClock clock;
    test::RecordingMessageBox messages;
    Form1 form{clock, messages};

    explicit HostForm(std::chrono::milliseconds timeout = HostClock::kDefaultTimeout)
        : clock(QDBusConnection::systemBus(), timeout)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }

    template <typename T>
    T *find(const QString &name) { return form.findChild<T *>(name); }
    DayCell *cell(int i) { return find<DayCell>(QStringLiteral("Label8_%1").arg(i)); }
    QString yearText() { return find<EditBox>(QStringLiteral("Combo2"))->lineEdit()->text(); }
    QString monthText() { return find<ListBox>(QStringLiteral("Combo1"))->currentText(); }

    void typeYear(const QString &year)
    {
        QLineEdit *edit = find<EditBox>(QStringLiteral("Combo2"))->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, year);
        QCOMPARE(edit->text(), year);
    }

    int cellOf(int day)
    {
        for (int i = 0; i < 42; ++i)
            if (cell(i)->text() == QString::number(day))
                return i;
        return -1;
    }

    QStringList captions()
    {
        QStringList texts;
        for (int i = 0; i < 42; ++i)
            texts << cell(i)->text();
        return texts;
    }

    void setDay(int day)
    {
        QTest::mouseClick(cell(cellOf(day)), Qt::LeftButton);
        QTest::mouseClick(find<QPushButton>(QStringLiteral("Command5")), Qt::LeftButton);
    }

    // Focus into the hour field stops the clock; the user then types each field's text.
    void typeTime(const QStringList &texts)
    {
        const char *fields[] = {"Combo3", "Combo4", "Combo5"};
        for (int i = 0; i < 3; ++i) {
            QLineEdit *edit = find<EditBox>(QString::fromLatin1(fields[i]))->lineEdit();
            edit->setFocus(Qt::MouseFocusReason);
            edit->selectAll();
            QTest::keyClicks(edit, texts[i]);
        }
    }

    // All the window shows of the page, the mark and the time fields.
    QStringList look()
    {
        QStringList all = captions();
        for (int i = 0; i < 42; ++i)
            all << cell(i)->background().name() + cell(i)->textColour().name();
        all << monthText() << yearText();
        for (const char *name : {"Label12", "Label13", "Label15"})
            all << find<QLabel>(QString::fromLatin1(name))->text();
        for (const char *name : {"Combo3", "Combo4", "Combo5"})
            all << find<EditBox>(QString::fromLatin1(name))->text();
        all << find<ListBox>(QStringLiteral("Combo6"))->currentText();
        return all;
    }
};

}  // namespace

class TestHostWriter : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { refuseToRunOnTheRealClock(); }
    void init()
    {
        m_realMinusBoot = realMinusBootNs();
        setFakeNow(QDateTime(QDate(2024, 3, 5), QTime(10, 15)));
    }
    // NTP slews by microseconds; a second is a step.
    void cleanup()
    {
        QVERIFY2(qAbs(realMinusBootNs() - m_realMinusBoot) < 1'000'000'000, "the machine's clock was stepped");
    }

    // With a timedated that accepts.
    void sendsAbsoluteInteractiveUtcMicroseconds();
    void settingTheDateMovesThePage();
    void withoutABusTheSystemCallSetsTheClock();
    void aRefusedSystemCallIsReported();

    // With a timedated that refuses or never answers, or none at all.
    void aFailureIsOneMessageAndThePageStays_data();
    void aFailureIsOneMessageAndThePageStays();
    void anUnansweredCallEndsAtTheTimeoutWhileTimersRun();

private:
    qint64 m_realMinusBoot = 0;
};

void TestHostWriter::sendsAbsoluteInteractiveUtcMicroseconds()
{
    HostClock clock;
    const qsizetype callsBefore = setTimeCalls().size();
    const SetClockResult result = clock.setClock(request(kBerlinMorning));
    QVERIFY2(result.ok(), qPrintable(result.reason));

    const QList<QJsonObject> calls = setTimeCalls();
    QCOMPARE(calls.size(), callsBefore + 1);
    const QJsonObject call = calls.last();
    QCOMPARE(qint64(call[u"usec_utc"].toDouble()), kBerlinMorningUsecUtc);
    QCOMPARE(call[u"relative"].toBool(true), false);
    QCOMPARE(call[u"interactive"].toBool(false), true);
    // The shifted clock now runs on from the time set.
    QVERIFY(qAbs(clock.now().msecsTo(kBerlinMorning)) < 5000);
}

void TestHostWriter::settingTheDateMovesThePage()
{
    HostForm f;
    const qsizetype callsBefore = setTimeCalls().size();
    const QTime before = f.clock.now().time();
    f.typeYear(QStringLiteral("2005"));
    f.setDay(12);
    QVERIFY2(f.messages.prompts.isEmpty(), qPrintable(f.messages.prompts.join(u'|')));

    const QDateTime now = f.clock.now();
    QCOMPARE(now.date(), QDate(2005, 3, 12));
    // Only the date moved: the time of day runs on from where it was.
    QVERIFY(qAbs(before.msecsTo(now.time())) < 5000);
    QCOMPARE(f.yearText(), QStringLiteral("2005"));
    const int today = f.cellOf(12);
    QCOMPARE(f.cell(today)->background(), QColor(0x00, 0x00, 0xFF));
    QCOMPARE(setTimeCalls().size(), callsBefore + 1);
}

void TestHostWriter::withoutABusTheSystemCallSetsTheClock()
{
    HostClock clock(QDBusConnection(QStringLiteral("no such bus")));
    const qsizetype callsBefore = setTimeCalls().size();
    const QDateTime newYear(QDate(2024, 12, 31), QTime(23, 59, 50));
    const SetClockResult result = clock.setClock(request(newYear));
    QVERIFY2(result.ok(), qPrintable(result.reason));
    QCOMPARE(setTimeCalls().size(), callsBefore);
    QVERIFY(qAbs(clock.now().msecsTo(newYear)) < 5000);
}

void TestHostWriter::aRefusedSystemCallIsReported()
{
    // Told so, the shim's clock_settime answers EPERM, as the kernel does without CAP_SYS_TIME.
    const QDateTime before = QDateTime::currentDateTime();
    qputenv("DAYWHEEL_TIMESHIFT_REFUSE_SET", "1");
    HostClock clock(QDBusConnection(QStringLiteral("no such bus")));
    const SetClockResult result = clock.setClock(request(QDateTime(QDate(2030, 1, 1), QTime(0, 0))));
    qunsetenv("DAYWHEEL_TIMESHIFT_REFUSE_SET");
    QVERIFY(!result.ok());
    QCOMPARE(result.reason, QStringLiteral("The system clock was not changed: you are not permitted to change it."));
    QVERIFY(qAbs(QDateTime::currentDateTime().msecsTo(before)) < 5000);
}

void TestHostWriter::aFailureIsOneMessageAndThePageStays_data()
{
    QTest::addColumn<bool>("settingTheDate");
    QTest::addColumn<bool>("timedatedAsked");
    QTest::addColumn<QString>("reason");
    // The registration picks the rows that match its timedated. With automatic
    // time on the window asks whether to turn it off; the user cancels, and is
    // told nothing more.
    const struct {
        const char *name;
        bool asked;
        const char *reason;
    } failures[] = {
        {"automatic sync", true, ""},
        {"access denied", true, "The system clock was not changed: you are not authorised to change it."},
        {"no reply", true, "The system clock was not changed: the system's time service did not answer in time."},
        // No timedated on the bus, and clock_settime refused with EPERM.
        {"no service", false, "The system clock was not changed: you are not permitted to change it."},
    };
    for (const auto &failure : failures) {
        QTest::addRow("%s, date", failure.name) << true << failure.asked << QString::fromUtf8(failure.reason);
        QTest::addRow("%s, time", failure.name) << false << failure.asked << QString::fromUtf8(failure.reason);
    }
}

// "Set as current date" for 12 March 2005, or "Set the time" to 3:05:09 PM: one message
// that says why, and the window as it was, within the short timeout.
void TestHostWriter::aFailureIsOneMessageAndThePageStays()
{
    QFETCH(bool, settingTheDate);
    QFETCH(bool, timedatedAsked);
    QFETCH(QString, reason);
    // Where no timedated answers, the shim refuses clock_settime as the kernel does without CAP_SYS_TIME.
    qputenv("DAYWHEEL_TIMESHIFT_REFUSE_SET", timedatedAsked ? "0" : "1");
    const auto allowSetting = qScopeGuard([] { qunsetenv("DAYWHEEL_TIMESHIFT_REFUSE_SET"); });

    HostForm f(kShortTimeout);
    f.typeYear(QStringLiteral("2005"));
    QTest::mouseClick(f.cell(f.cellOf(12)), Qt::LeftButton);
    // The clock stands still from here, so that the fields show what the user left in them.
    f.typeTime({QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("9")});
    auto *ampm = f.find<ListBox>(QStringLiteral("Combo6"));
    ampm->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(ampm, Qt::Key_End);
    QCOMPARE(ampm->currentText(), QStringLiteral("PM"));
    auto *timer = f.find<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(!timer->isActive());

    const QStringList before = f.look();
    const QDateTime clockBefore = f.clock.now();
    const qsizetype callsBefore = setTimeCalls().size();
    QElapsedTimer waited;
    waited.start();
    QTest::mouseClick(f.find<QPushButton>(settingTheDate ? QStringLiteral("Command5") : QStringLiteral("Command6")),
                      Qt::LeftButton);
    const qint64 waitedMs = waited.elapsed();

    qInfo("waited %lld ms (timeout %lld ms)", waitedMs, qlonglong(kShortTimeout.count()));
    QCOMPARE(f.messages.prompts, reason.isEmpty() ? QStringList{} : QStringList{reason});
    QCOMPARE(f.messages.questions, reason.isEmpty() ? QStringList{automaticSyncQuestion()} : QStringList{});
    QCOMPARE(setTimeCalls().size(), callsBefore + (timedatedAsked ? 1 : 0));
    QVERIFY2(waitedMs < kShortTimeout.count() + 5000, "the window waited well past its timeout");
    QVERIFY(qAbs(f.clock.now().msecsTo(clockBefore)) < waitedMs + 1000);
    QCOMPARE(f.look(), before);
    QCOMPARE(f.cell(f.cellOf(12))->background(), QColor(0xFF, 0x00, 0x00));
    // "Set the time" starts the clock again whatever the answer; a failed date leaves it as it was.
    QCOMPARE(timer->isActive(), !settingTheDate);
}

void TestHostWriter::anUnansweredCallEndsAtTheTimeoutWhileTimersRun()
{
    HostClock clock(QDBusConnection::systemBus(), 700ms);
    int ticks = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    const SetClockResult result = clock.setClock(request(kBerlinMorning));
    QVERIFY(!result.ok());
    QCOMPARE(result.reason,
             QStringLiteral("The system clock was not changed: the system's time service did not answer in time."));
    QCOMPARE(setTimeCalls().size(), 1);
    QVERIFY2(ticks > 0, "the window's timers stood still while the call was pending");
}

QTEST_MAIN(TestHostWriter)
#include "tst_host_writer.moc"
