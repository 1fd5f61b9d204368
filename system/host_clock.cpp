#include "system/host_clock.h"

#include "system/busy_wait.h"
#include "system/clock_refusals.h"
#include "system/polkit_check.h"

#include <QDBusPendingCall>
#include <QDBusVariant>
#include <cerrno>
#include <ctime>

namespace daywheel {

namespace {

const QString kTimedate = QStringLiteral("org.freedesktop.timedate1");
const QString kTimedatePath = QStringLiteral("/org/freedesktop/timedate1");

// timedated starts and stops its NTP unit after SetNTP has answered; until the
// job is done it refuses SetTime. It is asked again this often, this many times.
constexpr std::chrono::milliseconds kNtpPoll{100};
constexpr int kNtpPolls = 100;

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

bool isReply(const QDBusMessage &message)
{
    return message.type() == QDBusMessage::ReplyMessage;
}

bool isAutomaticSync(const QDBusMessage &message)
{
    return message.type() == QDBusMessage::ErrorMessage && meansAutomaticSync(message.errorName());
}

QDBusMessage timedateCall(const QString &method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kTimedate, kTimedatePath, kTimedate, method);
    call.setInteractiveAuthorizationAllowed(true);
    return call;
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

QDBusConnection &HostClock::bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    return *m_bus;
}

std::optional<QDBusMessage> HostClock::call(const QDBusMessage &message)
{
    const QDBusPendingCall pending = bus().asyncCall(message, int(m_timeout.count()));
    if (!waitBusyFor(pending))
        return std::nullopt;
    return pending.reply();
}

SetClockResult HostClock::setClock(const ClockRequest &request)
{
    // The time of day a date-only request keeps is the one read as the call goes out.
    const QDateTime target = request.target(now());
    if (!target.isValid())
        return SetClockResult::refused(skippedTimeOfDay());
    if (!bus().isConnected())
        return setWithClockSettime(target);

    QDBusMessage setTime = timedateCall(QStringLiteral("SetTime"));
    const bool relative = false;
    const bool interactive = true;  // polkit may ask the user for a password
    setTime << qlonglong(target.toMSecsSinceEpoch() * 1000) << relative << interactive;
    const std::optional<QDBusMessage> reply = call(setTime);
    if (!reply)
        return {SetClockResult::Outcome::Abandoned, {}};
    if (isReply(*reply))
        return {};
    if (isAutomaticSync(*reply))
        return {SetClockResult::Outcome::AutomaticSyncOn, {}};
    if (reply->type() == QDBusMessage::ErrorMessage && meansNoTimeService(reply->errorName()))
        return setWithClockSettime(request.target(now()));
    return SetClockResult::refused(refusalForBusError(reply->errorName(), reply->errorMessage()));
}

// One password prompt for both calls, as desktop settings panels do: polkit
// keeps an authorisation it asked for, and our own action implies timedated's
// set-ntp and set-time. Where polkit does not know our action (a build run
// from its source tree), timedated's own set-time, which implies set-ntp in
// systemd's policy, serves the same way; failing both, each call asks itself.
SetClockResult HostClock::authoriseOnce()
{
    if (holdsSysTime())
        return {};
    for (const QString &action : {QString::fromLatin1(kSetClockAction), QStringLiteral("org.freedesktop.timedate1.set-time")}) {
        switch (checkAuthorization(bus(), action, m_timeout)) {
        case PolkitAnswer::Authorised: return {};
        case PolkitAnswer::Abandoned: return {SetClockResult::Outcome::Abandoned, {}};
        case PolkitAnswer::Dismissed:
            return SetClockResult::refused(refusalForBusError(QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"), {}));
        case PolkitAnswer::NotAuthorised:
            return SetClockResult::refused(refusalForBusError(QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"), {}));
        case PolkitAnswer::NoAnswer: break;
        }
    }
    return {};
}

std::optional<bool> HostClock::ntpIsOn()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kTimedate, kTimedatePath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kTimedate << QStringLiteral("NTP");
    const std::optional<QDBusMessage> reply = call(get);
    if (!reply || !isReply(*reply) || reply->arguments().isEmpty())
        return std::nullopt;
    return reply->arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

SetClockResult HostClock::turnOffAutomaticSyncAndSet(const ClockRequest &request)
{
    if (!bus().isConnected())
        return setClock(request);
    if (const SetClockResult authorised = authoriseOnce(); !authorised.ok())
        return authorised;

    QDBusMessage setNtp = timedateCall(QStringLiteral("SetNTP"));
    const bool useNtp = false;
    const bool interactive = true;
    setNtp << useNtp << interactive;
    const std::optional<QDBusMessage> turnedOff = call(setNtp);
    if (!turnedOff)
        return {SetClockResult::Outcome::Abandoned, {}};
    if (!isReply(*turnedOff))
        return SetClockResult::refused(refusalForBusError(turnedOff->errorName(), turnedOff->errorMessage()));

    // timedated stops its NTP unit after it has answered, and refuses SetTime
    // ("Previous request is not finished") until the unit's job is done.
    for (int i = 0; i < kNtpPolls && ntpIsOn().value_or(false); ++i) {
        if (!pauseBusy(kNtpPoll))
            return {SetClockResult::Outcome::Abandoned, {}};
    }
    for (int attempt = 1;; ++attempt) {
        const SetClockResult result = setClock(request);
        if (result.outcome != SetClockResult::Outcome::AutomaticSyncOn || attempt == kNtpPolls)
            return result;
        if (!pauseBusy(kNtpPoll))
            return {SetClockResult::Outcome::Abandoned, {}};
    }
}

}  // namespace daywheel
