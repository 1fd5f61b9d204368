// The readers of polkit's and timedated's answers, fed replies of every shape a
// broken or hostile peer could send. A QDBusArgument can be read only from a
// message that came over a connection, so each reply goes out from a peer of the
// test's own (QDBusServer) and is read as the program reads it on arrival.
#include "setting/polkit_check.h"
#include "setting/timedated.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusPendingCall>
#include <QDBusServer>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>

using namespace daywheel;

namespace {

using Details = QMap<QString, QString>;

// A D-Bus structure of the fields' types, (sss) for three strings.
template <typename... Fields> struct Struct {
    // The tuple's order is the order of the fields on the wire, and its types alone decide the
    // D-Bus signature.
    std::tuple<Fields...> fields;
};

// Qt D-Bus writes a registered type through this operator, so the signature follows from the
// fields: bool, bool and Details give (bba{ss}).
template <typename... Fields> QDBusArgument &operator<<(QDBusArgument &argument, const Struct<Fields...> &value)
{
    argument.beginStructure();
    // The fold over the comma operator runs left to right, which keeps the fields in the order
    // they were declared.
    std::apply([&](const auto &...field) { ((argument << field), ...); }, value.fields);
    argument.endStructure();
    return argument;
}

// qDBusRegisterMetaType needs a reading operator as well as a writing one, so structure() would
// not compile without this.
template <typename... Fields> const QDBusArgument &operator>>(const QDBusArgument &argument, Struct<Fields...> &value)
{
    argument.beginStructure();
    std::apply([&](auto &...field) { ((argument >> field), ...); }, value.fields);
    argument.endStructure();
    return argument;
}

// Wraps its arguments as one D-Bus structure. The argument types pick the shape, so
// structure(true) is (b) and structure(true, false, none) is (bba{ss}).
template <typename... Fields> QVariant structure(Fields... fields)
{
    // Qt D-Bus cannot send a custom type it has not been told of. The static registers each
    // instantiation once, on its first use; the comma drops the returned id and leaves true to
    // store.
    static const bool registered = (qDBusRegisterMetaType<Struct<Fields...>>(), true);
    Q_UNUSED(registered);
    return QVariant::fromValue(Struct<Fields...>{{fields...}});
}

// A plain QVariant in an argument list is sent as the value it holds. QDBusVariant makes it a
// D-Bus variant, so variant(true) travels as v holding b, while true alone travels as b.
QVariant variant(const QVariant &value)
{
    return QVariant::fromValue(QDBusVariant(value));
}

// Answers every call with the arguments it is given next, or with an error name.
class Peer final : public QDBusVirtualObject {
public:
    // Stays in place until the next answer() overwrites it.
    QVariantList arguments;
    // Empty means an ordinary reply. Any other value is sent as the error's name, and the
    // arguments are then left out.
    QString error;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        // The reply is built from the incoming call, which is how the caller's pending call is
        // matched with it.
        connection.send(error.isEmpty() ? message.createReply(arguments)
                                        : message.createErrorReply(error, QStringLiteral("as the test says")));
        // Tells Qt D-Bus the call has been dealt with, so that it does not send an error reply of
        // its own.
        return true;
    }
    // Pure virtual in the base class, so it has to be there; the peer has no interface to
    // describe.
    QString introspect(const QString &) const override { return {}; }
};

}  // namespace

// Each row names the arguments or error a peer should send and what the reader should make of
// them. answer() loads these into m_peer, calls it over a real socket and returns the message that
// arrives, which goes to readAuthorizationReply() or readNtpReply(). Client and peer share one
// process and thread, so replies come only while the event loop runs. initTestCase() must have set
// up the connection first.
class TestBusReplies : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void polkitAnswers_data();
    void polkitAnswers();
    void ntpReadings_data();
    void ntpReadings();

private:
    // The reply to a call on the peer, as it arrives.
    QDBusMessage answer(const QVariantList &arguments, const QString &error = {});

    // Holds the server's socket, and removes the directory when the test object goes.
    QTemporaryDir m_dir;
    // Owned through its QObject parent, the test object.
    QDBusServer *m_server = nullptr;
    Peer m_peer;
    // The key under which Qt keeps the client connection: answer() looks it up by this name and
    // cleanupTestCase() closes it.
    QString m_connectionName = QStringLiteral("tst_bus_replies");
};

