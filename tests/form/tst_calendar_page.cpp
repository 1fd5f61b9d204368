// The calendar page at start-up and on a redraw, on a fake clock.
#include "calendar_steps.h"

#include "clock/clock_panel.h"

#include <QSignalSpy>
#include <QTimer>

using namespace daywheel;
using namespace daywheel::test;

namespace {

// One Timer event of Timer1, as the event loop delivers it.
void tick(const FormFixture &f)
{
    QVERIFY(QMetaObject::invokeMethod(f.form->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout",
                                      Qt::DirectConnection));
}

}  // namespace

class TestCalendarPage : public QObject {
    Q_OBJECT
private slots:
    void startsOnTodaysMonth_data();
    void startsOnTodaysMonth();
    void everyCellOwnsItsColoursFromTheStart_data();
    void everyCellOwnsItsColoursFromTheStart();
    void choosingAMonthMovesTheHighlight();
    void highlightFollowsTheSystemDayAfterMidnight();
    void aTickIntoANewDayRedrawsThePage_data();
    void aTickIntoANewDayRedrawsThePage();
    void highlightMovesToALaterMonthsToday();
    void yearBeyondTheListStartsOnYearZero();
    void yearListEntries_data();
    void yearListEntries();
    void yearTextsThatAreNoEntry();
    void fractionalAndHugeYearsDrawAtOnce_data();
    void fractionalAndHugeYearsDrawAtOnce();
};

void TestCalendarPage::startsOnTodaysMonth_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("month");
    QTest::addColumn<int>("firstCell");
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("todayLine");  // as the C locale writes the date
    QTest::newRow("5 March 2024") << at(2024, 3, 5) << "MARCH" << 5 << 31 << "5 Mar 2024";
    QTest::newRow("last day, 31 March 2024") << at(2024, 3, 31) << "MARCH" << 5 << 31 << "31 Mar 2024";
    QTest::newRow("February 2015, four rows") << at(2015, 2, 1) << "FEBRUARY" << 0 << 28 << "1 Feb 2015";
    QTest::newRow("29 February 2024") << at(2024, 2, 29) << "FEBRUARY" << 4 << 29 << "29 Feb 2024";
    QTest::newRow("March 2025, day 31 in cell 36") << at(2025, 3, 31) << "MARCH" << 6 << 31 << "31 Mar 2025";
    QTest::newRow("22 December 2026") << at(2026, 12, 22, 23, 59, 59) << "DECEMBER" << 2 << 31 << "22 Dec 2026";
}

void TestCalendarPage::startsOnTodaysMonth()
{
    QFETCH(QDateTime, now);
    QFETCH(QString, month);
    QFETCH(int, firstCell);
    QFETCH(int, days);
    QFETCH(QString, todayLine);
    FormFixture f(now);
    QCOMPARE(f.label("Label12")->text(), month);
    QCOMPARE(f.label("Label13")->text(), QString::number(now.date().year()));
    QCOMPARE(f.editBox("Combo2")->text(), QString::number(now.date().year()));
    QCOMPARE(f.listBox("Combo1")->currentIndex(), now.date().month() - 1);
    QCOMPARE(f.captions(), pageCaptions(firstCell, days));

    const int today = firstCell + now.date().day() - 1;
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{today});
    QCOMPARE(f.cell(today)->textColour(), cell_colours::kWhite);
    QCOMPARE(f.cellsWithBackground(cell_colours::kWhite).size(), 41);
    for (int i = 0; i < kDayCells; ++i)
        if (i != today)
            QCOMPARE(f.cell(i)->textColour(), cell_colours::kBlack);
    QCOMPARE(f.label("Label10")->text(), todayLine);
}

// The month box chosen with the keyboard, as a user does.
// A cell's colours are its own from the start, blank ones and the white frame's colour too,
// never inherited: a colour scheme changed while the window is open cannot recolour a day.
void TestCalendarPage::everyCellOwnsItsColoursFromTheStart_data()
{
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::newRow("background") << QPalette::Window;
    QTest::newRow("text") << QPalette::WindowText;
}

void TestCalendarPage::everyCellOwnsItsColoursFromTheStart()
{
    QFETCH(QPalette::ColorRole, role);
    FormFixture f(at(2024, 3, 5));
    for (int i = 0; i < kDayCells; ++i)
        QVERIFY2(f.cell(i)->palette().isBrushSet(QPalette::Active, role), qPrintable(QString::number(i)));
}

