// Global shortcuts: the slots and their labels, X11 key grabs on a virtual
// display with keys pressed by xdotool, and the desktop portal's shortcuts
// through a fake portal on a private bus.

#include "Platform/HotKeys/GlobalHotKey.h"
#include "Platform/HotKeys/PortalHotKeys.h"
#include "Platform/HotKeys/X11HotKeys.h"

#include "Support/Log.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Display/VirtualDisplay.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVirtualObject>
#include <QGuiApplication>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <gtest/gtest.h>

namespace talvo::platform {
namespace {

// Runs GlobalHotKey over several backends: one scripted in memory, one grabbing keys on a virtual
// X server and one talking to a portal over D-Bus. The tests register a slot with a handler, let a
// press arrive through the backend and check what the handler saw; refusals are read from
// isRegistered and the captured log. A slot's backend id is its number plus one, so slot 0 appears
// as id 1 and as "slot-1". GlobalHotKey is built on top of a backend that must outlive it, so the
// fixtures create the backend first and destroy it last.
constexpr quint32 controlOptionCommand = HotKeyModifiers::control | HotKeyModifiers::option | HotKeyModifiers::command;

// Grants or refuses shortcuts from plain sets, so GlobalHotKey's own rules can be checked without
// a display or a bus. It declares no signals of its own and emits the inherited one, so it needs
// no Q_OBJECT.
class ScriptedHotKeyBackend final : public HotKeyBackend {
public:
    // Ids granted and not yet released. As a set it shows which ids are taken, not how often each
    // was asked for.
    QSet<quint32> held;
    // Read on every grab, so a test can change the answer between two registrations.
    QSet<quint32> refuse;
    int grabs = 0;
    // An empty result means the shortcut was granted; a number is the refusal code, which
    // GlobalHotKey puts in its log line.
    std::optional<int> grab(quint32 id, quint32, quint32, const QString&) override
    {
        ++grabs;
        if (refuse.contains(id))
            return 10;
        // Reached only when the id is not refused. A refusal does not drop an id held from before:
        // that takes a release.
        held.insert(id);
        return std::nullopt;
    }
    void release(quint32 id) override { held.remove(id); }
    // Emits for any id, held or not, so a test can play a press that arrives after its shortcut
    // was released or refused.
    void press(quint32 id) { Q_EMIT pressed(id); }
};

TEST(GlobalHotKeySlots, ASlotHoldsOneShortcutAndARefusalLeavesItEmpty)
{
    ScriptedHotKeyBackend backend;
    GlobalHotKey hotKeys(backend);
    QStringList calls;
    hotKeys.registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [&] { calls.append("first"); });
    // Same slot again: the second registration takes the place of the first. The backend still
    // holds just id 1, and one press must add "second" alone, not both words.
    hotKeys.registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [&] { calls.append("second"); });
    EXPECT_EQ(backend.held, QSet<quint32>{1});
    backend.press(1);
    EXPECT_EQ(calls, QStringList{"second"});

    LogCapture log;
    // Id 1 is still held for "second" at this point, so the next registration has to give up a
    // working shortcut before it learns that the new one is refused.
    backend.refuse.insert(1);
    hotKeys.registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [&] { calls.append("third"); });
    EXPECT_TRUE(
        log.contains(u"GlobalHotKey", QtCriticalMsg, u"Scorciatoia Ctrl+Alt+Super+R non registrata (codice 10)"));
    EXPECT_FALSE(hotKeys.isRegistered(0));
    // The backend reports the press although it refused the id, so it is GlobalHotKey that must
    // ignore it.
    backend.press(1);
    EXPECT_EQ(calls, QStringList{"second"}) << "a refused slot calls nothing, not even its old handler";

    backend.refuse.clear();
    // Slot 1 becomes backend id 2, which is why the press below uses 2.
    hotKeys.registerHotKey(1, 45, controlOptionCommand, QStringLiteral("N"), [&] { calls.append("notes"); });
    hotKeys.unregisterAll();
    EXPECT_TRUE(backend.held.isEmpty());
    // A late press after everything was released must find no handler. The second unregisterAll
    // checks that having nothing left to release is fine too.
    backend.press(2);
    hotKeys.unregisterAll();
    EXPECT_EQ(calls, QStringList{"second"});
}

