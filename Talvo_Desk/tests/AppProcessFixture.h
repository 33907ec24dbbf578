#pragma once

// The built app as a user runs it, in a child process: a display of its own
// with a tray host, a private session bus, a private PulseAudio daemon with a
// microphone and an output that both carry noise, and private XDG folders.
// The tray menu is used as a person would (a right click on the icon, then
// the keyboard), a left click opens the tray window, and SIGTERM is sent as
// the system sends it.

#include "BuildPaths.h"
#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Settings.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Display/VirtualDisplay.h"
#include "TestSupport/QtLeakSuppressions.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QThread>

#include <csignal>

#include <gtest/gtest.h>

namespace talvo::desk::apptest {

using namespace std::chrono_literals;

class AppProcess : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_TRUE(screen.start(screenWidth, screenHeight));
        ASSERT_TRUE(bus.start());
        ASSERT_TRUE(sound.start());
        ASSERT_GE(sound.loadNullSink(QStringLiteral("mic_in"), 48000, 1), 0);
        ASSERT_GE(sound.loadNullSink(QStringLiteral("speakers"), 48000, 2), 0);
        ASSERT_TRUE(sound.setDefaultSource(QStringLiteral("mic_in.monitor")));
        ASSERT_TRUE(sound.setDefaultSink(QStringLiteral("speakers")));
        noise = path(QStringLiteral("noise.wav"));
        ASSERT_TRUE(talvo::testing::runProgram(
                        QStringLiteral("sox"),
                        {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-c"),
                         QStringLiteral("1"), noise, QStringLiteral("synth"), QStringLiteral("60"),
                         QStringLiteral("pinknoise"), QStringLiteral("vol"), QStringLiteral("0.3")})
                        .ok);
        sound.play(QStringLiteral("mic_in"), noise);
        sound.play(QStringLiteral("speakers"), noise);

