// The host clock writer against a fake timedated, or Debian's own, on a private
// system bus, with the test shim standing in for the machine's clock. Each CTest
// registration starts timedated in one behaviour and runs the functions made for it.
#include "controls/day_cell.h"
#include "controls/event_boxes.h"
#include "doubles/recording_message_box.h"
#include "host/on_the_test_clock.h"
#include "setting/clock_refusals.h"
#include "setting/host_clock.h"
#include "window/form1.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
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
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace daywheel;
using namespace std::chrono_literals;

namespace {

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

// Puts the shifted clock at `local`, as if the machine's clock read it. As
// another user than root, the clock moves only through timedated, and stays.
void setFakeNow(const QDateTime &local)
{
    if (geteuid() != 0)
        return;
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

bool realServices()
{
    return qEnvironmentVariable("DAYWHEEL_TEST_SERVICES") == QLatin1String("real");
}

// What the test system's stand-in for systemd's manager is told or asked (real services only).
QDBusMessage unitControl(const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.systemd1"),
                                                       QStringLiteral("/org/freedesktop/systemd1"),
                                                       QStringLiteral("io.github.daywheel.test.Systemd1"), method);
    call.setArguments(arguments);
    return QDBusConnection::systemBus().call(call);
}

// The NTP unit's state as the service manager has it: "active enabled", "inactive disabled", ...
QString ntpUnitState()
{
    const QDBusMessage reply = unitControl(QStringLiteral("UnitState"), {QStringLiteral("systemd-timesyncd.service")});
    const QVariantMap state = qdbus_cast<QVariantMap>(reply.arguments().value(0));
    return state.value(QStringLiteral("ActiveState")).toString() + u' ' +
           state.value(QStringLiteral("UnitFileState")).toString();
}

bool ntpIsOn()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.timedate1") << QStringLiteral("NTP");
    const QDBusMessage reply = QDBusConnection::systemBus().call(get);
    return reply.arguments().value(0).value<QDBusVariant>().variant().toBool();
}

// Puts automatic time on again, as the timedated of the registration began, for a test that turns it off.
void turnAutomaticTimeOn()
{
    if (realServices()) {
        unitControl(QStringLiteral("SetUnitState"),
                    {QStringLiteral("systemd-timesyncd.service"), QStringLiteral("active"), QStringLiteral("enabled")});
    } else if (!ntpIsOn()) {
        QDBusMessage setNtp = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
            QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("SetNTP"));
        setNtp << true << false;
        QCOMPARE(QDBusConnection::systemBus().call(setNtp).type(), QDBusMessage::ReplyMessage);
    }
    QTRY_VERIFY(ntpIsOn());
}

// The SetTime calls timedated got so far; with the real one, once the stand-in has recorded them all.
qsizetype setTimeCount()
{
    if (realServices())
        unitControl(QStringLiteral("Sync"));
    return setTimeCalls().size();
}

