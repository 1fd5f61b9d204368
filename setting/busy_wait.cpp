#include "setting/busy_wait.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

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

// How often a deferred close looks again whether a box is still open.
constexpr std::chrono::milliseconds kCloseRetry{100};

// Closes `window` once the program is back in its main event loop, so that the
// box that tells how the step ended (a window of its own, or a sheet inside this
// one on Wayland) has been read and closed before the program ends.
void closeOnceNoBoxIsOpen(const QPointer<QWidget> &window)
{
    QTimer::singleShot(kCloseRetry, window, [window] {
        if (QThread::currentThread()->loopLevel() > 1)
            closeOnceNoBoxIsOpen(window);
        else
            window->close();
    });
}

// Keeps the close requests of the program's windows, to be carried out later.
class CloseHold final : public QObject {
public:
    CloseHold() { qApp->installEventFilter(this); }
    ~CloseHold() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QWidget> &window : std::as_const(m_requested))
            if (window)
                closeOnceNoBoxIsOpen(window);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *window = qobject_cast<QWidget *>(watched);
        if (event->type() != QEvent::Close || !window || !window->isWindow())
            return false;
        if (!m_requested.contains(window))
            m_requested.append(window);
        event->ignore();
        return true;
    }

private:
    QList<QPointer<QWidget>> m_requested;
};

}  // namespace

bool waitBusy(const std::function<void(QObject *context, const std::function<void()> &finish)> &arm)
{
    const InputDrop drop;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QEventLoop loop;
    bool done = false;
    arm(&loop, [&] {
        done = true;
        loop.quit();
    });
    // QCoreApplication::exit, as the program begins to close, ends every loop.
    loop.exec();
    QGuiApplication::restoreOverrideCursor();
    return done;
}

bool waitBusyFor(const QDBusPendingCall &call)
{
    if (call.isFinished())
        return true;
    QDBusPendingCallWatcher watcher(call);
    return waitBusy([&](QObject *context, const std::function<void()> &finish) {
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, context, finish);
    });
}

bool pauseBusy(std::chrono::milliseconds time)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(time);
    return waitBusy([&](QObject *context, const std::function<void()> &finish) {
        QObject::connect(&timer, &QTimer::timeout, context, finish);
    });
}

bool isNoReply(const QDBusMessage &answer)
{
    return answer.type() == QDBusMessage::ErrorMessage &&
           answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.NoReply");
}

bool serviceGone(QDBusConnection &bus, const QString &service)
{
    // Asking the bus starts no service: a service the bus would start on a call counts as gone.
    return !bus.interface()->isServiceRegistered(service).value();
}

CloseDeferral::CloseDeferral() : m_filter(std::make_unique<CloseHold>()) {}

CloseDeferral::~CloseDeferral() = default;

}  // namespace daywheel
