// The host's clock: reads the local time; sets it through systemd-timedated,
// with polkit's authorisation, or with clock_settime where no timedated answers.
#pragma once

#include "setting/settable_clock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <chrono>
#include <optional>

namespace daywheel {

class NtpWatch;

class HostClock final : public SettableClock {
public:
    // Long enough for the user to answer polkit's password prompt.
    static constexpr std::chrono::milliseconds kDefaultTimeout{120'000};
    // Turning automatic time off is one step, which a close request waits for: SetNTP's
    // answer (timedated 257 gives it once the NTP unit has stopped, 252 at once) and the
    // unit's stop, within this time, or the timeout where that is shorter. It is longer
    // than timedated's own wait for polkit's prompt (25 s), so that timedated answers an
    // SetNTP that prompts before the program stops waiting for it.
    static constexpr std::chrono::milliseconds kLongestTurnOff{30'000};

    // On the system bus, connected when the clock is first set: start-up needs no bus.
    HostClock() = default;
    explicit HostClock(QDBusConnection bus, std::chrono::milliseconds timeout = kDefaultTimeout);

    QDateTime now() const override;
    SetClockResult setClock(const ClockRequest &request) override;
    SetClockResult turnOffAutomaticSyncAndSet(const ClockRequest &request) override;

private:
    // Whether timedated may ask polkit to prompt the user for a call.
    enum class Prompting { ByTimedated, None };
    struct Beforehand {
        Prompting prompting = Prompting::ByTimedated;
        std::optional<SetClockResult> refusal;  // set: the attempt ends with it
    };

    QDBusConnection &bus();
    // The answer to `message`; none when the program began to close while it was pending.
    std::optional<QDBusMessage> call(const QDBusMessage &message, std::chrono::milliseconds timeout);
    // Whether timedated answered `error` because it left the bus (it stopped, or was stopped).
    bool timedatedLeft(const QDBusMessage &error);
    // Why timedated's `error` left the clock as it was, in the user's words.
    QString whyNot(const QDBusMessage &error);
    // What became of a SetTime for `target`, sent `sinceSent` ago, whose answer the lost
    // connection to the bus took with it: the clock says.
    SetClockResult afterLostConnection(const QDateTime &target, std::chrono::milliseconds sinceSent);
    // The refusal once turning automatic time off went wrong: what NTP reads now says
    // whether it is still on (`whileOn`), or off (then `whyOff` follows the note that it was).
    SetClockResult notTurnedOff(const QString &whileOn, const QString &whyOff);
    Beforehand authoriseBeforehand();
    SetClockResult setOnceNtpIsOff(const ClockRequest &request, Prompting prompting, const QDeadlineTimer &deadline,
                                   NtpWatch &watch);

    std::optional<QDBusConnection> m_bus;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

}  // namespace daywheel
