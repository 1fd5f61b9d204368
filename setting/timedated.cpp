#include "setting/timedated.h"

#include <QDBusMessage>
#include <QDBusVariant>

namespace daywheel {

QDBusMessage ntpGetCall()
{
    QDBusMessage get = QDBusMessage::createMethodCall(kTimedate, kTimedatePath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kTimedate << QStringLiteral("NTP");
    return get;
}

std::optional<bool> readNtpReply(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("v"))
        return std::nullopt;
    const QVariant value = reply.arguments().constFirst().value<QDBusVariant>().variant();
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

}  // namespace daywheel
