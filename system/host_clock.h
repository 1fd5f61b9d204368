// The host's clock: reads the local time; sets it through systemd-timedated,
// with polkit's authorisation, or with clock_settime where no timedated answers.
#pragma once

#include "system/system_clock.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <chrono>
#include <optional>

namespace daywheel {

class HostClock final : public SystemClock {
public:
    // Long enough for the user to answer polkit's password prompt.
    static constexpr std::chrono::milliseconds kDefaultTimeout{120'000};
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
    std::optional<QDBusMessage> call(const QDBusMessage &message);
    std::optional<bool> ntpIsOn();
    SetClockResult authoriseOnce();

    std::optional<QDBusConnection> m_bus;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

}  // namespace daywheel
