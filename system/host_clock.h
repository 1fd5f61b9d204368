// The host's clock: reads the local time; sets it through the system's own service.
#pragma once

#include "system/system_clock.h"

namespace daywheel {

class HostClock final : public SystemClock {
public:
    QDateTime now() const override;
    SetClockResult setDateTime(const QDateTime &local) override;
};

}  // namespace daywheel
