// The host's clock: reads the local time; sets it through systemd-timedated,
// with polkit's authorisation, or with clock_settime where no timedated answers.
#pragma once

#include "setting/settable_clock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <chrono>
#include <optional>

namespace daywheel {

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
    std::unique_ptr<AutomaticSyncOff> automaticSyncOff() override;

private:
    class TurningOff;  // automaticSyncOff's steps (host_turning_off.cpp)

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

    std::optional<QDBusConnection> m_bus;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

}  // namespace daywheel