        QDir().mkpath(path(QStringLiteral("runtime")));
        QFile::setPermissions(path(QStringLiteral("runtime")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment = screen.environment();
        environment.insert(QStringLiteral("HOME"), folder());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        // A user who went through the onboarding: these tests are about the tray and the process.
        SettingsStore(path(QStringLiteral("config/it.ostrelsrl.quenta.notes/settings.json")))
            .set(QStringLiteral("hasCompletedOnboarding"), true);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        environment.insert(QStringLiteral("PULSE_SERVER"), sound.server());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("TALVO_LOG_DESTINATION"), QStringLiteral("stderr"));
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        // Windows draw with Qt Quick's software renderer: the display's OpenGL
        // is a driver loaded as a plugin and unloaded at exit, and what it keeps
        // then reads to the leak checker as the app's own (a window shown while
        // recording, such as the notes panel, would fail every quit test).
        environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));

        talvo::testing::dieWithTest(trayHost);
        trayHost.setProcessEnvironment(environment);
        trayHost.setProcessChannelMode(QProcess::MergedChannels);
        trayHost.setStandardOutputFile(QProcess::nullDevice());
        trayHost.start(QStringLiteral("trayer"),
                       {QStringLiteral("--edge"), QStringLiteral("top"), QStringLiteral("--align"),
                        QStringLiteral("right"), QStringLiteral("--widthtype"), QStringLiteral("pixel"),
                        QStringLiteral("--width"), QString::number(trayWidth), QStringLiteral("--height"),
                        QString::number(trayHeight)});
        ASSERT_TRUE(trayHost.waitForStarted());
    }

    void TearDown() override
    {
        if (app.state() != QProcess::NotRunning) {
            app.kill();
            app.waitForFinished();
        }
        talvo::testing::endProcess(trayHost);
    }

    // For a run that quits while the onboarding is up: what Qt's pixmap cache
    // keeps at exit is no leak of the app's, nor is the sign-in the onboarding
    // restores when the quit comes before the keyring has answered (the read's
    // frames wait for that answer, which is what holds them).
    void allowOnboardingAtExit()
    {
        writeFile(QStringLiteral("leaks.supp"),
                  QByteArray(talvo::testing::qtPixmapCacheLeaks) + "leak:talvo::auth::KeychainTokenStore::load\n");
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=") + path(QStringLiteral("leaks.supp")));
        const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (asan.isEmpty() ? asan : asan + QLatin1Char(':'))
                               + QStringLiteral("fast_unwind_on_malloc=0"));
    }

    void launch()
    {
        talvo::testing::dieWithTest(app);
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&app, &QProcess::readyRead, [this] { log += app.readAll(); });
        app.start(QStringLiteral(TALVO_DESK_BINARY), {});
        ASSERT_TRUE(app.waitForStarted());
        ASSERT_TRUE(waitForLog("Talvo Desk avviato")) << log.toStdString();
    }

    bool waitForLog(const QByteArray& line, std::chrono::milliseconds limit = 30s)
    {
        return talvo::testing::waitUntil([&] { return log.contains(line) || app.state() == QProcess::NotRunning; },
                                         limit)
            && log.contains(line);
    }

    int waitForExit()
    {
        EXPECT_TRUE(talvo::testing::waitUntil([&] { return app.state() == QProcess::NotRunning; }, 30s))
            << log.toStdString();
        log += app.readAll();
        return app.exitStatus() == QProcess::NormalExit ? app.exitCode() : -1;
    }

    // A right click on the tray icon (a left one opens the tray window), then
    // the menu's entry `position` (from the top) with the keyboard.
    void chooseFromTrayMenu(int position)
    {
        // Keys typed before the menu is on screen go nowhere: on a loaded machine it can take longer than any
        // fixed wait, so the menu's window is waited for, as a visible window of the app that was not there
        // before the click. Not counted: the icon's own window comes up after the start's log line. Nor before
        // the last choice's menu has gone: still on screen, the click would only close it, and it comes again
        // as the same window.
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] {
                return !trayIconWindow().isEmpty() && (lastMenu.isEmpty() || !visibleAppWindows().contains(lastMenu));
            },
            30s))
            << "no tray icon, or the last menu stays; " << windowsOnScreen().toStdString();
        const QStringList before = visibleAppWindows();
        clickTrayIcon(3);
        QString menu;
        ASSERT_TRUE(talvo::testing::waitUntil(
            [&] {
                for (const QString& id : visibleAppWindows()) {
                    if (!before.contains(id))
                        menu = id;
                }
                return !menu.isEmpty();
            },
            30s))
            << "the tray menu did not open; " << windowsOnScreen().toStdString();
        lastMenu = menu;
        // The menu takes the keyboard once it is mapped. Typed, not sent to its window: a menu closed by keys
        // the X server did not type leaves the next right click on the icon unanswered.
        QThread::msleep(300);
        QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("80")};
        for (int i = 0; i < position; ++i)
            keys.append(QStringLiteral("Down"));
        keys.append(QStringLiteral("Return"));
        ASSERT_TRUE(screen.xdotool(keys));
    }

    // A click of that mouse button on the tray icon.
    void clickTrayIcon(int button)
    {
        QString icon;
        ASSERT_TRUE(talvo::testing::waitUntil([&] {
            icon = trayIconWindow();
            return !icon.isEmpty();
        })) << "no tray icon; "
            << windowsOnScreen().toStdString();
        ASSERT_TRUE(screen.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), icon, QStringLiteral("8"),
                                    QStringLiteral("8"), QStringLiteral("click"), QString::number(button)}));
    }

    // The app's windows on screen (the tray icon's among them).
    QStringList visibleAppWindows() const
    {
        const auto found = talvo::testing::runProgram(QStringLiteral("xdotool"),
                                                      {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                       QStringLiteral("--class"), QStringLiteral("talvo-desk")},
                                                      environment, 5000);
        return found.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    struct AppWindow {
        QString id;
        QString name;
        QRect frame;
    };

    // The app's windows on screen with their names and frames, in screen coordinates.
    QList<AppWindow> appWindows() const
    {
        QList<AppWindow> windows;
        const QRegularExpression position(QStringLiteral("Position: (-?\\d+),(-?\\d+)"));
        const QRegularExpression size(QStringLiteral("Geometry: (\\d+)x(\\d+)"));
        for (const QString& listed : visibleAppWindows()) {
            const QString id = listed.trimmed();
            const auto geometry = talvo::testing::runProgram(
                QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), id}, environment, 5000);
            const auto name = talvo::testing::runProgram(QStringLiteral("xdotool"),
                                                         {QStringLiteral("getwindowname"), id}, environment, 5000);
            const QRegularExpressionMatch at = position.match(geometry.output);
            const QRegularExpressionMatch extent = size.match(geometry.output);
            if (!at.hasMatch() || !extent.hasMatch())
                continue;
            windows.append({id, name.output.trimmed(),
                            QRect(at.captured(1).toInt(), at.captured(2).toInt(), extent.captured(1).toInt(),
                                  extent.captured(2).toInt())});
        }
        return windows;
    }

    // The app's popup menu on screen (Qt names its type for the window manager), or empty.
    QString menuWindow() const
    {
        for (const QString& id : visibleAppWindows()) {
            const auto type = talvo::testing::runProgram(
                QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")},
                environment, 5000);
            if (type.output.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_POPUP_MENU")))
                return id;
        }
        return {};
    }

    // The strip along the top edge where the tray host docks the icons.
    static QRect trayStrip() { return {screenWidth - trayWidth, 0, trayWidth, trayHeight}; }

    // The icon is the app's window docked in the tray host. The app's other
    // windows (the notes panel, the tray window, a tooltip, the tray menu)
    // carry the same class, and which of them is the smallest depends on
    // their texts: where it lies tells the icon apart.
    QString trayIconWindow() const
    {
        for (const AppWindow& window : appWindows()) {
            if (!window.frame.isEmpty() && trayStrip().contains(window.frame))
                return window.id;
        }
        return {};
    }

    // Whether the tray window is on screen: the X name is a window's own
    // title, which the icon has none of (the name for the desktop that Qt
    // gives every window, and that xdotool's getwindowname reads, is the
    // app's name on the icon too).
    bool trayWindowShown() const
    {
        return !talvo::testing::runProgram(QStringLiteral("xdotool"),
                                           {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), QStringLiteral("^Talvo Desk$")},
                                           environment, 5000)
                    .output.trimmed()
                    .isEmpty();
    }

    // For a failure's message: what the app has on screen, and whether the tray host still runs.
    QString windowsOnScreen() const
    {
        QStringList lines;
        for (const AppWindow& window : appWindows())
            lines.append(QStringLiteral("%1 \"%2\" %3x%4 at %5,%6")
                             .arg(window.id, window.name)
                             .arg(window.frame.width())
                             .arg(window.frame.height())
                             .arg(window.frame.x())
                             .arg(window.frame.y()));
        lines.append(trayHost.state() == QProcess::Running
                         ? QStringLiteral("the tray host runs")
                         : QStringLiteral("the tray host ended (%1)").arg(trayHost.exitCode()));
        return QStringLiteral("windows on screen: ") + lines.join(QStringLiteral("; ")) + QLatin1Char('\n');
    }

    // Whether a SIGTERM waits to be delivered to the app.
    bool sigtermPending() const
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(app.processId()));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (!line.startsWith("ShdPnd:") && !line.startsWith("SigPnd:"))
                continue;
            bool ok = false;
            const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
            if (ok && (mask & (1ull << (SIGTERM - 1))))
                return true;
        }
        return false;
    }

    QString recordings() const { return path(QStringLiteral("data/Quenta Notes/Recordings")); }

    bool trackGrows() const
    {
        QDirIterator it(recordings(), {QStringLiteral("*-mic.aac")}, QDir::Files);
        return it.hasNext() && QFileInfo(it.next()).size() > 4096;
    }

    // The meetings of the library, read from its file by a connection of the test's own.
    QList<std::pair<QString, library::CaptureState>> storedMeetings() const
    {
        QList<std::pair<QString, library::CaptureState>> found;
        const QString store = path(QStringLiteral("data/Quenta Notes/Library.store"));
        if (!QFile::exists(store))
            return found;
        auto container = library::MeetingContainer::open(store);
        for (const auto& meeting : container->mainContext().fetchAll())
            found.append({meeting->title(), meeting->captureState()});
        return found;
    }

    // How many meetings of the library are completed with both tracks' audio on disk.
    qsizetype meetingsSavedWithAudio() const
    {
        const QString store = path(QStringLiteral("data/Quenta Notes/Library.store"));
        if (!QFile::exists(store))
            return 0;
        auto container = library::MeetingContainer::open(store);
        qsizetype saved = 0;
        for (const auto& meeting : container->mainContext().fetchAll()) {
            const auto heard = [](const std::optional<QString>& track) {
                return track && QFileInfo(*track).size() > 4096;
            };
            if (meeting->captureState() == library::CaptureState::completed && heard(meeting->microphoneAudioPath())
                && heard(meeting->systemAudioPath()))
                ++saved;
        }
        return saved;
    }

    static constexpr int screenWidth = 1280;
    static constexpr int screenHeight = 800;
    static constexpr int trayWidth = 120;
    static constexpr int trayHeight = 32;

    talvo::testing::VirtualDisplay screen;
    talvo::testing::PrivateBus bus;
    talvo::testing::PulseAudioDaemon sound;
    QString noise;
    QProcessEnvironment environment;
    QProcess trayHost;
    QProcess app;
    QByteArray log;
    // The tray menu's window of the last choice from it.
    QString lastMenu;
};

} // namespace talvo::desk::apptest