void TestCalendarPage::choosingAMonthMovesTheHighlight()
{
    FormFixture f(at(2024, 3, 5));
    ListBox *months = f.listBox("Combo1");
    QTest::keyClick(months, Qt::Key_Down);
    QCOMPARE(f.label("Label12")->text(), QStringLiteral("APRIL"));
    QCOMPARE(f.captions(), pageCaptions(1, 30));
    QVERIFY(f.cellsWithBackground(cell_colours::kBlue).isEmpty());

    QTest::keyClick(months, Qt::Key_Up);
    QCOMPARE(f.label("Label12")->text(), QStringLiteral("MARCH"));
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{9});
}

void TestCalendarPage::highlightFollowsTheSystemDayAfterMidnight()
{
    FormFixture f(at(2024, 3, 5, 23, 59, 59));
    f.clock.advance(2000);  // 6 March
    ListBox *months = f.listBox("Combo1");
    QTest::keyClick(months, Qt::Key_Down);
    QTest::keyClick(months, Qt::Key_Up);
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{10});
    QCOMPARE(f.label("Label10")->text(), QStringLiteral("6 Mar 2024"));  // with the highlight
}

// The clock runs from 23:59:59 into the next day: the first tick of the new day puts
// the highlight and the today line on it; the page shown and a mark stay.
void TestCalendarPage::aTickIntoANewDayRedrawsThePage_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<int>("mark");        // a day marked before midnight, or 0
    QTest::addColumn<bool>("nextMonth");  // April shown over midnight
    QTest::addColumn<QStringList>("page");
    QTest::addColumn<QList<int>>("blue");
    QTest::addColumn<QList<int>>("red");
    // March 2024: day 1 in cell 5; April 2024: day 1 in cell 1.
    const QStringList march = pageCaptions(5, 31), april = pageCaptions(1, 30);
    QTest::newRow("5 to 6 March") << at(2024, 3, 5, 23, 59, 59) << 0 << false << march << QList<int>{10}
                                  << QList<int>{};
    QTest::newRow("a marked day stays marked")
        << at(2024, 3, 5, 23, 59, 59) << 20 << false << march << QList<int>{10} << QList<int>{24};
    QTest::newRow("the marked day becomes today")
        << at(2024, 3, 5, 23, 59, 59) << 6 << false << march << QList<int>{10} << QList<int>{};
    QTest::newRow("31 March to 1 April: March stays")
        << at(2024, 3, 31, 23, 59, 59) << 0 << false << march << QList<int>{} << QList<int>{};
    QTest::newRow("31 March to 1 April, April shown")
        << at(2024, 3, 31, 23, 59, 59) << 0 << true << april << QList<int>{1} << QList<int>{};
}

void TestCalendarPage::aTickIntoANewDayRedrawsThePage()
{
    QFETCH(QDateTime, start);
    QFETCH(int, mark);
    QFETCH(bool, nextMonth);
    QFETCH(QStringList, page);
    QFETCH(QList<int>, blue);
    QFETCH(QList<int>, red);
    FormFixture f(start);
    if (nextMonth)
        f.click("Command4");
    if (mark)
        markDay(f, mark);
    tick(f);
    const QString yesterday = f.label("Label10")->text();
    QCOMPARE(yesterday, cDate(start.date()));

    f.clock.advance(1000);
    tick(f);
    QCOMPARE(f.captions(), page);
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), blue);
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), red);
    QCOMPARE(f.label("Label10")->text(), cDate(start.date().addDays(1)));
    QCOMPARE(f.label("Label12")->text(), f.listBox("Combo1")->itemText(nextMonth ? 3 : 2));
    for (int cell : blue)
        QCOMPARE(f.cell(cell)->textColour(), cell_colours::kWhite);

    // The page is redrawn once for the new day, not at every tick of it.
    QSignalSpy newDays(f.form->findChild<ClockPanel *>(), &ClockPanel::dayChanged);
    for (int i = 0; i < 3; ++i) {
        f.clock.advance(480);
        tick(f);
    }
    QCOMPARE(newDays.count(), 0);
}

