// The computer's clock as the window sees it. Handlers never call the OS directly.
#pragma once

#include <QDateTime>
#include <QString>

namespace daywheel {

struct SetClockResult {
    bool ok = true;
    QString reason;  // for the user, in plain words, when !ok
};

class SystemClock {
public:
    virtual ~SystemClock() = default;
    // Local date and time, read anew at each call.
    virtual QDateTime now() const = 0;
    // Makes `local` the system's date and time.
    virtual SetClockResult setDateTime(const QDateTime &local) = 0;
};

}  // namespace daywheel
