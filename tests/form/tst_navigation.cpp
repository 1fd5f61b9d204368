// The year box and the four arrows, typed and clicked as a user does, on a fake clock.
#include "calendar_steps.h"

#include <QWheelEvent>

using namespace daywheel;
using namespace daywheel::test;

namespace {

// Keys go to the line edit inside the combo box, where a user's typing goes. The box owns it, so
// the pointer is good as long as the fixture lives.
QLineEdit *yearEdit(const FormFixture &f)
{
    return f.editBox("Combo2")->lineEdit();
}

// One user action, as a table cell: "type X" (at the cursor), "backspace", "home",
// "clear" (select all, delete), "pick Y" (from the year list), "month N" (from the
// keyboard), and the arrows "year <", "year >", "month <", "month >".
void act(const FormFixture &f, const QString &step)
{
    // Everything after the first space, further spaces included: "type  " with two spaces gives
    // one space to type. A step of a single word gives an empty argument, which its branch does
    // not use.
    const QString arg = step.section(u' ', 1);
    if (step.startsWith(u"type "))
        QTest::keyClicks(yearEdit(f), arg);
    else if (step == u"backspace")
        QTest::keyClick(yearEdit(f), Qt::Key_Backspace);
    else if (step == u"home")
        QTest::keyClick(yearEdit(f), Qt::Key_Home);
    else if (step == u"clear") {
        yearEdit(f)->selectAll();
        QTest::keyClick(yearEdit(f), Qt::Key_Delete);
    } else if (step.startsWith(u"pick "))
        pickYear(f, arg);
    else if (step.startsWith(u"month ") && arg[0].isDigit())
        chooseMonth(f, arg.toInt());
    else if (step == u"year <")
        f.click("Command1");
    else if (step == u"year >")
        f.click("Command2");
    else if (step == u"month <")
        f.click("Command3");
    else if (step == u"month >")
        f.click("Command4");
    else
        QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
}

}  // namespace

// Each test row builds its own FormFixture, set to 5 March 2024, so a year picked or typed in one
// row is not there in the next.
class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void stepsEndOnThePageOfTheBoxes_data();
    void stepsEndOnThePageOfTheBoxes();
    void everyTextOnTheWayIsAccepted_data();
    void everyTextOnTheWayIsAccepted();
    void arrowsReachFromMinus999To9999();
    void theYearListStartsAtTheShownYear_data();
    void theYearListStartsAtTheShownYear();
    void listKeysStepFromAYearThatIsNoEntry_data();
    void listKeysStepFromAYearThatIsNoEntry();
};

