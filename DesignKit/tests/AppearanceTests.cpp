/*
 * Drives Appearance from its three inputs: a fake settings portal on a private bus, the
 * application palette, and a callback that tells whether the desktop can draw translucency. A
 * portal test stores its starting values first, then builds the subject on the client connection,
 * waits for the first reads and sends live changes. Portal and subject share one thread, so
 * nothing moves between them until the test runs the event loop, through waitUntil or
 * drainAnswers. The last two tests need no bus and check what holds straight after construction.
 */
#include "DesignKit/Appearance.h"

#include "FakeSettingsPortal.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"

#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QPalette>

using namespace talvo::designkit;
namespace tt = talvo::testing;

namespace {

// The portal addresses a setting by a namespace and a key: appearance goes with colorScheme,
// interface with animations.
const QString appearance = QStringLiteral("org.freedesktop.appearance");
const QString colorScheme = QStringLiteral("color-scheme");
const QString interface = QStringLiteral("org.gnome.desktop.interface");
const QString animations = QStringLiteral("enable-animations");

// Puts the application palette back as it was, whatever a test set.
class PaletteGuard {
public:
    PaletteGuard() : saved_(QGuiApplication::palette()) {}
    // The application palette is process-wide. Tests declare the guard before their Appearance, so
    // it is destroyed after it and the restored palette reaches no live subject.
    ~PaletteGuard() { QGuiApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

QPalette paletteWithWindow(const QColor& window, const QColor& text)
{
    // Starts from the current palette so that the other roles keep their colours; setColor without
    // a group sets the role for active, inactive and disabled alike.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, window);
    return palette;
}

// A private session bus with the fake portal served on it, from this thread
// (the appearance only makes asynchronous calls).
class AppearanceTest : public ::testing::Test {
protected:
    // Two named connections to one bus make the fake and the subject talk through the bus daemon,
    // as two processes would. A fatal failure here skips the test body, but TearDown still runs.
    void SetUp() override
    {
        ASSERT_TRUE(bus.start());
        service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("fake-portal"));
        ASSERT_TRUE(service.isConnected());
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("appearance-client"));
        ASSERT_TRUE(client.isConnected());
    }

