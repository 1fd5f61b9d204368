#include "system/host_clock.h"

#include "system/busy_wait.h"
#include "system/clock_refusals.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <cerrno>
#include <ctime>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace daywheel {

namespace {

const QString kTimedate = QStringLiteral("org.freedesktop.timedate1");
const QString kTimedatePath = QStringLiteral("/org/freedesktop/timedate1");
const QString kPolkit = QStringLiteral("org.freedesktop.PolicyKit1");
const QString kPolkitPath = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");
const QString kPolkitAuthority = QStringLiteral("org.freedesktop.PolicyKit1.Authority");

// timedated starts and stops its NTP unit after SetNTP has answered; until the
// job is done it refuses SetTime. It is asked again this often, this many times.
constexpr std::chrono::milliseconds kNtpPoll{100};
constexpr int kNtpPolls = 100;

SetClockResult setWithClockSettime(const QDateTime &target)
{
    const qint64 msecsUtc = target.toMSecsSinceEpoch();
    const timespec ts{time_t(msecsUtc / 1000), long(msecsUtc % 1000) * 1'000'000};
    if (ts.tv_sec < 0)
        return SetClockResult::refused(refusalForErrno(EINVAL));
    if (clock_settime(CLOCK_REALTIME, &ts) != 0)
        return SetClockResult::refused(refusalForErrno(errno));
    return {};
}

bool isReply(const QDBusMessage &message)
{
    return message.type() == QDBusMessage::ReplyMessage;
}

bool isAutomaticSync(const QDBusMessage &message)
{
    return message.type() == QDBusMessage::ErrorMessage
           && message.errorName() == QLatin1String("org.freedesktop.timedate1.AutomaticTimeSyncEnabled");
}

QDBusMessage timedateCall(const QString &method)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kTimedate, kTimedatePath, kTimedate, method);
    call.setInteractiveAuthorizationAllowed(true);
    return call;
}

// polkit's subject (sa{sv}): this program, as the bus knows it.
struct PolkitSubject {
    QString kind;
    QVariantMap details;
};

QDBusArgument &operator<<(QDBusArgument &argument, const PolkitSubject &subject)
{
    argument.beginStructure();
    argument << subject.kind << subject.details;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, PolkitSubject &subject)
{
    argument.beginStructure();
    argument >> subject.kind >> subject.details;
    argument.endStructure();
    return argument;
}

// Whether this process may set the clock itself: timedated then needs no polkit.
bool holdsSysTime()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    return data[CAP_SYS_TIME / 32].effective & (1u << (CAP_SYS_TIME % 32));
}

using PolkitDetails = QMap<QString, QString>;

}  // namespace

}  // namespace daywheel

Q_DECLARE_METATYPE(daywheel::PolkitSubject)