void TestBusReplies::initTestCase()
{
    qDBusRegisterMetaType<Details>();
    QVERIFY(m_dir.isValid());
    // With unix:dir= the server makes up a socket name inside the directory, so the client has to
    // ask address() for the real one.
    m_server = new QDBusServer(QStringLiteral("unix:dir=") + m_dir.path(), this);
    QVERIFY2(m_server->isConnected(), qPrintable(m_server->lastError().message()));
    m_server->setAnonymousAuthenticationAllowed(true);
    connect(m_server, &QDBusServer::newConnection, this, [this](const QDBusConnection &connection) {
        // Registering is not a const operation, hence the copy, which refers to the same
        // connection. SubPath lets the object at "/" answer for paths below it too, such as the
        // "/any" that answer() calls.
        QDBusConnection(connection).registerVirtualObject(QStringLiteral("/"), &m_peer, QDBusConnection::SubPath);
    });
    const QDBusConnection client = QDBusConnection::connectToPeer(m_server->address(), m_connectionName);
    QVERIFY2(client.isConnected(), qPrintable(client.lastError().message()));
}

void TestBusReplies::cleanupTestCase()
{
    QDBusConnection::disconnectFromPeer(m_connectionName);
}

// The reply has to be loaded before the call goes out, since the peer reads its fields only when
// the call reaches it.
QDBusMessage TestBusReplies::answer(const QVariantList &arguments, const QString &error)
{
    m_peer.arguments = arguments;
    m_peer.error = error;
    // The service name is empty because a peer connection has no bus to route by name.
    const QDBusMessage call = QDBusMessage::createMethodCall(
        QString(), QStringLiteral("/any"), QStringLiteral("io.github.daywheel.Test"), QStringLiteral("Answer"));
    // The peer answers on this same thread, so a blocking call would keep it from ever replying.
    const QDBusPendingCall pending = QDBusConnection(m_connectionName).asyncCall(call, 5000);
    // On failure QTRY_VERIFY does a bare return, which a function returning a message cannot
    // contain; the void lambda takes it. After a timeout the failure is recorded and the code
    // still goes on to the return below.
    [&] { QTRY_VERIFY_WITH_TIMEOUT(pending.isFinished(), 5000); }();
    return pending.reply();
}