// Start on 5 March 2024, type `year`, choose `month`, then take the steps: the boxes
// and the page show `yearText` and `monthIndex`, and the page is that month's.
void TestNavigation::stepsEndOnThePageOfTheBoxes_data()
{
    QTest::addColumn<QString>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("yearText");
    QTest::addColumn<int>("monthIndex");

    // "20051" has five characters and the box takes four, so the text goes back to the last
    // accepted one. The same limit refuses " 2005" further down.
    QTest::newRow("fifth character refused") << "2005" << 2 << QStringList{"type 1"} << "2005" << 2;
    QTest::newRow("letter refused") << "2005" << 2 << QStringList{"type x"} << "2005" << 2;
    QTest::newRow("letter in front refused") << "2005" << 2 << QStringList{"home", "type a"} << "2005" << 2;
    QTest::newRow("leading space makes five") << "2005" << 2 << QStringList{"home", "type  "} << "2005" << 2;
    QTest::newRow("lone minus refused") << "2005" << 2 << QStringList{"clear", "type -"} << "2005" << 2;
    QTest::newRow("cleared text returns") << "2005" << 2 << QStringList{"clear"} << "2005" << 2;
    QTest::newRow("deleted from the end")
        << "2005" << 2 << QStringList{"backspace", "backspace", "backspace"} << "2" << 2;
    // The first three deletions leave "200", "20" and "2", each accepted in turn. The fourth
    // leaves nothing, which is refused, so "2" comes back and not the "2005" of the start.
    QTest::newRow("last character returns")
        << "2005" << 2 << QStringList{"backspace", "backspace", "backspace", "backspace"} << "2" << 2;
    QTest::newRow("year > at 2005") << "2005" << 2 << QStringList{"year >"} << "2006" << 2;
    // The limits of the arrows follow from the four characters too: 10000 and -1000 both have
    // five.
    QTest::newRow("year > at 9999 refused") << "9999" << 2 << QStringList{"year >"} << "9999" << 2;
    QTest::newRow("year < at -999 refused") << "-999" << 2 << QStringList{"year <"} << "-999" << 2;
    QTest::newRow("year < at 0") << "0" << 2 << QStringList{"year <"} << "-1" << 2;
    QTest::newRow("month > at DECEMBER wraps") << "2005" << 11 << QStringList{"month >"} << "2006" << 0;
    QTest::newRow("month < at JANUARY wraps") << "2005" << 0 << QStringList{"month <"} << "2004" << 11;
    // The month still moves when the year cannot: a step to year 10000 is refused, yet the page
    // becomes JANUARY 9999. The next row is its mirror at the lower end, DECEMBER -999.
    QTest::newRow("month > at DECEMBER 9999") << "9999" << 11 << QStringList{"month >"} << "9999" << 0;
    QTest::newRow("month < at JANUARY -999") << "-999" << 0 << QStringList{"month <"} << "-999" << 11;
    QTest::newRow("month < at JANUARY 1") << "1" << 0 << QStringList{"month <"} << "0" << 11;
    QTest::newRow("month > within the year") << "2005" << 5 << QStringList{"month >"} << "2005" << 6;
    // The text is read as a number, 1000, and written back in plain digits, so the exponent is
    // gone after one step.
    QTest::newRow("1e3 steps down in digits") << "1e3" << 2 << QStringList{"year <"} << "999" << 2;
    QTest::newRow("1e3 steps up in digits") << "1e3" << 2 << QStringList{"year >"} << "1001" << 2;
    QTest::newRow("1.5 steps to 2.5") << "1.5" << 2 << QStringList{"year >"} << "2.5" << 2;
    // A pick raises Click, not Change, and does not replace the text that a refusal restores. The
    // letter therefore brings back 2005, the last accepted text, and not the 1980 just picked.
    QTest::newRow("pick, then a letter") << "2005" << 2 << QStringList{"pick 1980", "type x"} << "2005" << 2;
    QTest::newRow("pick shows the year") << "2005" << 2 << QStringList{"pick 1980"} << "1980" << 2;
    // 9999 + 1 is refused like any fifth character, and since 9999 was only picked, the box
    // returns to 2005.
    QTest::newRow("pick 9999, then year >") << "2005" << 2 << QStringList{"pick 9999", "year >"} << "2005" << 2;
    // The step from 1980 to 1981 is an accepted write, so from here on a refusal restores 1981.
    QTest::newRow("pick, then an accepted step")
        << "2005" << 2 << QStringList{"pick 1980", "year >", "type x"} << "1981" << 2;
}

void TestNavigation::stepsEndOnThePageOfTheBoxes()
{
    QFETCH(QString, year);
    QFETCH(int, month);
    QFETCH(QStringList, steps);
    QFETCH(QString, yearText);
    QFETCH(int, monthIndex);

    FormFixture f(at(2024, 3, 5));
    typeYear(f, year);
    chooseMonth(f, month);
    // Makes sure that the starting text really stands in the box before any step. Some of these
    // cannot be typed key by key: "1e" and a lone minus are refused on the way to "1e3" and
    // "-999".
    QCOMPARE(f.editBox("Combo2")->text(), year);
    for (const QString &step : steps)
        act(f, step);

    QCOMPARE(f.editBox("Combo2")->text(), yearText);
    QCOMPARE(f.listBox("Combo1")->currentIndex(), monthIndex);
    QCOMPARE(f.label("Label12")->text(), f.listBox("Combo1")->itemText(monthIndex));
    QCOMPARE(f.label("Label13")->text(), yearText);
    bool whole = false;
    const int y = yearText.toInt(&whole);
    // A year such as "2.5" is no integer, and toInt() then gives 0. Without this test its page
    // would be compared with that of year 0.
    if (whole)
        QCOMPARE(f.captions(), monthPage(y, monthIndex));
    // Today's highlight only on today's page.
    const bool onToday = yearText == u"2024" && monthIndex == 2;
    // Index 2 is March, so the day cell 5 is expected in blue on the page of March 2024 alone; any
    // other page must give an empty list, not merely a different cell.
    QCOMPARE(f.cellsWithBackground(cell_colours::kBlue),
             onToday ? QList<int>{cellOf(f, QStringLiteral("5"))} : QList<int>{});
}

