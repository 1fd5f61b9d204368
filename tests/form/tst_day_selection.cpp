// Marking a day and "Set as current date", on a fake clock.
#include "calendar_steps.h"

#include "doubles/local_zone.h"
#include "setting/clock_refusals.h"

using namespace daywheel;
using namespace daywheel::test;

namespace {

const QString kSelectADate = QStringLiteral("Select a date");
const QString kTooEarly = QStringLiteral("Year specified is less than supported");
const QString kTooLate = QStringLiteral("Year specified is more than supported");

struct CellLook {
    QString caption;
    QColor background, text;
    bool operator==(const CellLook &) const = default;
};

QList<CellLook> looks(const FormFixture &f)
{
    QList<CellLook> all;
    for (int i = 0; i < kDayCells; ++i)
        all << CellLook{f.cell(i)->text(), f.cell(i)->background(), f.cell(i)->textColour()};
    return all;
}

QLineEdit *text2(const FormFixture &f)
{
    return f.find<QLineEdit>(QStringLiteral("Text2"));
}

// One user action, written as a table cell: "mark 12", "month down", "month up",
// "year up", "year down", "set".
void act(const FormFixture &f, const QString &step)
{
    const QStringList words = step.split(u' ');
    if (words[0] == u"mark")
        markDay(f, words[1].toInt());
    else if (step == u"month down")
        QTest::keyClick(f.listBox("Combo1"), Qt::Key_Down);
    else if (step == u"month up")
        QTest::keyClick(f.listBox("Combo1"), Qt::Key_Up);
    else if (step == u"year up")
        f.click("Command2");
    else if (step == u"year down")
        f.click("Command1");
    else if (step == u"set")
        f.click("Command5");
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

}  // namespace

class TestDaySelection : public QObject {
    Q_OBJECT
private slots:
    void yearsOfTheDateText_data();
    void yearsOfTheDateText();
    void withoutAMarkAsksToSelectADate_data();
    void withoutAMarkAsksToSelectADate();
    void todayAndBlankCellsCannotBeMarked_data();
    void todayAndBlankCellsCannotBeMarked();
    void aSecondClickMovesTheMark();
    void anOldMarksCellKeepsItsColours_data();
    void anOldMarksCellKeepsItsColours();
    void settingMovesThePageAndTheHighlight_data();
    void settingMovesThePageAndTheHighlight();
    void aRefusalIsShownAndChangesNothing_data();
    void aRefusalIsShownAndChangesNothing();
    void aTimeOfDayTheNewDateSkipsMovesOn_data();
    void aTimeOfDayTheNewDateSkipsMovesOn();
    void automaticTimeOn_data();
    void automaticTimeOn();
    void theKeyboardMarksADay_data();
    void theKeyboardMarksADay();
    void theKeyboardSetsTheDate();
    void theRingStaysWhenTheWindowComesBack_data();
    void theRingStaysWhenTheWindowComesBack();
};

// 12 March of the typed year: the three tests in order, the date as read, the page after it.
void TestDaySelection::yearsOfTheDateText_data()
{
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<QString>("prompt");  // empty: the date is set
    QTest::addColumn<QDate>("set");
    QTest::newRow("1979 too early") << "1979" << kTooEarly << QDate();
    QTest::newRow("1980 passes") << "1980" << QString() << QDate(1980, 3, 12);
    QTest::newRow("2099 passes") << "2099" << QString() << QDate(2099, 3, 12);
    QTest::newRow("2100 too late") << "2100" << kTooLate << QDate();
    QTest::newRow("24 is 2024") << "24" << QString() << QDate(2024, 3, 12);
    QTest::newRow("5 is 2005") << "5" << QString() << QDate(2005, 3, 12);
    QTest::newRow("29 is 2029") << "29" << QString() << QDate(2029, 3, 12);
    QTest::newRow("30 is 1930, too early") << "30" << kTooEarly << QDate();
    QTest::newRow("0005 stands as year 5") << "0005" << kTooEarly << QDate();
    QTest::newRow("negative is no date") << "-5" << kSelectADate << QDate();
    QTest::newRow("fraction is no date") << "2.5" << kSelectADate << QDate();
    QTest::newRow("exponent is no date") << "2e3" << kSelectADate << QDate();
}

void TestDaySelection::yearsOfTheDateText()
{
    QFETCH(QString, yearText);
    QFETCH(QString, prompt);
    QFETCH(QDate, set);
    FormFixture f(at(2024, 3, 5, 10, 15, 0));
    typeYear(f, yearText);
    QCOMPARE(f.editBox("Combo2")->text(), yearText);
    markDay(f, 12);
    const QList<CellLook> before = looks(f);
    f.click("Command5");

    if (!prompt.isEmpty()) {
        QCOMPARE(f.messages.prompts, QStringList{prompt});
        QVERIFY(f.clock.requests.isEmpty());
        QCOMPARE(looks(f), before);  // the mark stays, the page stays
        QCOMPARE(f.editBox("Combo2")->text(), yearText);
        QCOMPARE(text2(f)->text(), QStringLiteral("3/12/") + yearText);
        return;
    }
    QVERIFY(f.messages.prompts.isEmpty());
    QCOMPARE(f.clock.requests, QList<QDateTime>{QDateTime(set, QTime(10, 15, 0))});
    QCOMPARE(f.editBox("Combo2")->text(), QString::number(set.year()));  // the full year
    QCOMPARE(f.label("Label13")->text(), QString::number(set.year()));
    QCOMPARE(f.captions(), monthPage(set.year(), 2));
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{cellOf(f, QStringLiteral("12"))});
    QVERIFY(f.cellsWithBackground(cell_colours::kRed).isEmpty());
    QCOMPARE(f.label("Label10")->text(), cDate(set));  // "Today" says the new date
}

