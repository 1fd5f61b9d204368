// Random user actions on the window, on a fake clock in a zone with summer time,
// with the page's invariants checked after every action. A run is fixed by its
// seed: DAYWHEEL_MONKEY_SEED replays one, DAYWHEEL_MONKEY_ACTIONS sets its length.
#include "form/calendar_steps.h"

#include "clock/clock_face.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimeZone>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <random>

using namespace daywheel;
using namespace daywheel::test;

namespace {

constexpr quint64 kDefaultSeed = 20261222;
constexpr int kDefaultActions = 100'000;

const QColor kRed(0xFF, 0x00, 0x00);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBlack(0x00, 0x00, 0x00);
const QPointF kPivot = pivot();

// The number grammar the boxes take, written out apart from the program's reader.
bool readsAsNumber(const QString &text, double *value = nullptr)
{
    static const QRegularExpression grammar(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    if (!grammar.match(text).hasMatch())
        return false;
    const double v = std::strtod(text.toLatin1().constData(), nullptr);
    if (!std::isfinite(v))
        return false;
    if (value)
        *value = v;
    return true;
}

// Instants where the calendar or the clock turns over, in Europe/Berlin, as UTC milliseconds
// so that both halves of the autumn's repeated hour can be reached.
QList<qint64> turningPoints()
{
    const auto local = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s)).toMSecsSinceEpoch();
    };
    const auto utc = [](int y, int mo, int d, int h, int mi, int s) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s), QTimeZone::utc()).toMSecsSinceEpoch();
    };
    // clang-format off
    return {
        local(2026, 12, 22, 23, 59, 58),  // midnight
        local(2026, 12, 31, 23, 59, 58),  // year end
        local(2027, 1, 31, 23, 59, 59),   // month end
        local(2027, 2, 28, 23, 59, 58),   // February, common year
        local(2028, 2, 28, 23, 59, 58),   // February 29th comes
        local(2028, 2, 29, 23, 59, 58),
        local(2026, 4, 30, 23, 59, 59),
        local(2026, 12, 22, 11, 59, 58),  // noon: AM turns PM
        local(2026, 12, 22, 0, 59, 58),   // the hour field leaves 0
        local(2026, 12, 22, 12, 59, 58),
        local(2027, 3, 28, 1, 59, 58),    // spring: 02:00 CET becomes 03:00 CEST
        utc(2026, 10, 25, 0, 59, 58),     // autumn: 02:59:58 CEST, then 02:00 CET
        utc(2026, 10, 25, 1, 59, 58),     // 02:59:58 CET, the second time round
        local(1980, 1, 1, 0, 0, 0),
        local(2099, 12, 31, 23, 59, 58),
    };
    // clang-format on
}

struct PageLook {
    QStringList captions;
    QList<QColor> backgrounds, textColours;
    int month = -1;
    QString year, monthHeading, yearHeading;
    bool operator==(const PageLook &) const = default;
};

// clang-format off
enum class Kind {
    Key, Focus, Tab, ClickCell, Button, YearKeyPick, YearListPick, TodaysPage, Tick, Jump, Refuse,
};
// clang-format on

struct Action {
    Kind kind;
    int arg = 0;
    QString describe() const;
};

// Keys a user may press in any control; several of them mean something only in some.
// clang-format off
const struct { Qt::Key key; const char *name; const char *text; } kKeys[] = {
    {Qt::Key_0, "0", "0"}, {Qt::Key_1, "1", "1"}, {Qt::Key_2, "2", "2"}, {Qt::Key_3, "3", "3"},
    {Qt::Key_5, "5", "5"}, {Qt::Key_7, "7", "7"}, {Qt::Key_9, "9", "9"}, {Qt::Key_4, "4", "4"},
    {Qt::Key_6, "6", "6"}, {Qt::Key_8, "8", "8"},
    {Qt::Key_Minus, "-", "-"}, {Qt::Key_Plus, "+", "+"}, {Qt::Key_Period, ".", "."}, {Qt::Key_E, "e", "e"},
    {Qt::Key_A, "a", "a"}, {Qt::Key_X, "x", "x"}, {Qt::Key_J, "j", "j"}, {Qt::Key_P, "p", "p"},
    {Qt::Key_Space, "Space", " "}, {Qt::Key_Backspace, "Backspace", ""}, {Qt::Key_Delete, "Delete", ""},
    {Qt::Key_Home, "Home", ""}, {Qt::Key_End, "End", ""}, {Qt::Key_Left, "Left", ""},
    {Qt::Key_Right, "Right", ""}, {Qt::Key_Up, "Up", ""}, {Qt::Key_Down, "Down", ""},
    {Qt::Key_Return, "Return", ""}, {Qt::Key_A, "Ctrl+A", ""},
};
// clang-format on
constexpr int kKeyCount = int(std::size(kKeys));
constexpr int kCtrlA = kKeyCount - 1;