// Each character typed after a cleared box leaves an accepted text behind it.
void TestNavigation::everyTextOnTheWayIsAccepted_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("digits") << "1980" << QStringList{"1", "19", "198", "1980"};
    QTest::newRow("letter among digits") << "19x8" << QStringList{"1", "19", "19", "198"};
    // "1e" is no number, so "1" is restored, and the 3 is then added to that: "13", not "1e3".
    QTest::newRow("exponent, the restored text then grows") << "1e3" << QStringList{"1", "1", "13"};
}

void TestNavigation::everyTextOnTheWayIsAccepted()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    FormFixture f(at(2024, 3, 5));
    yearEdit(f)->setFocus();
    // With the whole text selected, the first character replaces "2024". Otherwise it would be a
    // fifth character and be refused.
    yearEdit(f)->selectAll();
    QStringList seen;
    for (QChar c : typed) {
        QTest::keyClicks(yearEdit(f), QString(c));
        seen << f.editBox("Combo2")->text();
        // The year label has to follow at once after each key, also after a refused one, where it
        // must show the restored text.
        QCOMPARE(f.label("Label13")->text(), seen.last());
    }
    QCOMPARE(seen, shown);
}

void TestNavigation::arrowsReachFromMinus999To9999()
{
    FormFixture f(at(2024, 3, 5));
    typeYear(f, QStringLiteral("9990"));
    // Nine clicks lead from 9990 to 9999 and the last three are refused. Going down it is the
    // same, nine from -990 to -999 and three more, so the limit holds under repeated clicks.
    for (int i = 0; i < 12; ++i)
        f.click("Command2");
    QCOMPARE(f.editBox("Combo2")->text(), QStringLiteral("9999"));
    typeYear(f, QStringLiteral("-990"));
    for (int i = 0; i < 12; ++i)
        f.click("Command1");
    QCOMPARE(f.editBox("Combo2")->text(), QStringLiteral("-999"));
    // Index 2 is still the March of the start: the year arrows leave the month alone.
    QCOMPARE(f.captions(), monthPage(-999, 2));
}

// The shown year was written or typed, never picked, yet the list opens at it
// and the arrow keys step from it; a year that is no entry leaves the list as it was.
void TestNavigation::theYearListStartsAtTheShownYear_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("typed");  // then typed over the year box's text
    QTest::addColumn<int>("openRow");    // the list's current row when opened
    QTest::addColumn<QString>("afterDown");
    // The list begins at year 1, so the row is the year less one: 2024 is row 2023, and Down leads
    // to 2025. An empty typed text means that the year box is left as the steps made it.
    QTest::newRow("as started") << QStringList{} << "" << 2023 << "2025";
    QTest::newRow("typed") << QStringList{} << "1999" << 1998 << "2000";
    QTest::newRow("after the arrows") << QStringList{"year >", "year >"} << "" << 2025 << "2027";
    QTest::newRow("after a pick and a typed year") << QStringList{"pick 2005"} << "1066" << 1065 << "1067";
    // -5 has no row, so the list stays at row 2004, that of the picked 2005. The empty last column
    // leaves out the Down key.
    QTest::newRow("a year before the list") << QStringList{"pick 2005"} << "-5" << 2004 << "";
}

