// The notes panel's real window on an X server of the test's own (Xvfb)
// with a window manager that keeps _NET_WM_STATE (openbox): the test starts
// this executable again on that display (the xcb platform), where it shows
// the panel. The window's state is read with xprop as the window manager
// left it; clicks are real pointer events from xdotool, and the frame is the
// one the X server holds.

#include "Talvo_Desk/tests/LiveTranscriptDoubles.h"
#include "Talvo_Desk/tests/NotePanelDoubles.h"

#include "BuildPaths.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/NotesPanel/FocusPanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/QuickNotePanelWindow.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Display/VirtualDisplay.h"
#include "TestSupport/TempFolder.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickView>
#include <QRasterWindow>
#include <QThread>
#include <QtGui/qguiapplication_platform.h>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace talvo::desk {
namespace {

namespace tt = ::talvo::testing;

const char* const panelChildFolder = "TALVO_PANEL_WINDOW_CHILD";

// Writes a plain scene for the panel into the folder and gives its address.
QUrl plainPanelScene(const QString& folder)
{
    const QString content = folder + QStringLiteral("/Panel.qml");
    QFile file(content);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("import QtQuick\nRectangle { color: \"steelblue\" }\n");
    file.close();
    return QUrl::fromLocalFile(content);
}

// Runs the event loop until `done` holds or 10 s have passed.
bool waitOnDisplay(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10'000);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

// xdotool on the display of the environment.
QString xdotoolOnDisplay(const QStringList& arguments)
{
    const auto result = tt::runProgram(QStringLiteral("xdotool"), arguments, QProcessEnvironment::systemEnvironment());
    return result.output;
}

// The window's frame as the X server holds it.
QRect serverFrame(WId window)
{
    const QString shell =
        xdotoolOnDisplay({QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), QString::number(window)});
    QHash<QString, int> values;
    for (const QString& line : shell.split(QLatin1Char('\n'))) {
        const auto parts = line.split(QLatin1Char('='));
        if (parts.size() == 2)
            values.insert(parts[0].trimmed(), parts[1].trimmed().toInt());
    }
    return QRect(values.value(QStringLiteral("X")), values.value(QStringLiteral("Y")),
                 values.value(QStringLiteral("WIDTH")), values.value(QStringLiteral("HEIGHT")));
}

// Asks the window manager to close the window, as its title bar's close
// button and the desktop's close key do: a _NET_CLOSE_WINDOW message to the
// root, after which the window manager sends WM_DELETE_WINDOW to the window.
// Unlike a key press this needs no keyboard focus, which a loaded display
// does not always hand over in time.
bool askWindowManagerToClose(WId window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return false;
    xcb_connection_t* connection = x11->connection();
    const char name[] = "_NET_CLOSE_WINDOW";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, quint16(std::strlen(name)), name), nullptr);
    xcb_query_tree_reply_t* tree =
        xcb_query_tree_reply(connection, xcb_query_tree(connection, xcb_window_t(window)), nullptr);
    const bool known = atom && tree;
    if (known) {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = xcb_window_t(window);
        event.type = atom->atom;
        event.data.data32[0] = XCB_CURRENT_TIME;
        event.data.data32[1] = 2; // a pager's request, as a taskbar's close
        xcb_send_event(connection, 0, tree->root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&event));
        xcb_flush(connection);
    }
    std::free(atom);
    std::free(tree);
    return known;
}

// The child of the root window that holds the window: the window manager's
// frame around it, or the window itself when it has none.
xcb_window_t topLevelOf(xcb_connection_t* connection, xcb_window_t window)
{
    while (window != XCB_WINDOW_NONE) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        const bool onRoot = parent == tree->root;
        std::free(tree);
        if (onRoot)
            return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

// The child of the root window the X server finds under the pointer, by the
// windows' input regions: the one a press at that point goes to.
xcb_window_t topLevelUnderPointer(xcb_connection_t* connection)
{
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_query_pointer_reply_t* pointer =
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr);
    const xcb_window_t child = pointer ? pointer->child : xcb_window_t(XCB_WINDOW_NONE);
    std::free(pointer);
    return child;
}

// A window that counts the presses it gets.
class PressCountingWindow final : public QRasterWindow {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        ++presses;
        event->accept();
    }
};