TEST(GlobalHotKeySlots, ASessionWithoutGlobalShortcutsSaysSoOnceAndNothingFails)
{
    // What an offscreen start gets: the platform has no global shortcuts.
    if (QGuiApplication::platformName() != QLatin1String("offscreen"))
        GTEST_SKIP() << "solo con QT_QPA_PLATFORM=offscreen";
    LogCapture log;
    // Declared before hotKeys, so it is destroyed after it.
    const std::unique_ptr<HotKeyBackend> backend = GlobalHotKey::makeBackend();
    ASSERT_FALSE(backend->offersShortcuts());
    GlobalHotKey hotKeys(*backend);
    bool pressed = false;
    // Three registrations on three slots, to show below that the notice is not repeated for each.
    hotKeys.registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [&] { pressed = true; });
    hotKeys.registerHotKey(1, 45, controlOptionCommand, QStringLiteral("N"), [&] { pressed = true; });
    hotKeys.registerHotKey(3, 17, HotKeyModifiers::control | HotKeyModifiers::option, QStringLiteral("T"),
                           [&] { pressed = true; });
    EXPECT_FALSE(hotKeys.isRegistered(0));
    EXPECT_FALSE(hotKeys.isRegistered(1));
    // Calls the firing path directly, since this backend has no shortcut that could be pressed.
    hotKeys.fire(1);
    EXPECT_FALSE(pressed);
    hotKeys.unregisterAll();
    const auto lines = log.entries(u"GlobalHotKey");
    // Three registrations, one entry, and at info level: a session that cannot offer shortcuts is
    // not reported as an error the way a refused shortcut is.
    ASSERT_EQ(lines.size(), 1) << log.dump().toStdString();
    EXPECT_EQ(lines[0].level, QtInfoMsg);
    EXPECT_TRUE(lines[0].message.contains(QStringLiteral("Nessuna scorciatoia globale"))) << log.dump().toStdString();
}

TEST(GlobalHotKeySlots, LabelsListTheModifiersInTheirOrder)
{
    struct Case {
        quint32 modifiers;
        const char* key;
        QString label;
    };
    // The rows cover one modifier, several together and no Super at all. Control, Alt, Shift and
    // Super keep this order whatever the mix.
    const Case cases[] = {
        // The Super key by the name the README, GNOME and the keyboard give it, after the others.
        {controlOptionCommand, "R", QStringLiteral("Ctrl+Alt+Super+R")},
        {HotKeyModifiers::shift | HotKeyModifiers::command, "T", QStringLiteral("Shift+Super+T")},
        {HotKeyModifiers::command, "N", QStringLiteral("Super+N")},
        {HotKeyModifiers::control | HotKeyModifiers::option, "T", QStringLiteral("Ctrl+Alt+T")},
        {HotKeyModifiers::control | HotKeyModifiers::option | HotKeyModifiers::shift, "T",
         QStringLiteral("Ctrl+Alt+Shift+T")},
    };
    // The key code is 17 in every row while the letters differ, so the label's last part must come
    // from the text passed in, not from the code.
    for (const Case& c : cases)
        EXPECT_EQ(GlobalHotKey::displayString(17, c.modifiers, QString::fromLatin1(c.key)), c.label);
    // For Latin letters an X keysym equals the character code, so the result can be compared with
    // a plain lower-case letter.
    EXPECT_EQ(X11HotKeys::keysym(15), quint32('r'));
    EXPECT_EQ(X11HotKeys::keysym(45), quint32('n'));
    EXPECT_EQ(X11HotKeys::keysym(17), quint32('t'));
    // A key code with no entry gives an empty result instead of some other key.
    EXPECT_FALSE(X11HotKeys::keysym(36));
    // The portal spells the same shortcut its own way: LOGO where the label says Super, and a
    // lower-case key name derived from code 15.
    EXPECT_EQ(PortalHotKeys::trigger(15, controlOptionCommand), QStringLiteral("CTRL+ALT+LOGO+r"));
}

