// The host's clock: reads the local time; sets it through systemd-timedated,
// with polkit's authorisation, or with clock_settime where no timedated answers.
#pragma once

#include "system/system_clock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <chrono>
#include <optional>

namespace daywheel {

class NtpWatch;

class HostClock final : public SystemClock {
public:
    // Long enough for the user to answer polkit's password prompt.
    static constexpr std::chrono::milliseconds kDefaultTimeout{120'000};
    // Turning automatic time off and setting the clock is one step, which a close
    // request waits for: it ends within this time, or the timeout where that is shorter.
    static constexpr std::chrono::milliseconds kLongestTurnOff{5'000};
    // The polkit action that authorises turning automatic time off and setting the clock at once.
    static constexpr char kSetClockAction[] = "io.github.daywheel.daywheel.set-clock";

    // On the system bus, connected when the clock is first set: start-up needs no bus.
    HostClock() = default;
    explicit HostClock(QDBusConnection bus, std::chrono::milliseconds timeout = kDefaultTimeout);

    QDateTime now() const override;
    SetClockResult setClock(const ClockRequest &request) override;
    SetClockResult turnOffAutomaticSyncAndSet(const ClockRequest &request) override;

private:
    QDBusConnection &bus();
    // The answer to `message`; none when the program began to close while it was pending.
    std::optional<QDBusMessage> call(const QDBusMessage &message, std::chrono::milliseconds timeout);
    // Whether timedated answered `error` because it left the bus (it stopped, or was stopped).
    bool timedatedLeft(const QDBusMessage &error);
    // Why timedated's `error` left the clock as it was, in the user's words.
    QString whyNot(const QDBusMessage &error);
    SetClockResult authoriseOnce();
    SetClockResult setOnceNtpIsOff(const ClockRequest &request, const QDeadlineTimer &deadline, NtpWatch &watch);

    std::optional<QDBusConnection> m_bus;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

}  // namespace daywheel
