// The host's clock: reads the local time; sets it through systemd-timedated, or
// with clock_settime where no timedated answers.
#pragma once

#include "system/system_clock.h"

#include <QDBusConnection>
#include <chrono>
#include <optional>

namespace daywheel {

class HostClock final : public SystemClock {
public:
    // Long enough for the user to answer polkit's password prompt.
    static constexpr std::chrono::milliseconds kDefaultTimeout{120'000};

    // On the system bus, connected when the clock is first set: start-up needs no bus.
    HostClock() = default;
    explicit HostClock(QDBusConnection bus, std::chrono::milliseconds timeout = kDefaultTimeout);

    QDateTime now() const override;
    SetClockResult setDateTime(const QDateTime &local) override;

private:
    std::optional<QDBusConnection> m_bus;
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

}  // namespace daywheel