// ---- X11

class X11Shortcuts : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs, so the members must be
    // left either null or valid.
    void SetUp() override
    {
        ASSERT_TRUE(screen.start());
        display = XOpenDisplay(screen.name().toLocal8Bit().constData());
        ASSERT_TRUE(display);
        // A connection separate from the Xlib display. It is the one pumpUntil reads, so key
        // events for the backend have to arrive here.
        connection = xcb_connect(screen.name().toLocal8Bit().constData(), nullptr);
        // xcb_connect does not return null on failure; the error state has to be asked for.
        ASSERT_FALSE(xcb_connection_has_error(connection));
        backend = X11HotKeys::withConnections(display, connection);
        hotKeys = std::make_unique<GlobalHotKey>(*backend);
    }

    void TearDown() override
    {
        // GlobalHotKey goes before the backend it uses, and the backend before the connections it
        // was given. Closing a connection first would leave the backend's clean-up with a dead
        // handle.
        hotKeys.reset();
        backend.reset();
        if (connection)
            xcb_disconnect(connection);
        if (display)
            XCloseDisplay(display);
    }

    // Hands the connection's events to the backend until the condition holds.
    ::testing::AssertionResult pumpUntil(const std::function<bool()>& condition)
    {
        int events = 0;
        return talvo::testing::waitUntil(
            [&] {
                // Polling does not block and returns null once the queue is empty, so every round
                // drains all waiting events before the condition is looked at.
                while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
                    // The type name is the one Qt gives native event filters on X11, so the
                    // backend takes the same path as in a running application.
                    backend->nativeEventFilter("xcb_generic_event_t", event, nullptr);
                    // XCB hands over events allocated with malloc, and the caller has to free
                    // them.
                    free(event);
                    ++events;
                }
                return condition();
            },
            talvo::testing::kEventLoopCeiling,
            [&] {
                // Tells apart the ways a wait can run out: no events arrived, events arrived but
                // did not match, or the connection broke.
                return QStringLiteral("%1 eventi del server X; connessione %2")
                    .arg(events)
                    .arg(xcb_connection_has_error(connection) ? QStringLiteral("in errore") : QStringLiteral("aperta"));
            });
    }

    // Declared first, so the virtual display is destroyed last, after TearDown has closed both
    // connections to it.
    talvo::testing::VirtualDisplay screen;
    Display* display = nullptr;
    xcb_connection_t* connection = nullptr;
    std::unique_ptr<X11HotKeys> backend;
    std::unique_ptr<GlobalHotKey> hotKeys;
};

