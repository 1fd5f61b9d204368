#include "setting/polkit_check.h"

#include "setting/busy_wait.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCall>

namespace daywheel {

namespace {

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

using PolkitDetails = QMap<QString, QString>;

const QString kPolkit = QStringLiteral("org.freedesktop.PolicyKit1");
const QString kAuthorityPath = QStringLiteral("/org/freedesktop/PolicyKit1/Authority");
const QString kAuthority = QStringLiteral("org.freedesktop.PolicyKit1.Authority");
// The shape of CheckAuthorization's answer: is authorised, is a challenge, details.
const QString kResultSignature = QStringLiteral("(bba{ss})");

// How long polkit gets to take back a check; it answers at once.
constexpr std::chrono::milliseconds kWithdrawTimeout{5'000};

// A name for each check, unique in this program, by which it can be withdrawn.
QString nextCancellationId()
{
    static quint64 checks = 0;
    return QStringLiteral("daywheel-%1").arg(++checks);
}

// Takes back a check that has had no answer in time, so that polkit closes its prompt.
void withdrawCheck(QDBusConnection &bus, const QString &cancellationId)
{
    QDBusMessage cancel =
        QDBusMessage::createMethodCall(kPolkit, kAuthorityPath, kAuthority, QStringLiteral("CancelCheckAuthorization"));
    cancel << cancellationId;
    waitBusyFor(bus.asyncCall(cancel, int(kWithdrawTimeout.count())));
}

}  // namespace

}  // namespace daywheel

Q_DECLARE_METATYPE(daywheel::PolkitSubject)

namespace daywheel {

PolkitAnswer checkAuthorization(QDBusConnection &bus, const QString &action, Interaction interaction,
                                std::chrono::milliseconds timeout)
{
    static const bool registered =
        (qDBusRegisterMetaType<PolkitSubject>(), qDBusRegisterMetaType<PolkitDetails>(), true);
    Q_UNUSED(registered);
    QDBusMessage check =
        QDBusMessage::createMethodCall(kPolkit, kAuthorityPath, kAuthority, QStringLiteral("CheckAuthorization"));
    const PolkitSubject subject{QStringLiteral("system-bus-name"), {{QStringLiteral("name"), bus.baseService()}}};
    const quint32 flags = interaction == Interaction::Allowed ? 1 : 0;  // AllowUserInteraction
    const QString cancellationId = nextCancellationId();
    check << QVariant::fromValue(subject) << action << QVariant::fromValue(PolkitDetails{}) << flags << cancellationId;
    const QDBusPendingCall pending = bus.asyncCall(check, int(timeout.count()));
    if (!waitBusyFor(pending))
        return PolkitAnswer::Abandoned;
    const QDBusMessage reply = pending.reply();
    if (isNoReply(reply) && !serviceGone(bus, kPolkit)) {
        withdrawCheck(bus, cancellationId);
        return PolkitAnswer::TimedOut;
    }
    return readAuthorizationReply(reply);
}

PolkitAnswer readAuthorizationReply(const QDBusMessage &reply)
{
    // No polkit on the bus, one that left it, an action it does not know ("not
    // registered"), or something else answering in its place.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != kResultSignature)
        return PolkitAnswer::Unavailable;

    bool authorised = false;
    bool challenge = false;
    PolkitDetails details;
    const QDBusArgument result = reply.arguments().constFirst().value<QDBusArgument>();
    result.beginStructure();
    result >> authorised >> challenge >> details;
    result.endStructure();
    if (authorised)
        return PolkitAnswer::Authorised;
    if (challenge) {
        // polkitd 122 (Debian 12) writes "1", polkitd 126 (Debian 13) "true".
        const QString retains = details.value(QStringLiteral("polkit.retains_authorization_after_challenge"));
        return retains == QLatin1String("1") || retains == QLatin1String("true") ? PolkitAnswer::AuthenticationKept
                                                                                 : PolkitAnswer::AuthenticationEachTime;
    }
    if (details.value(QStringLiteral("polkit.dismissed")) == QLatin1String("true"))
        return PolkitAnswer::Dismissed;
    return PolkitAnswer::NotAuthorised;
}

}  // namespace daywheel
