// Turning automatic time synchronisation off on the host to set the clock: polkit
// asked beforehand, SetNTP, then SetTime once timedated reads NTP off.
#include "setting/host_clock.h"

#include "setting/busy_wait.h"
#include "setting/clock_refusals.h"
#include "setting/ntp_watch.h"
#include "setting/polkit_check.h"
#include "setting/timedated.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <algorithm>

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

// timedated's own action for setting the clock; systemd's policy lets it imply set-ntp.
const QString kSetTimeAction = QStringLiteral("org.freedesktop.timedate1.set-time");

// What is left of the step's time for the next call.
milliseconds timeLeft(const QDeadlineTimer &deadline)
{
    return std::max(milliseconds(deadline.remainingTime()), kLeastCallTime);
}

}  // namespace

class HostClock::TurningOff final : public AutomaticSyncOff {
public:
    // Without a bus, as when the bus went while the user was asked, the steps are setClock's.
    explicit TurningOff(HostClock &clock) : m_clock(clock), m_onBus(clock.bus().isConnected()) {}

    SetClockResult askPolkit() override;
    SetClockResult turnOff() override;
    SetClockResult setOnceOff(const ClockRequest &request) override;

private:
    // Whether timedated may ask polkit to prompt the user for a call.
    enum class Prompting { ByTimedated, None };

    // The refusal once turning automatic time off went wrong: what NTP reads now says
    // whether it is still on (`whileOn`), or off (then `whyOff` follows the note that it was).
    SetClockResult notTurnedOff(const QString &whileOn, const QString &whyOff);
    SetClockResult setWhenNtpReadsOff(const ClockRequest &request);

    HostClock &m_clock;
    const bool m_onBus;
    Prompting m_prompting = Prompting::ByTimedated;
    // From SetNTP on, the step must not stop halfway, with automatic time off and the
    // clock not set: a close request waits for its end, which comes within its time.
    std::optional<CloseDeferral> m_closeWaits;
    QDeadlineTimer m_deadline;
    std::optional<NtpWatch> m_watch;
};

