// The message box as a sheet inside its owner's window, as it shows on Wayland: centred,
// in front, taking the window's clicks and keys, and answering the keys as a box in a
// window of its own does.
#include "controls/modal_box.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace daywheel;

namespace {

// A fixed window of the program's size with two buttons where no box reaches.
struct Owner {
    Owner()
    {
        // The size is fixed, so a box that needs more room for its text cannot get it by making
        // the window grow; it has to fit within 554 x 385.
        window.setFixedSize(554, 385);
        first = new QPushButton(QStringLiteral("<"), &window);
        first->setGeometry(36, 312, 17, 17);
        behind = new QPushButton(QStringLiteral(">"), &window);
        behind->setGeometry(104, 312, 17, 17);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Held by value, and the parent of both buttons: its destructor deletes them, so the two
    // pointers below own nothing.
    QWidget window;
    QPushButton *first;
    QPushButton *behind;
};

enum class Kind { Message, Question };

// What a test's action gets to look at. Both pointers serve only while the box runs, as the box is
// a local of runSheet; sheet is null when the window has no descendant named MessageSheet.
struct Shown {
    QMessageBox *box = nullptr;
    QWidget *sheet = nullptr;
};

// Runs a sheet over owner and, once it shows, `act`; returns the text of the button chosen.
QString runSheet(Owner &owner, Kind kind, const std::function<void(const Shown &)> &act,
                 const QString &text = QStringLiteral("Year specified is less than supported"))
{
    // A message comes with its one OK button, while a question starts with none and gets two with
    // texts of their own below.
    ModalBox box(kind == Kind::Message ? QMessageBox::NoIcon : QMessageBox::Question, QStringLiteral("Daywheel"), text,
                 kind == Kind::Message ? QMessageBox::Ok : QMessageBox::NoButton, &owner.window,
                 ModalBox::Shown::Sheet);
    if (kind == Kind::Question) {
        box.addButton(QStringLiteral("Turn off and set"), QMessageBox::AcceptRole);
        QPushButton *no = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
        // Enter and Escape both lead to Cancel, so accepting takes a deliberate move to the other
        // button. The table of keys below relies on this.
        box.setDefaultButton(no);
        box.setEscapeButton(no);
    }
    bool acted = false;
    // exec() blocks, so the action has to be queued before it; a zero timer fires once the box's
    // own event loop runs. With the box as its context, the timer dies with the box and cannot
    // touch these locals afterwards.
    QTimer::singleShot(0, &box, [&] {
        Shown shown{&box, owner.window.findChild<QWidget *>(QStringLiteral("MessageSheet"))};
        acted = true;
        act(shown);
    });
    // A box the keys failed to close would wait for ever.
    bool stuck = false;
    // done(-1) ends exec() without a button having been chosen. The flag is looked at first after
    // exec(), so a box that hangs gives a text that matches no button rather than an empty answer.
    QTimer::singleShot(5000, &box, [&] {
        stuck = true;
        box.done(-1);
    });
    box.exec();
    if (stuck)
        return QStringLiteral("(still open)");
    if (!acted)
        return QStringLiteral("(closed before it showed)");
    // A style or platform may put a mnemonic's ampersand into a button's text, as in "&OK";
    // without it the answer compares equal to the plain text in the table.
    return box.clickedButton() ? box.clickedButton()->text().remove(QLatin1Char('&')) : QString();
}

}  // namespace

// Each test builds its own Owner and runs its own box, so nothing carries over from one to the
// next and their order does not matter.
class TestModalBox : public QObject {
    Q_OBJECT
private slots:
    void standsCentredInFrontInsideTheWindow();
    void aLongWordStaysInsideTheWindow();
    void takesClicksMeantForTheWindow();
    void answersKeysAndTheCloseBox_data();
    void answersKeysAndTheCloseBox();
    void leavesTheWindowAsItWas();
};

void TestModalBox::standsCentredInFrontInsideTheWindow()
{
    Owner owner;
    QRect placed;
    bool inFront = false;
    // A check that fails in here leaves only the lambda, before the Return key is sent; the five
    // second timer in runSheet then ends the box. What is measured is kept in the locals outside
    // and judged after the box has closed.
    runSheet(owner, Kind::Message, [&](const Shown &shown) {
        QVERIFY(shown.sheet);
        QVERIFY(!shown.box->isWindow());
        QCOMPARE(shown.box->window(), &owner.window);
        placed = QRect(shown.box->mapTo(&owner.window, QPoint(0, 0)), shown.box->size());
        // In front means that the topmost widget at the box's centre belongs to the sheet, and
        // that the sheet covers the whole window, not just the part behind the box.
        inFront = owner.window.childAt(placed.center()) &&
                  shown.sheet->isAncestorOf(owner.window.childAt(placed.center())) &&
                  shown.sheet->geometry() == owner.window.rect();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QVERIFY(inFront);
    // QRect::center() rounds down to whole pixels: the window's centre is (276, 192). A box of odd
    // or even size can therefore be a pixel off and still count as centred.
    const QPoint off = placed.center() - owner.window.rect().center();
    QVERIFY2(qAbs(off.x()) <= 1 && qAbs(off.y()) <= 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(off.x()).arg(off.y())));
}

// A service's error name of 243 characters, cut to 100, has no space to wrap at: the
// sheet wraps it all the same, inside the window, whose size is fixed.
void TestModalBox::aLongWordStaysInsideTheWindow()
{
    Owner owner;
    QRect card;
    // The unbroken word is "org.example." with 12 characters, 87 times A and the ellipsis, 100 in
    // all. The card measured is the frame around the box, since that is what would stick out of
    // the window.
    runSheet(
        owner, Kind::Message,
        [&](const Shown &shown) {
            const QWidget *frame = shown.box->parentWidget();
            card = QRect(frame->mapTo(&owner.window, QPoint(0, 0)), frame->size());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        },
        QStringLiteral("The system clock was not changed: the system's time service answered org.example.") +
            QString(87, u'A') + QStringLiteral("\u2026 (Broken)."));
    // A card that was never measured is a null rectangle, which contains() refuses, so the test
    // also fails if the action did not run.
    QVERIFY2(owner.window.rect().contains(card), qPrintable(QStringLiteral("the box at %1, %2, %3 x %4")
                                                                .arg(card.x())
                                                                .arg(card.y())
                                                                .arg(card.width())
                                                                .arg(card.height())));
}

void TestModalBox::takesClicksMeantForTheWindow()
{
    Owner owner;
    QSignalSpy clicked(owner.behind, &QPushButton::clicked);
    runSheet(owner, Kind::Message, [&](const Shown &) {
        // childAt() finds the widget on top at the button's centre, (112, 320), which is what a
        // user's mouse would meet there. Sending the click to the button itself would reach it
        // whatever lay over it.
        QTest::mouseClick(owner.window.childAt(owner.behind->geometry().center()), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QCOMPARE(clicked.count(), 0);
}

void TestModalBox::answersKeysAndTheCloseBox_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QList<int>>("keys");  // Qt::Key values; 0 is the window's close box
    QTest::addColumn<QString>("chosen");
    using K = QList<int>;
    QTest::newRow("message, Enter") << Kind::Message << K{Qt::Key_Return} << "OK";
    QTest::newRow("message, Escape") << Kind::Message << K{Qt::Key_Escape} << "OK";
    QTest::newRow("message, close box") << Kind::Message << K{0} << "OK";
    QTest::newRow("question, Enter takes the default") << Kind::Question << K{Qt::Key_Return} << "Cancel";
    QTest::newRow("question, Escape") << Kind::Question << K{Qt::Key_Escape} << "Cancel";
    QTest::newRow("question, close box") << Kind::Question << K{0} << "Cancel";
    // Cancel is the default and has the focus at first, so one Tab lands on the other button. With
    // only two buttons Shift+Tab lands there too, and a second Tab comes back to Cancel.
    QTest::newRow("question, Tab to the other, Enter")
        << Kind::Question << K{Qt::Key_Tab, Qt::Key_Return} << "Turn off and set";
    // Tab goes round the box's two buttons only, never out to the window's controls.
    QTest::newRow("question, Tab twice, Enter")
        << Kind::Question << K{Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Return} << "Cancel";
    QTest::newRow("question, Shift+Tab, Enter")
        << Kind::Question << K{Qt::Key_Backtab, Qt::Key_Return} << "Turn off and set";
}

void TestModalBox::answersKeysAndTheCloseBox()
{
    QFETCH(Kind, kind);
    QFETCH(QList<int>, keys);
    QFETCH(QString, chosen);
    Owner owner;
    bool closed = false;
    const QString answer = runSheet(owner, kind, [&](const Shown &) {
        for (int key : keys) {
            if (key == 0) {
                // close() returns false when the close event is refused. A plain QWidget would
                // accept it and hide, so false here, with the window still visible, shows that the
                // event went to the box as its answer.
                closed = owner.window.close();
                continue;
            }
            // Asked anew for every key, because Tab moves the focus. The focused widget's window
            // is the owner's own, as the sheet is no window by itself.
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus && focus->window() == &owner.window);
            QTest::keyClick(focus, Qt::Key(key), key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
    });
    QCOMPARE(answer, chosen);
    QVERIFY2(!closed && owner.window.isVisible(), "the close box closed the box, not the window");
}

void TestModalBox::leavesTheWindowAsItWas()
{
    Owner owner;
    // The second button gets the focus, not the first in tab order, so a focus merely handed to
    // the window's first control afterwards would be noticed.
    owner.behind->setFocus();
    const QList<QWidget *> before = owner.window.findChildren<QWidget *>();
    runSheet(owner, Kind::Message, [](const Shown &) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
    // The same pointers in the same order: the sheet, its frame and the box are all gone once
    // runSheet has returned.
    QCOMPARE(owner.window.findChildren<QWidget *>(), before);
    QCOMPARE(QApplication::focusWidget(), owner.behind);
    QSignalSpy clicked(owner.behind, &QPushButton::clicked);
    QTest::mouseClick(owner.behind, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(TestModalBox)
#include "tst_modal_box.moc"
