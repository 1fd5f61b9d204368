// While a setting of the clock waits, for the system's answer or on its question,
// nothing starts another: the busy wait drops the user's input events, and a
// screen reader's press (an accessible action) is no input event.
#include "calendar_steps.h"

#include "setting/clock_refusals.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTimer>
#include <utility>

using namespace daywheel;
using namespace daywheel::test;

namespace {

const QString kRefusal = QStringLiteral("The system clock was not changed: the test clock refuses.");

// A screen reader's press on `control` through its accessible action, and the click it brings.
void pressAccessibly(QWidget *control)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
    QVERIFY(face && face->actionInterface());
    int clicks = 0;
    QMetaObject::Connection counted;
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        counted = QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    else
        counted = QObject::connect(qobject_cast<DayCell *>(control), &DayCell::clicked, [&] { ++clicks; });
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicks, 1);  // a button's press is an animated click, a moment later
    QObject::disconnect(counted);
}

}  // namespace

class TestOneSettingAtATime : public QObject {
    Q_OBJECT
private slots:
    void aPressWhileASettingWaitsIsDropped_data();
    void aPressWhileASettingWaitsIsDropped();
};

void TestOneSettingAtATime::aPressWhileASettingWaitsIsDropped_data()
{
    QTest::addColumn<QString>("button");   // the setting under way
    QTest::addColumn<bool>("asking");      // on the automatic-time question, else waiting for the answer
    QTest::addColumn<QString>("pressed");  // a button, or "day 20"
    for (const char *button : {"Command5", "Command6"})
        for (const bool asking : {false, true})
            for (const char *pressed : {"Command5", "Command6", "day 20"})
                QTest::addRow("%s %s, %s pressed", button == QLatin1String("Command5") ? "date" : "time",
                              asking ? "asking" : "waiting", pressed)
                    << QString::fromLatin1(button) << asking << QString::fromLatin1(pressed);
}

// March 2024, today the 5th, the 12th marked; the setting is refused or cancelled, so
// that the page shows whether the press got through.
void TestOneSettingAtATime::aPressWhileASettingWaitsIsDropped()
{
    QFETCH(QString, button);
    QFETCH(bool, asking);
    QFETCH(QString, pressed);
    FormFixture f(at(2024, 3, 5, 10, 15, 0));
    QVERIFY(QMetaObject::invokeMethod(f.form->findChild<QTimer *>(QStringLiteral("Timer1")), "timeout",
                                      Qt::DirectConnection));
    markDay(f, 12);
    const int twelfth = cellOf(f, QStringLiteral("12"));
    QWidget *target = pressed == u"day 20" ? static_cast<QWidget *>(f.cell(cellOf(f, QStringLiteral("20"))))
                                           : f.button(qPrintable(pressed));
    bool pressedOnce = false;  // a second setting let in would wait, and ask, once more
    const auto press = [&] {
        if (!std::exchange(pressedOnce, true))
            pressAccessibly(target);
    };
    if (asking) {
        f.clock.automaticSync = true;
        f.messages.whileAsking = press;
    } else {
        f.clock.refusal = kRefusal;
        f.clock.whileWaiting = press;
    }
    const QDateTime before = f.clock.now();

    f.click(qPrintable(button));
    QVERIFY(!QTest::currentTestFailed());
    QCOMPARE(f.clock.requests.size(), 1);
    QCOMPARE(f.clock.deepestSetting, 1);
    QCOMPARE(f.messages.questions.size(), asking ? 1 : 0);
    QCOMPARE(f.messages.prompts, asking ? QStringList{} : QStringList{kRefusal});
    QCOMPARE(f.clock.now(), before);
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), QList<int>{twelfth});

    // Once the setting has ended, the window takes presses again.
    pressAccessibly(f.cell(cellOf(f, QStringLiteral("20"))));
    QCOMPARE(f.cellsWithBackground(cell_colours::kRed), QList<int>{cellOf(f, QStringLiteral("20"))});
}

QTEST_MAIN(TestOneSettingAtATime)
#include "tst_one_setting_at_a_time.moc"
