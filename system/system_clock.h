// The computer's clock as the window reads it. Handlers never call the OS directly.
#pragma once

#include <QDateTime>

namespace daywheel {

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // Local date and time, read anew at each call.
    virtual QDateTime now() const = 0;
};

}  // namespace daywheel
