// The two box classes raise Change, Click and GotFocus as the window's handlers expect.
#include "controls/event_boxes.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace daywheel;

class TestEventBoxes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { delete window; }

    void typingRaisesChangeOncePerKeystroke();
    void typedTextIsNotCompleted_data();
    void typedTextIsNotCompleted();
    void setTextRaisesChangeNestedInsideTheWrite();
    void rewritingTheSameTextStillResetsTheEdit_data();
    void rewritingTheSameTextStillResetsTheEdit();
    void pickFromTheListIsAClickNotAChange();
    void pickAfterTypingIsAClick();
    void arrowKeysPickFromTheList();
    void enterAndLeavingTheBoxRaiseNoClick();
    void editBoxGotFocusOncePerFocusChange();
    void listBoxSetTextChoosesAndClicks();
    void listBoxStartsWithNoEntry();

private:
    // Owns the other three widgets, which its layout reparents to it, so deleting it in cleanup
    // frees them too.
    QWidget *window = nullptr;
    EditBox *edit = nullptr;
    ListBox *list = nullptr;
    QPushButton *other = nullptr;
};

void TestEventBoxes::init()
{
    window = new QWidget;
    auto *column = new QVBoxLayout(window);
    edit = new EditBox;
    list = new ListBox;
    other = new QPushButton(QStringLiteral("other"));
    column->addWidget(edit);
    column->addWidget(list);
    column->addWidget(other);
    // The first entry becomes current, so the edit box starts at index 0 showing "1"; the tests
    // below count rows from here, row 2 being "2005".
    edit->addItems({"1", "2", "2005", "2006"});
    list->addItems({"AM", "PM"});
    // No entry may be current at the start: listBoxStartsWithNoEntry reads this state directly.
    list->setCurrentIndex(-1);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    edit->setFocus();
    // With the initial "1" selected, the first key typed replaces it: typing 2005 gives "2005",
    // not "12005".
    edit->lineEdit()->selectAll();
}

void TestEventBoxes::typingRaisesChangeOncePerKeystroke()
{
    QSignalSpy changes(edit, &EditBox::changed);
    QSignalSpy clicks(edit, &EditBox::clicked);
    QTest::keyClicks(edit->lineEdit(), QStringLiteral("2005"));
    QCOMPARE(changes.count(), 4);
    QTest::keyClick(edit->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(changes.count(), 5);
    QCOMPARE(edit->text(), QStringLiteral("200"));
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(edit->count(), 4);  // nothing typed is added to the list
}

// Inline completion would rewrite a typed "20" as "2005": no box has a completer, the
// first one made or a later one.
void TestEventBoxes::typedTextIsNotCompleted_data()
{
    QTest::addColumn<bool>("laterBox");
    QTest::addColumn<QString>("typed");
    QTest::newRow("a prefix of two entries") << false << QStringLiteral("20");
    QTest::newRow("a prefix of one entry") << false << QStringLiteral("200");
    QTest::newRow("a later box, a prefix of two entries") << true << QStringLiteral("20");
    QTest::newRow("a later box, a prefix of one entry") << true << QStringLiteral("200");
}

void TestEventBoxes::typedTextIsNotCompleted()
{
    QFETCH(bool, laterBox);
    QFETCH(QString, typed);
    EditBox *box = edit;
    if (laterBox) {
        box = new EditBox;
        window->layout()->addWidget(box);
        box->addItems({"1", "2", "2005", "2006"});
        box->show();
        box->setFocus();
        box->lineEdit()->selectAll();  // the first entry, which the box shows once it has a list
    }
    QVERIFY(!box->completer());
    QTest::keyClicks(box->lineEdit(), typed);
    QCOMPARE(box->lineEdit()->text(), typed);
    QVERIFY(!box->lineEdit()->hasSelectedText());
    QVERIFY(!edit->completer());
}

void TestEventBoxes::setTextRaisesChangeNestedInsideTheWrite()
{
    QStringList seen;
    connect(edit, &EditBox::changed, this, [&] { seen << edit->text(); });
    edit->setText(QStringLiteral("1999"));
    QCOMPARE(seen, QStringList{"1999"});  // raised before setText returned
    QCOMPARE(edit->currentIndex(), 0);    // a write is no choice from the list
}

// A write of the text the box already shows is left out only where it would change
// nothing; otherwise it clears the selection and the undo history and ends the cursor.
void TestEventBoxes::rewritingTheSameTextStillResetsTheEdit_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<bool>("typed");  // typed, so undo is available
    QTest::addColumn<int>("cursor");  // -1: select all
    QTest::newRow("unfocused, written by code") << false << false << 4;
    QTest::newRow("unfocused, cursor moved") << false << false << 1;
    QTest::newRow("unfocused, selected") << false << false << -1;
    QTest::newRow("focused, written by code") << true << false << 4;
    QTest::newRow("focused, typed") << true << true << 4;
}

void TestEventBoxes::rewritingTheSameTextStillResetsTheEdit()
{
    QFETCH(bool, focused);
    QFETCH(bool, typed);
    QFETCH(int, cursor);
    QLineEdit *line = edit->lineEdit();
    if (typed) {
        line->selectAll();
        // Keys, unlike setText, leave an undo history and the modified flag behind, which the
        // second write has to clear.
        QTest::keyClicks(line, QStringLiteral("2005"));
    } else {
        edit->setText(QStringLiteral("2005"));
    }
    // The focus moves before the selection is made, because a line edit drops its selection when
    // it loses the focus.
    if (!focused)
        other->setFocus();
    if (cursor < 0)
        line->selectAll();
    else
        line->setCursorPosition(cursor);
    // Created after the preparation, so that the typing or the first write is not counted.
    QSignalSpy changes(edit, &EditBox::changed);

    edit->setText(QStringLiteral("2005"));

    QCOMPARE(changes.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("2005"));
    QVERIFY(!line->hasSelectedText());
    QCOMPARE(line->cursorPosition(), 4);
    QVERIFY(!line->isUndoAvailable());
    QVERIFY(!line->isModified());
}