TEST_F(X11Shortcuts, APressReachesTheHandlerWithNumLockOnAndOff)
{
    int presses = 0;
    hotKeys->registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [&] { ++presses; });
    ASSERT_TRUE(hotKeys->isRegistered(0));

    ASSERT_TRUE(screen.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+r")}));
    ASSERT_TRUE(pumpUntil([&] { return presses == 1; }));

    // X11 reports Num Lock as one more modifier bit, and a key grab matches its modifiers exactly.
    // A grab for Ctrl+Alt+Super alone would miss the press that follows.
    ASSERT_TRUE(screen.xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));
    ASSERT_TRUE(screen.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+r")}));
    ASSERT_TRUE(pumpUntil([&] { return presses == 2; }));
    // Switches the lock off again, so the combinations below differ only in the keys named.
    ASSERT_TRUE(screen.xdotool({QStringLiteral("key"), QStringLiteral("Num_Lock")}));

    // Another combination of the same key is not the shortcut.
    ASSERT_TRUE(screen.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+r")}));
    // A valid press follows the wrong one as an end mark, so the test need not wait for nothing to
    // happen. The count has to go from 2 to 3, with ctrl+alt+r adding nothing.
    ASSERT_TRUE(screen.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+r")}));
    ASSERT_TRUE(pumpUntil([&] { return presses == 3; }));

    // Once removed, the key is free again for others.
    hotKeys->unregisterAll();
    // The check needs a second client: X refuses a grab only when a different client holds the
    // same key and modifiers.
    xcb_connection_t* other = xcb_connect(screen.name().toLocal8Bit().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    // Grabs work on key codes, which depend on the keyboard map, so the code for r is looked up on
    // this server.
    const KeyCode r = XKeysymToKeycode(display, 'r');
    auto cookie = xcb_grab_key_checked(other, 1, root, X11HotKeys::x11Modifiers(controlOptionCommand), r,
                                       XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    // The checked request keeps its error out of the event queue. This call waits for the server's
    // answer, and null means the grab succeeded.
    xcb_generic_error_t* error = xcb_request_check(other, cookie);
    EXPECT_EQ(error, nullptr);
    free(error);
    xcb_disconnect(other);
}

TEST_F(X11Shortcuts, AShortcutHeldByAnotherClientIsRefusedAndLogged)
{
    xcb_connection_t* other = xcb_connect(screen.name().toLocal8Bit().constData(), nullptr);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    const KeyCode r = XKeysymToKeycode(display, 'r');
    // Takes the very combination that slot 0 wants, with no lock modifiers added. That single
    // conflict must be enough to refuse the whole shortcut.
    xcb_grab_key(other, 1, root, X11HotKeys::x11Modifiers(controlOptionCommand), r, XCB_GRAB_MODE_ASYNC,
                 XCB_GRAB_MODE_ASYNC);
    // A round trip: the grab is in place once the answer comes.
    free(xcb_get_input_focus_reply(other, xcb_get_input_focus(other), nullptr));

    LogCapture log;
    // The handler is empty because only the refusal matters here.
    hotKeys->registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [] {});
    EXPECT_FALSE(hotKeys->isRegistered(0));
    EXPECT_TRUE(
        log.contains(u"GlobalHotKey", QtCriticalMsg, u"Scorciatoia Ctrl+Alt+Super+R non registrata (codice 10)"));

    // Nothing of the refused shortcut stays: once the other client lets go, it can be taken whole.
    xcb_disconnect(other);
    int presses = 0;
    // The server notices the disconnect in its own time, so the registration is repeated until the
    // other client's grab is gone.
    ASSERT_TRUE(talvo::testing::waitUntil(
        [&] {
            // Every try uses slot 0 again and replaces the one before, so several tries still
            // leave a single handler and one key press counts once.
            hotKeys->registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [&] { ++presses; });
            return hotKeys->isRegistered(0);
        },
        talvo::testing::kEventLoopCeiling, [&] { return log.dump(); }));
    ASSERT_TRUE(screen.xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+super+r")}));
    ASSERT_TRUE(pumpUntil([&] { return presses == 1; }));
}

// ---- the desktop portal

struct FakePortalShortcut {
    // Together with the operators below, the two fields travel as the D-Bus structure (sa{sv}), in
    // this order.
    QString id;
    QVariantMap properties;
};

// Must write the same fields in the same order as the reader below. QtDBus also runs it on a
// default-constructed value to work out the type's signature.
QDBusArgument& operator<<(QDBusArgument& argument, const FakePortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

// Reading consumes the argument step by step, so leaving out a field or swapping the two would
// break every value after it.
const QDBusArgument& operator>>(const QDBusArgument& argument, FakePortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

} // namespace
} // namespace talvo::platform

// The macro specialises a Qt template and has to stand at global scope, before the type is first
// used in a QVariant. That is why the namespaces are closed above and opened again below.
Q_DECLARE_METATYPE(talvo::platform::FakePortalShortcut)

namespace talvo::platform {
namespace {

// The portal's GlobalShortcuts interface as xdg-desktop-portal serves it:
// every call answers with a request path and, right after, the Response
// signal on that path.
class FakeShortcutPortal final : public QDBusVirtualObject {
public:
    explicit FakeShortcutPortal(QDBusConnection bus) : bus_(std::move(bus)) {}

    // Response code for BindShortcuts only; CreateSession answers 0, which means success. Set it
    // before registering a shortcut to have the binding declined.
    uint bindResponse = 0;
    // The list from the latest BindShortcuts call, stored even when the answer is a refusal.
    QList<FakePortalShortcut> bound;
    // Handed out by CreateSession and named again in Activated, so the client can match an
    // activation to its session.
    QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/1_1/talvo");

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // Turns the caller's unique bus name into a path element: ":1.7" loses its colon and
        // becomes "1_7". With the token "abc" the request path ends in "/request/1_7/abc", which a
        // client can work out before it calls.
        const QString sender = QString(message.service()).mid(1).replace(QLatin1Char('.'), QLatin1Char('_'));
        // Both calls handled here end with their options map, so the last argument is right for
        // either, however many come before it.
        const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().constLast());
        const QString request = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2")
                                    .arg(sender, options.value(QStringLiteral("handle_token")).toString());
        // The reply leaves before the signal on the same connection, so the caller gets the
        // request path first and the Response second.
        connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
        uint response = 0;
        QVariantMap results;
        if (message.member() == QStringLiteral("CreateSession")) {
            results.insert(QStringLiteral("session_handle"), session);
        } else if (message.member() == QStringLiteral("BindShortcuts")) {
            // Argument 0 is the session, argument 1 the list of shortcuts.
            bound = qdbus_cast<QList<FakePortalShortcut>>(message.arguments().at(1));
            response = bindResponse;
            results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bound));
        } else {
            return false;
        }
        // The signal names no destination; the client recognises its answer by the request path.
        QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << response << results;
        connection.send(signal);
        return true;
    }

    // The sending connection is a parameter because the bus itself stamps the sender on a signal.
    // Passing another connection gives the same content from a different sender.
    void activate(const QString& shortcut, const QDBusConnection& from)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                         QStringLiteral("Activated"));
        // Order fixed by the interface: session, shortcut id, timestamp, options.
        signal << QVariant::fromValue(QDBusObjectPath(session)) << shortcut << qulonglong(0) << QVariantMap();
        from.send(signal);
    }