void TestBusReplies::polkitAnswers_data()
{
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<PolkitAnswer>("read");

    const Details none;
    // Polkit's details are strings, so the flag comes as text. Both "1" and "true" have to count
    // as kept.
    const Details kept{{QStringLiteral("polkit.retains_authorization_after_challenge"), QStringLiteral("1")}};
    const Details keptSaidTrue{
        {QStringLiteral("polkit.retains_authorization_after_challenge"), QStringLiteral("true")}};
    const Details dismissed{{QStringLiteral("polkit.dismissed"), QStringLiteral("true")}};
    // As polkit answers.
    QTest::newRow("authorised") << QVariantList{structure(true, false, none)} << QString() << PolkitAnswer::Authorised;
    QTest::newRow("not authorised") << QVariantList{structure(false, false, none)} << QString()
                                    << PolkitAnswer::NotAuthorised;
    QTest::newRow("would ask, and keep the answer")
        << QVariantList{structure(false, true, kept)} << QString() << PolkitAnswer::AuthenticationKept;
    QTest::newRow("would ask, and keep the answer, as polkitd 126 says it")
        << QVariantList{structure(false, true, keptSaidTrue)} << QString() << PolkitAnswer::AuthenticationKept;
    QTest::newRow("would ask, each time")
        << QVariantList{structure(false, true, none)} << QString() << PolkitAnswer::AuthenticationEachTime;
    // The two bools are the same as in "not authorised"; only the detail tells the two answers
    // apart.
    QTest::newRow("the prompt dismissed")
        << QVariantList{structure(false, false, dismissed)} << QString() << PolkitAnswer::Dismissed;
    QTest::newRow("an error") << QVariantList{} << QStringLiteral("org.freedesktop.PolicyKit1.Error.Failed")
                              << PolkitAnswer::Unavailable;
    // Of another shape: none authorises, and none is read past its end.
    QTest::newRow("(sss)") << QVariantList{structure(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"))}
                           << QString() << PolkitAnswer::Unavailable;
    // The first bool says authorised, yet a structure that ends too early must not count as a yes.
    QTest::newRow("(b)") << QVariantList{structure(true)} << QString() << PolkitAnswer::Unavailable;
    QTest::newRow("(bb)") << QVariantList{structure(true, true)} << QString() << PolkitAnswer::Unavailable;
    QTest::newRow("a string for the first bool")
        << QVariantList{structure(QStringLiteral("true"), false, none)} << QString() << PolkitAnswer::Unavailable;
    // An empty a{sv} where a{ss} belongs: the bools are right, and the type of the map alone makes
    // the answer unusable.
    QTest::newRow("details of variants") << QVariantList{structure(true, false, QVariantMap{})} << QString()
                                         << PolkitAnswer::Unavailable;
    QTest::newRow("a bare bool") << QVariantList{true} << QString() << PolkitAnswer::Unavailable;
    QTest::newRow("the right structure, and more")
        << QVariantList{structure(true, false, none), QStringLiteral("x")} << QString() << PolkitAnswer::Unavailable;
    QTest::newRow("the right structure in a variant")
        << QVariantList{variant(structure(true, false, none))} << QString() << PolkitAnswer::Unavailable;
    // An ordinary reply with no arguments, unlike "an error", which arrives as an error message.
    QTest::newRow("nothing") << QVariantList{} << QString() << PolkitAnswer::Unavailable;
}

void TestBusReplies::polkitAnswers()
{
    QFETCH(QVariantList, arguments);
    QFETCH(QString, error);
    QFETCH(PolkitAnswer, read);
    const QDBusMessage reply = answer(arguments, error);
    // Many rows expect Unavailable, which a call that went wrong might also give. Checking the
    // type first shows that the peer's reply really arrived.
    QCOMPARE(reply.type(), error.isEmpty() ? QDBusMessage::ReplyMessage : QDBusMessage::ErrorMessage);
    QCOMPARE(readAuthorizationReply(reply), read);
}

void TestBusReplies::ntpReadings_data()
{
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<std::optional<bool>>("read");
    // No value means the reply could not be read, which is kept apart from a clear false.
    const std::optional<bool> unread;

    QTest::newRow("on") << QVariantList{variant(true)} << QString() << std::optional(true);
    QTest::newRow("off") << QVariantList{variant(false)} << QString() << std::optional(false);
    QTest::newRow("an error") << QVariantList{} << QStringLiteral("org.freedesktop.DBus.Error.UnknownProperty")
                              << unread;
    QTest::newRow("a string that says true") << QVariantList{variant(QStringLiteral("true"))} << QString() << unread;
    // Sent as an integer: 1 is not taken for true.
    QTest::newRow("a number") << QVariantList{variant(1)} << QString() << unread;
    QTest::newRow("a bool in a variant in a variant") << QVariantList{variant(variant(true))} << QString() << unread;
    QTest::newRow("a structure of a bool") << QVariantList{variant(structure(true))} << QString() << unread;
    QTest::newRow("a bare bool") << QVariantList{true} << QString() << unread;
    // The first argument alone would read as off; the extra one makes the whole reply unreadable.
    QTest::newRow("a variant, and more") << QVariantList{variant(false), true} << QString() << unread;
    QTest::newRow("nothing") << QVariantList{} << QString() << unread;
}

void TestBusReplies::ntpReadings()
{
    QFETCH(QVariantList, arguments);
    QFETCH(QString, error);
    QFETCH(std::optional<bool>, read);
    // Compares the optionals themselves, so an unread reply cannot pass for off.
    QCOMPARE(readNtpReply(answer(arguments, error)), read);
}

// No window is needed, but the application object is, for the event loop that answer() waits in.
QTEST_GUILESS_MAIN(TestBusReplies)
#include "tst_bus_replies.moc"
