/*
 * Runs the notification center against a fake server on a private D-Bus bus and checks both
 * directions of the traffic. Requests go from the center over the client connection to the server,
 * which records them in its notices and closed lists; signals sent from the service or intruder
 * connection come back through the center and end up in responses. Server and center share one
 * process, so a test has to spin the event loop before it can see an effect. Where nothing should
 * happen, a test sends a later message that does have an effect, waits for it, and then checks
 * that nothing else came before.
 */
#include "Platform/Notifications/FreedesktopNotificationCenter.h"

#include "FakeNotificationServer.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;

namespace talvo::platform {
// GoogleTest finds this by argument-dependent lookup, so it has to sit in the namespace of
// NotificationResponse. Without it a failed comparison would print raw bytes.
inline void PrintTo(const NotificationResponse& r, std::ostream* os)
{
    *os << r.requestIdentifier.toStdString() << " → " << r.actionIdentifier.toStdString();
}
} // namespace talvo::platform

namespace {

const QString path = QStringLiteral("/org/freedesktop/Notifications");
// Serves both as the bus name the server claims and as the interface its signals carry.
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// A private bus with a fake notification server, the app's connection and a
// third connection that plays another program on the same bus.
class NotificationCenterTest : public ::testing::Test {
protected:
    // The object is registered before the name is claimed, so whoever sees the name owned also
    // finds an object behind it. The center comes last, when a server is already there to talk to.
    void SetUp() override
    {
        ASSERT_TRUE(bus.start());
        server = std::make_unique<FakeNotificationServer>();
        // Each connection gets its own name in Qt's table and its own unique name on the bus,
        // which is what makes the sender of a signal distinguishable. Qt hands back an existing
        // connection for a name already in the table, so TearDown has to free these names for the
        // next test.
        service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-notifications"));
        ASSERT_TRUE(service.isConnected());
        ASSERT_TRUE(service.registerObject(path, server.get(),
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(service.registerService(interface));
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("client"));
        intruder = QDBusConnection::connectToBus(bus.address(), QStringLiteral("intruder"));
        ASSERT_TRUE(client.isConnected() && intruder.isConnected());
        center = std::make_unique<FreedesktopNotificationCenter>(client);
        // The lambda writes into a member declared after center and therefore destroyed before it;
        // resetting the center in TearDown ends the connection while the list still exists.
        QObject::connect(center.get(), &UserNotificationCenter::responded,
                         [this](const NotificationResponse& response) { responses.append(response); });
        // Each category lists its actions as identifier and label, the pairs that the first test
        // expects to find in the notice.
        center->setCategories(
            {{QStringLiteral("meeting-suggestion"),
              {{QStringLiteral("start-recording"), QStringLiteral("Registra"), true}}},
             {QStringLiteral("meeting-end"), {{QStringLiteral("keep-recording"), QStringLiteral("Continua"), false}}}});
        // What the center has sent on this connection so far is handled by the bus before the test
        // body starts, so a signal emitted there cannot overtake it.
        roundTrip(client);
    }

    void TearDown() override
    {
        // Answers already on their way must reach the center's sending
        // coroutine, or it would wait past the end of the process.
        for (int round = 0; round < 3; ++round) {
            // The round trip brings in what the bus has already sent, and the two calls below let
            // the waiting code run. A resumed coroutine may send another call, whose answer needs
            // a further round.
            roundTrip(client);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
        // The center works on the client connection, so it goes before that connection is given
        // up.
        center.reset();
        // This only takes the name out of Qt's table; the members still hold their references
        // until the fixture itself is destroyed.
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("intruder"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-notifications"));
    }

    // Messages of one connection reach the bus in order: once this answer is
    // back, what the connection sent before has been dispatched.
    static void roundTrip(QDBusConnection& connection) { connection.interface()->isServiceRegistered(interface); }

    // The closing true is what the first test sees as a sound name among the hints; requests with
    // false get suppress-sound instead.
    static NotificationRequest suggestion(const QString& id, const QString& body)
    {
        return {id, QStringLiteral("Vuoi registrare questa riunione?"), body, QStringLiteral("meeting-suggestion"),
                true};
    }

    // What the notification server has been asked so far.
    QString seen() const
    {
        // Used in failure messages. Notices 1 and 2 shown and 1 closed read "[1,2]" and "[1]"; a
        // notice replaced in place appears twice under the same number.
        QStringList ids;
        for (const auto& notice : server->notices)
            ids.append(QString::number(notice.id));
        QStringList closed;
        for (const uint id : server->closed)
            closed.append(QString::number(id));
        return QStringLiteral("notifiche mostrate [%1], chiuse [%2]").arg(ids.join(u','), closed.join(u','));
    }

    ::testing::AssertionResult waitForNotices(qsizetype count)
    {
        // Counts notices received, replacements included, and is content with more than asked; a
        // test that needs an exact number checks it separately. The description is a callable, so
        // it can report the lists as they are when the wait ends.
        return tt::waitUntil([&] { return server->notices.size() >= count; }, tt::kEventLoopCeiling,
                             [&] { return seen(); });
    }

    // Sends a server signal under the identity of the given connection. The closing round trip
    // makes sure the bus has handled it before the next one leaves, which fixes the order even
    // between signals from different connections.
    void emitFrom(QDBusConnection& connection, const QString& member, const QVariantList& arguments,
                  const QString& destination = QString())
    {
        // Without a destination the bus passes the signal to those who subscribed to it. With one,
        // it goes straight to that connection whatever its subscriptions say, so a subscription
        // limited to one sender does not keep it out.
        QDBusMessage signal = destination.isEmpty()
            ? QDBusMessage::createSignal(path, interface, member)
            : QDBusMessage::createTargetedSignal(destination, path, interface, member);
        signal.setArguments(arguments);
        ASSERT_TRUE(connection.send(signal));
        roundTrip(connection);
    }

    // Declared first and so destroyed last, after the connections that use it.
    tt::PrivateBus bus;
    std::unique_ptr<FakeNotificationServer> server;
    // QDBusConnection has no default constructor; these start as unconnected placeholders until
    // SetUp assigns the real ones.
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
    QDBusConnection intruder{QString()};
    std::unique_ptr<FreedesktopNotificationCenter> center;
    QList<NotificationResponse> responses;
};

} // namespace

TEST_F(NotificationCenterTest, ShowsANoticeWithItsCategorysActionsAndAnEscapedBody)
{
    // The three requests are added without waiting in between, and the checks by index below rely
    // on their reaching the server in this order.
    center->add(suggestion(QStringLiteral("cal-1:1714557600.0"), QStringLiteral("Demo <b>Acme</b> & soci")));
    center->add({QStringLiteral("meeting-end-notice"), QStringLiteral("Fine"), QStringLiteral("Tra 60 s"),
                 QStringLiteral("meeting-end"), false});
    center->add({QStringLiteral("other"), QStringLiteral("Traccia"), QStringLiteral("muta"), std::nullopt, false});
    ASSERT_TRUE(waitForNotices(3));

    const auto& shown = server->notices[0];
    EXPECT_EQ(shown.appName, QStringLiteral("Talvo Desk"));
    // Zero asks the server for a new notice instead of a replacement.
    EXPECT_EQ(shown.replacesId, 0u);
    EXPECT_EQ(shown.summary, QStringLiteral("Vuoi registrare questa riunione?"));
    // The server reads the body as markup: a calendar title cannot add any.
    EXPECT_EQ(shown.body, QStringLiteral("Demo &lt;b&gt;Acme&lt;/b&gt; &amp; soci"));
    // A click on the body is the "default" action, which the server sends only for a notice that lists it.
    const QString open = text("mac.notification.open");
    EXPECT_FALSE(open.isEmpty());
    // The list is flat, identifier then label: four strings are two actions, with the default one
    // ahead of the category's own.
    EXPECT_EQ(
        shown.actions,
        (QStringList{QStringLiteral("default"), open, QStringLiteral("start-recording"), QStringLiteral("Registra")}));
    EXPECT_EQ(shown.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("message-new-instant"));
    EXPECT_FALSE(shown.hints.contains(QStringLiteral("suppress-sound")));

    EXPECT_EQ(
        server->notices[1].actions,
        (QStringList{QStringLiteral("default"), open, QStringLiteral("keep-recording"), QStringLiteral("Continua")}));
    EXPECT_TRUE(server->notices[1].hints.value(QStringLiteral("suppress-sound")).toBool());
    // A request without a category still gets the default pair, so a click on its body can be
    // answered.
    EXPECT_EQ(server->notices[2].actions, (QStringList{QStringLiteral("default"), open}));
}

TEST_F(NotificationCenterTest, APlainTextServerGetsThePlainBody)
{
    // "body-markup" is not among them: this server shows the text as it comes, and an escaped
    // ampersand or bracket would appear on screen as its entity.
    server->capabilities = {QStringLiteral("body"), QStringLiteral("actions")};
    center->add(suggestion(QStringLiteral("m"), QStringLiteral("Q&A <Acme>")));
    ASSERT_TRUE(waitForNotices(1));
    EXPECT_EQ(server->notices[0].body, QStringLiteral("Q&A <Acme>"));
}

TEST_F(NotificationCenterTest, ANoticeUnderTheSameIdentifierReplacesTheOneShown)
{
    // The second request follows before the event loop has run, when the first has no number from
    // the server yet. It can carry the right replacesId only if the center holds it until that
    // answer is in.
    center->add({QStringLiteral("meeting-end-notice"), QStringLiteral("Fine"), QStringLiteral("Tra 60 s"),
                 QStringLiteral("meeting-end"), false});
    center->add(
        {QStringLiteral("meeting-end-notice"), QStringLiteral("Traccia"), QStringLiteral("muta"), std::nullopt, false});
    ASSERT_TRUE(waitForNotices(2));
    EXPECT_EQ(server->notices[1].replacesId, server->notices[0].id);
    EXPECT_EQ(server->notices[1].id, server->notices[0].id);
    EXPECT_TRUE(server->closed.isEmpty());

    // A server that shows a new notice instead is asked to close the old one.
    server->replacesInPlace = false;
    center->add({QStringLiteral("meeting-end-notice"), QStringLiteral("Fine"), QStringLiteral("Tra 5 s"),
                 QStringLiteral("meeting-end"), false});
    ASSERT_TRUE(waitForNotices(3));
    // Needs its own wait: the center learns that the number changed only from the answer to the
    // third notice, so the request to close comes after that notice was counted.
    ASSERT_TRUE(
        tt::waitUntil([&] { return !server->closed.isEmpty(); }, tt::kEventLoopCeiling, [&] { return seen(); }));
    // Comparing the whole list also shows that nothing else was closed. The old number is the one
    // notices 0 and 1 shared.
    EXPECT_EQ(server->closed, QList<uint>{server->notices[1].id});
}

TEST_F(NotificationCenterTest, AWithdrawalReachesANoticeStillOnItsWay)
{
    // No event loop runs between these two calls, so the withdrawal arrives before the server has
    // given the notice a number. It has to wait for that number, while "never-shown" has none and
    // must cause no call.
    center->add(suggestion(QStringLiteral("a"), QStringLiteral("A")));
    center->remove({QStringLiteral("a"), QStringLiteral("never-shown")});
    ASSERT_TRUE(
        tt::waitUntil([&] { return !server->closed.isEmpty(); }, tt::kEventLoopCeiling, [&] { return seen(); }));
    ASSERT_EQ(server->notices.size(), 1);
    EXPECT_EQ(server->closed, QList<uint>{server->notices[0].id});

    // Withdrawn: a second withdrawal closes nothing, a new notice starts afresh.
    center->remove({QStringLiteral("a")});
    center->add(suggestion(QStringLiteral("a"), QStringLiteral("A")));
    ASSERT_TRUE(waitForNotices(2));
    EXPECT_EQ(server->notices[1].replacesId, 0u);
    // Checked once the second notice has arrived: a needless request to close, sent before it on
    // the same connection, would be in the list by now.
    EXPECT_EQ(server->closed.size(), 1);
}

TEST_F(NotificationCenterTest, BelievesOnlyTheServerAboutItsOwnNotices)
{
    center->add(suggestion(QStringLiteral("cal-1"), QStringLiteral("Demo")));
    ASSERT_TRUE(waitForNotices(1));
    const uint id = server->notices[0].id;

    // Another program on the bus forges the server's signal, to everyone and to the app alone.
    emitFrom(intruder, QStringLiteral("ActionInvoked"), {id, QStringLiteral("start-recording")});
    // Addressed to the unique name of the app's connection, so it arrives without any
    // subscription; only a look at the sender can reject it.
    emitFrom(intruder, QStringLiteral("ActionInvoked"), {id, QStringLiteral("start-recording")}, client.baseService());
    // The server speaks of another program's notice.
    emitFrom(service, QStringLiteral("ActionInvoked"), {id + 100, QStringLiteral("start-recording")});
    // The server speaks of ours: this one counts.
    emitFrom(service, QStringLiteral("ActionInvoked"), {id, QStringLiteral("default")});
    const auto answered = [&] { return QStringLiteral("%1 risposte; %2").arg(responses.size()).arg(seen()); };
    ASSERT_TRUE(tt::waitUntil([&] { return !responses.isEmpty(); }, tt::kEventLoopCeiling, answered));
    // Gives any further response time to land before the list is compared. The forged signals name
    // "start-recording" and the genuine one "default", so the content tells which was believed.
    roundTrip(client);
    QCoreApplication::processEvents();
    EXPECT_EQ(responses, (QList<NotificationResponse>{{QStringLiteral("cal-1"), QStringLiteral("default")}}));

    // Once the server closed it, the notice is no longer the app's to answer.
    emitFrom(service, QStringLiteral("NotificationClosed"), {id, 2u});
    emitFrom(service, QStringLiteral("ActionInvoked"), {id, QStringLiteral("start-recording")});
    // A signal that must be ignored cannot be waited for. The answer to this second notice leaves
    // later on the same connection, so once it is here the ignored one has been dealt with too,
    // and a total of two proves it added nothing.
    center->add(suggestion(QStringLiteral("cal-2"), QStringLiteral("Dopo")));
    ASSERT_TRUE(waitForNotices(2));
    emitFrom(service, QStringLiteral("ActionInvoked"), {server->notices[1].id, QStringLiteral("start-recording")});
    ASSERT_TRUE(tt::waitUntil([&] { return responses.size() >= 2; }, tt::kEventLoopCeiling, answered));
    EXPECT_EQ(responses.last(), (NotificationResponse{QStringLiteral("cal-2"), QStringLiteral("start-recording")}));
    EXPECT_EQ(responses.size(), 2);
}

TEST_F(NotificationCenterTest, AuthorizationAnswersWhetherAServerListens)
{
    EXPECT_TRUE(tt::runToCompletion(center->requestAuthorization()));
    // Only the name is released; connection and object stay, so registering the name again further
    // down is enough to bring the server back.
    ASSERT_TRUE(service.unregisterService(interface));
    EXPECT_FALSE(tt::runToCompletion(center->requestAuthorization()));

    // A notice without a server is lost, not queued forever: the next one still goes out.
    LogCapture log;
    center->add(suggestion(QStringLiteral("lost"), QStringLiteral("Persa")));
    // The name may return only after the failure is logged, or the "lost" notice could still find
    // a server.
    ASSERT_TRUE(tt::waitUntil([&] { return log.contains(u"Notifications", QtWarningMsg, u"lost"); },
                              tt::kEventLoopCeiling, [&] { return log.dump(); }));
    ASSERT_TRUE(service.registerService(interface));
    center->add(suggestion(QStringLiteral("found"), QStringLiteral("Trovata")));
    ASSERT_TRUE(waitForNotices(1));
    // The first notice the server ever sees is the later one, so the lost one was not kept and
    // sent afterwards.
    EXPECT_EQ(server->notices[0].body, QStringLiteral("Trovata"));
}
