// The one question the program asks: its two answers cannot change places in a
// call, and the host box goes ahead only on the answer that says so.
#include "controls/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <type_traits>

using namespace daywheel;

namespace {

using Ask = decltype(&MessageBox::ask);

// A call with plain strings, or with the answers swapped, does not compile.
static_assert(std::is_invocable_v<Ask, MessageBox &, QWidget *, const QString &, GoAhead, LeaveAsIs>);
static_assert(!std::is_invocable_v<Ask, MessageBox &, QWidget *, const QString &, LeaveAsIs, GoAhead>);
static_assert(!std::is_invocable_v<Ask, MessageBox &, QWidget *, const QString &, QString, QString>);
static_assert(!std::is_convertible_v<QString, GoAhead> && !std::is_convertible_v<QString, LeaveAsIs>);

}  // namespace

class TestQuestion : public QObject {
    Q_OBJECT
private slots:
    void theHostBoxGoesAheadOnlyWhenToldSo_data();
    void theHostBoxGoesAheadOnlyWhenToldSo();
};

void TestQuestion::theHostBoxGoesAheadOnlyWhenToldSo_data()
{
    QTest::addColumn<QString>("answer");  // a button's text to click, or a key's name
    QTest::addColumn<bool>("goesAhead");
    QTest::newRow("Turn off and set clicked") << "Turn off and set" << true;
    QTest::newRow("Cancel clicked") << "Cancel" << false;
    QTest::newRow("Enter") << "Return" << false;
    QTest::newRow("Escape") << "Escape" << false;
}

void TestQuestion::theHostBoxGoesAheadOnlyWhenToldSo()
{
    QFETCH(QString, answer);
    QFETCH(bool, goesAhead);
    QWidget owner;
    owner.resize(554, 385);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QStringList shown;
    QTimer::singleShot(0, &owner, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->buttons())
            shown << button->text() + u'=' + QString::number(box->buttonRole(button));
        QPushButton *named = nullptr;
        for (QAbstractButton *button : box->buttons())
            if (button->text() == answer)
                named = static_cast<QPushButton *>(button);
        if (named)
            QTest::mouseClick(named, Qt::LeftButton);
        else
            QTest::keyClick(box, answer == u"Return" ? Qt::Key_Return : Qt::Key_Escape);
    });
    // A box nothing closed would wait for ever.
    bool stuck = false;
    QTimer::singleShot(5000, &owner, [&] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            stuck = true;
            box->close();
        }
    });
    const bool answered =
        HostMessageBox().ask(&owner, QStringLiteral("Turn it off?"), GoAhead(QStringLiteral("Turn off and set")),
                             LeaveAsIs(QStringLiteral("Cancel")));
    QVERIFY2(!stuck, "the answer did not close the box");
    shown.sort();
    QCOMPARE(shown, (QStringList{QStringLiteral("Cancel=%1").arg(QMessageBox::RejectRole),
                                 QStringLiteral("Turn off and set=%1").arg(QMessageBox::AcceptRole)}));
    QCOMPARE(answered, goesAhead);
}

QTEST_MAIN(TestQuestion)
#include "tst_question.moc"
