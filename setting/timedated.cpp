/*
 * Builds the messages for timedated without sending them, and judges answers by their type,
 * signature and error name, so a caller can tell a refusal from a lost connection.
 */
#include "setting/timedated.h"

#include "setting/clock_refusals.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QDateTime>

namespace daywheel {

namespace {

QDBusMessage timedateCall(const QString &method, const QVariantList &arguments, bool interactive)
{
    QDBusMessage call = QDBusMessage::createMethodCall(kTimedate, kTimedatePath, kTimedate, method);
    // The interactive argument goes last in both methods, so callers pass only what comes before
    // it.
    call.setArguments(arguments + QVariantList{interactive});
    call.setInteractiveAuthorizationAllowed(interactive);
    return call;
}

}  // namespace

QDBusMessage setTimeCall(const QDateTime &target, bool interactive)
{
    const bool relative = false;
    // Milliseconds become microseconds: one second after the epoch is 1000 ms, sent as 1000000.
    // The cast keeps the argument a 64-bit integer on the bus.
    return timedateCall(QStringLiteral("SetTime"), {qlonglong(target.toMSecsSinceEpoch() * 1000), relative},
                        interactive);
}

QDBusMessage setNtpOffCall(bool interactive)
{
    const bool useNtp = false;
    return timedateCall(QStringLiteral("SetNTP"), {useNtp}, interactive);
}

QDBusMessage ntpGetCall()
{
    QDBusMessage get = QDBusMessage::createMethodCall(
        kTimedate, kTimedatePath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kTimedate << QStringLiteral("NTP");
    return get;
}

std::optional<bool> readNtpReply(const QDBusMessage &reply)
{
    // The signature "v" also guarantees one argument, which constFirst() below needs.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v"))
        return std::nullopt;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    // The type must match exactly, because toBool() would also convert numbers and strings: an
    // integer 1 would read as on.
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

bool isReply(const QDBusMessage &answer)
{
    return answer.type() == QDBusMessage::ReplyMessage;
}

bool isAutomaticSync(const QDBusMessage &answer)
{
    return answer.type() == QDBusMessage::ErrorMessage && meansAutomaticSync(answer.errorName());
}

bool isConnectionLost(const QDBusMessage &answer)
{
    return answer.type() == QDBusMessage::ErrorMessage &&
           answer.errorName() == QLatin1String("org.freedesktop.DBus.Error.Disconnected");
}

}  // namespace daywheel