private:
    QDBusConnection bus_;
};

class PortalShortcuts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // QtDBus can only marshal types registered beforehand. The element comes before its list,
        // whose signature is built from it.
        qDBusRegisterMetaType<FakePortalShortcut>();
        qDBusRegisterMetaType<QList<FakePortalShortcut>>();
        ASSERT_TRUE(bus.start());
        // Portal and application need different connection names: QtDBus returns the existing
        // connection for a name already in use, and both sides would then share one sender.
        portalBus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-portal")));
        appBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(bus.address(), QStringLiteral("app")));
        ASSERT_TRUE(portalBus->isConnected());
        portal = std::make_unique<FakeShortcutPortal>(*portalBus);
        // The object is in place before the service name is claimed, so whoever sees the name can
        // already call it.
        ASSERT_TRUE(portalBus->registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), portal.get()));
        ASSERT_TRUE(portalBus->registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
        backend = std::make_unique<PortalHotKeys>(*appBus);
        hotKeys = std::make_unique<GlobalHotKey>(*backend);
    }

    void TearDown() override
    {
        hotKeys.reset();
        backend.reset();
        // Taken off the connection while the portal object still exists; it is destroyed only
        // later, with the fixture.
        portalBus->unregisterObject(QStringLiteral("/org/freedesktop/portal/desktop"));
        // Every test has a bus of its own but uses the same connection names. Without this, the
        // next connectToBus would get the old connection back.
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("app"));
    }

    talvo::testing::PrivateBus bus;
    std::unique_ptr<QDBusConnection> portalBus;
    std::unique_ptr<QDBusConnection> appBus;
    std::unique_ptr<FakeShortcutPortal> portal;
    std::unique_ptr<PortalHotKeys> backend;
    std::unique_ptr<GlobalHotKey> hotKeys;
};