// Stops the fake timedated as a crash would, without a word on the bus.
void killFakeTimedated()
{
    QFile ready(qEnvironmentVariable("DAYWHEEL_TEST_DIR") + QStringLiteral("/timedated.ready"));
    QVERIFY(ready.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(ready.readAll().trimmed().toLongLong());
    QVERIFY(pid > 1);
    QCOMPARE(::kill(pid, SIGKILL), 0);
}

// The requests the test polkit agent logged: {"event": "begin" or "cancel", "cookie", "action_id", ...}.
QList<QJsonObject> agentRequests()
{
    QFile log(qEnvironmentVariable("DAYWHEEL_AGENT_LOG"));
    QList<QJsonObject> requests;
    if (!log.open(QIODevice::ReadOnly))
        return requests;
    for (const QByteArray &line : log.readAll().split('\n'))
        if (!line.trimmed().isEmpty())
            requests << QJsonDocument::fromJson(line).object();
    return requests;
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

// Automatic time turned off and the clock set then, a step after the other as the window takes them.
SetClockResult turnOffAndSet(HostClock &clock, const ClockRequest &request)
{
    const std::unique_ptr<AutomaticSyncOff> off = clock.automaticSyncOff();
    SetClockResult result = off->askPolkit();
    if (result.ok())
        result = off->turnOff();
    if (result.ok())
        result = off->setOnceOff(request);
    return result;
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

    template <typename T> T *find(const QString &name) { return form.findChild<T *>(name); }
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
    void initTestCase() { test::refuseToRunOnTheRealClock("tst_host_writer"); }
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
    void aTimedatedThatStopsIsSaidToHaveStopped_data();
    void aTimedatedThatStopsIsSaidToHaveStopped();
    void anUnknownErrorIsOneShortLine();

    // Turning automatic time off to set the clock.
    void turningAutomaticTimeOff_data();
    void turningAutomaticTimeOff();
    void aCloseRequestWaitsForTheClockToBeSet();
    void aPolkitCheckWithoutAnAnswerIsWithdrawn();
    void turningOffWaitsForALateAnswer();

    // The connection to the bus lost while SetTime is out.
    void aLostConnectionIsNoMissingTimeService_data();
    void aLostConnectionIsNoMissingTimeService();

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

// timedated leaves the bus while the program waits for it: killed during SetTime,
// or while it turns automatic time off; the bus then answers NoReply, or
// ServiceUnknown to the next call. Neither is a timeout, nor a sign that there
// never was a timedated, to be set around with clock_settime.
void TestHostWriter::aTimedatedThatStopsIsSaidToHaveStopped_data()
{
    QTest::addColumn<bool>("turningOff");
    QTest::addColumn<QString>("reason");
    QTest::newRow("during SetTime")
        << false << "The system clock was not changed: the system's time service stopped before it answered.";
    QTest::newRow("while turning automatic time off")
        << true
        << "Automatic time synchronisation was turned off, but the system clock was not changed: "
           "the system's time service stopped before it answered.";
}

void TestHostWriter::aTimedatedThatStopsIsSaidToHaveStopped()
{
    QFETCH(bool, turningOff);
    QFETCH(QString, reason);
    // A clock_settime tried after all would fail as the kernel makes it without CAP_SYS_TIME.
    qputenv("DAYWHEEL_TIMESHIFT_REFUSE_SET", "1");
    const auto allowSetting = qScopeGuard([] { qunsetenv("DAYWHEEL_TIMESHIFT_REFUSE_SET"); });
    HostClock clock(QDBusConnection::systemBus(), 3s);
    const QDateTime before = clock.now();
    if (turningOff)
        QCOMPARE(clock.setClock(request(kBerlinMorning)).outcome, SetClockResult::Outcome::AutomaticSyncOn);
    QTimer::singleShot(300ms, [] { killFakeTimedated(); });
    QElapsedTimer waited;
    waited.start();
    const SetClockResult result =
        turningOff ? turnOffAndSet(clock, request(kBerlinMorning)) : clock.setClock(request(kBerlinMorning));
    QCOMPARE(result.reason, reason);
    QVERIFY2(waited.elapsed() < 2500, "told at once, not at the timeout");
    QVERIFY(qAbs(clock.now().msecsTo(before)) < waited.elapsed() + 1000);
}

// A service's own message, thousands of characters with tags in them: one line
// of it in the box, cut short and read as text; the whole of it on stderr.
void TestHostWriter::anUnknownErrorIsOneShortLine()
{
    // As the registration has the fake timedated answer.
    const QString message = QStringLiteral("<b>Broken</b> ").repeated(1200);
    QTest::ignoreMessage(
        QtWarningMsg,
        qPrintable(QStringLiteral("The system's time service answered org.example.Error.Broken: ") + message));
    HostClock clock;
    const SetClockResult result = clock.setClock(request(kBerlinMorning));
    QCOMPARE(result.reason, QStringLiteral("The system clock was not changed: the system's time service answered "
                                           "org.example.Error.Broken (%1\u2026).")
                                .arg(message.left(99)));
}

// After SetNTP(false) timedated stops the NTP unit, and refuses SetTime until
// that job is done. The rows run against Debian's timedated, whose stand-in for
// systemd holds the job as long as the row says (never: -1), and against the
// fake timedated, which its registration makes as slow.
void TestHostWriter::turningAutomaticTimeOff_data()
{
    QTest::addColumn<int>("jobMs");
    QTest::addColumn<QString>("reason");
    QTest::newRow("the unit stops at once") << 0 << "";
    QTest::newRow("the unit takes a while") << 300 << "";
    // Said as it is: automatic time is still on, and nothing changed.
    QTest::newRow("the unit never stops")
        << -1
        << "The system clock was not changed: the system did not turn automatic time synchronisation off in time, "
           "and it is still on.";
}

void TestHostWriter::turningAutomaticTimeOff()
{
    QFETCH(int, jobMs);
    QFETCH(QString, reason);
    turnAutomaticTimeOn();
    HostClock clock(QDBusConnection::systemBus(), kShortTimeout);
    const QDateTime before = clock.now();
    const qsizetype callsBefore = setTimeCount();
    QCOMPARE(clock.setClock(request(kBerlinMorning)).outcome, SetClockResult::Outcome::AutomaticSyncOn);
    qsizetype callsWhileHeld = -1;
    if (realServices() && jobMs != 0) {
        unitControl(QStringLiteral("HoldJobs"), {true});
        if (jobMs > 0)
            QTimer::singleShot(jobMs, [&] {
                callsWhileHeld = setTimeCount();
                unitControl(QStringLiteral("HoldJobs"), {false});
            });
    }

    QElapsedTimer waited;
    waited.start();
    const SetClockResult result = turnOffAndSet(clock, request(kBerlinMorning));
    const qint64 waitedMs = waited.elapsed();
    qInfo("waited %lld ms", waitedMs);
    QCOMPARE(result.reason, reason);
    QCOMPARE(result.ok(), reason.isEmpty());
    // Turned off in any case; a unit that never stops still reads as on.
    QCOMPARE(ntpIsOn(), jobMs < 0);
    if (result.ok()) {
        QVERIFY(qAbs(clock.now().msecsTo(kBerlinMorning)) < 5000);
        // Nothing sent while the unit stops; after it, SetTime once (twice at most
        // when the unit was done just before timedated heard of it).
        if (callsWhileHeld >= 0)
            QCOMPARE(callsWhileHeld, callsBefore + 1);
        const qsizetype calls = setTimeCount() - callsBefore;
        QVERIFY2(jobMs > 0 ? calls == 2 : calls <= 3, qPrintable(QString::number(calls)));
    } else {
        QCOMPARE(setTimeCount(), callsBefore + 1);
        QVERIFY(qAbs(clock.now().msecsTo(before)) < waitedMs + 1000);
        // The step ends at its time, here the short timeout, not at a count of tries.
        QVERIFY2(waitedMs < kShortTimeout.count() + 2000, "the step ran on past its time");
    }
    if (realServices())
        QCOMPARE(ntpUnitState(), jobMs < 0 ? QStringLiteral("active disabled") : QStringLiteral("inactive disabled"));
}

// A close request while the unit stops waits until the clock is set, and the
// window closes after that.
void TestHostWriter::aCloseRequestWaitsForTheClockToBeSet()
{
    turnAutomaticTimeOn();
    const qsizetype callsBefore = setTimeCount();
    HostForm f(kShortTimeout);
    f.messages.answer = true;
    bool closedAtOnce = true;
    f.messages.whileAsking = [&] { QTimer::singleShot(100ms, [&] { closedAtOnce = f.form.close(); }); };
    f.typeYear(QStringLiteral("2005"));
    f.setDay(12);
    QVERIFY2(!closedAtOnce, "the window closed while automatic time was being turned off");
    QCOMPARE(f.messages.prompts, QStringList{automaticSyncTurnedOff()});
    QCOMPARE(f.clock.now().date(), QDate(2005, 3, 12));
    QCOMPARE(setTimeCount(), callsBefore + 2);
    QTRY_VERIFY_WITH_TIMEOUT(!f.form.isVisible(), 2000);
}

// Run as nobody, with automatic time on and a polkit agent that holds its
// prompt: polkit's check runs out of time, is withdrawn, and ends the attempt;
// nothing goes to timedated, which would have opened a second prompt.
void TestHostWriter::aPolkitCheckWithoutAnAnswerIsWithdrawn()
{
    QVERIFY2(geteuid() != 0, "root is authorised without a prompt");
    HostClock clock(QDBusConnection::systemBus(), 1500ms);
    const qsizetype callsBefore = setTimeCount();
    QCOMPARE(clock.setClock(request(kBerlinMorning)).outcome, SetClockResult::Outcome::AutomaticSyncOn);
    const QDateTime before = clock.now();
    QElapsedTimer waited;
    waited.start();
    const SetClockResult result = turnOffAndSet(clock, request(kBerlinMorning));
    QCOMPARE(result.reason, QStringLiteral("The system clock was not changed: the request for authorisation had no "
                                           "answer in time."));
    QVERIFY(waited.elapsed() < 1500 + 4000);

    // The agent is told to take its prompt down; none comes after it.
    QTRY_COMPARE_WITH_TIMEOUT(agentRequests().size(), 2, 5000);
    const QList<QJsonObject> requests = agentRequests();
    QCOMPARE(requests[0][u"event"].toString(), QStringLiteral("begin"));
    QCOMPARE(requests[1][u"event"].toString(), QStringLiteral("cancel"));
    QCOMPARE(requests[1][u"cookie"], requests[0][u"cookie"]);
    QTest::qWait(500);
    QCOMPARE(agentRequests().size(), 2);
    QCOMPARE(setTimeCount(), callsBefore + 1);
    QVERIFY(ntpIsOn());
    QCOMPARE(ntpUnitState(), QStringLiteral("active enabled"));
    QVERIFY(qAbs(clock.now().msecsTo(before)) < waited.elapsed() + 1000);
}

// timedated 257 answers SetNTP only once the NTP unit has stopped, here 6 s after
// the call: the program waits for that answer within its step's time.
void TestHostWriter::turningOffWaitsForALateAnswer()
{
    turnAutomaticTimeOn();
    HostClock clock(QDBusConnection::systemBus());
    const qsizetype callsBefore = setTimeCount();
    QCOMPARE(clock.setClock(request(kBerlinMorning)).outcome, SetClockResult::Outcome::AutomaticSyncOn);
    QElapsedTimer waited;
    waited.start();
    const SetClockResult result = turnOffAndSet(clock, request(kBerlinMorning));
    qInfo("waited %lld ms", waited.elapsed());
    QVERIFY2(result.ok(), qPrintable(result.reason));
    QVERIFY(waited.elapsed() >= 5000);
    QVERIFY(!ntpIsOn());
    QVERIFY(qAbs(clock.now().msecsTo(kBerlinMorning)) < 5000);
    QCOMPARE(setTimeCount(), callsBefore + 2);
}

void TestHostWriter::aLostConnectionIsNoMissingTimeService_data()
{
    QTest::addColumn<bool>("timedatedSets");
    QTest::newRow("timedated set the clock") << true;
    QTest::newRow("timedated did not") << false;
}

// The bus goes while SetTime is out (its daemon is killed): the request reached
// timedated, which may or may not have set the clock. The program says which, as
// the clock reads, and never sets it itself, which root could.
void TestHostWriter::aLostConnectionIsNoMissingTimeService()
{
    QFETCH(bool, timedatedSets);
    const QDateTime before = QDateTime::currentDateTime();
    HostClock clock(QDBusConnection::systemBus(), 5s);
    const pid_t bus = pid_t(qEnvironmentVariableIntValue("DAYWHEEL_TEST_BUS_PID"));
    QVERIFY(bus > 1);
    QTimer::singleShot(500ms, [bus] { QCOMPARE(::kill(bus, SIGKILL), 0); });
    const SetClockResult result = clock.setClock(request(kBerlinMorning));
    QCOMPARE(setTimeCalls().size(), 1);
    if (timedatedSets) {
        QVERIFY2(result.ok(), qPrintable(result.reason));
        QCOMPARE(result.reason, connectionLostButClockSet());
        QVERIFY(qAbs(clock.now().msecsTo(kBerlinMorning)) < 5000);
    } else {
        QCOMPARE(result.reason, clockNotChanged(connectionLost()));
        QVERIFY(qAbs(clock.now().msecsTo(before)) < 5000);
    }
}

QTEST_MAIN(TestHostWriter)
#include "tst_host_writer.moc"