void TestDaySelection::withoutAMarkAsksToSelectADate_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("requests");
    QTest::newRow("nothing marked") << QStringList{} << 0;
    QTest::newRow("mark cleared by choosing a month") << QStringList{"mark 12", "month down", "month up"} << 0;
    QTest::newRow("mark cleared by the year arrows") << QStringList{"mark 12", "year up", "year down"} << 0;
    QTest::newRow("today's cell clicked") << QStringList{"mark 5"} << 0;
    QTest::newRow("set twice with one mark") << QStringList{"mark 12", "set"} << 1;
}

void TestDaySelection::withoutAMarkAsksToSelectADate()
{
    QFETCH(QStringList, steps);
    QFETCH(int, requests);
    FormFixture f(at(2024, 3, 5));
    for (const QString &step : steps)
        act(f, step);
    f.click("Command5");
    QCOMPARE(f.messages.prompts, QStringList{kSelectADate});
    QCOMPARE(f.clock.requests.size(), requests);
    QCOMPARE(text2(f)->text(), QString());
}

void TestDaySelection::todayAndBlankCellsCannotBeMarked_data()
{
    // March 2024: day 1 in cell 5, today (the 5th) in cell 9, day 31 in cell 35.
    QTest::addColumn<int>("cell");
    QTest::newRow("today's cell") << 9;
    QTest::newRow("blank before day 1") << 4;
    QTest::newRow("blank after the last day") << 36;
    QTest::newRow("last blank cell") << 41;
}

void TestDaySelection::todayAndBlankCellsCannotBeMarked()
{
    QFETCH(int, cell);
    FormFixture f(at(2024, 3, 5));
    markDay(f, 20);
    const QList<CellLook> before = looks(f);
    f.clickCell(cell);
    QCOMPARE(looks(f), before);  // the earlier mark stays too
}

void TestDaySelection::aSecondClickMovesTheMark()
{
    FormFixture f(at(2024, 3, 5));
    const int first = cellOf(f, QStringLiteral("12"));
    const int second = cellOf(f, QStringLiteral("20"));
    f.clickCell(first);
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), QList<int>{first});
    QCOMPARE(f.cell(first)->textColour(), cell_colours::kBlack);
    f.clickCell(second);
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), QList<int>{second});
    QCOMPARE(f.cell(first)->background(), cell_colours::kWhite);
    QCOMPARE(f.cell(first)->textColour(), cell_colours::kBlack);
    f.clickCell(second);
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), QList<int>{second});
}

// The cell last marked may show today's highlight by now; a new mark must not whiten it.
void TestDaySelection::anOldMarksCellKeepsItsColours_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("today");
    // 1 February 2015 is a Sunday: today sits in cell 0, where the mark is said to be at start-up.
    QTest::newRow("first click, today in cell 0") << at(2015, 2, 1) << QStringList{} << 0;
    // 9 April 2024 shares cell 9 with today, 5 March.
    QTest::newRow("marked in April, today's cell in March")
        << at(2024, 3, 5) << QStringList{"month down", "mark 9", "month up"} << 9;
}