    void TearDown() override
    {
        // The connection names are process-wide too: while a name is registered, connectToBus
        // hands back that old connection instead of opening one to the next test's bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("appearance-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    void servePortal()
    {
        // The object is registered before the service name, so whoever sees the name finds the
        // object behind it. Call this before building the subject, whose reads go out at the
        // start.
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    // Messages of one connection reach the bus in order: once the fake's own
    // call is answered, what it sent before is on the bus, and once the
    // client's call is answered, those answers have reached the client too;
    // processing the events then delivers them.
    void drainAnswers()
    {
        // Only the blocking round trips matter and the replies are dropped, so this also works in
        // a test that serves no portal.
        service.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
        client.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop"));
        QCoreApplication::processEvents();
    }

    // Declared first and so destroyed last, after the connection handles that refer to it.
    tt::PrivateBus bus;
    // QDBusConnection has no default constructor; an empty name gives an unconnected placeholder
    // until SetUp assigns the real one.
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
    FakeSettingsPortal portal;
};

} // namespace

TEST_F(AppearanceTest, TakesTheSchemeThePortalHoldsAtStart)
{
    servePortal();
    const struct {
        uint preference;
        Appearance::Scheme scheme;
    } cases[] = {
        {1, Appearance::Scheme::Dark},
        {2, Appearance::Scheme::Light},
        {0, Appearance::Scheme::NoPreference},
        // Values the portal may add later count as no preference.
        {7, Appearance::Scheme::NoPreference},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preference);
        portal.preset(appearance, colorScheme, QVariant::fromValue(c.preference));
        // A fresh subject for each case, so the scheme comes from the read at start and not from
        // the case before. The callback reports that translucency works, which keeps that setting
        // out of the way.
        Appearance subject(client, [] { return true; });
        // Waits on the source and not on the scheme, which could already match before the portal
        // has answered.
        ASSERT_TRUE(tt::waitUntil([&] { return subject.schemeSource() == Appearance::Source::Portal; }));
        EXPECT_EQ(subject.scheme(), c.scheme);
        EXPECT_EQ(subject.isDark(), c.scheme == Appearance::Scheme::Dark);
    }
}

TEST_F(AppearanceTest, FollowsALiveChangeOfTheScheme)
{
    servePortal();
    portal.preset(appearance, colorScheme, QVariant::fromValue(2u));
    Appearance subject(client, [] { return true; });
    ASSERT_TRUE(tt::waitUntil([&] { return subject.schemeSource() == Appearance::Source::Portal; }));
    ASSERT_EQ(subject.scheme(), Appearance::Scheme::Light);

    // Connected after the first answer, so only live changes are counted: light to dark makes 1,
    // the unrelated setting adds none, dark to no preference makes 2.
    int announced = 0;
    QObject::connect(&subject, &Appearance::schemeChanged, [&] { ++announced; });
    portal.set(appearance, colorScheme, QVariant::fromValue(1u));
    ASSERT_TRUE(tt::waitUntil([&] { return subject.isDark(); }));
    EXPECT_EQ(announced, 1);

    // An unrelated setting changes nothing.
    portal.set(QStringLiteral("org.gnome.desktop.wm.preferences"), QStringLiteral("button-layout"),
               QStringLiteral("close"));
    // Also serves as a marker: signals of one connection arrive in order, so once this change is
    // seen the unrelated one has been handled too.
    portal.set(appearance, colorScheme, QVariant::fromValue(0u));
    ASSERT_TRUE(tt::waitUntil([&] { return subject.scheme() == Appearance::Scheme::NoPreference; }));
    EXPECT_EQ(announced, 2);
}

TEST_F(AppearanceTest, AnimationsSwitchedOffMeanReduceMotion)
{
    servePortal();
    portal.preset(interface, animations, false);
    Appearance subject(client, [] { return true; });
    ASSERT_TRUE(tt::waitUntil([&] { return subject.reduceMotion(); }));

    portal.set(interface, animations, true);
    ASSERT_TRUE(tt::waitUntil([&] { return !subject.reduceMotion(); }));
    // Leaves animations off before the wrong value is sent: a plain conversion of the string "yes"
    // to bool gives true, which would visibly end reduced motion.
    portal.set(interface, animations, false);
    ASSERT_TRUE(tt::waitUntil([&] { return subject.reduceMotion(); }));
    // A value of the wrong type is ignored.
    portal.set(interface, animations, QStringLiteral("yes"));
    // An ignored value gives nothing to wait for, so a scheme change sent after it shows when it
    // has been delivered.
    portal.set(appearance, colorScheme, QVariant::fromValue(1u));
    ASSERT_TRUE(tt::waitUntil([&] { return subject.isDark(); }));
    EXPECT_TRUE(subject.reduceMotion());
}

TEST_F(AppearanceTest, AChangeAnnouncedWhileAReadIsAnsweredWinsOverTheAnswer)
{
    servePortal();
    portal.preset(appearance, colorScheme, QVariant::fromValue(2u));
    portal.holdAnswers();
    Appearance subject(client, [] { return true; });
    // Both reads of the start must have reached the portal before the change is made; otherwise
    // their answers could already carry the new value and there would be no race to test.
    ASSERT_TRUE(tt::waitUntil([&] { return portal.readCount() == 2; }));
    portal.set(appearance, colorScheme, QVariant::fromValue(1u));
    ASSERT_TRUE(tt::waitUntil([&] { return subject.isDark(); }));
    // The answer to the question asked before the change says light.
    portal.releaseAnswers();
    QCoreApplication::processEvents();
    // Without this the checks could run before the old answer reaches the client, and would pass
    // without testing anything.
    drainAnswers();
    EXPECT_TRUE(subject.isDark());
    EXPECT_EQ(subject.schemeSource(), Appearance::Source::Portal);
}

TEST_F(AppearanceTest, WithoutAPortalTheSchemeFollowsThePaletteLightness)
{
    PaletteGuard guard;
    QGuiApplication::setPalette(paletteWithWindow(QColor(240, 240, 240), Qt::black));
    // Nobody serves the portal on this bus: the read fails at once.
    Appearance subject(client, [] { return true; });
    // Lets the failed reads reach the subject, so the checks below describe its state after the
    // errors and not merely before them.
    drainAnswers();
    EXPECT_EQ(subject.schemeSource(), Appearance::Source::Palette);
    EXPECT_EQ(subject.scheme(), Appearance::Scheme::Light);
    EXPECT_FALSE(subject.reduceMotion());

    int paletteChanges = 0;
    QObject::connect(&subject, &Appearance::paletteChanged, [&] { ++paletteChanges; });
    QGuiApplication::setPalette(paletteWithWindow(QColor(35, 35, 40), QColor(230, 230, 230)));
    ASSERT_TRUE(tt::waitUntil([&] { return subject.isDark(); }));
    EXPECT_EQ(subject.schemeSource(), Appearance::Source::Palette);
    // One palette change may be announced more than once, so the exact number is left open.
    EXPECT_GE(paletteChanges, 1);
    // The dark palette now draws the dark appearance with the desktop's own
    // colours, and the light one with ours.
    EXPECT_EQ(subject.palette(Appearance::Scheme::Dark)->color(AppPalette::windowBackground()), QColor(35, 35, 40));
    EXPECT_EQ(subject.palette(Appearance::Scheme::Light)->desktop(), DesktopColors::fallback(ColorScheme::light));
}

TEST_F(AppearanceTest, APinnedSchemeHoldsAgainstThePortalAndThePalette)
{
    PaletteGuard guard;
    servePortal();
    portal.preset(appearance, colorScheme, QVariant::fromValue(2u));
    Appearance subject(client, [] { return true; });
    ASSERT_TRUE(tt::waitUntil([&] { return subject.schemeSource() == Appearance::Source::Portal; }));
    int announced = 0;
    QObject::connect(&subject, &Appearance::schemeChanged, [&] { ++announced; });
    // Pinning acts at once: the checks that follow run without the event loop.
    subject.pinScheme(Appearance::Scheme::Dark);
    EXPECT_TRUE(subject.isDark());
    EXPECT_TRUE(subject.isSchemePinned());
    EXPECT_EQ(announced, 1);

    // Portal and palette now both say light against the pinned dark. The events have to be drained
    // before the checks, or neither would have had its chance to move the scheme.
    portal.set(appearance, colorScheme, QVariant::fromValue(2u));
    QGuiApplication::setPalette(paletteWithWindow(QColor(250, 250, 250), Qt::black));
    drainAnswers();
    EXPECT_TRUE(subject.isDark()) << "neither the desktop nor the palette moves it";
    EXPECT_EQ(announced, 1);
    // A later pin replaces the earlier one and is announced like any other change.
    subject.pinScheme(Appearance::Scheme::Light);
    EXPECT_EQ(subject.scheme(), Appearance::Scheme::Light);
    EXPECT_EQ(announced, 2);
}

TEST_F(AppearanceTest, APortalWithoutTheSettingLeavesThePaletteInCharge)
{
    PaletteGuard guard;
    QGuiApplication::setPalette(paletteWithWindow(QColor(30, 30, 30), Qt::white));
    servePortal();
    Appearance subject(client, [] { return true; });
    // No value was preset, so the subject shows no change to wait for; the portal's count tells
    // that both reads have arrived, and draining then delivers their answers.
    ASSERT_TRUE(tt::waitUntil([&] { return portal.readCount() == 2; }));
    drainAnswers();
    EXPECT_EQ(subject.schemeSource(), Appearance::Source::Palette);
    EXPECT_TRUE(subject.isDark());
}

TEST(Appearance, WithoutASessionBusThePaletteDecides)
{
    PaletteGuard guard;
    QGuiApplication::setPalette(paletteWithWindow(QColor(250, 250, 250), Qt::black));
    // An empty name gives an unconnected connection. No events run before the checks, so the
    // constructor alone must leave a valid scheme taken from the palette.
    Appearance subject(QDBusConnection(QString()), [] { return true; });
    EXPECT_EQ(subject.schemeSource(), Appearance::Source::Palette);
    EXPECT_EQ(subject.scheme(), Appearance::Scheme::Light);
}

TEST(Appearance, ReduceTransparencyWhenTheDesktopCannotDrawTranslucency)
{
    bool compositing = false;
    // The callback captures the flag by reference, so the subject sees a new value when it asks
    // again, which refreshTranslucency makes it do.
    Appearance subject(QDBusConnection(QString()), [&] { return compositing; });
    EXPECT_TRUE(subject.reduceTransparency());
    int changes = 0;
    QObject::connect(&subject, &Appearance::reduceTransparencyChanged, [&] { ++changes; });
    compositing = true;
    subject.refreshTranslucency();
    EXPECT_FALSE(subject.reduceTransparency());
    // Asking again with the same answer must stay silent: the count remains 1.
    subject.refreshTranslucency();
    EXPECT_EQ(changes, 1);
}
