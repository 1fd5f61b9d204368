#include "system/host_clock.h"

#include "system/busy_wait.h"
#include "system/clock_refusals.h"
#include "system/ntp_watch.h"
#include "system/polkit_check.h"
#include "system/timedated.h"

#include <QDBusPendingCall>
#include <QDBusVariant>
#include <algorithm>
#include <cerrno>
#include <ctime>

namespace daywheel {

namespace {

using std::chrono::milliseconds;

// Between two readings of NTP while its unit stops, unless timedated announces
// the change first: doubling from the first to the longest.
constexpr milliseconds kFirstPause{50};
constexpr milliseconds kLongestPause{800};
// A call made as the step's time runs out still gets this long to be answered.
constexpr milliseconds kLeastCallTime{250};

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

QDBusMessage setTimeCall(const QDateTime &target)
{
    QDBusMessage setTime = timedateCall(QStringLiteral("SetTime"));
    const bool relative = false;
    const bool interactive = true;  // polkit may ask the user for a password
    setTime << qlonglong(target.toMSecsSinceEpoch() * 1000) << relative << interactive;
    return setTime;
}

QDBusMessage ntpGetCall()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kTimedate, kTimedatePath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kTimedate << QStringLiteral("NTP");
    return get;
}

// What is left of the step's time for the next call.
milliseconds timeLeft(const QDeadlineTimer &deadline)
{
    return std::max(milliseconds(deadline.remainingTime()), kLeastCallTime);
}

const SetClockResult kAbandoned{SetClockResult::Outcome::Abandoned, {}};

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
    if (timedatedLeft(error))
        return timeServiceStopped();
    return reasonForBusError(error.errorName(), error.errorMessage());
}

SetClockResult HostClock::setClock(const ClockRequest &request)
{
    // The time of day a date-only request keeps is the one read as the call goes out.
    const QDateTime target = request.target(now());
    if (!target.isValid())
        return SetClockResult::refused(skippedTimeOfDay());
    if (!bus().isConnected())
        return setWithClockSettime(target);

    const std::optional<QDBusMessage> reply = call(setTimeCall(target), m_timeout);
    if (!reply)
        return kAbandoned;
    if (isReply(*reply))
        return {};
    if (isAutomaticSync(*reply))
        return {SetClockResult::Outcome::AutomaticSyncOn, {}};
    if (meansNoTimeService(reply->errorName()))
        return setWithClockSettime(request.target(now()));
    return SetClockResult::refused(clockNotChanged(whyNot(*reply)));
}

// One password prompt for both calls, as desktop settings panels do: polkit
// keeps an authorisation it asked for, and our own action implies timedated's
// set-ntp and set-time. Where polkit does not know our action (a build run
// from its source tree), timedated's own set-time, which implies set-ntp in
// systemd's policy, serves the same way; where polkit is not there or knows
// neither, timedated decides on each call itself. A prompt that had no answer
// in time ends the attempt: nothing goes to timedated, which would only ask again.
SetClockResult HostClock::authoriseOnce()
{
    if (holdsSysTime())
        return {};
    for (const QString &action : {QString::fromLatin1(kSetClockAction), QStringLiteral("org.freedesktop.timedate1.set-time")}) {
        switch (checkAuthorization(bus(), action, m_timeout)) {
        case PolkitAnswer::Authorised: return {};
        case PolkitAnswer::Abandoned: return kAbandoned;
        case PolkitAnswer::Dismissed:
            return SetClockResult::refused(refusalForBusError(QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"), {}));
        case PolkitAnswer::NotAuthorised:
            return SetClockResult::refused(refusalForBusError(QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"), {}));
        case PolkitAnswer::TimedOut: return SetClockResult::refused(clockNotChanged(authorisationNotAnswered()));
        case PolkitAnswer::Unavailable: break;
        }
    }
    return {};
}

SetClockResult HostClock::turnOffAutomaticSyncAndSet(const ClockRequest &request)
{
    if (!bus().isConnected())
        return setClock(request);
    if (const SetClockResult authorised = authoriseOnce(); !authorised.ok())
        return authorised;

    // From SetNTP on, the step must not stop halfway, with automatic time off and
    // the clock not set: a close request waits for its end, which comes in a few seconds.
    const CloseDeferral closeWaits;
    const milliseconds stepTime = std::min(m_timeout, kLongestTurnOff);
    const QDeadlineTimer deadline(stepTime);
    NtpWatch watch(bus());

    QDBusMessage setNtp = timedateCall(QStringLiteral("SetNTP"));
    const bool useNtp = false;
    const bool interactive = true;
    setNtp << useNtp << interactive;
    const std::optional<QDBusMessage> turnedOff = call(setNtp, stepTime);
    if (!turnedOff)
        return kAbandoned;
    if (!isReply(*turnedOff))
        return SetClockResult::refused(clockNotChanged(whyNot(*turnedOff)));
    const SetClockResult result = setOnceNtpIsOff(request, deadline, watch);
    if (result.outcome == SetClockResult::Outcome::Abandoned)
        qWarning("Automatic time synchronisation was turned off; the program ended before the clock was set.");
    return result;
}

// timedated answers SetNTP at once and then stops the NTP unit; until the unit's
// job is done it refuses SetTime ("Previous request is not finished"). Once the
// job is done, NTP reads false and timedated announces the change.
SetClockResult HostClock::setOnceNtpIsOff(const ClockRequest &request, const QDeadlineTimer &deadline, NtpWatch &watch)
{
    const auto notSet = [](const QString &why) { return SetClockResult::refused(clockNotChangedAfterTurningOff(why)); };
    for (milliseconds pause = kFirstPause;; pause = std::min(pause * 2, kLongestPause)) {
        const std::optional<QDBusMessage> ntp = call(ntpGetCall(), timeLeft(deadline));
        if (!ntp)
            return kAbandoned;
        if (!isReply(*ntp) && timedatedLeft(*ntp))
            return notSet(timeServiceStopped());
        // A reading that failed otherwise is left to SetTime's answer.
        const bool on = isReply(*ntp) && !ntp->arguments().isEmpty()
                        && ntp->arguments().constFirst().value<QDBusVariant>().variant().toBool();
        if (!on) {
            const std::optional<QDBusMessage> reply = call(setTimeCall(request.target(now())), timeLeft(deadline));
            if (!reply)
                return kAbandoned;
            if (isReply(*reply))
                return {};
            if (!isAutomaticSync(*reply))
                return notSet(whyNot(*reply));
        }
        if (deadline.hasExpired())
            return notSet(automaticSyncStillStopping());
        if (!watch.pause(std::min(pause, milliseconds(deadline.remainingTime()))))
            return kAbandoned;
    }
}

}  // namespace daywheel