const char *const kFocusTargets[] = {"Combo1",   "Combo2",   "Combo3",   "Combo4",   "Combo5",   "Combo6",
                                     "Command1", "Command2", "Command3", "Command4", "Command5", "Command6"};
const char *const kButtons[] = {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6"};

QString Action::describe() const
{
    switch (kind) {
    case Kind::Key:
        return QStringLiteral("key %1").arg(QLatin1String(kKeys[arg].name));
    case Kind::Focus:
        return QStringLiteral("focus %1").arg(QLatin1String(kFocusTargets[arg]));
    case Kind::Tab:
        return arg ? QStringLiteral("backtab") : QStringLiteral("tab");
    case Kind::ClickCell:
        return QStringLiteral("click cell %1").arg(arg);
    case Kind::Button:
        return QStringLiteral("click %1").arg(QLatin1String(kButtons[arg]));
    case Kind::YearKeyPick:
        return arg ? QStringLiteral("year list Down") : QStringLiteral("year list Up");
    case Kind::YearListPick:
        return QStringLiteral("pick year %1").arg(arg);
    case Kind::TodaysPage:
        return QStringLiteral("type today's year, choose today's month");
    case Kind::Tick:
        return QStringLiteral("tick x%1").arg(arg);
    case Kind::Jump:
        return QStringLiteral("clock to point %1").arg(arg);
    case Kind::Refuse:
        return arg ? QStringLiteral("clock refuses") : QStringLiteral("clock accepts");
    }
    return {};
}

// The whole run follows from the seed alone, never from what the window shows.
class ActionSource {
public:
    explicit ActionSource(quint64 seed) : m_rng(seed) {}

    Action next()
    {
        const int roll = pick(1000);
        if (roll < 380)
            return {Kind::Key, pick(kKeyCount)};
        if (roll < 480)
            return {Kind::Focus, pick(int(std::size(kFocusTargets)))};
        if (roll < 510)
            return {Kind::Tab, pick(2)};
        if (roll < 640)
            return {Kind::ClickCell, pick(kDayCells)};
        if (roll < 790)
            return {Kind::Button, pick(int(std::size(kButtons)))};
        if (roll < 820)
            return {Kind::YearKeyPick, pick(2)};
        if (roll < 822)
            return {Kind::YearListPick, 1 + pick(9999)};
        if (roll < 850)
            return {Kind::TodaysPage};
        if (roll < 975)
            return {Kind::Tick, 1 + pick(pick(4) == 0 ? 200 : 3)};
        if (roll < 995)
            return {Kind::Jump, pick(1000)};
        return {Kind::Refuse, pick(3) == 0};
    }

private:
    int pick(int n) { return int(m_rng() % quint64(n)); }
    std::mt19937_64 m_rng;
};

// The offscreen platform says so each time a list opens; a hundred thousand actions open many.
QtMessageHandler g_testLog = nullptr;
void dropPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(u"This plugin does not support"))
        return;
    g_testLog(type, context, message);
}

quint64 seedFromEnvironment()
{
    bool ok = false;
    const quint64 seed = qEnvironmentVariable("DAYWHEEL_MONKEY_SEED").toULongLong(&ok);
    return ok ? seed : kDefaultSeed;
}

int actionsFromEnvironment()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("DAYWHEEL_MONKEY_ACTIONS", &ok);
    return ok && n > 0 ? n : kDefaultActions;
}

