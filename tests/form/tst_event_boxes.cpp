// The two box classes raise Change, Click and GotFocus as the window's handlers expect.
#include "window/event_boxes.h"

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
    void setTextRaisesChangeNestedInsideTheWrite();
    void pickFromTheListIsAClickNotAChange();
    void pickAfterTypingIsAClick();
    void arrowKeysPickFromTheList();
    void enterAndLeavingTheBoxRaiseNoClick();
    void editBoxGotFocusOncePerFocusChange();
    void listBoxSetTextChoosesAndClicks();
    void listBoxStartsWithNoEntry();

private:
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
    edit->addItems({"1", "2", "2005", "2006"});
    list->addItems({"AM", "PM"});
    list->setCurrentIndex(-1);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    edit->setFocus();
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

void TestEventBoxes::setTextRaisesChangeNestedInsideTheWrite()
{
    QStringList seen;
    connect(edit, &EditBox::changed, this, [&] { seen << edit->text(); });
    edit->setText(QStringLiteral("1999"));
    QCOMPARE(seen, QStringList{"1999"});  // raised before setText returned
    QCOMPARE(edit->currentIndex(), 0);     // a write is no choice from the list
}

void TestEventBoxes::pickFromTheListIsAClickNotAChange()
{
    QSignalSpy changes(edit, &EditBox::changed);
    QSignalSpy clicks(edit, &EditBox::clicked);
    edit->showPopup();
    QAbstractItemView *view = edit->view();
    QTRY_VERIFY(view->isVisible());
    const QRect row = view->visualRect(edit->model()->index(2, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(clicks.count(), 1);
    QCOMPARE(edit->text(), QStringLiteral("2005"));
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
    QTest::qWait(10);
    QVERIFY(clicked.isEmpty());
    const QRect row = view->visualRect(edit->model()->index(1, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(clicked, QList<QString>{"2"});
    QTest::qWait(10);
    QCOMPARE(clicked, QList<QString>{"2"});
}

void TestEventBoxes::arrowKeysPickFromTheList()
{
    QSignalSpy changes(edit, &EditBox::changed);
    QSignalSpy clicks(edit, &EditBox::clicked);
    QTest::keyClick(edit, Qt::Key_Down);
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
    QTest::keyClick(list, Qt::Key_Backtab);   // list -> edit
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
    QCOMPARE(seen, (QList<int>{1, 0}));
}

void TestEventBoxes::listBoxStartsWithNoEntry()
{
    QCOMPARE(list->currentIndex(), -1);
    QCOMPARE(list->text(), QString());
}

QTEST_MAIN(TestEventBoxes)
#include "tst_event_boxes.moc"
