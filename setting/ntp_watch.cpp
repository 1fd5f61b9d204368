/*
 * Lets a timed wait end early when timedated announces a change: the slot sets a flag and emits
 * changed(), and pause() uses up the flag at once or waits for the signal or its timer.
 */
#include "setting/ntp_watch.h"

#include "setting/busy_wait.h"
#include "setting/timedated.h"

#include <QTimer>

namespace daywheel {

namespace {

const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kPropertiesChanged = QStringLiteral("PropertiesChanged");

}  // namespace

NtpWatch::NtpWatch(QDBusConnection bus) : m_bus(std::move(bus))
{
    m_bus.connect(kTimedate, kTimedatePath, kProperties, kPropertiesChanged, this, SLOT(propertiesChanged()));
}

NtpWatch::~NtpWatch()
{
    m_bus.disconnect(kTimedate, kTimedatePath, kProperties, kPropertiesChanged, this, SLOT(propertiesChanged()));
}

void NtpWatch::propertiesChanged()
{
    m_changed = true;
    emit changed();
}

bool NtpWatch::pause(std::chrono::milliseconds time)
{
    // A change between two pauses emits changed() with no wait connected to it; the flag keeps it.
    if (m_changed) {
        m_changed = false;
        return true;
    }
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(time);
    const bool done = waitBusy([&](QObject *context, const std::function<void()> &finish) {
        QObject::connect(&timer, &QTimer::timeout, context, finish);
        QObject::connect(this, &NtpWatch::changed, context, finish);
    });
    // The change that ended this wait also set the flag, which would cut the next pause short.
    m_changed = false;
    return done;
}

}  // namespace daywheel
