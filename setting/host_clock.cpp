#include "setting/host_clock.h"

#include "setting/busy_wait.h"
#include "setting/clock_refusals.h"
#include "setting/timedated.h"

#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <cerrno>
#include <ctime>

namespace daywheel {

namespace {

using std::chrono::milliseconds;

// How far the clock may stand from the time asked for, beyond the time since the
// request went out, and still count as set by it.
constexpr milliseconds kSetClockSlack{1'000};

SetClockResult setWithClockSettime(const QDateTime &target)
{
    const qint64 msecsUtc = target.toMSecsSinceEpoch();
    const timespec ts{time_t(msecsUtc / 1000), long(msecsUtc % 1000) * 1'000'000};
    if (ts.tv_sec < 0)
        return SetClockResult::refused(refusalForErrno(EINVAL));
    if (clock_settime(CLOCK_REALTIME, &ts) != 0)
        return SetClockResult::refused(refusalForErrno(errno));
    return {};
}

}  // namespace

HostClock::HostClock(QDBusConnection bus, std::chrono::milliseconds timeout) : m_bus(std::move(bus)), m_timeout(timeout)
{
}

QDateTime HostClock::now() const
{
    return QDateTime::currentDateTime();
}

QDBusConnection &HostClock::bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    return *m_bus;
}

std::optional<QDBusMessage> HostClock::call(const QDBusMessage &message, std::chrono::milliseconds timeout)
{
    const QDBusPendingCall pending = bus().asyncCall(message, int(timeout.count()));
    if (!waitBusyFor(pending))
        return std::nullopt;
    return pending.reply();
}

bool HostClock::timedatedLeft(const QDBusMessage &error)
{
    // The bus answers NoReply both when a call runs out of time and when timedated
    // leaves the bus without answering; after it was there in this attempt, no
    // timedated means that it stopped, not that there is none to ask.
    return (isNoReply(error) && serviceGone(bus(), kTimedate)) || meansNoTimeService(error.errorName());
}

QString HostClock::whyNot(const QDBusMessage &error)
{
    if (isConnectionLost(error))
        return connectionLost();
    if (timedatedLeft(error))
        return timeServiceStopped();
    return reasonForBusError(error.errorName(), error.errorMessage());
}

SetClockResult HostClock::afterLostConnection(const QDateTime &target, std::chrono::milliseconds sinceSent)
{
    // Set, the clock has run on from the target for at most the time since.
    const milliseconds fromTarget(target.msecsTo(now()));
    if (fromTarget >= -kSetClockSlack && fromTarget <= sinceSent + kSetClockSlack)
        return {SetClockResult::Outcome::Set, connectionLostButClockSet()};
    return SetClockResult::refused(clockNotChanged(connectionLost()));
}

SetClockResult HostClock::setClock(const ClockRequest &request)
{
    // The time of day a date-only request keeps is the one read as the call goes out.
    const QDateTime target = request.target(now());
    if (!target.isValid())
        return SetClockResult::refused(request.whyNoTarget());
    // No bus at all: the program sets the clock itself, as it can where it may.
    if (!bus().isConnected())
        return setWithClockSettime(target);

    QElapsedTimer sent;
    sent.start();
    const std::optional<QDBusMessage> reply = call(setTimeCall(target, true), m_timeout);
    if (!reply)
        return SetClockResult::abandoned();
    if (isReply(*reply))
        return {};
    if (isAutomaticSync(*reply))
        return {SetClockResult::Outcome::AutomaticSyncOn, {}};
    if (isConnectionLost(*reply))
        return afterLostConnection(target, milliseconds(sent.elapsed()));
    // No timedated on the bus, nor one to start: the request reached no one.
    if (meansNoTimeService(reply->errorName()))
        return setWithClockSettime(request.target(now()));
    return SetClockResult::refused(clockNotChanged(whyNot(*reply)));
}

}  // namespace daywheel
