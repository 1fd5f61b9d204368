#include "system/busy_wait.h"

#include <QDBusPendingCallWatcher>
#include <QEvent>
#include <QEventLoop>
#include <QCursor>
#include <QGuiApplication>
#include <QTimer>

namespace daywheel {

namespace {

// Drops what the user does to any of the program's windows while it is installed.
class InputDrop final : public QObject {
public:
    InputDrop() { qApp->installEventFilter(this); }
    ~InputDrop() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }
};

// Runs the event loop until `done` is connected to and fires; false when the
// program's quitting ended the loop first (QCoreApplication::exit ends every loop).
template <typename Connect>
bool runBusy(Connect connectDone)
{
    const InputDrop drop;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QEventLoop loop;
    bool done = false;
    connectDone(&loop, [&] {
        done = true;
        loop.quit();
    });
    loop.exec();
    QGuiApplication::restoreOverrideCursor();
    return done;
}

}  // namespace

bool waitBusyFor(const QDBusPendingCall &call)
{
    if (call.isFinished())
        return true;
    QDBusPendingCallWatcher watcher(call);
    return runBusy([&](QObject *context, auto finished) {
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, context, finished);
    });
}

bool pauseBusy(std::chrono::milliseconds time)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(time);
    return runBusy([&](QObject *context, auto elapsed) {
        QObject::connect(&timer, &QTimer::timeout, context, elapsed);
    });
}

}  // namespace daywheel