void TestDaySelection::anOldMarksCellKeepsItsColours()
{
    QFETCH(QDateTime, now);
    QFETCH(QStringList, steps);
    QFETCH(int, today);
    FormFixture f(now);
    for (const QString &step : steps)
        act(f, step);
    markDay(f, 20);
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{today});
    QCOMPARE(f.cell(today)->textColour(), cell_colours::kWhite);
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), QList<int>{cellOf(f, QStringLiteral("20"))});
}

void TestDaySelection::settingMovesThePageAndTheHighlight_data()
{
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<int>("monthIndex");
    QTest::addColumn<int>("day");
    QTest::newRow("a day of the month shown at start") << "2024" << 2 << 12;
    QTest::newRow("another month and year") << "2025" << 6 << 19;
    QTest::newRow("29 February of a leap year") << "2028" << 1 << 29;
    QTest::newRow("the 31st") << "1999" << 11 << 31;
}

void TestDaySelection::settingMovesThePageAndTheHighlight()
{
    QFETCH(QString, yearText);
    QFETCH(int, monthIndex);
    QFETCH(int, day);
    FormFixture f(at(2024, 3, 5, 23, 40, 7));
    typeYear(f, yearText);
    chooseMonth(f, monthIndex);
    markDay(f, day);
    f.clock.advance(15 * 60 * 1000);  // the time of day is read when the date is set: 23:55:07
    f.click("Command5");

    const QDate date(yearText.toInt(), monthIndex + 1, day);
    QVERIFY(f.messages.prompts.isEmpty());
    QCOMPARE(f.clock.requests, QList<QDateTime>{QDateTime(date, QTime(23, 55, 7))});
    QCOMPARE(f.listBox("Combo1")->currentIndex(), monthIndex);
    QCOMPARE(f.editBox("Combo2")->text(), yearText);
    QCOMPARE(f.label("Label12")->text(), f.listBox("Combo1")->itemText(monthIndex));
    QCOMPARE(f.captions(), monthPage(date.year(), monthIndex));
    const int cell = cellOf(f, QString::number(day));
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{cell});
    QCOMPARE(f.cell(cell)->textColour(), cell_colours::kWhite);
    QCOMPARE(f.cellsWithBackground(cell_colours::kWhite).size(), 41);
    QCOMPARE(f.label("Label10")->text(), cDate(date));

    // The highlight now follows the new date through later redraws.
    act(f, "year up");
    act(f, "year down");
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{cell});
}

void TestDaySelection::aRefusalIsShownAndChangesNothing_data()
{
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<int>("monthIndex");
    QTest::newRow("a day of the month shown at start") << "2024" << 2;
    QTest::newRow("another month and year") << "2025" << 6;
}

void TestDaySelection::aRefusalIsShownAndChangesNothing()
{
    QFETCH(QString, yearText);
    QFETCH(int, monthIndex);
    FormFixture f(at(2024, 3, 5, 10, 15, 0));
    const QString reason = QStringLiteral("The system clock was not changed: automatic time synchronisation is on.");
    f.clock.refusal = reason;
    typeYear(f, yearText);
    chooseMonth(f, monthIndex);
    markDay(f, 19);
    const QList<CellLook> before = looks(f);
    f.click("Command5");

    QCOMPARE(f.messages.prompts, QStringList{reason});
    QCOMPARE(f.clock.requests.size(), 1);
    QCOMPARE(f.clock.now(), at(2024, 3, 5, 10, 15, 0));
    QCOMPARE(looks(f), before);
    QCOMPARE(f.listBox("Combo1")->currentIndex(), monthIndex);
    QCOMPARE(f.editBox("Combo2")->text(), yearText);

    // Still marked: a second press asks the system again rather than for a date.
    f.click("Command5");
    QCOMPARE(f.messages.prompts, (QStringList{reason, reason}));
    QCOMPARE(f.clock.requests.size(), 2);
}

// In Berlin the clocks go from 02:00 to 03:00 on 28 March 2027, and back from
// 03:00 to 02:00 on 31 October. A time of day the new date skips moves on by
// the gap, as a running clock would; the date itself is never refused for it.
void TestDaySelection::aTimeOfDayTheNewDateSkipsMovesOn_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("monthIndex");
    QTest::addColumn<QTime>("timeOfDay");
    QTest::addColumn<QTime>("set");
    QTest::newRow("in the spring gap") << 28 << 2 << QTime(2, 30, 9) << QTime(3, 30, 9);
    QTest::newRow("at the gap's start") << 28 << 2 << QTime(2, 0, 0) << QTime(3, 0, 0);
    QTest::newRow("just before the gap") << 28 << 2 << QTime(1, 59, 59) << QTime(1, 59, 59);
    QTest::newRow("just after the gap") << 28 << 2 << QTime(3, 0, 0) << QTime(3, 0, 0);
    QTest::newRow("the day before") << 27 << 2 << QTime(2, 30, 9) << QTime(2, 30, 9);
    QTest::newRow("the autumn hour that comes twice") << 31 << 9 << QTime(2, 30, 9) << QTime(2, 30, 9);
}