void TestNavigation::theYearListStartsAtTheShownYear()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, typed);
    QFETCH(int, openRow);
    QFETCH(QString, afterDown);
    FormFixture f(at(2024, 3, 5));
    for (const QString &step : steps)
        act(f, step);
    if (!typed.isEmpty())
        typeYear(f, typed);
    EditBox *box = f.editBox("Combo2");
    const QString shown = box->text();
    box->showPopup();
    QTRY_VERIFY(box->view()->isVisible());
    QCOMPARE(box->view()->currentIndex().row(), openRow);
    // A current row could still be scrolled out of sight; this asks that at least part of it shows
    // in the opened list.
    QVERIFY(box->view()->visualRect(box->view()->currentIndex()).intersects(box->view()->viewport()->rect()));
    QCOMPARE(box->text(), shown);  // opening the list writes nothing
    // Escape closes the list without a pick, so the year must be the same as before it was opened.
    QTest::keyClick(box->view(), Qt::Key_Escape);
    QTRY_VERIFY(!box->view()->isVisible());
    QCOMPARE(box->text(), shown);

    if (afterDown.isEmpty())
        return;  // no entry: the arrow keys step from where the list last stood
    // The spy starts only now, so that it counts the Down key alone and not a pick made in the
    // steps.
    QSignalSpy clicks(box, &EditBox::clicked);
    QTest::keyClick(yearEdit(f), Qt::Key_Down);
    QCOMPARE(box->text(), afterDown);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(f.label("Label13")->text(), afterDown);
}

// A year that is no entry of the list ("0005", "1e3", "-5"): Up, Down and the
// wheel step from its value as the year arrows do, never from the entry picked
// before; where no entry fits, the box stays as it is.
void TestNavigation::listKeysStepFromAYearThatIsNoEntry_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("key");  // "down", "up", "wheel up", "wheel down"
    QTest::addColumn<QString>("after");
    QTest::newRow("0005, down") << "0005"
                                << "down"
                                << "6";
    QTest::newRow("0005, up") << "0005"
                              << "up"
                              << "4";
    // Turning the wheel up goes to the entry before, like the Up key, and turning it down to the
    // entry after. The value of "0005" is 5, so the results are 4 and 6, without the zeros.
    QTest::newRow("0005, wheel up") << "0005"
                                    << "wheel up"
                                    << "4";
    QTest::newRow("0005, wheel down") << "0005"
                                      << "wheel down"
                                      << "6";
    QTest::newRow("1e3, down") << "1e3"
                               << "down"
                               << "1001";
    QTest::newRow("0, down") << "0"
                             << "down"
                             << "1";
    // The step would give -1, which is not in the list. One step down from 0 gives 1, its first
    // entry, so only that direction works.
    QTest::newRow("0, up: no entry") << "0"
                                     << "up"
                                     << "0";
    QTest::newRow("-5, down: no entry") << "-5"
                                        << "down"
                                        << "-5";
    // The step is one whole year, to 3.5, which is no entry; the value is not rounded to one
    // nearby.
    QTest::newRow("2.5, down: no entry") << "2.5"
                                         << "down"
                                         << "2.5";
}

void TestNavigation::listKeysStepFromAYearThatIsNoEntry()
{
    QFETCH(QString, typed);
    QFETCH(QString, key);
    QFETCH(QString, after);
    FormFixture f(at(2024, 3, 5));
    // Leaves the list's current entry at 2005 before another year is typed. A step taken from that
    // entry would show 2006 or 2004 instead of the expected year.
    act(f, QStringLiteral("pick 2005"));  // the entry Qt would step from
    typeYear(f, typed);
    EditBox *box = f.editBox("Combo2");
    // Both spies start after the typing, which raises Change by itself; what they count comes from
    // the one key or wheel step.
    QSignalSpy clicks(box, &EditBox::clicked);
    QSignalSpy changes(box, &EditBox::changed);
    if (key.startsWith(u"wheel")) {
        // 120 is one notch of an ordinary wheel, in eighths of a degree, positive when turned away
        // from the user. It makes one step, as a key press does.
        const int delta = key == u"wheel up" ? 120 : -120;
        QWheelEvent wheel(QPointF(5, 5), box->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &wheel);
    } else {
        QTest::keyClick(yearEdit(f), key == u"up" ? Qt::Key_Up : Qt::Key_Down);
    }
    QCOMPARE(box->text(), after);
    // A step that finds no entry leaves the text as typed and must raise no Click. One that finds
    // an entry counts as a pick from the list: one Click and no Change.
    QCOMPARE(clicks.count(), after == typed ? 0 : 1);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(f.label("Label13")->text(), after);
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
