// Hearing from timedated when its NTP setting changes: it says so with
// PropertiesChanged once the NTP unit's start or stop job is done.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <chrono>

namespace daywheel {

class NtpWatch final : public QObject {
    Q_OBJECT
public:
    // Listens from now on, so that a change announced during the next calls is not missed.
    explicit NtpWatch(QDBusConnection bus);
    ~NtpWatch() override;

    // Lets up to `time` pass busy (busy_wait.h), less when timedated has announced
    // a change since the last pause; false when the program began to close.
    bool pause(std::chrono::milliseconds time);

signals:
    void changed();

private slots:
    void propertiesChanged();

private:
    QDBusConnection m_bus;
    bool m_changed = false;
};

}  // namespace daywheel