void TestEventBoxes::pickFromTheListIsAClickNotAChange()
{
    QSignalSpy changes(edit, &EditBox::changed);
    QSignalSpy clicks(edit, &EditBox::clicked);
    edit->showPopup();
    QAbstractItemView *view = edit->view();
    QTRY_VERIFY(view->isVisible());
    // Row 2 is "2005". The rectangle is in viewport coordinates, so the click goes to the viewport
    // and not to the view.
    const QRect row = view->visualRect(edit->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("2005"));
    // The text went from "1" to "2005" without a Change, because the new text came from a pick.
    QCOMPARE(changes.count(), 0);
}

// Opening the list ends the typing, and Qt activates the typed entry then; only the pick is a Click.
void TestEventBoxes::pickAfterTypingIsAClick()
{
    QTest::keyClicks(edit->lineEdit(), QStringLiteral("2006"));
    QList<QString> clicked;
    connect(edit, &EditBox::clicked, this, [&] { clicked << edit->text(); });
    edit->showPopup();
    QAbstractItemView *view = edit->view();
    QTRY_VERIFY(view->isVisible());
    // Gives an activation caused by ending the typing time to arrive before the list is checked
    // for being empty.
    QTest::qWait(10);
    QVERIFY(clicked.isEmpty());
    const QRect row = view->visualRect(edit->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    // The lambda stores the text at the moment of the signal, so this also shows that the box
    // reads "2" by the time Click is raised.
    QTRY_COMPARE(clicked, QList<QString>{"2"});
    // A second, delayed Click would pass the check above, which stops waiting at the first match;
    // this wait brings it out.
    QTest::qWait(10);
    QCOMPARE(clicked, QList<QString>{"2"});
}

void TestEventBoxes::arrowKeysPickFromTheList()
{
    QSignalSpy changes(edit, &EditBox::changed);
    QSignalSpy clicks(edit, &EditBox::clicked);
    QTest::keyClick(edit, Qt::Key_Down);
    // The key is delivered synchronously, so no waiting is needed: Down moves from index 0 to
    // index 1, the entry "2".
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("2"));
    QCOMPARE(changes.count(), 0);
}

// Qt activates a matching entry when editing finishes; that is no pick.
void TestEventBoxes::enterAndLeavingTheBoxRaiseNoClick()
{
    QSignalSpy clicks(edit, &EditBox::clicked);
    QTest::keyClicks(edit->lineEdit(), QStringLiteral("2006"));
    QTest::keyClick(edit->lineEdit(), Qt::Key_Return);
    // Typing a character and deleting it restores the text but counts as editing again, so leaving
    // the box finishes an edit a second time, after the one Enter finished.
    QTest::keyClicks(edit->lineEdit(), QStringLiteral("5"));
    QTest::keyClick(edit->lineEdit(), Qt::Key_Backspace);
    other->setFocus(Qt::TabFocusReason);
    QTest::qWait(10);
    QCOMPARE(clicks.count(), 0);
    QCOMPARE(edit->count(), 4);
}

void TestEventBoxes::editBoxGotFocusOncePerFocusChange()
{
    other->setFocus(Qt::TabFocusReason);
    QSignalSpy focus(edit, &EditBox::gotFocus);
    QSignalSpy listFocus(list, &ListBox::gotFocus);
    QTest::keyClick(other, Qt::Key_Backtab);  // other -> list
    QCOMPARE(listFocus.count(), 1);
    QTest::keyClick(list, Qt::Key_Backtab);  // list -> edit
    QCOMPARE(focus.count(), 1);
    QTest::mouseClick(edit->lineEdit(), Qt::LeftButton);  // already focused
    QCOMPARE(focus.count(), 1);
    edit->showPopup();
    QTRY_VERIFY(edit->view()->isVisible());
    edit->hidePopup();
    QTest::qWait(10);
    QCOMPARE(focus.count(), 1);  // the list's coming and going is no focus change
}

void TestEventBoxes::listBoxSetTextChoosesAndClicks()
{
    QList<int> seen;
    connect(list, &ListBox::clicked, this, [&] { seen << list->currentIndex(); });
    list->setText(QStringLiteral("PM"));
    QCOMPARE(seen, QList<int>{1});
    list->setText(QStringLiteral("XX"));  // no such entry: nothing chosen, nothing raised
    QCOMPARE(seen, QList<int>{1});
    QCOMPARE(list->text(), QStringLiteral("PM"));
    QTest::keyClick(list, Qt::Key_Up);  // the user's choice by keyboard
    // Up goes from index 1 to 0 and raises a second Click. The extra parentheses keep the comma in
    // the braces from splitting the macro's arguments.
    QCOMPARE(seen, (QList<int>{1, 0}));
}

void TestEventBoxes::listBoxStartsWithNoEntry()
{
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->text(), QString());
}

QTEST_MAIN(TestEventBoxes)
#include "tst_event_boxes.moc"