// Counts the presses a window gets, before its scene sees them.
class PressCounter final : public QObject {
public:
    int presses = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};

// The panel as the app shows it, on the display of the environment; prints
// the window's id and stays until the parent leaves a file named "done" in
// the folder it was given.
TEST(NotePanelWindowChild, ShowsThePanel)
{
    const QString folder = qEnvironmentVariable(panelChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "only run by NotePanelWindow on its own display";
    QQmlEngine engine;
    QuickNotePanelWindow window(engine, plainPanelScene(folder), {});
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

// A click on the panel is the panel's; with click-through on, the same
// click reaches the window behind it, and with it off again the panel's.
TEST(NotePanelWindowChild, ClicksPassThroughWhileClickThroughIsOn)
{
    const QString folder = qEnvironmentVariable(panelChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "only run by NotePanelWindow on its own display";
    PressCountingWindow behind;
    behind.setGeometry(0, 0, 900, 700);
    behind.show();
    ASSERT_TRUE(waitOnDisplay([&] { return behind.isExposed(); }));

    QQmlEngine engine;
    QuickNotePanelWindow panel(engine, plainPanelScene(folder), {});
    PressCounter onPanel;
    panel.view()->installEventFilter(&onPanel);
    panel.setFrame(QRectF(100, 100, 400, 530), false);
    panel.orderFront();
    ASSERT_TRUE(waitOnDisplay([&] { return panel.view()->isExposed(); }));
    ASSERT_TRUE(waitOnDisplay([&] { return serverFrame(panel.view()->winId()).topLeft() == QPoint(100, 100); }));

    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11 && x11->connection());
    xcb_connection_t* connection = x11->connection();
    // The click lands on the window the pointer over the panel is seen over. The window manager puts the panel's
    // input region on its frame only once it has heard of it, later on a loaded display, so the click waits for
    // the server to find the pointer over the window that should take it.
    const auto clickInPanel = [&](const QWindow& taker) -> ::testing::AssertionResult {
        const xcb_window_t expected = topLevelOf(connection, xcb_window_t(taker.winId()));
        xcb_window_t under = XCB_WINDOW_NONE;
        const bool over = waitOnDisplay([&] {
            // From outside the panel each time: a pointer that has not moved since the panel let input through is
            // still taken to be over the panel's window.
            xdotoolOnDisplay({QStringLiteral("mousemove"), QStringLiteral("850"), QStringLiteral("650"),
                              QStringLiteral("mousemove"), QStringLiteral("300"), QStringLiteral("300")});
            under = topLevelUnderPointer(connection);
            return under == expected;
        });
        if (!over)
            return ::testing::AssertionFailure()
                << "the pointer at 300,300 stayed over window " << under << ", not " << expected << " (the panel's "
                << topLevelOf(connection, xcb_window_t(panel.view()->winId())) << ", the one behind's "
                << topLevelOf(connection, xcb_window_t(behind.winId())) << ")";
        const int before = onPanel.presses + behind.presses;
        xdotoolOnDisplay({QStringLiteral("click"), QStringLiteral("1")});
        if (!waitOnDisplay([&] { return onPanel.presses + behind.presses > before; }))
            return ::testing::AssertionFailure() << "no press came in 10 s: the panel had " << onPanel.presses
                                                 << ", the window behind " << behind.presses;
        return ::testing::AssertionSuccess();
    };
    ASSERT_TRUE(clickInPanel(*panel.view()));
    EXPECT_EQ(onPanel.presses, 1);
    EXPECT_EQ(behind.presses, 0) << "the panel covers the window behind";

    panel.setTransparentForInput(true);
    QCoreApplication::processEvents();
    ASSERT_TRUE(clickInPanel(behind));
    EXPECT_EQ(onPanel.presses, 1);
    EXPECT_EQ(behind.presses, 1) << "the click passed through the panel";
    EXPECT_TRUE(panel.isVisible()) << "and the panel stays in view";

    panel.setTransparentForInput(false);
    QCoreApplication::processEvents();
    ASSERT_TRUE(clickInPanel(*panel.view()));
    EXPECT_EQ(onPanel.presses, 2) << "the panel takes clicks again";
    EXPECT_EQ(behind.presses, 1);
}

// The controller over the real window: the frame saved in the settings is
// where the panel comes up, hiding and showing keep it, and where the user
// moved it is where it comes back after it closed.
TEST(NotePanelWindowChild, TheFrameComesBackFromTheSettings)
{
    const QString folder = qEnvironmentVariable(panelChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "only run by NotePanelWindow on its own display";
    SettingsStore settings(folder + QStringLiteral("/settings.json"));
    settings.set(QStringLiteral("QuentaNotesNotePanel"),
                 SettingValue::Dictionary{{QStringLiteral("x"), 200.0},
                                          {QStringLiteral("y"), 150.0},
                                          {QStringLiteral("width"), 420.0},
                                          {QStringLiteral("height"), 560.0}});
    LiveTranscriptPreferences preferences(settings);
    // The real window and pointer; the shortcuts and the recording scripted.
    testing::ScriptedPanelRig rig;
    CursorPanelPointer pointer;
    QQmlEngine engine;
    const QUrl scene = plainPanelScene(folder);
    QuickNotePanelWindow* window = nullptr;
    NotePanelController::Dependencies deps = rig.dependencies(preferences, settings, Clock::system());
    deps.makeWindow = [&] {
        auto made = std::make_unique<QuickNotePanelWindow>(engine, scene, QVariantMap());
        window = made.get();
        return made;
    };
    deps.pointer = &pointer;
    NotePanelController controller(std::move(deps));

    const auto shownAt = [&](const QRect& frame) {
        return waitOnDisplay(
            [&] { return window && window->view()->isExposed() && serverFrame(window->view()->winId()) == frame; });
    };
    const QRect saved(200, 150, 420, 560);
    controller.show();
    EXPECT_TRUE(shownAt(saved)) << "the saved frame";

    controller.toggleVisibility();
    ASSERT_TRUE(waitOnDisplay([&] { return !window->view()->isExposed(); }));
    controller.toggleVisibility();
    EXPECT_TRUE(shownAt(saved)) << "hidden and shown again in the same place";

    xdotoolOnDisplay({QStringLiteral("windowmove"), QString::number(window->view()->winId()), QStringLiteral("330"),
                      QStringLiteral("190")});
    ASSERT_TRUE(waitOnDisplay([&] { return window->frame().topLeft() == QPointF(330, 190); }))
        << "the user moved the panel";
    controller.close();
    controller.show();
    EXPECT_TRUE(shownAt(QRect(330, 190, 420, 560))) << "a new panel where the user left the last";
}

// The focus panel is the same window with a title bar: the window manager
// shows its title, centres nothing itself (the controller does), keeps it at
// least 680 by 440, and its close (the window manager's, which the close
// button and Alt+F4 ask for) only hides it: the controller keeps the window
// and the next show brings it back.
TEST(NotePanelWindowChild, TheFocusPanelIsTitledAndItsCloseOnlyHidesIt)
{
    const QString folder = qEnvironmentVariable(panelChildFolder);
    if (folder.isEmpty())
        GTEST_SKIP() << "only run by NotePanelWindow on its own display";
    SettingsStore store(folder + QStringLiteral("/focus-settings.json"));
    AppSettings settings(store, false);
    LiveTranscriptPreferences preferences(store);
    testing::ScriptedLiveSession session(Clock::system());
    QQmlEngine engine;
    const QUrl scene = plainPanelScene(folder);
    QuickNotePanelWindow* window = nullptr;
    FocusPanelController::Dependencies deps;
    deps.makeWindow = [&](FocusTranscriptViewModel&, const QString& title) {
        auto made = std::make_unique<QuickNotePanelWindow>(engine, scene, QVariantMap(),
                                                           QuickNotePanelWindow::Frame::titled, title);
        window = made.get();
        return made;
    };
    deps.session = &session;
    deps.meetingTitle = [] { return QStringLiteral("Demo Ferretti"); };
    deps.preferences = &preferences;
    deps.clipboard = QGuiApplication::clipboard();
    deps.settings = &settings;
    FocusPanelController controller(std::move(deps));

    controller.show();
    ASSERT_TRUE(waitOnDisplay([&] { return window && window->view()->isExposed(); }));
    const QString id = QString::number(window->view()->winId());
    EXPECT_EQ(xdotoolOnDisplay({QStringLiteral("getwindowname"), id}).trimmed(),
              text("mac.live.focus.windowTitle %@", QStringLiteral("Demo Ferretti")));
    ASSERT_TRUE(waitOnDisplay([&] { return serverFrame(window->view()->winId()).size() == QSize(1040, 700); }));
    const QPoint offCentre = window->frame().toRect().center() - window->screenFrame()->toRect().center();
    EXPECT_LE(offCentre.manhattanLength(), 40) << "centred without a saved frame";

    xdotoolOnDisplay({QStringLiteral("windowsize"), id, QStringLiteral("300"), QStringLiteral("200")});
    (void)waitOnDisplay([&] { return serverFrame(window->view()->winId()).width() < 1040; });
    const QSize least = serverFrame(window->view()->winId()).size();
    EXPECT_GE(least.width(), 680) << "no smaller than its least size";
    EXPECT_GE(least.height(), 440);

    ASSERT_TRUE(askWindowManagerToClose(window->view()->winId()));
    ASSERT_TRUE(waitOnDisplay([&] { return !window->isVisible(); })) << "the window manager closed it";
    EXPECT_EQ(controller.panel(), window) << "closed by its title bar, it is only hidden";

    controller.show();
    EXPECT_TRUE(waitOnDisplay([&] { return window->view()->isExposed(); })) << "and the next show brings it back";
    EXPECT_EQ(controller.panel(), window);
}

class NotePanelWindowTest : public tt::TempFolderTest {
protected:
    // Xvfb and openbox, up and managing the screen; false when either is missing.
    bool startWindowManager()
    {
        if (!tt::programExists(QStringLiteral("openbox")) || !tt::programExists(QStringLiteral("xprop"))
            || !tt::programExists(QStringLiteral("xdotool")))
            return false;
        if (!display.start())
            return false;
        tt::dieWithTest(manager);
        manager.setProcessEnvironment(display.environment());
        manager.setProcessChannelMode(QProcess::MergedChannels);
        // Started again should it end before it claims the screen (seen once
        // in a while on a busy machine); what it said is kept for the failure.
        QByteArray said;
        for (int attempt = 0; attempt < 3; ++attempt) {
            manager.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
            if (!manager.waitForStarted(5000))
                return false;
            // The window manager is ready once it has claimed the screen.
            QDeadlineTimer ready(20'000);
            while (manager.state() == QProcess::Running && !ready.hasExpired()) {
                if (tt::runProgram(QStringLiteral("xprop"),
                                   {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")},
                                   display.environment())
                        .output.contains(QStringLiteral("window id")))
                    return true;
                manager.waitForReadyRead(50);
                said += manager.readAll();
            }
            said += manager.readAll();
            tt::endProcess(manager);
        }
        ADD_FAILURE() << "openbox did not manage the screen: " << said.toStdString();
        return false;
    }

    // This executable again on the display, running one of the child tests.
    void startChild(QProcess& child, const char* test)
    {
        tt::dieWithTest(child);
        QProcessEnvironment environment = display.environment();
        environment.insert(QString::fromLatin1(panelChildFolder), path(QString()));
        // The child's own leaks (the X libraries') are no concern of this test.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=NotePanelWindowChild.") + QString::fromLatin1(test),
                     QStringLiteral("-platform"), QStringLiteral("xcb")});
        ASSERT_TRUE(child.waitForStarted(5000));
    }

    // Runs a child test to its end; its failures are this test's.
    void runChildTest(const char* test)
    {
        QProcess child;
        startChild(child, test);
        ASSERT_TRUE(child.waitForFinished(60'000));
        const QString output = QString::fromUtf8(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    }

    void TearDown() override
    {
        if (manager.state() != QProcess::NotRunning)
            tt::endProcess(manager);
        tt::TempFolderTest::TearDown();
    }

    tt::VirtualDisplay display;
    QProcess manager;
};

TEST_F(NotePanelWindowTest, StaysAboveOnEveryWorkspaceUnderAWindowManager)
{
    if (!startWindowManager())
        return;
    QProcess child;
    startChild(child, "ShowsThePanel");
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
    ASSERT_FALSE(windowId.isEmpty()) << child.readAll().toStdString();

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
}

TEST_F(NotePanelWindowTest, AClickPassesThroughThePanelWhileClickThroughIsOn)
{
    if (!startWindowManager())
        return;
    runChildTest("ClicksPassThroughWhileClickThroughIsOn");
}

TEST_F(NotePanelWindowTest, TheFrameIsRestoredAfterHidingAndFromTheSettings)
{
    if (!startWindowManager())
        return;
    runChildTest("TheFrameComesBackFromTheSettings");
}

TEST_F(NotePanelWindowTest, TheFocusPanelIsTitledAtLeastItsLeastSizeAndItsCloseOnlyHidesIt)
{
    if (!startWindowManager())
        return;
    runChildTest("TheFocusPanelIsTitledAndItsCloseOnlyHidesIt");
}

// A line "<word> <value>" of the probe's, read as it comes; empty when none came in time.
QString probeSays(QProcess& probe, const QString& word, QDeadlineTimer deadline)
{
    while (!deadline.hasExpired()) {
        while (probe.canReadLine()) {
            const QString line = QString::fromUtf8(probe.readLine()).trimmed();
            if (line.startsWith(word + u' '))
                return line.mid(word.size() + 1);
        }
        if (probe.state() != QProcess::Running)
            return {};
        probe.waitForReadyRead(100);
    }
    return {};
}

// The windows in the window manager's stacking order, bottom first.
QStringList stackedWindows(const QProcessEnvironment& display)
{
    const QString said = tt::runProgram(QStringLiteral("xprop"),
                                        {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}, display)
                             .output;
    QStringList ids;
    const qsizetype at = said.indexOf(u'#');
    if (at < 0)
        return ids;
    for (const QString& id : said.mid(at + 1).split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const qulonglong value = id.trimmed().toULongLong(&ok, 16);
        if (ok)
            ids.append(QString::number(value));
    }
    return ids;
}

// The window X says has the keyboard, as a decimal id; empty when none.
QString activeWindow(const QProcessEnvironment& display)
{
    const QString said = tt::runProgram(QStringLiteral("xprop"),
                                        {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")}, display)
                             .output;
    const qsizetype at = said.indexOf(QStringLiteral("0x"));
    if (at < 0)
        return {};
    bool ok = false;
    const qulonglong id = said.mid(at).trimmed().section(u',', 0, 0).toULongLong(&ok, 16);
    return ok && id != 0 ? QString::number(id) : QString();
}

// The app's file dialogs, run by the units the app runs them with, come up
// above the window the user acted in: over the panel kept on top when the
// click was there (the finished meeting's export), over the library when it
// was there, and, when the window acted in has gone (the entry of the tray's
// menu, which hides before its action runs), over the panel kept on top
// rather than over the library that still has the keyboard. Never under the
// panel: a dialog over the library is kept on top too. The X server says
// whose dialog it is; the window manager stacks it. Once it is answered, the
// window it went over has the keyboard again.
TEST_F(NotePanelWindowTest, AFileDialogComesUpAboveTheWindowTheUserActedIn)
{
    if (!startWindowManager())
        return;
    const struct {
        const char* dialog;
        const char* actedIn;
        bool overPanel; // the window the dialog goes over
    } cases[] = {
        {"save", "panel", true},    {"folder", "panel", true}, {"files", "panel", true},
        {"save", "library", false}, {"files", "tray", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dialog) + " from the " + c.actedIn);
        QFile::remove(path(QStringLiteral("close")));
        QFile::remove(path(QStringLiteral("quit")));
        QProcess probe;
        tt::dieWithTest(probe);
        QProcessEnvironment environment = display.environment();
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        // Qt's own dialog, whatever desktop the machine runs: it is the one with a window here.
        environment.remove(QStringLiteral("XDG_CURRENT_DESKTOP"));
        environment.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
        environment.insert(QStringLiteral("HOME"), path(QString()));
        probe.setProcessEnvironment(environment);
        probe.setProcessChannelMode(QProcess::SeparateChannels);
        probe.start(QStringLiteral(TALVO_DIALOG_PROBE),
                    {QString::fromLatin1(c.dialog), QString::fromLatin1(c.actedIn), path(QString()),
                     QStringLiteral("-platform"), QStringLiteral("xcb")});
        ASSERT_TRUE(probe.waitForStarted(5000));
        const QString library = probeSays(probe, QStringLiteral("LIBRARY"), QDeadlineTimer(30'000));
        const QString panel = probeSays(probe, QStringLiteral("PANEL"), QDeadlineTimer(10'000));
        // Windows whose mapping a window manager was asked for never show
        // if it goes before it maps them: which one it was is in the message.
        ASSERT_FALSE(library.isEmpty() || panel.isEmpty())
            << "the probe " << (probe.state() == QProcess::Running ? "running" : "gone") << ", the window manager "
            << (manager.state() == QProcess::Running ? "running" : "gone") << " (" << manager.readAll().toStdString()
            << "), the windows stacked: " << stackedWindows(display.environment()).join(u' ').toStdString()
            << "; the probe said: " << probe.readAllStandardError().toStdString();
        const bool fromPanel = QLatin1String(c.actedIn) == QLatin1String("panel");
        const QString over = c.overPanel ? panel : library;
        // Both managed, the panel above the library (a window manager on a
        // busy machine can take seconds over it).
        QDeadlineTimer managed(30'000);
        bool stacked = false;
        QStringList windows;
        while (!stacked && !managed.hasExpired()) {
            windows = stackedWindows(display.environment());
            stacked = windows.indexOf(panel) > windows.indexOf(library) && windows.indexOf(library) >= 0;
            if (!stacked)
                QThread::msleep(50);
        }
        ASSERT_TRUE(stacked) << windows.join(u' ').toStdString() << " (the window manager "
                             << (manager.state() == QProcess::Running ? "running" : "gone") << ")";

        // The user's click, where only the window acted in is; from the
        // tray, the library's click opens the menu and the entry is chosen there.
        ASSERT_TRUE(display.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"),
                                     fromPanel ? panel : library, QStringLiteral("20"), QStringLiteral("20"),
                                     QStringLiteral("click"), QStringLiteral("1")}));
        if (QLatin1String(c.actedIn) == QLatin1String("tray")) {
            const QString menu = probeSays(probe, QStringLiteral("MENU"), QDeadlineTimer(20'000));
            ASSERT_FALSE(menu.isEmpty()) << probe.readAllStandardError().toStdString();
            ASSERT_TRUE(
                display.xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), menu, QStringLiteral("30"),
                                 QStringLiteral("12"), QStringLiteral("click"), QStringLiteral("1")}));
        }
        const QString dialog = probeSays(probe, QStringLiteral("DIALOG"), QDeadlineTimer(30'000));
        ASSERT_FALSE(dialog.isEmpty()) << probe.readAllStandardError().toStdString();

        const QString owner = QStringLiteral("0x") + QString::number(over.toULongLong(), 16);
        QString transient;
        QStringList stack;
        QDeadlineTimer shown(10'000);
        while (!shown.hasExpired()) {
            transient = tt::runProgram(QStringLiteral("xprop"),
                                       {QStringLiteral("-id"), dialog, QStringLiteral("WM_TRANSIENT_FOR")},
                                       display.environment())
                            .output;
            stack = stackedWindows(display.environment());
            if (transient.contains(owner) && stack.indexOf(dialog) > stack.indexOf(panel))
                break;
            QThread::msleep(50);
        }
        EXPECT_TRUE(transient.trimmed().endsWith(owner)) << transient.toStdString() << " not " << owner.toStdString();
        EXPECT_GT(stack.indexOf(dialog), stack.indexOf(panel))
            << "above the panel kept on top: " << stack.join(u' ').toStdString();

        QFile close(path(QStringLiteral("close")));
        ASSERT_TRUE(close.open(QIODevice::WriteOnly));
        close.close();
        EXPECT_EQ(probeSays(probe, QStringLiteral("ANSWER"), QDeadlineTimer(20'000)), QStringLiteral("closed"));
        QString active;
        QDeadlineTimer back(10'000);
        while (!back.hasExpired() && (active = activeWindow(display.environment())) != over)
            QThread::msleep(50);
        EXPECT_EQ(active, over) << "the window the dialog went over has the keyboard again (library "
                + library.toStdString() + ", panel " + panel.toStdString() + ")";

        QFile quit(path(QStringLiteral("quit")));
        ASSERT_TRUE(quit.open(QIODevice::WriteOnly));
        quit.close();
        EXPECT_TRUE(probe.waitForFinished(20'000));
        EXPECT_EQ(probe.exitCode(), 0) << probe.readAllStandardError().toStdString();
    }
}

} // namespace
} // namespace talvo::desk
