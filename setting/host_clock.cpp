#include "setting/host_clock.h"

#include "setting/busy_wait.h"
#include "setting/clock_refusals.h"
#include "setting/ntp_watch.h"
#include "setting/polkit_check.h"
#include "setting/timedated.h"

#include <QDBusPendingCall>
#include <QElapsedTimer>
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
// How long reading NTP back after a failed step may take; timedated answers at once.
constexpr milliseconds kReadBackTime{5'000};
// How far the clock may stand from the time asked for, beyond the time since the
// request went out, and still count as set by it.
constexpr milliseconds kSetClockSlack{1'000};

// timedated's own action for setting the clock; systemd's policy lets it imply set-ntp.
const QString kSetTimeAction = QStringLiteral("org.freedesktop.timedate1.set-time");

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

// The connection to the bus went while the call was out: it may have reached timedated.
bool isConnectionLost(const QDBusMessage &message)
{
    return message.type() == QDBusMessage::ErrorMessage
           && message.errorName() == QLatin1String("org.freedesktop.DBus.Error.Disconnected");
}

// A call that lets timedated prompt carries that in its `interactive` argument and
// in the message's flag, which systemd takes as interactive too; one that may not
// prompt has neither.
QDBusMessage timedateCall(const QString &method, const QVariantList &arguments, bool interactive)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kTimedate, kTimedatePath, kTimedate, method);
    call.setArguments(arguments + QVariantList{interactive});
    call.setInteractiveAuthorizationAllowed(interactive);
    return call;
}

QDBusMessage setTimeCall(const QDateTime &target, bool interactive)
{
    const bool relative = false;
    return timedateCall(QStringLiteral("SetTime"), {qlonglong(target.toMSecsSinceEpoch() * 1000), relative},
                        interactive);
}

QDBusMessage setNtpCall(bool interactive)
{
    const bool useNtp = false;
    return timedateCall(QStringLiteral("SetNTP"), {useNtp}, interactive);
}

// What is left of the step's time for the next call.
milliseconds timeLeft(const QDeadlineTimer &deadline)
{
    return std::max(milliseconds(deadline.remainingTime()), kLeastCallTime);
}

milliseconds since(const QElapsedTimer &timer)
{
    return milliseconds(timer.elapsed());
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
        return kAbandoned;
    if (isReply(*reply))
        return {};
    if (isAutomaticSync(*reply))
        return {SetClockResult::Outcome::AutomaticSyncOn, {}};
    if (isConnectionLost(*reply))
        return afterLostConnection(target, since(sent));
    // No timedated on the bus, nor one to start: the request reached no one.
    if (meansNoTimeService(reply->errorName()))
        return setWithClockSettime(request.target(now()));
    return SetClockResult::refused(clockNotChanged(whyNot(*reply)));
}