TEST_F(PortalShortcuts, ThePortalBindsTheShortcutsAndOnlyItsActivationsCount)
{
    int presses = 0;
    hotKeys->registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [&] { ++presses; });
    // State shown when one of the waits below runs out.
    const auto seen = [&] {
        return QStringLiteral("scorciatoie legate dal portale: %1, pressioni: %2")
            .arg(portal->bound.size())
            .arg(presses);
    };
    // Session and binding are separate calls with separate answers, so the list arrives only after
    // the event loop has run for a while.
    ASSERT_TRUE(
        talvo::testing::waitUntil([&] { return portal->bound.size() == 1; }, talvo::testing::kEventLoopCeiling, seen));
    EXPECT_EQ(portal->bound[0].id, QStringLiteral("slot-1"));
    EXPECT_EQ(portal->bound[0].properties.value(QStringLiteral("preferred_trigger")).toString(),
              QStringLiteral("CTRL+ALT+LOGO+r"));

    portal->activate(QStringLiteral("slot-1"), *portalBus);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return presses == 1; }, talvo::testing::kEventLoopCeiling, seen));

    // The same signal from any other sender on the bus is not the portal's.
    QDBusConnection stranger = QDBusConnection::connectToBus(bus.address(), QStringLiteral("stranger"));
    // The stranger's signal goes out first and the portal's second. Were both counted, presses
    // would end at 3 instead of 2.
    portal->activate(QStringLiteral("slot-1"), stranger);
    portal->activate(QStringLiteral("slot-1"), *portalBus);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return presses == 2; }, talvo::testing::kEventLoopCeiling, seen));
    // The two signals travel on different connections, so their order of arrival is not fixed. One
    // more turn of the event loop gives a late one the chance to spoil the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(presses, 2);
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
}

TEST_F(PortalShortcuts, ADeclinedBindingIsLoggedAndLeavesTheSlotEmpty)
{
    portal->bindResponse = 1;
    LogCapture log;
    hotKeys->registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [] {});
    // The portal's answer comes after registerHotKey has returned, so the slot is emptied later
    // and the test has to wait for it.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !hotKeys->isRegistered(0); }, talvo::testing::kEventLoopCeiling,
                                          [&] { return log.dump(); }));
    // The code in the log is the portal's own response, the 1 set above.
    EXPECT_TRUE(
        log.contains(u"GlobalHotKey", QtCriticalMsg, u"Scorciatoia Ctrl+Alt+Super+R non registrata (codice 1)"));
}

TEST(PortalShortcutsMissing, WithoutAPortalEveryShortcutIsRefused)
{
    talvo::testing::PrivateBus bus;
    ASSERT_TRUE(bus.start());
    {
        // Lives in an inner scope with the backend, so both are gone before the connection's name
        // is dropped below.
        QDBusConnection appBus = QDBusConnection::connectToBus(bus.address(), QStringLiteral("lonely"));
        PortalHotKeys backend(appBus);
        GlobalHotKey hotKeys(backend);
        LogCapture log;
        hotKeys.registerHotKey(0, 15, controlOptionCommand, QStringLiteral("R"), [] {});
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !hotKeys.isRegistered(0); },
                                              talvo::testing::kEventLoopCeiling, [&] { return log.dump(); }));
        // With no portal on the bus there is no response code to pass on; -1 keeps this case apart
        // from a portal that declined.
        EXPECT_TRUE(
            log.contains(u"GlobalHotKey", QtCriticalMsg, u"Scorciatoia Ctrl+Alt+Super+R non registrata (codice -1)"));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("lonely"));
}

} // namespace
} // namespace talvo::platform
