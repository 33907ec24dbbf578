// The notes panel's real window on an X server of the test's own (Xvfb)
// with a window manager that keeps _NET_WM_STATE (openbox): the test starts
// this executable again on that display (the xcb platform), where it shows
// the panel, and reads the window's state with xprop as the window manager
// left it.

#include "Talvo_Desk/NotesPanel/QuickNotePanelWindow.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Display/VirtualDisplay.h"
#include "TestSupport/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QQmlEngine>
#include <QQuickView>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>

namespace talvo::desk {
namespace {

namespace tt = ::talvo::testing;

const char* const panelChildFolder = "TALVO_PANEL_WINDOW_CHILD";

// The panel as the app shows it, on the display of the environment; prints
// the window's id and stays until the parent leaves a file named "done" in
// the folder it was given.
TEST(NotePanelWindowChild, ShowsThePanel)
{
    const QString folder = qEnvironmentVariable(panelChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "only run by NotePanelWindow on its own display";
    const QString content = folder + QStringLiteral("/Panel.qml");
    QFile file(content);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nRectangle { color: \"steelblue\" }\n");
    file.close();
    QQmlEngine engine;
    QuickNotePanelWindow window(engine, QUrl::fromLocalFile(content), {});
    window.setFrame(QRectF(120, 80, 400, 530), false);
    window.orderFront();
    std::printf("WINDOW %llu\n", static_cast<unsigned long long>(window.view()->winId()));
    std::fflush(stdout);
    QDeadlineTimer deadline(30'000);
    while (!QFile::exists(folder + QStringLiteral("/done")) && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

class NotePanelWindowTest : public tt::TempFolderTest {};

TEST_F(NotePanelWindowTest, StaysAboveOnEveryWorkspaceUnderAWindowManager)
{
    if (!tt::programExists(QStringLiteral("openbox")) || !tt::programExists(QStringLiteral("xprop")))
        return;
    tt::VirtualDisplay display;
    ASSERT_TRUE(display.start());
    QProcess manager;
    tt::dieWithTest(manager);
    manager.setProcessEnvironment(display.environment());
    manager.setProcessChannelMode(QProcess::MergedChannels);
    manager.setStandardOutputFile(QProcess::nullDevice());
    manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
    ASSERT_TRUE(manager.waitForStarted(5000));
    // The window manager is ready once it has claimed the screen.
    QDeadlineTimer ready(10'000);
    while (!tt::runProgram(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}, display.environment())
                .output.contains(QStringLiteral("window id"))
           && !ready.hasExpired())
        QThread::msleep(50);

    QProcess child;
    tt::dieWithTest(child);
    QProcessEnvironment environment = display.environment();
    environment.insert(QString::fromLatin1(panelChildFolder), path(QString()));
    // The child's own leaks (the X libraries') are no concern of this test.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=NotePanelWindowChild.ShowsThePanel"), QStringLiteral("-platform"),
                 QStringLiteral("xcb")});
    ASSERT_TRUE(child.waitForStarted(5000));
    QString windowId;
    QDeadlineTimer shown(30'000);
    while (windowId.isEmpty() && !shown.hasExpired() && child.state() == QProcess::Running) {
        child.waitForReadyRead(200);
        while (child.canReadLine()) {
            const QString line = QString::fromUtf8(child.readLine()).trimmed();
            if (line.startsWith(QStringLiteral("WINDOW ")))
                windowId = line.mid(7);
        }
    }
    ASSERT_FALSE(windowId.isEmpty()) << child.readAllStandardError().toStdString();

    // The window manager takes the requests once it manages the window.
    QString state;
    QDeadlineTimer managed(10'000);
    while (!managed.hasExpired()) {
        state =
            tt::runProgram(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("_NET_WM_STATE")},
                           display.environment())
                .output;
        if (state.contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
            break;
        QThread::msleep(100);
    }
    EXPECT_TRUE(state.contains(QStringLiteral("_NET_WM_STATE_ABOVE"))) << state.toStdString();
    // Every workspace: the desktop "all" (openbox keeps no sticky state
    // beside it; window managers that do, list _NET_WM_STATE_STICKY too).
    const QString desktop =
        tt::runProgram(QStringLiteral("xprop"), {QStringLiteral("-id"), windowId, QStringLiteral("_NET_WM_DESKTOP")},
                       display.environment())
            .output;
    EXPECT_TRUE(desktop.contains(QStringLiteral("4294967295"))) << "on every workspace: " << desktop.toStdString();

    QFile done(path(QStringLiteral("done")));
    ASSERT_TRUE(done.open(QIODevice::WriteOnly));
    done.close();
    EXPECT_TRUE(child.waitForFinished(20'000));
    tt::endProcess(manager);
}

} // namespace
} // namespace talvo::desk