class Monkey {
public:
    explicit Monkey(FormFixture &f) : f(f), m_points(turningPoints())
    {
        timer = f.form->findChild<QTimer *>(QStringLiteral("Timer1"));
        face = f.form->findChild<ClockFace *>(QStringLiteral("Image1"));
        // The monkey delivers Timer1's events itself, so that a run replays exactly.
        timer->setInterval(24 * 3600 * 1000);
        m_todays = {f.clock.now().date()};
    }

    // Applies the action; an empty result means every invariant holds afterwards.
    QString apply(const Action &a);
    qint64 ticks = 0;  // delivered: a stopped clock takes none

private:
    QString checkInvariants();
    QString checkTimeField(const char *name, double highest);
    QString checkTick(QTime time);
    PageLook page() const;
    void tick();
    void jump(int arg);
    void pressKey(int k);

    FormFixture &f;
    QTimer *timer = nullptr;
    ClockFace *face = nullptr;
    QList<qint64> m_points;
    // The dates the clock showed when the page may last have been drawn: the today
    // highlight stands for one of them.
    QList<QDate> m_todays;
    QDate m_tickDate;  // the day of the last tick, or the date set since
};

PageLook Monkey::page() const
{
    PageLook look;
    for (int i = 0; i < kDayCells; ++i) {
        look.captions << f.cell(i)->text();
        look.backgrounds << f.cell(i)->background();
        look.textColours << f.cell(i)->textColour();
    }
    look.month = f.listBox("Combo1")->currentIndex();
    look.year = f.editBox("Combo2")->text();
    look.monthHeading = f.label("Label12")->text();
    look.yearHeading = f.label("Label13")->text();
    return look;
}

void Monkey::tick()
{
    f.clock.advance(480);
    ++ticks;
    // A tick on another day than the clock's last draws the page anew for it.
    const QDate date = f.clock.now().date();
    if (m_tickDate.isValid() && date != m_tickDate)
        m_todays = {date};
    m_tickDate = date;
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
}

void Monkey::jump(int arg)
{
    if (arg < 700) {
        f.clock.set(QDateTime::fromMSecsSinceEpoch(m_points[arg % m_points.size()]));
        return;
    }
    // Anywhere in the years the date can be set to, at a whole second.
    std::mt19937_64 rng{quint64(arg)};
    const QDateTime from(QDate(1980, 1, 1), QTime(0, 0));
    f.clock.set(from.addSecs(qint64(rng() % (120LL * 365 * 86400))));
}

void Monkey::pressKey(int k)
{
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = f.form.get();
    if (k == kCtrlA)
        QTest::keyClick(target, Qt::Key_A, Qt::ControlModifier);
    else
        QTest::keyClick(target, kKeys[k].key, Qt::NoModifier);
}