void TestDaySelection::aTimeOfDayTheNewDateSkipsMovesOn()
{
    QFETCH(int, day);
    QFETCH(int, monthIndex);
    QFETCH(QTime, timeOfDay);
    QFETCH(QTime, set);
    const test::LocalZone local("Europe/Berlin");
    FormFixture f(QDateTime(QDate(2027, 1, 10), timeOfDay));
    chooseMonth(f, monthIndex);
    markDay(f, day);
    f.click("Command5");

    QVERIFY2(f.messages.prompts.isEmpty(), qPrintable(f.messages.prompts.join(u'|')));
    QCOMPARE(f.clock.requests.size(), 1);
    QVERIFY(f.clock.requests[0].isValid());
    QCOMPARE(f.clock.now().date(), QDate(2027, monthIndex + 1, day));
    QCOMPARE(f.clock.now().time(), set);
    const int cell = cellOf(f, QString::number(day));
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{cell});
}

// With automatic time on the window asks before it turns it off. The date set
// keeps the time of day the clock has when it is set, after the question.
void TestDaySelection::automaticTimeOn_data()
{
    QTest::addColumn<bool>("turnOff");
    QTest::addColumn<QString>("turnOffRefusal");
    QTest::newRow("cancelled") << false << "";
    QTest::newRow("turned off and set") << true << "";
    QTest::newRow("turning off refused") << true
                                         << "The system clock was not changed: the authorisation was cancelled.";
}

void TestDaySelection::automaticTimeOn()
{
    QFETCH(bool, turnOff);
    QFETCH(QString, turnOffRefusal);
    FormFixture f(at(2024, 3, 5, 10, 15, 0));
    f.clock.automaticSync = true;
    f.clock.turnOffRefusal = turnOffRefusal;
    f.messages.answer = turnOff;
    f.messages.whileAsking = [&] { f.clock.advance(90'000); };
    typeYear(f, QStringLiteral("2005"));
    markDay(f, 12);
    const QList<CellLook> before = looks(f);
    const bool setIt = turnOff && turnOffRefusal.isEmpty();

    f.click("Command5");
    QCOMPARE(f.messages.questions, QStringList{automaticSyncQuestion()});
    QCOMPARE(f.clock.automaticSyncTurnedOff, turnOff ? 1 : 0);
    // Set so, the user is told how to have automatic time back.
    const QStringList told = setIt      ? QStringList{automaticSyncTurnedOff()}
                             : !turnOff ? QStringList{}
                                        : QStringList{turnOffRefusal};
    QCOMPARE(f.messages.prompts, told);
    if (setIt) {
        QCOMPARE(f.clock.now(), at(2005, 3, 12, 10, 16, 30));
        QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{cellOf(f, QStringLiteral("12"))});
    } else {
        QCOMPARE(f.clock.now(), at(2024, 3, 5, 10, 16, 30));
        QCOMPARE(looks(f), before);
    }
}

namespace {

QList<int> ringed(const FormFixture &f)
{
    QList<int> found;
    for (int i = 0; i < kDayCells; ++i)
        if (f.cell(i)->isRinged())
            found << i;
    return found;
}

// Tab from "Next year" into the page, as the keyboard gets there.
void tabIntoThePage(const FormFixture &f)
{
    f.button("Command2")->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.find<QWidget>(QStringLiteral("Text1")));
}

}  // namespace

