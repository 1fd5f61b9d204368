/*
 * Puts failures to set the clock into words for the user. Bus errors are looked up by name in a
 * table and errno values in a switch; both end in clockNotChanged(), which puts the same opening
 * before each reason. That is why reasons start in lower case and bring their own full stop. The
 * question about turning synchronisation off stands outside this pattern.
 */
#include "system/clock_refusals.h"

#include <QCoreApplication>
#include <array>
#include <cerrno>
#include <cstring>

namespace daywheel {

namespace {

struct Refusal {
    const char *name;
    const char *reason;
};

// Shared by the table, automaticSyncRefusal() and meansAutomaticSync(), so that the wording and
// the test go by the same name.
const char kAutomaticSync[] = "org.freedesktop.timedate1.AutomaticTimeSyncEnabled";

// A quoted text longer than this is cut, so that the box stays a readable size.
constexpr qsizetype kLongestQuote = 40;

constexpr std::array kBusRefusals{
    Refusal{kAutomaticSync,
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

// None of these has an entry in kBusRefusals, so refusalForBusError() would show the bus's own
// message for them.
constexpr std::array kNoService{
    "org.freedesktop.DBus.Error.ServiceUnknown",
    "org.freedesktop.DBus.Error.NameHasNoOwner",
    "org.freedesktop.DBus.Error.Disconnected",
};

}  // namespace

QString clockNotChanged(const QString &why)
{
    return QStringLiteral("The system clock was not changed: ") + why;
}

QString refusalForBusError(const QString &name, const QString &message)
{
    for (const Refusal &r : kBusRefusals)
        if (name == QLatin1String(r.name))
            return clockNotChanged(QString::fromUtf8(r.reason));
    // An unlisted error shows its message, or its name if the message is empty; "Failed" becomes
    // "Failed." and a text that ends in a full stop gets no second one.
    const QString detail = message.isEmpty() ? name : message;
    return clockNotChanged(detail.endsWith(u'.') ? detail : detail + u'.');
}

QString refusalForErrno(int error)
{
    switch (error) {
    case EPERM:
        return clockNotChanged(QStringLiteral("you are not permitted to change it."));
    case EINVAL:
        return clockNotChanged(QStringLiteral("the system does not accept this date and time."));
    default:
        return clockNotChanged(QString::fromLocal8Bit(std::strerror(error)) + u'.');
    }
}

QString automaticSyncRefusal()
{
    // The empty message is never shown, since this name is in the table.
    return refusalForBusError(QLatin1String(kAutomaticSync), {});
}

QString automaticSyncQuestion()
{
    return QStringLiteral("Automatic time synchronisation is on, so the system keeps its own time "
                          "and does not take one set by hand.\n\nTurn it off and set the clock?");
}

QString skippedTimeOfDay()
{
    return clockNotChanged(QStringLiteral("this time of day does not exist on that day, because the clocks go forward."));
}

QString notATimeOfDay(const QString &text)
{
    QString quoted = text;
    if (text.size() > kLongestQuote) {
        // A character outside the basic plane takes two QChars. If the 40th is the first half of
        // such a pair, the cut falls after 39, so that no half character comes before the
        // ellipsis.
        const qsizetype cut = text.at(kLongestQuote - 1).isHighSurrogate() ? kLongestQuote - 1 : kLongestQuote;
        quoted = text.left(cut) + u'\u2026';
    }
    return clockNotChanged(QStringLiteral("\"%1\" is not a time of day.").arg(quoted));
}

bool meansAutomaticSync(const QString &busErrorName)
{
    return busErrorName == QLatin1String(kAutomaticSync);
}

bool meansNoTimeService(const QString &busErrorName)
{
    for (const char *name : kNoService)
        if (busErrorName == QLatin1String(name))
            return true;
    return false;
}

}  // namespace daywheel