QString Monkey::apply(const Action &a)
{
    const PageLook before = page();
    const QDateTime clockBefore = f.clock.now();
    const qsizetype promptsBefore = f.messages.prompts.size();
    const qsizetype requestsBefore = f.clock.requests.size();
    bool redrawn = false;  // certainly drawn anew

    switch (a.kind) {
    case Kind::Key:
        pressKey(a.arg);
        break;
    case Kind::Focus:
        f.find<QWidget>(QLatin1String(kFocusTargets[a.arg]))->setFocus(Qt::MouseFocusReason);
        break;
    case Kind::Tab: {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : f.form.get();
        QTest::keyClick(target, a.arg ? Qt::Key_Backtab : Qt::Key_Tab, a.arg ? Qt::ShiftModifier : Qt::NoModifier);
        break;
    }
    case Kind::ClickCell:
        f.clickCell(a.arg);
        break;
    case Kind::Button:
        f.click(kButtons[a.arg]);
        redrawn = a.arg < 4;  // the arrows always write a box
        break;
    case Kind::YearKeyPick:
        QTest::keyClick(f.editBox("Combo2"), a.arg ? Qt::Key_Down : Qt::Key_Up);
        break;
    case Kind::YearListPick:
        pickYear(f, QString::number(a.arg));
        break;
    // Where today's highlight is at stake: the user goes back to the month of today.
    case Kind::TodaysPage:
        typeYear(f, QString::number(f.clock.now().date().year()));
        chooseMonth(f, f.clock.now().date().month() - 1);
        break;
    case Kind::Tick:
        for (int i = 0; i < a.arg && timer->isActive(); ++i)
            tick();
        break;
    case Kind::Jump:
        jump(a.arg);
        break;
    case Kind::Refuse:
        f.clock.refusal =
            a.arg ? QStringLiteral("The system clock was not changed: the test clock refuses.") : QString();
        break;
    }
    // A list opened by a key is closed again, as the user would, before the next action.
    while (QWidget *popup = QApplication::activePopupWidget())
        QTest::keyClick(popup, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents();
    if (QTest::currentTestFailed())
        return QStringLiteral("the action itself failed");

    const bool clockMoves = a.kind == Kind::Tick || a.kind == Kind::Jump || a.kind == Kind::Refuse;
    if (redrawn)
        m_todays = {f.clock.now().date()};
    else if (!clockMoves && !m_todays.contains(f.clock.now().date()))
        m_todays << f.clock.now().date();

    const qsizetype newPrompts = f.messages.prompts.size() - promptsBefore;
    // The clock set (by a click or a key on either button) is on the day its next tick compares with.
    if (m_tickDate.isValid() && f.clock.requests.size() > requestsBefore && newPrompts == 0)
        m_tickDate = f.clock.now().date();
    if (newPrompts > 1)
        return QStringLiteral("%1 messages for one action: %2")
            .arg(newPrompts)
            .arg(f.messages.prompts.mid(promptsBefore).join(u" | "));
    const bool setsClock = a.kind == Kind::Button && (a.arg == 4 || a.arg == 5);
    const bool keyMayClick = a.kind == Kind::Key || a.kind == Kind::Tab;  // Space on a focused button
    if (newPrompts == 1 && !setsClock && !keyMayClick)
        return QStringLiteral("a message nobody asked for: ") + f.messages.prompts.last();

    if (newPrompts == 1) {
        // Whatever the reason, a message means nothing changed.
        if (f.clock.now() != clockBefore)
            return QStringLiteral("the clock moved although the message said it did not: ") + f.messages.prompts.last();
        if (page() != before)
            return QStringLiteral("the page changed along with a message: ") + f.messages.prompts.last();
    }
    if (setsClock) {
        const bool requested = f.clock.requests.size() == requestsBefore + 1;
        if (newPrompts == 0 && !requested)
            return QStringLiteral("the clock was reported set but never asked");
        if (a.arg == 5 && !timer->isActive())
            return QStringLiteral("the clock stands still after \"Set the time\"");
        if (a.arg == 4 && newPrompts == 0) {
            // The page moved to the new date, marked as today, and no mark is left.
            m_todays = {f.clock.now().date()};
            if (!page().backgrounds.contains(kBlue))
                return QStringLiteral("no today highlight after the date was set");
        }
        if (a.arg == 4 && !before.backgrounds.contains(kRed) &&
            (newPrompts != 1 || f.messages.prompts.last() != u"Select a date"))
            return QStringLiteral("\"Set as current date\" with nothing marked did not ask for a date");
    }
    if (a.kind == Kind::ClickCell) {
        const bool markable = before.captions[a.arg] != u" " && before.backgrounds[a.arg] != kBlue;
        const PageLook after = page();
        if (markable && after.backgrounds.count(kRed) != 1)
            return QStringLiteral("the clicked day is not the one marked");
        if (markable && after.backgrounds[a.arg] != kRed)
            return QStringLiteral("the clicked day is not marked");
        if (!markable && after != before)
            return QStringLiteral("a click on a blank or today's cell changed the page");
    }
    if (a.kind == Kind::Tick && timer->isActive())
        if (QString fault = checkTick(f.clock.now().time()); !fault.isEmpty())
            return fault;
    return checkInvariants();
}

// After a tick the fields and the hands show the clock's time.
QString Monkey::checkTick(QTime time)
{
    const int h = time.hour();
    const QStringList fields{f.editBox("Combo3")->text(), f.editBox("Combo4")->text(), f.editBox("Combo5")->text(),
                             f.listBox("Combo6")->text()};
    const QStringList shown{QString::number(h >= 13 ? h - 12 : h), QString::number(time.minute()),
                            QString::number(time.second()), h >= 12 ? QStringLiteral("PM") : QStringLiteral("AM")};
    if (fields != shown)
        return QStringLiteral("at %1 the fields show %2").arg(time.toString(), fields.join(u' '));
    const int second = time.second();
    const double lengths[] = {handLength(layout::Id::Line1), handLength(layout::Id::Line2),
                              handLength(layout::Id::Line3)};
    for (ClockFace::Hand hand : {ClockFace::Second, ClockFace::Minute, ClockFace::Hour}) {
        const HandLine &line = face->hand(hand);
        if (line.start != kPivot)
            return QStringLiteral("hand %1 left its pivot").arg(int(hand));
        const double length = std::hypot(line.end.x() - kPivot.x(), line.end.y() - kPivot.y());
        if (std::abs(length - lengths[hand]) > 0.01)
            return QStringLiteral("hand %1 is %2 twips long").arg(int(hand)).arg(length, 0, 'f', 4);
        if (!line.visible)
            return QStringLiteral("hand %1 hidden after a tick").arg(int(hand));
    }
    const double angle = 3.14 * (6 * second) / 180;
    const QPointF expected = kPivot + lengths[ClockFace::Second] * QPointF(std::sin(angle), -std::cos(angle));
    const QPointF end = face->hand(ClockFace::Second).end;
    if (std::hypot(end.x() - expected.x(), end.y() - expected.y()) > 0.01)
        return QStringLiteral("the second hand does not show second %1").arg(second);
    return {};
}

// Between events a time field shows its created text, a number up to its limit, or an entry of its list.
QString Monkey::checkTimeField(const char *name, double highest)
{
    const QString text = f.editBox(name)->text();
    double value = 0;
    if (text == QLatin1String(name) || (readsAsNumber(text, &value) && value <= highest))
        return {};
    return QStringLiteral("%1 holds \"%2\"").arg(QLatin1String(name), text);
}

QString Monkey::checkInvariants()
{
    const PageLook look = page();

    double year = 0;
    if (look.year.size() > 4 || !readsAsNumber(look.year, &year))
        return QStringLiteral("the year box holds \"%1\"").arg(look.year);
    if (look.monthHeading != f.listBox("Combo1")->text() || look.yearHeading != look.year)
        return QStringLiteral("the headings say %1 %2 but the boxes %3 %4")
            .arg(look.monthHeading, look.yearHeading, f.listBox("Combo1")->text(), look.year);
    if (look.month < 0 || look.month > 11)
        return QStringLiteral("no month chosen");

    // The days stand one to a cell, in order, from a cell of the first row: none fell off the grid.
    const qsizetype first = look.captions.indexOf(QStringLiteral("1"));
    int days = 0;
    while (first >= 0 && first + days < kDayCells && look.captions[first + days] == QString::number(days + 1))
        ++days;
    // A fractional year may put day 1 one cell further, into the second row.
    if (first < 0 || first > 7 || days < 28 || days > 31 ||
        look.captions.count(QStringLiteral(" ")) != kDayCells - days)
        return QStringLiteral("the grid is no month: ") + look.captions.join(u',');
    if (year == std::trunc(year) && year >= -999 && year <= 9999 && look.captions != monthPage(int(year), look.month))
        return QStringLiteral("the page is not that of %1 %2").arg(look.month + 1).arg(look.year);

    const qsizetype reds = look.backgrounds.count(kRed);
    const qsizetype blues = look.backgrounds.count(kBlue);
    if (reds > 1 || blues > 1)
        return QStringLiteral("%1 red and %2 blue cells").arg(reds).arg(blues);
    for (int i = 0; i < kDayCells; ++i) {
        const QColor back = look.backgrounds[i], text = look.textColours[i];
        const bool known =
            (back == kWhite && text == kBlack) || (back == kBlue && text == kWhite) || (back == kRed && text == kBlack);
        if (!known)
            return QStringLiteral("cell %1 is %2 on %3").arg(i).arg(text.name(), back.name());
        if (back != kWhite && look.captions[i] == u" ")
            return QStringLiteral("cell %1 is highlighted but holds no day").arg(i);
    }
    // Today's highlight, if any, is on the day of a date the clock showed when the page was drawn;
    // drawn at one date only, the page shows it when it is that date's month.
    const qsizetype blue = look.backgrounds.indexOf(kBlue);
    const auto showsMonthOf = [&](QDate d) {
        return d.month() - 1 == look.month && QString::number(d.year()) == look.year;
    };
    if (blue >= 0) {
        bool found = false;
        for (QDate d : m_todays)
            found = found || (showsMonthOf(d) && look.captions[blue] == QString::number(d.day()));
        if (!found)
            return QStringLiteral("cell %1 (day %2) is marked as today, but today is %3")
                .arg(blue)
                .arg(look.captions[blue], f.clock.now().date().toString(Qt::ISODate));
    } else if (m_todays.size() == 1 && showsMonthOf(m_todays.first())) {
        return QStringLiteral("the page of today's month shows no today");
    }

    for (const auto &[name, highest] : {std::pair{"Combo3", 12.0}, {"Combo4", 59.0}, {"Combo5", 59.0}})
        if (QString fault = checkTimeField(name, highest); !fault.isEmpty())
            return fault;
    return {};
}

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void randomActionsKeepThePageWhole();
};