// Turning automatic time off and setting the clock are two calls, and each may
// prompt. polkit decides as the site's rules and timedated's actions say; the
// program only asks it beforehand, about timedated's own set-time, which implies
// set-ntp in systemd's policy. Already authorised: the calls prompt for nothing.
// polkit would ask and keep the answer (auth_admin_keep, systemd's default): the
// program asks once, and the calls then prompt for nothing either. Anything else
// (a rule that asks each time, or says no; no polkit): timedated asks, and
// decides, on each call itself. A prompt of the program's own that had no answer
// in time ends the attempt: nothing goes to timedated, which would only ask again.
HostClock::Beforehand HostClock::authoriseBeforehand()
{
    const auto ending = [](SetClockResult result) { return Beforehand{Prompting::ByTimedated, std::move(result)}; };
    const auto refused = [&](const QString &name) { return ending(SetClockResult::refused(refusalForBusError(name, {}))); };
    const Beforehand authorised{Prompting::None, {}};
    const auto unanswered = [&] { return ending(SetClockResult::refused(clockNotChanged(authorisationNotAnswered()))); };
    switch (checkAuthorization(bus(), kSetTimeAction, Interaction::None, m_timeout)) {
    case PolkitAnswer::Authorised: return authorised;
    case PolkitAnswer::AuthenticationKept: break;
    case PolkitAnswer::Abandoned: return ending(kAbandoned);
    case PolkitAnswer::TimedOut: return unanswered();
    default: return {Prompting::ByTimedated, {}};
    }
    switch (checkAuthorization(bus(), kSetTimeAction, Interaction::Allowed, m_timeout)) {
    case PolkitAnswer::Authorised: return authorised;
    case PolkitAnswer::Abandoned: return ending(kAbandoned);
    case PolkitAnswer::TimedOut: return unanswered();
    case PolkitAnswer::Dismissed: return refused(QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"));
    case PolkitAnswer::NotAuthorised:
    case PolkitAnswer::AuthenticationKept:
    case PolkitAnswer::AuthenticationEachTime:
        return refused(QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"));
    case PolkitAnswer::Unavailable: break;
    }
    return {Prompting::ByTimedated, {}};
}

SetClockResult HostClock::notTurnedOff(const QString &whileOn, const QString &whyOff)
{
    const std::optional<QDBusMessage> ntp = call(ntpGetCall(), kReadBackTime);
    const std::optional<bool> on = ntp ? readNtpReply(*ntp) : std::nullopt;
    if (!on)
        return SetClockResult::refused(clockNotChangedNtpUnknown(whyOff));
    return SetClockResult::refused(*on ? whileOn : clockNotChangedAfterTurningOff(whyOff));
}

SetClockResult HostClock::turnOffAutomaticSyncAndSet(const ClockRequest &request)
{
    if (!bus().isConnected())
        return setClock(request);
    const Beforehand authorised = authoriseBeforehand();
    if (authorised.refusal)
        return *authorised.refusal;

    // From SetNTP on, the step must not stop halfway, with automatic time off and
    // the clock not set: a close request waits for its end, which comes within its time.
    const CloseDeferral closeWaits;
    const QDeadlineTimer deadline(std::min(m_timeout, kLongestTurnOff));
    NtpWatch watch(bus());

    const std::optional<QDBusMessage> turnedOff =
        call(setNtpCall(authorised.prompting == Prompting::ByTimedated), timeLeft(deadline));
    if (!turnedOff)
        return kAbandoned;
    if (!isReply(*turnedOff)) {
        // No answer within the step's time (timedated 257 answers only once the unit has
        // stopped) is the step running out, in the same words as on timedated 252.
        if (isNoReply(*turnedOff) && !timedatedLeft(*turnedOff))
            return notTurnedOff(automaticSyncNotTurnedOff(), automaticSyncStillStopping());
        const QString why = whyNot(*turnedOff);
        return notTurnedOff(clockNotChanged(why), why);
    }
    const SetClockResult result = setOnceNtpIsOff(request, authorised.prompting, deadline, watch);
    if (result.outcome == SetClockResult::Outcome::Abandoned)
        qWarning("Automatic time synchronisation was turned off; the program ended before the clock was set.");
    return result;
}

// timedated 252 answers SetNTP at once and then stops the NTP unit; until the
// unit's job is done it refuses SetTime ("Previous request is not finished").
// Once the job is done, NTP reads false and timedated announces the change.
// timedated 257 answers SetNTP only then, and the first reading finds NTP off.
SetClockResult HostClock::setOnceNtpIsOff(const ClockRequest &request, Prompting prompting,
                                          const QDeadlineTimer &deadline, NtpWatch &watch)
{
    const auto notSet = [](const QString &why) { return SetClockResult::refused(clockNotChangedAfterTurningOff(why)); };
    for (milliseconds pause = kFirstPause;; pause = std::min(pause * 2, kLongestPause)) {
        const std::optional<QDBusMessage> ntp = call(ntpGetCall(), timeLeft(deadline));
        if (!ntp)
            return kAbandoned;
        if (isConnectionLost(*ntp))
            return notSet(connectionLost());
        if (!isReply(*ntp) && timedatedLeft(*ntp))
            return notSet(timeServiceStopped());
        // A reading that failed otherwise is left to SetTime's answer.
        if (!readNtpReply(*ntp).value_or(false)) {
            const QDateTime target = request.target(now());
            // A call that may prompt gets the time a prompt takes; NTP is off by now.
            const bool interactive = prompting == Prompting::ByTimedated;
            QElapsedTimer sent;
            sent.start();
            const std::optional<QDBusMessage> reply =
                call(setTimeCall(target, interactive), interactive ? m_timeout : timeLeft(deadline));
            if (!reply)
                return kAbandoned;
            if (isReply(*reply))
                return {};
            if (isConnectionLost(*reply)) {
                const SetClockResult after = afterLostConnection(target, since(sent));
                return after.ok() ? after : notSet(connectionLost());
            }
            if (!isAutomaticSync(*reply))
                return notSet(whyNot(*reply));
        }
        if (deadline.hasExpired())
            return notTurnedOff(automaticSyncNotTurnedOff(), automaticSyncStillStopping());
        if (!watch.pause(std::min(pause, milliseconds(deadline.remainingTime()))))
            return kAbandoned;
    }
}

}  // namespace daywheel