// 1 March 2024 is a Friday (cell 5), today the 5th (cell 9). The ring starts on
// the marked day, else today; the arrows move it over the month's days only, and
// Space presses the ringed day as a click does.
void TestDaySelection::theKeyboardMarksADay_data()
{
    QTest::addColumn<int>("clicked");  // marked with the mouse first, or -1
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("ring");    // where the ring ends
    QTest::addColumn<int>("marked");  // the red cell afterwards, or -1
    const int space = Qt::Key_Space, left = Qt::Key_Left, right = Qt::Key_Right, up = Qt::Key_Up, down = Qt::Key_Down;
    QTest::newRow("starts on today") << -1 << QList<int>{} << 9 << -1;
    QTest::newRow("starts on the marked day") << 20 << QList<int>{} << 20 << 20;
    QTest::newRow("right and space") << -1 << QList<int>{right, space} << 10 << 10;
    QTest::newRow("down a week") << -1 << QList<int>{down, space} << 16 << 16;
    QTest::newRow("not before the first day") << -1 << QList<int>{up, left, left, left, left, left} << 5 << -1;
    QTest::newRow("not past the last day") << 34 << QList<int>{down, right, right} << 35 << 34;
    QTest::newRow("space on today marks nothing") << -1 << QList<int>{space} << 9 << -1;
    QTest::newRow("space moves the mark") << 20 << QList<int>{left, space} << 19 << 19;
}

void TestDaySelection::theKeyboardMarksADay()
{
    QFETCH(int, clicked);
    QFETCH(QList<int>, keys);
    QFETCH(int, ring);
    QFETCH(int, marked);
    FormFixture f(at(2024, 3, 5));
    if (clicked >= 0)
        f.clickCell(clicked);
    QVERIFY(ringed(f).isEmpty());
    tabIntoThePage(f);
    QWidget *text1 = QApplication::focusWidget();
    for (int key : keys)
        QTest::keyClick(text1, Qt::Key(key));
    QCOMPARE(ringed(f), QList<int>{ring});
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), marked < 0 ? QList<int>{} : QList<int>{marked});
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{9});
    QCOMPARE(text1->property("text").toString(), QString());  // the box takes no text

    // Leaving the page takes the ring away; the mark stays.
    QTest::keyClick(text1, Qt::Key_Tab);
    QVERIFY(ringed(f).isEmpty());
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), marked < 0 ? QList<int>{} : QList<int>{marked});
}

// Without a mouse: Tab into the page, mark the 12th, Tab to "Set as current date", Space.
void TestDaySelection::theKeyboardSetsTheDate()
{
    FormFixture f(at(2024, 3, 5, 10, 15, 0));
    tabIntoThePage(f);
    QWidget *text1 = QApplication::focusWidget();
    QTest::keyClick(text1, Qt::Key_Down);
    QTest::keyClick(text1, Qt::Key_Space);
    QTest::keyClick(text1, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), f.button("Command5"));
    QTest::keyClick(f.button("Command5"), Qt::Key_Space);
    QVERIFY(f.messages.prompts.isEmpty());
    QCOMPARE(f.clock.requests, QList<QDateTime>{at(2024, 3, 12, 10, 15, 0)});
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{16});
}

void TestDaySelection::theRingStaysWhenTheWindowComesBack_data()
{
    QTest::addColumn<int>("away");  // the reason the focus left Text1
    QTest::addColumn<int>("back");  // the reason it came back
    QTest::addColumn<int>("ring");
    // Right twice from today (cell 9): the ring on cell 11.
    QTest::newRow("another window, and back")
        << int(Qt::ActiveWindowFocusReason) << int(Qt::ActiveWindowFocusReason) << 11;
    QTest::newRow("a popup, and back") << int(Qt::PopupFocusReason) << int(Qt::PopupFocusReason) << 11;
    // A new entry by the keyboard starts again on today.
    QTest::newRow("Tab away, Shift+Tab back") << int(Qt::TabFocusReason) << int(Qt::BacktabFocusReason) << 9;
}

// The window going and coming back leaves the ring where the user left it;
// only a new entry into the page puts it back on the marked day or today.
void TestDaySelection::theRingStaysWhenTheWindowComesBack()
{
    QFETCH(int, away);
    QFETCH(int, back);
    QFETCH(int, ring);
    FormFixture f(at(2024, 3, 5));
    tabIntoThePage(f);
    QWidget *text1 = QApplication::focusWidget();
    QTest::keyClick(text1, Qt::Key_Right);
    QTest::keyClick(text1, Qt::Key_Right);
    QCOMPARE(ringed(f), QList<int>{11});

    QFocusEvent out(QEvent::FocusOut, Qt::FocusReason(away));
    QApplication::sendEvent(text1, &out);
    QFocusEvent in(QEvent::FocusIn, Qt::FocusReason(back));
    QApplication::sendEvent(text1, &in);
    QCOMPARE(ringed(f), QList<int>{ring});
}

QTEST_MAIN(TestDaySelection)
#include "tst_day_selection.moc"
