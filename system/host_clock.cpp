#include "system/host_clock.h"

#include "system/clock_refusals.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <cerrno>
#include <ctime>

namespace daywheel {

namespace {

const QString kService = QStringLiteral("org.freedesktop.timedate1");
const QString kPath = QStringLiteral("/org/freedesktop/timedate1");

SetClockResult setWithClockSettime(qint64 msecsUtc)
{
    const timespec ts{time_t(msecsUtc / 1000), long(msecsUtc % 1000) * 1'000'000};
    if (ts.tv_sec < 0)
        return {false, refusalForErrno(EINVAL)};
    if (clock_settime(CLOCK_REALTIME, &ts) != 0)
        return {false, refusalForErrno(errno)};
    return {};
}

}  // namespace

HostClock::HostClock(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{
}

QDateTime HostClock::now() const
{
    return QDateTime::currentDateTime();
}

SetClockResult HostClock::setDateTime(const QDateTime &local)
{
    if (!local.isValid())
        return {false, refusalForErrno(EINVAL)};
    const qint64 msecsUtc = local.toMSecsSinceEpoch();
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    if (!m_bus->isConnected())
        return setWithClockSettime(msecsUtc);

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("SetTime"));
    const bool relative = false;
    const bool interactive = true;  // polkit may ask the user for a password
    call << qlonglong(msecsUtc * 1000) << relative << interactive;
    call.setInteractiveAuthorizationAllowed(true);

    // The window takes no input while timedated (and polkit) decide, but its clock keeps ticking.
    QDBusPendingCallWatcher watcher(m_bus->asyncCall(call, int(m_timeout.count())));
    if (!watcher.isFinished()) {
        QEventLoop wait;
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }

    const QDBusMessage reply = watcher.reply();
    if (reply.type() != QDBusMessage::ErrorMessage)
        return {};
    if (meansNoTimeService(reply.errorName()))
        return setWithClockSettime(msecsUtc);
    return {false, refusalForBusError(reply.errorName(), reply.errorMessage())};
}

}  // namespace daywheel
