// Sets the clock once, as a user of the window does, on the host clock: marks
// 12 March 2005 and presses "Set as current date", or types 7:30:00 AM and presses
// "Set the time"; where the system asks, the answer is "Turn off and set". Prints
// what the window asked and said as one JSON object on stdout:
//   {"questions": [...], "messages": [...]}
// For the policy table, which runs it as a user other than root, inside the test
// system, against Debian's polkitd and timedated.
//   clock_setting_driver date|time TIMEOUT_MS
#include "controls/day_cell.h"
#include "controls/event_boxes.h"
#include "doubles/recording_message_box.h"
#include "host/on_the_test_clock.h"
#include "setting/host_clock.h"
#include "window/form1.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace daywheel;

namespace {

template <typename T> T *child(Form1 &form, const char *name)
{
    T *found = form.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no %s in the window", name);
    return found;
}

void type(Form1 &form, const char *box, const QString &text)
{
    QLineEdit *edit = child<EditBox>(form, box)->lineEdit();
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

void setTheDate(Form1 &form)
{
    type(form, "Combo2", QStringLiteral("2005"));
    for (int i = 0; i < 42; ++i) {
        DayCell *cell = child<DayCell>(form, qPrintable(QStringLiteral("Label8_%1").arg(i)));
        if (cell->text() == QLatin1String("12"))
            QTest::mouseClick(cell, Qt::LeftButton);
    }
    QTest::mouseClick(child<QPushButton>(form, "Command5"), Qt::LeftButton);
}

void setTheTime(Form1 &form)
{
    type(form, "Combo3", QStringLiteral("7"));
    type(form, "Combo4", QStringLiteral("30"));
    type(form, "Combo5", QStringLiteral("0"));
    child<ListBox>(form, "Combo6")->setText(QStringLiteral("AM"));
    QTest::mouseClick(child<QPushButton>(form, "Command6"), Qt::LeftButton);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    test::refuseToRunOnTheRealClock("clock_setting_driver");
    const QStringList arguments = QApplication::arguments();
    const QString action = arguments.value(1);
    bool timeoutGiven = false;
    const int timeoutMs = arguments.value(2).toInt(&timeoutGiven);
    if ((action != QLatin1String("date") && action != QLatin1String("time")) || !timeoutGiven) {
        std::fputs("usage: clock_setting_driver date|time TIMEOUT_MS\n", stderr);
        return 2;
    }

    HostClock clock(QDBusConnection::systemBus(), std::chrono::milliseconds(timeoutMs));
    test::RecordingMessageBox messages;
    messages.answer = true;  // "Turn off and set"
    Form1 form(clock, messages);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        qFatal("the window did not show");
    if (action == QLatin1String("date"))
        setTheDate(form);
    else
        setTheTime(form);

    const QJsonObject said{{QStringLiteral("questions"), QJsonArray::fromStringList(messages.questions)},
                           {QStringLiteral("messages"), QJsonArray::fromStringList(messages.prompts)}};
    std::fputs(QJsonDocument(said).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    return 0;
}
