// The host's clock: reads the local time; sets it through systemd-timedated, or
// with clock_settime where no timedated answers.
#pragma once

#include "system/system_clock.h"

#include <QDBusConnection>
#include <chrono>

namespace daywheel {

class HostClock final : public SystemClock {
public:
    // Long enough for the user to answer polkit's password prompt.
    static constexpr std::chrono::milliseconds kDefaultTimeout{120'000};

    explicit HostClock(QDBusConnection bus = QDBusConnection::systemBus(),
                       std::chrono::milliseconds timeout = kDefaultTimeout);

    QDateTime now() const override;
    SetClockResult setDateTime(const QDateTime &local) override;

private:
    QDBusConnection m_bus;
    std::chrono::milliseconds m_timeout;
};

}  // namespace daywheel