std::unique_ptr<AutomaticSyncOff> HostClock::automaticSyncOff()
{
    return std::make_unique<TurningOff>(*this);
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
SetClockResult HostClock::TurningOff::askPolkit()
{
    if (!m_onBus)
        return {};
    const auto refused = [](const QString &name) { return SetClockResult::refused(refusalForBusError(name, {})); };
    const auto authorised = [this] {
        m_prompting = Prompting::None;
        return SetClockResult{};
    };
    const auto unanswered = [] { return SetClockResult::refused(clockNotChanged(authorisationNotAnswered())); };
    switch (checkAuthorization(m_clock.bus(), kSetTimeAction, Interaction::None, m_clock.m_timeout)) {
    case PolkitAnswer::Authorised:
        return authorised();
    case PolkitAnswer::AuthenticationKept:
        break;
    case PolkitAnswer::Abandoned:
        return SetClockResult::abandoned();
    case PolkitAnswer::TimedOut:
        return unanswered();
    default:
        return {};
    }
    switch (checkAuthorization(m_clock.bus(), kSetTimeAction, Interaction::Allowed, m_clock.m_timeout)) {
    case PolkitAnswer::Authorised:
        return authorised();
    case PolkitAnswer::Abandoned:
        return SetClockResult::abandoned();
    case PolkitAnswer::TimedOut:
        return unanswered();
    case PolkitAnswer::Dismissed:
        return refused(QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled"));
    case PolkitAnswer::NotAuthorised:
    case PolkitAnswer::AuthenticationKept:
    case PolkitAnswer::AuthenticationEachTime:
        return refused(QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"));
    case PolkitAnswer::Unavailable:
        break;
    }
    return {};
}

SetClockResult HostClock::TurningOff::turnOff()
{
    if (!m_onBus)
        return {};
    m_closeWaits.emplace();
    m_deadline = QDeadlineTimer(std::min(m_clock.m_timeout, kLongestTurnOff));
    m_watch.emplace(m_clock.bus());

    const std::optional<QDBusMessage> turnedOff =
        m_clock.call(setNtpOffCall(m_prompting == Prompting::ByTimedated), timeLeft(m_deadline));
    if (!turnedOff)
        return SetClockResult::abandoned();
    if (isReply(*turnedOff))
        return {};
    // No answer within the step's time (timedated 257 answers only once the unit has
    // stopped) is the step running out, in the same words as on timedated 252.
    if (isNoReply(*turnedOff) && !m_clock.timedatedLeft(*turnedOff))
        return notTurnedOff(automaticSyncNotTurnedOff(), automaticSyncStillStopping());
    const QString why = m_clock.whyNot(*turnedOff);
    return notTurnedOff(clockNotChanged(why), why);
}

SetClockResult HostClock::TurningOff::notTurnedOff(const QString &whileOn, const QString &whyOff)
{
    const std::optional<QDBusMessage> ntp = m_clock.call(ntpGetCall(), kReadBackTime);
    const std::optional<bool> on = ntp ? readNtpReply(*ntp) : std::nullopt;
    if (!on)
        return SetClockResult::refused(clockNotChangedNtpUnknown(whyOff));
    return SetClockResult::refused(*on ? whileOn : clockNotChangedAfterTurningOff(whyOff));
}

SetClockResult HostClock::TurningOff::setOnceOff(const ClockRequest &request)
{
    if (!m_onBus)
        return m_clock.setClock(request);
    const SetClockResult result = setWhenNtpReadsOff(request);
    if (result.outcome == SetClockResult::Outcome::Abandoned)
        qWarning("Automatic time synchronisation was turned off; the program ended before the clock was set.");
    return result;
}

// timedated 252 answers SetNTP at once and then stops the NTP unit; until the
// unit's job is done it refuses SetTime ("Previous request is not finished").
// Once the job is done, NTP reads false and timedated announces the change.
// timedated 257 answers SetNTP only then, and the first reading finds NTP off.
SetClockResult HostClock::TurningOff::setWhenNtpReadsOff(const ClockRequest &request)
{
    const auto notSet = [](const QString &why) { return SetClockResult::refused(clockNotChangedAfterTurningOff(why)); };
    for (milliseconds pause = kFirstPause;; pause = std::min(pause * 2, kLongestPause)) {
        const std::optional<QDBusMessage> ntp = m_clock.call(ntpGetCall(), timeLeft(m_deadline));
        if (!ntp)
            return SetClockResult::abandoned();
        if (isConnectionLost(*ntp))
            return notSet(connectionLost());
        if (!isReply(*ntp) && m_clock.timedatedLeft(*ntp))
            return notSet(timeServiceStopped());
        // A reading that failed otherwise is left to SetTime's answer.
        if (!readNtpReply(*ntp).value_or(false)) {
            const QDateTime target = request.target(m_clock.now());
            // A call that may prompt gets the time a prompt takes; NTP is off by now.
            const bool interactive = m_prompting == Prompting::ByTimedated;
            QElapsedTimer sent;
            sent.start();
            const std::optional<QDBusMessage> reply =
                m_clock.call(setTimeCall(target, interactive), interactive ? m_clock.m_timeout : timeLeft(m_deadline));
            if (!reply)
                return SetClockResult::abandoned();
            if (isReply(*reply))
                return {};
            if (isConnectionLost(*reply)) {
                const SetClockResult after = m_clock.afterLostConnection(target, milliseconds(sent.elapsed()));
                return after.ok() ? after : notSet(connectionLost());
            }
            if (!isAutomaticSync(*reply))
                return notSet(m_clock.whyNot(*reply));
        }
        if (m_deadline.hasExpired())
            return notTurnedOff(automaticSyncNotTurnedOff(), automaticSyncStillStopping());
        if (!m_watch->pause(std::min(pause, milliseconds(m_deadline.remainingTime()))))
            return SetClockResult::abandoned();
    }
}

}  // namespace daywheel
