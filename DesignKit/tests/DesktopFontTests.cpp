// Where no platform theme gives Qt the desktop's font (GNOME without a Qt
// theme), Qt's application font is its own "Sans Serif" at 9 points; the
// app then reads GNOME's interface font from the settings portal, served
// here by a fake portal on a private bus, and takes its size.

#include "DesignKit/DS.h"
#include "DesignKit/DesktopFont.h"

#include "FakeSettingsPortal.h"
#include "TestSupport/Audio/SoundServers.h"

#include <QFont>
#include <QGuiApplication>
#include <QThread>

#include <gtest/gtest.h>

using namespace talvo::designkit;
namespace tt = talvo::testing;
using namespace std::chrono_literals;

namespace {

const QString gnomeInterface = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeFontName = QStringLiteral("font-name");

// Puts the application font back as it was, whatever a test set.
class FontGuard {
public:
    FontGuard() : saved_(QGuiApplication::font()) {}
    ~FontGuard() { QGuiApplication::setFont(saved_); }

private:
    QFont saved_;
};

QFont qtFallbackFont()
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setPointSizeF(9);
    return font;
}

TEST(DesktopFontSize, ReadsTheSizeAtTheEndOfAPangoFontDescription)
{
    const struct {
        const char* description;
        std::optional<PangoFontSize> size;
    } cases[] = {
        {"Cantarell 11", PangoFontSize{11, false}},
        {"Noto Sans Bold 10.5", PangoFontSize{10.5, false}},
        {"Cantarell 15px", PangoFontSize{15, true}},
        {"Source Sans 3 14", PangoFontSize{14, false}},
        {"Cantarell", std::nullopt},
        {"Cantarell 0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(pangoFontSize(QString::fromUtf8(c.description)), c.size);
    }
}

TEST(DesktopFontSize, OnlyQtsOwnFallbackCountsAsNoDesktopFont)
{
    EXPECT_TRUE(isQtFallbackFont(qtFallbackFont()));
    QFont kde(QStringLiteral("Noto Sans"));
    kde.setPointSizeF(10);
    EXPECT_FALSE(isQtFallbackFont(kde));
    QFont larger = qtFallbackFont();
    larger.setPointSizeF(12);
    EXPECT_FALSE(isQtFallbackFont(larger)) << "a size a theme chose";
    QFont pixels = qtFallbackFont();
    pixels.setPixelSize(13);
    EXPECT_FALSE(isQtFallbackFont(pixels));
}

// The portal answers from a thread of its own: the app's read waits for it.
class DesktopFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.start());
        portalThread.start();
        portal.moveToThread(&portalThread);
        service = QDBusConnection::connectToBus(bus.address(), QStringLiteral("font-portal"));
        client = QDBusConnection::connectToBus(bus.address(), QStringLiteral("font-client"));
        ASSERT_TRUE(service.isConnected() && client.isConnected());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("font-client"));
        QDBusConnection::disconnectFromBus(QStringLiteral("font-portal"));
        portalThread.quit();
        portalThread.wait();
    }
    // Registered from the portal's thread: QtDBus gives the object helpers
    // of its own, which must live where it lives.
    void servePortal()
    {
        bool registered = false;
        QMetaObject::invokeMethod(
            &portal,
            [&] {
                registered =
                    service.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                                           QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
            },
            Qt::BlockingQueuedConnection);
        ASSERT_TRUE(registered);
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    }

    tt::PrivateBus bus;
    QThread portalThread;
    FakeSettingsPortal portal;
    QDBusConnection service{QString()};
    QDBusConnection client{QString()};
};

TEST_F(DesktopFontTest, QtsFallbackTakesTheSizeGnomeGivesAndTheRolesScaleWithIt)
{
    servePortal();
    const struct {
        const char* description;
        double points;
        int pixels;
        double scale;
    } cases[] = {
        // 11 points at 96 dots per inch are 14.67 pixels: 1.128 times the design's 13.
        {"Cantarell 11", 11, -1, 11 * 96.0 / 72 / 13},
        {"Noto Sans Bold 14.625", 14.625, -1, 1.5},
        {"Cantarell 26px", -1, 26, 2.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        const FontGuard guard;
        QGuiApplication::setFont(qtFallbackFont());
        portal.preset(gnomeInterface, gnomeFontName, QString::fromUtf8(c.description));
        EXPECT_TRUE(followDesktopFontSize(client, 5s));
        const QFont font = QGuiApplication::font();
        EXPECT_EQ(font.family(), QStringLiteral("Sans Serif")) << "the family stays";
        EXPECT_DOUBLE_EQ(font.pointSizeF(), c.points);
        EXPECT_EQ(font.pixelSize(), c.pixels);
        EXPECT_NEAR(DS::fontScale(), c.scale, 1e-9);
        EXPECT_EQ(DS::Fonts::body().pixelSize(), std::lround(13 * c.scale));
    }
}

TEST_F(DesktopFontTest, ADesktopsOwnFontOrNoAnswerLeavesTheFontAsItIs)
{
    const FontGuard guard;
    // No portal on the bus.
    QGuiApplication::setFont(qtFallbackFont());
    EXPECT_FALSE(followDesktopFontSize(client, 5s));
    EXPECT_TRUE(isQtFallbackFont(QGuiApplication::font()));

    servePortal();
    // A portal without GNOME's setting (another desktop's).
    EXPECT_FALSE(followDesktopFontSize(client, 5s));
    EXPECT_TRUE(isQtFallbackFont(QGuiApplication::font()));
    // A setting without a size.
    portal.preset(gnomeInterface, gnomeFontName, QStringLiteral("Cantarell"));
    EXPECT_FALSE(followDesktopFontSize(client, 5s));
    EXPECT_TRUE(isQtFallbackFont(QGuiApplication::font()));

    // A font the platform theme gave (KDE's) is the desktop's already: not even asked.
    portal.preset(gnomeInterface, gnomeFontName, QStringLiteral("Cantarell 20"));
    QFont kde(QStringLiteral("Noto Sans"));
    kde.setPointSizeF(10);
    QGuiApplication::setFont(kde);
    const int readsBefore = portal.readCount();
    EXPECT_FALSE(followDesktopFontSize(client, 5s));
    EXPECT_EQ(QGuiApplication::font().pointSizeF(), 10);
    EXPECT_EQ(portal.readCount(), readsBefore);
}

} // namespace