namespace daywheel {

HostClock::HostClock(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout)
{
}

QDateTime HostClock::now() const
{
    return QDateTime::currentDateTime();
}

QDBusConnection &HostClock::bus()
{
    if (!m_bus)
        m_bus = QDBusConnection::systemBus();
    return *m_bus;
}

std::optional<QDBusMessage> HostClock::call(const QDBusMessage &message)
{
    const QDBusPendingCall pending = bus().asyncCall(message, int(m_timeout.count()));
    if (!waitBusyFor(pending))
        return std::nullopt;
    return pending.reply();
}

SetClockResult HostClock::setClock(const ClockRequest &request)
{
    // The time of day a date-only request keeps is the one read as the call goes out.
    const QDateTime target = request.target(now());
    if (!target.isValid())
        return SetClockResult::refused(refusalForErrno(EINVAL));
    if (!bus().isConnected())
        return setWithClockSettime(target);

    QDBusMessage setTime = timedateCall(QStringLiteral("SetTime"));
    const bool relative = false;
    const bool interactive = true;  // polkit may ask the user for a password
    setTime << qlonglong(target.toMSecsSinceEpoch() * 1000) << relative << interactive;
    const std::optional<QDBusMessage> reply = call(setTime);
    if (!reply)
        return {SetClockResult::Outcome::Abandoned, {}};
    if (isReply(*reply))
        return {};
    if (isAutomaticSync(*reply))
        return {SetClockResult::Outcome::AutomaticSyncOn, {}};
    if (reply->type() == QDBusMessage::ErrorMessage && meansNoTimeService(reply->errorName()))
        return setWithClockSettime(request.target(now()));
    return SetClockResult::refused(refusalForBusError(reply->errorName(), reply->errorMessage()));
}

// polkit's answer for `action`: authorised, refused with a reason, or none
// (no polkit, or an action it does not know).
std::optional<SetClockResult> HostClock::checkAuthorization(const QString &action)
{
    static const bool registered = (qDBusRegisterMetaType<PolkitSubject>(), qDBusRegisterMetaType<PolkitDetails>(), true);
    Q_UNUSED(registered);
    QDBusMessage check = QDBusMessage::createMethodCall(kPolkit, kPolkitPath, kPolkitAuthority,
                                                        QStringLiteral("CheckAuthorization"));
    const PolkitSubject subject{QStringLiteral("system-bus-name"), {{QStringLiteral("name"), bus().baseService()}}};
    const quint32 allowUserInteraction = 1;
    check << QVariant::fromValue(subject) << action << QVariant::fromValue(PolkitDetails{}) << allowUserInteraction
          << QString();
    const std::optional<QDBusMessage> reply = call(check);
    if (!reply)
        return SetClockResult{SetClockResult::Outcome::Abandoned, {}};
    if (!isReply(*reply) || reply->arguments().isEmpty())
        return std::nullopt;
    bool authorised = false;
    bool challenge = false;
    PolkitDetails details;
    const QDBusArgument result = reply->arguments().constFirst().value<QDBusArgument>();
    result.beginStructure();
    result >> authorised >> challenge >> details;
    result.endStructure();
    if (authorised)
        return SetClockResult{};
    const bool dismissed = details.value(QStringLiteral("polkit.dismissed")) == QLatin1String("true");
    return SetClockResult::refused(refusalForBusError(
        dismissed ? QStringLiteral("org.freedesktop.PolicyKit1.Error.Cancelled")
                  : QStringLiteral("org.freedesktop.PolicyKit1.Error.NotAuthorized"),
        {}));
}

// One password prompt for both calls, as desktop settings panels do: polkit
// keeps an authorisation it asked for, and our own action implies timedated's
// set-ntp and set-time. Where polkit does not know our action (a build run
// from its source tree), timedated's own set-time, which implies set-ntp in
// systemd's policy, serves the same way; failing both, each call asks itself.
SetClockResult HostClock::authoriseOnce()
{
    if (holdsSysTime())
        return {};
    for (const QString &action : {QString::fromLatin1(kSetClockAction), QStringLiteral("org.freedesktop.timedate1.set-time")})
        if (const std::optional<SetClockResult> answer = checkAuthorization(action))
            return *answer;
    return {};
}

std::optional<bool> HostClock::ntpIsOn()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kTimedate, kTimedatePath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kTimedate << QStringLiteral("NTP");
    const std::optional<QDBusMessage> reply = call(get);
    if (!reply || !isReply(*reply) || reply->arguments().isEmpty())
        return std::nullopt;
    return reply->arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

SetClockResult HostClock::turnOffAutomaticSyncAndSet(const ClockRequest &request)
{
    if (!bus().isConnected())
        return setClock(request);
    if (const SetClockResult authorised = authoriseOnce(); !authorised.ok())
        return authorised;

    QDBusMessage setNtp = timedateCall(QStringLiteral("SetNTP"));
    const bool useNtp = false;
    const bool interactive = true;
    setNtp << useNtp << interactive;
    const std::optional<QDBusMessage> turnedOff = call(setNtp);
    if (!turnedOff)
        return {SetClockResult::Outcome::Abandoned, {}};
    if (!isReply(*turnedOff))
        return SetClockResult::refused(refusalForBusError(turnedOff->errorName(), turnedOff->errorMessage()));

    // timedated stops its NTP unit after it has answered, and refuses SetTime
    // ("Previous request is not finished") until the unit's job is done.
    for (int i = 0; i < kNtpPolls && ntpIsOn().value_or(false); ++i) {
        if (!pauseBusy(kNtpPoll))
            return {SetClockResult::Outcome::Abandoned, {}};
    }
    for (int attempt = 1;; ++attempt) {
        const SetClockResult result = setClock(request);
        if (result.outcome != SetClockResult::Outcome::AutomaticSyncOn || attempt == kNtpPolls)
            return result;
        if (!pauseBusy(kNtpPoll))
            return {SetClockResult::Outcome::Abandoned, {}};
    }
}

}  // namespace daywheel
