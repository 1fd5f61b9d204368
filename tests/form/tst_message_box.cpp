// The host's message box shows its prompt as text: a service's message with tags
// in it reads as written, and is not drawn as rich text (a link, bold, a table).
#include "controls/message_box.h"

#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace daywheel;

class TestMessageBox : public QObject {
    Q_OBJECT
private slots:
    void thePromptIsPlainText_data();
    void thePromptIsPlainText();
};

void TestMessageBox::thePromptIsPlainText_data()
{
    QTest::addColumn<bool>("question");
    QTest::addColumn<QString>("prompt");
    const QString tagged = QStringLiteral("The system clock was not changed: <b>Broken</b> <a href=\"x\">here</a>.");
    QTest::newRow("message") << false << tagged;
    QTest::newRow("question") << true << tagged;
    // Qt takes a text for rich text when its first line holds a tag.
    QTest::newRow("message, a tag first") << false << QStringLiteral("<i>Refused</i>");
}

void TestMessageBox::thePromptIsPlainText()
{
    QFETCH(bool, question);
    QFETCH(QString, prompt);
    QWidget owner;
    owner.show();
    QString shown;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // What the box's label reads as, to the eye and to a screen reader alike.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
        for (int i = 0; i < iface->childCount(); ++i)
            if (iface->child(i)->role() == QAccessible::StaticText)
                shown += iface->child(i)->text(QAccessible::Name);
        box->reject();
    });
    HostMessageBox messages;
    if (question)
        messages.ask(&owner, prompt, GoAhead(QStringLiteral("Turn off and set")), LeaveAsIs(QStringLiteral("Cancel")));
    else
        messages.show(&owner, prompt);
    QCOMPARE(shown, prompt);
}

QTEST_MAIN(TestMessageBox)
#include "tst_message_box.moc"
