// While a setting of the clock waits, for the system's answer or on its question,
// nothing starts another: the busy wait drops the user's input events, and a
// screen reader's press (an accessible action) is no input event.
#include "calendar_steps.h"

#include "setting/clock_refusals.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QTimer>
#include <memory>
#include <optional>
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
    void aSettingInOneWindowLeavesTheOtherFree();
    // In this order: the second runs while the first's setting is still held.
    void aSettingThatNeverEndsStaysWithItsWindow();
    void theNextWindowStartsWithNoSettingInProgress();
    void cleanupTestCase();

private:
    std::unique_ptr<FormFixture> m_left;                // the window whose setting never ends
    std::optional<SettingInProgress::Held> m_leftHeld;  // that setting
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

// Two windows, each with its own clock: while the first waits for its answer, the
// second takes a screen reader's presses and sets its own clock.
void TestOneSettingAtATime::aSettingInOneWindowLeavesTheOtherFree()
{
    FormFixture first(at(2024, 3, 5, 10, 15, 0));
    FormFixture second(at(2024, 3, 5, 10, 15, 0));
    markDay(first, 12);
    const int twelfth = cellOf(first, QStringLiteral("12"));
    first.clock.refusal = kRefusal;
    bool waited = false;
    first.clock.whileWaiting = [&] {
        waited = true;
        QVERIFY(first.form->clockSetting().inProgress());
        QVERIFY(!second.form->clockSetting().inProgress());
        pressAccessibly(first.cell(cellOf(first, QStringLiteral("20"))));
        pressAccessibly(second.cell(cellOf(second, QStringLiteral("20"))));
        pressAccessibly(second.button("Command5"));
    };

    first.click("Command5");
    QVERIFY(!QTest::currentTestFailed());
    QVERIFY(waited);
    QCOMPARE(first.clock.requests.size(), 1);
    QCOMPARE(first.messages.prompts, QStringList{kRefusal});
    QCOMPARE(first.cellsWithBackground(cell_colours::kRed), QList<int>{twelfth});
    QCOMPARE(second.clock.requests, QList<QDateTime>{at(2024, 3, 20)});
    QCOMPARE(second.clock.now(), at(2024, 3, 20));
    QCOMPARE(second.messages.prompts, QStringList{});
    QVERIFY(!first.form->clockSetting().inProgress());
    QVERIFY(!second.form->clockSetting().inProgress());
}

// A setting that never ends, as a test that holds one and never lets go leaves
// it: its window drops a screen reader's press for as long as it lasts.
void TestOneSettingAtATime::aSettingThatNeverEndsStaysWithItsWindow()
{
    m_left = std::make_unique<FormFixture>(at(2024, 3, 5, 10, 15, 0));
    m_leftHeld.emplace(m_left->form->clockSetting().guard());
    pressAccessibly(m_left->cell(cellOf(*m_left, QStringLiteral("20"))));
    QCOMPARE(m_left->cellsWithBackground(cell_colours::kRed), QList<int>{});
    QVERIFY(m_left->form->clockSetting().inProgress());
}

// ... and a window made after it starts with none in progress.
void TestOneSettingAtATime::theNextWindowStartsWithNoSettingInProgress()
{
    QVERIFY(m_left && m_left->form->clockSetting().inProgress());
    FormFixture f(at(2024, 3, 5, 10, 15, 0));
    QVERIFY(!f.form->clockSetting().inProgress());
    pressAccessibly(f.cell(cellOf(f, QStringLiteral("20"))));
    pressAccessibly(f.button("Command5"));
    QCOMPARE(f.clock.requests, QList<QDateTime>{at(2024, 3, 20)});
    QCOMPARE(f.clock.now(), at(2024, 3, 20));
}

void TestOneSettingAtATime::cleanupTestCase()
{
    m_leftHeld.reset();
    m_left.reset();
}

QTEST_MAIN(TestOneSettingAtATime)
#include "tst_one_setting_at_a_time.moc"
