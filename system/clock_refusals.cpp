#include "system/clock_refusals.h"

#include <QCoreApplication>
#include <array>
#include <cerrno>
#include <cstring>

namespace daywheel {

namespace {

const QString kNotChanged = QStringLiteral("The system clock was not changed: %1");

struct Refusal {
    const char *name;
    const char *reason;
};

constexpr std::array kBusRefusals{
    Refusal{"org.freedesktop.timedate1.AutomaticTimeSyncEnabled",
            "automatic time synchronisation is on. Turn it off in the system's date and time "
            "settings to set the clock by hand."},
    Refusal{"org.freedesktop.DBus.Error.AccessDenied", "you are not authorised to change it."},
    Refusal{"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
            "you are not authorised to change it."},
    Refusal{"org.freedesktop.PolicyKit1.Error.NotAuthorized", "you are not authorised to change it."},
    Refusal{"org.freedesktop.PolicyKit1.Error.Cancelled", "the authorisation was cancelled."},
    Refusal{"org.freedesktop.DBus.Error.NoReply",
            "the system's time service did not answer in time."},
    Refusal{"org.freedesktop.DBus.Error.Timeout", "the system's time service did not answer in time."},
    Refusal{"org.freedesktop.DBus.Error.InvalidArgs", "the system does not accept this date and time."},
};

constexpr std::array kNoService{
    "org.freedesktop.DBus.Error.ServiceUnknown",
    "org.freedesktop.DBus.Error.NameHasNoOwner",
    "org.freedesktop.DBus.Error.Disconnected",
};

}  // namespace

QString refusalForBusError(const QString &name, const QString &message)
{
    for (const Refusal &r : kBusRefusals)
        if (name == QLatin1String(r.name))
            return kNotChanged.arg(QString::fromUtf8(r.reason));
    const QString detail = message.isEmpty() ? name : message;
    return kNotChanged.arg(detail.endsWith(u'.') ? detail : detail + u'.');
}

QString refusalForErrno(int error)
{
    switch (error) {
    case EPERM:
        return kNotChanged.arg(QStringLiteral("you are not permitted to change it."));
    case EINVAL:
        return kNotChanged.arg(QStringLiteral("the system does not accept this date and time."));
    default:
        return kNotChanged.arg(QString::fromLocal8Bit(std::strerror(error)) + u'.');
    }
}

bool meansNoTimeService(const QString &busErrorName)
{
    for (const char *name : kNoService)
        if (busErrorName == QLatin1String(name))
            return true;
    return false;
}

}  // namespace daywheel