// Started on 5 March; on 6 April the April page marks the 6th, not the 5th.
void TestCalendarPage::highlightMovesToALaterMonthsToday()
{
    FormFixture f(at(2024, 3, 5));
    f.clock.set(at(2024, 4, 6));
    ListBox *months = f.listBox("Combo1");
    QTest::keyClick(months, Qt::Key_Up);
    QTest::keyClick(months, Qt::Key_Down);
    QTest::keyClick(months, Qt::Key_Down);
    QCOMPARE(f.label("Label12")->text(), QStringLiteral("APRIL"));
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue), QList<int>{6});
    QTest::keyClick(months, Qt::Key_Up);
    QVERIFY(f.cellsWithBackground(cell_colours::kBlue).isEmpty());
}

// The list ends at 9999: a clock past it gives an empty year text, which becomes "0".
void TestCalendarPage::yearBeyondTheListStartsOnYearZero()
{
    FormFixture f(at(10000, 3, 5));
    QCOMPARE(f.editBox("Combo2")->text(), QStringLiteral("0"));
    QCOMPARE(f.label("Label13")->text(), QStringLiteral("0"));
    QCOMPARE(f.label("Label12")->text(), QStringLiteral("MARCH"));
    QCOMPARE(f.captions(), pageCaptions(3, 31));  // 1 March 0 was a Wednesday
}

// The year list makes its texts on demand; entry k must still read as k + 1, and a
// typed year must still find its entry (Enter matches the list by text).
void TestCalendarPage::yearListEntries_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("text");
    QTest::newRow("first") << 0 << "1";
    QTest::newRow("the current year") << 2025 << "2026";
    QTest::newRow("last") << 9998 << "9999";
    QTest::newRow("past the end") << 9999 << "";
}

// Only an entry's exact text finds it; a number written otherwise is no entry.
void TestCalendarPage::yearTextsThatAreNoEntry()
{
    FormFixture f(at(2026, 12, 22));
    EditBox *box = f.editBox("Combo2");
    for (const char *text : {"0", "02026", "+5", " 5", "5 ", "10000", "2026.0", "1e3", "-1", "", "x"})
        QCOMPARE(box->findText(QString::fromLatin1(text), Qt::MatchExactly | Qt::MatchCaseSensitive), -1);
    QCOMPARE(box->findText(QStringLiteral("2026"), Qt::MatchExactly | Qt::MatchCaseSensitive), 2025);
}

void TestCalendarPage::yearListEntries()
{
    QFETCH(int, entry);
    QFETCH(QString, text);
    FormFixture f(at(2026, 12, 22));
    EditBox *box = f.editBox("Combo2");
    QCOMPARE(box->count(), 9999);
    QCOMPARE(box->itemText(entry), text);
    QCOMPARE(box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive), text.isEmpty() ? -1 : entry);
}

// A year typed as a fraction or with an exponent draws at once, inside the grid,
// one day to a cell.
void TestCalendarPage::fractionalAndHugeYearsDrawAtOnce_data()
{
    QTest::addColumn<QString>("typed");      // typed into the emptied box
    QTest::addColumn<QString>("insertion");  // then typed after the first character
    QTest::addColumn<QString>("year");
    QTest::newRow("2.5") << "25"
                         << "."
                         << "2.5";
    QTest::newRow("9e99") << "999"
                          << "e"
                          << "9e99";
    QTest::newRow("1e10") << "110"
                          << "e"
                          << "1e10";
    QTest::newRow("0.5") << "05"
                         << "."
                         << "0.5";
}

void TestCalendarPage::fractionalAndHugeYearsDrawAtOnce()
{
    QFETCH(QString, typed);
    QFETCH(QString, insertion);
    QFETCH(QString, year);
    FormFixture f(at(2024, 3, 5));
    EditBox *box = f.editBox("Combo2");
    box->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), typed);
    QTest::keyClick(box->lineEdit(), Qt::Key_Home);
    QTest::keyClick(box->lineEdit(), Qt::Key_Right);
    QTest::keyClicks(box->lineEdit(), insertion);
    QCOMPARE(box->text(), year);
    QCOMPARE(f.label("Label13")->text(), year);
    const QStringList captions = f.captions();
    QCOMPARE(captions.count(QStringLiteral(" ")), kDayCells - 31);
    const int first = int(captions.indexOf(QStringLiteral("1")));
    QVERIFY(first >= 0 && first <= 7);
    QCOMPARE(captions.mid(first, 31), pageCaptions(0, 31).mid(0, 31));
}

QTEST_MAIN(TestCalendarPage)
#include "tst_calendar_page.moc"
