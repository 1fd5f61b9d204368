#include "setting/clock_refusals.h"

#include "system/visible_text.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <array>
#include <cerrno>
#include <cstring>

namespace daywheel {

namespace {

struct Refusal {
    const char *name;
    const char *reason;
};

const char kAutomaticSync[] = "org.freedesktop.timedate1.AutomaticTimeSyncEnabled";

// A quoted text longer than this is cut, so that the box stays a readable size.
constexpr qsizetype kLongestQuote = 40;
// A service's own message is shown by its first line, and its error's name, each cut to this many characters.
constexpr qsizetype kLongestServiceLine = 100;

constexpr std::array kBusRefusals{
    Refusal{kAutomaticSync,
            QT_TRANSLATE_NOOP("Setting",
                              "automatic time synchronisation is on. Turn it off in the system's date and time "
                              "settings to set the clock by hand.")},
    Refusal{"org.freedesktop.DBus.Error.AccessDenied",
            QT_TRANSLATE_NOOP("Setting", "you are not authorised to change it.")},
    Refusal{"org.freedesktop.DBus.Error.InteractiveAuthorizationRequired",
            QT_TRANSLATE_NOOP("Setting", "you are not authorised to change it.")},
    Refusal{"org.freedesktop.PolicyKit1.Error.NotAuthorized",
            QT_TRANSLATE_NOOP("Setting", "you are not authorised to change it.")},
    Refusal{"org.freedesktop.PolicyKit1.Error.Cancelled",
            QT_TRANSLATE_NOOP("Setting", "the authorisation was cancelled.")},
    Refusal{"org.freedesktop.DBus.Error.NoReply",
            QT_TRANSLATE_NOOP("Setting", "the system's time service did not answer in time.")},
    Refusal{"org.freedesktop.DBus.Error.Timeout",
            QT_TRANSLATE_NOOP("Setting", "the system's time service did not answer in time.")},
    Refusal{"org.freedesktop.DBus.Error.InvalidArgs",
            QT_TRANSLATE_NOOP("Setting", "the system does not accept this date and time.")},
};

// The bus answers so when no one owns timedated's name and none can be started. A lost
// connection (Disconnected) is not among them: the request may have reached timedated.
constexpr std::array kNoService{
    "org.freedesktop.DBus.Error.ServiceUnknown",
    "org.freedesktop.DBus.Error.NameHasNoOwner",
};

// `text` whole when it has at most `longest` characters, else its start and an
// ellipsis, that many in all; a character beyond 16 bits is never split.
QString cutShort(const QString &text, qsizetype longest)
{
    if (text.size() <= longest)
        return text;
    const qsizetype keep = text.at(longest - 2).isHighSurrogate() ? longest - 2 : longest - 1;
    return text.left(keep) + u'\u2026';
}

// The first line of `text`, without the blanks around it.
QString firstLine(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && !QStringView(u"\n\r\v\f\u0085\u2028\u2029").contains(text.at(end)))
        ++end;
    return text.left(end).trimmed();
}

}  // namespace

QString clockNotChanged(const QString &why)
{
    return QCoreApplication::translate("Setting", "The system clock was not changed: %1").arg(why);
}

QString clockNotChangedAfterTurningOff(const QString &why)
{
    return QCoreApplication::translate(
               "Setting", "Automatic time synchronisation was turned off, but the system clock was not changed: %1")
        .arg(why);
}

QString reasonForBusError(const QString &name, const QString &message)
{
    for (const Refusal &r : kBusRefusals)
        if (name == QLatin1String(r.name))
            return QCoreApplication::translate("Setting", r.reason);
    // A service's message can be a whole traceback, or thousands of characters, and its
    // error's name up to 255: the box gets the name and one line of the message, each cut
    // short, and whoever looks into the matter the whole of both. Neither may drive a
    // terminal nor turn text round.
    const QString visibleName = visibleText(name);
    qWarning("The system's time service answered %s: %s", qUtf8Printable(visibleName),
             qUtf8Printable(visibleText(message)));
    const QString shownName = cutShort(visibleName, kLongestServiceLine);
    QString line = cutShort(visibleText(firstLine(message)), kLongestServiceLine);
    while (line.endsWith(u'.'))
        line.chop(1);
    if (line.isEmpty())
        return QCoreApplication::translate("Setting", "the system's time service answered %1.").arg(shownName);
    return QCoreApplication::translate("Setting", "the system's time service answered %1 (%2).").arg(shownName, line);
}

QString refusalForBusError(const QString &name, const QString &message)
{
    return clockNotChanged(reasonForBusError(name, message));
}

QString clockLeftAsIs()
{
    return QCoreApplication::translate("Setting", "The system clock was not changed.");
}

QString clockSetAsAsked()
{
    return QCoreApplication::translate("Setting", "The system clock was set as asked.");
}

QString timeServiceStopped()
{
    return QCoreApplication::translate("Setting", "the system's time service stopped before it answered.");
}

QString authorisationNotAnswered()
{
    return QCoreApplication::translate("Setting", "the request for authorisation had no answer in time.");
}

QString automaticSyncStillStopping()
{
    return QCoreApplication::translate(
        "Setting", "the system did not finish turning it off in time. Try setting the clock again.");
}

QString automaticSyncNotTurnedOff()
{
    return clockNotChanged(
        QCoreApplication::translate("Setting", "the system did not turn automatic time synchronisation off in time, "
                                               "and it is still on."));
}

QString clockNotChangedNtpUnknown(const QString &why)
{
    return QCoreApplication::translate(
               "Setting", "The system clock was not changed, and whether automatic time synchronisation is still on "
                          "could not be read: %1")
        .arg(why);
}

QString connectionLost()
{
    return QCoreApplication::translate("Setting",
                                       "the connection to the system's time service was lost before it answered.");
}

QString connectionLostButClockSet()
{
    return QCoreApplication::translate(
        "Setting", "The connection to the system's time service was lost before it answered, but the system "
                   "clock shows the date and time that were asked for.");
}

QString refusalForErrno(int error)
{
    switch (error) {
    case EPERM:
        return clockNotChanged(QCoreApplication::translate("Setting", "you are not permitted to change it."));
    case EINVAL:
        return clockNotChanged(
            QCoreApplication::translate("Setting", "the system does not accept this date and time."));
    default:
        return clockNotChanged(QCoreApplication::translate("Setting", "%1.", "the system's own words for a refusal")
                                   .arg(QString::fromLocal8Bit(std::strerror(error))));
    }
}

QString automaticSyncRefusal()
{
    return refusalForBusError(QLatin1String(kAutomaticSync), {});
}

QString automaticSyncQuestion()
{
    return QCoreApplication::translate("Setting",
                                       "Automatic time synchronisation is on, so the system keeps its own time "
                                       "and does not take one set by hand.\n\nTurn it off and set the clock?");
}

QString automaticSyncTurnedOff()
{
    return QCoreApplication::translate(
        "Setting", "The clock is set, and automatic time synchronisation is now off.\n\nTo turn it on again, "
                   "use the system's date and time settings, or run: timedatectl set-ntp true");
}

QString skippedTimeOfDay()
{
    return clockNotChanged(QCoreApplication::translate(
        "Setting", "this time of day does not exist on that day, because the clocks go forward."));
}

QString skippedDay()
{
    return clockNotChanged(
        QCoreApplication::translate("Setting", "this day does not exist in the system's time zone."));
}

QString notATimeOfDay(const QString &text)
{
    return clockNotChanged(
        QCoreApplication::translate("Setting", "\"%1\" is not a time of day.").arg(cutShort(text, kLongestQuote + 1)));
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