void TestMonkey::initTestCase()
{
    // The zone must have summer time, or the turning points at its changes test nothing.
    // (Asked of the offsets: Qt 6.7 and later take a time in the gap as valid, moved on by it.)
    QVERIFY2(QDateTime(QDate(2027, 3, 28), QTime(1, 0)).offsetFromUtc() !=
                 QDateTime(QDate(2027, 3, 28), QTime(4, 0)).offsetFromUtc(),
             "run with TZ=Europe/Berlin: the local zone has no spring gap");
    g_testLog = qInstallMessageHandler(dropPlatformNotes);
}

void TestMonkey::randomActionsKeepThePageWhole()
{
    const quint64 seed = seedFromEnvironment();
    const int count = actionsFromEnvironment();
    FormFixture f(QDateTime(QDate(2026, 12, 22), QTime(10, 15, 0)));
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    Monkey monkey(f);
    ActionSource source(seed);
    QList<Action> done;
    done.reserve(count);

    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < count; ++i) {
        done << source.next();
        const QString fault = monkey.apply(done.last());
        if (fault.isEmpty())
            continue;
        QString log;
        for (int k = 0; k < done.size(); ++k)
            log += QStringLiteral("%1 %2\n").arg(k + 1).arg(done[k].describe());
        QFile file(QDir::temp().filePath(QStringLiteral("daywheel-monkey-%1.txt").arg(seed)));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(log.toUtf8());
        const QStringList lines = log.split(u'\n', Qt::SkipEmptyParts);
        qWarning().noquote() << "the last actions (all of them in" << file.fileName() << "):\n"
                             << lines.mid(qMax(0, lines.size() - 60)).join(u'\n');
        QFAIL(qPrintable(QStringLiteral("action %1 of seed %2 (%3): %4. Replay with DAYWHEEL_MONKEY_SEED=%2 "
                                        "DAYWHEEL_MONKEY_ACTIONS=%1")
                             .arg(i + 1)
                             .arg(seed)
                             .arg(done.last().describe(), fault)));
    }
    qInfo("%d actions of seed %llu in %.1f s: %lld ticks, %lld clock settings asked, %lld messages", count, seed,
          elapsed.elapsed() / 1000.0, monkey.ticks, qlonglong(f.clock.requests.size()),
          qlonglong(f.messages.prompts.size()));
    QMap<QString, int> byText;
    static const QRegularExpression quoted(QStringLiteral("\"[^\"]*\""));
    for (const QString &prompt : std::as_const(f.messages.prompts))
        ++byText[QString(prompt).replace(quoted, QStringLiteral("\"...\""))];
    for (auto it = byText.cbegin(); it != byText.cend(); ++it)
        qInfo("%6d x %s", it.value(), qPrintable(it.key()));
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
