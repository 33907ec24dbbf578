// The floating notes panel as the app wires it over the root environment:
// it comes up when a meeting starts recording, with its three shortcuts,
// and stays after the stop for the finished meeting's review, whose done
// button closes it; the shortcuts follow the global shortcut setting each
// time the environment applies it; the app's own window shows the panel's
// view. The panel's transcript opens the focus panel, whose quick note
// reaches the meeting's notes, and which goes with the recording. The
// coach's strip stands below the transcript's bar. The environment's notes
// shortcut shows and hides the panel while a meeting is on screen; a start
// request while recording, from wherever it comes, and the opening of the
// meeting-end notice bring it forward.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/NotePanelDoubles.h"

#include "DesignKit/Appearance.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"
#include "Talvo_Desk/InCall/FocusTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptHeaderModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingPanelModel.h"
#include "Talvo_Desk/NotesPanel/FocusPanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"
#include "Talvo_Desk/NotesPanel/QuickNotePanelWindow.h"
#include "Talvo_Desk/Shell/CalendarAgendaShell.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/MenuBarShell.h"
#include "Talvo_Desk/Shell/NotePanelShell.h"
#include "Talvo_Desk/Shell/TrayMenuShell.h"

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"

#include <QDBusConnection>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace talvo::desk::envtest {
namespace {

// The registry's id of the environment's notes shortcut, Ctrl+Alt+Super+N (a slot's id is the slot plus one).
constexpr quint32 notesShortcutID = 2;
// The registry's ids of the panel's shortcuts.
const QSet<quint32> panelShortcutIDs{quint32(PanelShortcuts::liveTranscript().slot) + 1,
                                     quint32(PanelShortcuts::visibility().slot) + 1,
                                     quint32(PanelShortcuts::clickThrough().slot) + 1};

class NotePanelShellTest : public EnvironmentTest {
protected:
    // The environment and the panel as the app makes them: the panel before
    // the start-up sequence applies the shortcut setting.
    void startWithPanel(bool realWindow = false)
    {
        makeEnvironment();
        NotePanelShell::Dependencies deps;
        deps.hotKeys = &hotKeys;
        deps.openSettings = [this] { ++openedSettings; };
        deps.clock = &clock;
        deps.pointer = &pointer;
        if (realWindow) {
            installDeskViews(engine, appearance);
            deps.engine = &engine;
        } else {
            deps.makeWindow = [this] {
                auto made = std::make_unique<desk::testing::ScriptedPanelWindow>();
                window = made.get();
                return made;
            };
            deps.makeFocusWindow = [this](QObject*, const QString& title) {
                auto made = std::make_unique<desk::testing::ScriptedPanelWindow>();
                focusWindow = made.get();
                focusTitle = title;
                return made;
            };
        }
        shell = std::make_unique<NotePanelShell>(notePanelServices(), std::move(deps));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
    }

    void TearDown() override
    {
        // The panel reads the environment: it goes after the recording and before the environment.
        if (env && env->session().state() == MeetingSession::State::recording)
            stopRecording();
        shell.reset();
        EnvironmentTest::TearDown();
    }

    QSet<quint32> grabbedIDs() const
    {
        const auto ids = hotKeyBackend.grabbed.keys();
        return QSet<quint32>(ids.begin(), ids.end());
    }

    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    QQmlEngine engine;
    desk::testing::ScriptedPointer pointer;
    desk::testing::ScriptedPanelWindow* window = nullptr;
    desk::testing::ScriptedPanelWindow* focusWindow = nullptr;
    QString focusTitle;
    std::unique_ptr<NotePanelShell> shell;
    int openedSettings = 0;
};

TEST_F(NotePanelShellTest, ThePanelComesWithARecordingAndGoesWithIt)
{
    liveTranscription = true;
    startWithPanel();
    EXPECT_FALSE(shell->controller().panel()) << "no panel before a meeting records";
    EXPECT_TRUE(grabbedIDs().contains(1)) << "the recording shortcut";
    EXPECT_FALSE(grabbedIDs().intersects(panelShortcutIDs));

    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(shell->controller().panel());
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->visible);
    EXPECT_TRUE(grabbedIDs().contains(panelShortcutIDs)) << "the panel's shortcuts come with it";
    EXPECT_TRUE(shell->controller().chrome().isNoLiveCardOpen());

    // Its shortcut hides it and brings it back.
    hotKeyBackend.press(quint32(PanelShortcuts::visibility().slot) + 1);
    EXPECT_FALSE(window->visible);
    EXPECT_TRUE(shell->controller().chrome().isHiddenByUser());
    hotKeyBackend.press(quint32(PanelShortcuts::visibility().slot) + 1);
    EXPECT_TRUE(window->visible);

    stopRecording();
    ASSERT_TRUE(shell->controller().panel()) << "the panel stays for the finished meeting";
    EXPECT_TRUE(shell->view().showsFinished());
    EXPECT_EQ(shell->view().finishedPanel()->meeting(), env->session().finishedMeeting());
    EXPECT_TRUE(grabbedIDs().contains(1));
    EXPECT_FALSE(grabbedIDs().intersects(panelShortcutIDs)) << "its shortcuts go with the recording";
    shell->view().finishedPanel()->done();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !shell->controller().panel(); }))
        << "done closes the panel with the finished meeting";
    EXPECT_FALSE(env->session().finishedMeeting());
    EXPECT_FALSE(grabbedIDs().intersects(panelShortcutIDs));
    EXPECT_TRUE(grabbedIDs().contains(1));

    // The next recording brings it back where it was.
    const QRectF moved(300, 120, 420, 560);
    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(window);
    window->userResize(moved);
    stopRecording();
    shell->view().finishedPanel()->done();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !shell->controller().panel(); }));
    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frame(), moved);
}

// The setting changed anywhere is applied at once, the panel's shortcuts with it.
TEST_F(NotePanelShellTest, TheShortcutSettingTakesThePanelsAlong)
{
    startWithPanel();
    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(grabbedIDs().contains(panelShortcutIDs));

    settings->set(QStringLiteral("globalHotKeysEnabled"), false);
    EXPECT_TRUE(grabbedIDs().isEmpty()) << "every shortcut goes, the panel's included";
    EXPECT_FALSE(shell->controller().liveHotKeysRegistered());

    settings->set(QStringLiteral("globalHotKeysEnabled"), true);
    EXPECT_EQ(grabbedIDs(), (panelShortcutIDs | QSet<quint32>{1, notesShortcutID}))
        << "and come back while the panel is open";
}

TEST_F(NotePanelShellTest, TheNotesShortcutShowsAndHidesThePanelWhileAMeetingIsOnScreen)
{
    startWithPanel();
    EXPECT_EQ(env->recording().notesPanel(), &shell->controller());
    ASSERT_TRUE(hotKeyBackend.grabbed.contains(notesShortcutID));
    EXPECT_EQ(hotKeyBackend.grabbed[notesShortcutID], (std::pair<quint32, quint32>{45, 0x1900}));
    EXPECT_EQ(AppEnvironment::notesShortcutLabel(), QStringLiteral("Ctrl+Alt+Super+N"));

    hotKeyBackend.press(notesShortcutID);
    EXPECT_FALSE(shell->controller().panel()) << "idle, no finished meeting: nothing";

    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->visible);
    hotKeyBackend.press(notesShortcutID);
    EXPECT_FALSE(shell->controller().panel()) << "a visible panel closes";
    EXPECT_EQ(env->session().state(), MeetingSession::State::recording) << "the recording goes on";
    hotKeyBackend.press(notesShortcutID);
    ASSERT_TRUE(shell->controller().panel());
    EXPECT_TRUE(window->visible) << "and comes back";
    // A panel hidden by its own shortcut comes back too.
    hotKeyBackend.press(quint32(PanelShortcuts::visibility().slot) + 1);
    ASSERT_FALSE(window->visible);
    hotKeyBackend.press(notesShortcutID);
    EXPECT_TRUE(window->visible);
    EXPECT_FALSE(shell->controller().chrome().isHiddenByUser());

    // The finished meeting's review is on screen after the stop.
    stopRecording();
    ASSERT_TRUE(env->session().finishedMeeting());
    hotKeyBackend.press(notesShortcutID);
    EXPECT_FALSE(shell->controller().panel());
    EXPECT_TRUE(env->session().finishedMeeting()) << "closing the panel keeps the meeting to review";
    hotKeyBackend.press(notesShortcutID);
    ASSERT_TRUE(shell->controller().panel());
    EXPECT_TRUE(shell->view().showsFinished());
    shell->view().finishedPanel()->done();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !shell->controller().panel(); }));
    hotKeyBackend.press(notesShortcutID);
    EXPECT_FALSE(shell->controller().panel()) << "nothing left to show";

    // Off with the global shortcut setting.
    settings->set(QStringLiteral("globalHotKeysEnabled"), false);
    EXPECT_FALSE(hotKeyBackend.grabbed.contains(notesShortcutID));

    // The panel's shell gone, the environment holds no panel.
    shell.reset();
    EXPECT_FALSE(env->recording().notesPanel());
    env->recording().toggleNotesPanel();
}

TEST_F(NotePanelShellTest, AStartWhileRecordingAndTheEndNoticeBringThePanelForward)
{
    startWithPanel();
    makeDelegate();
    int reopened = 0;
    QObject::connect(delegate.get(), &AppDelegate::reopenLibraryRequested, [&] { ++reopened; });
    startRecording({QStringLiteral("Rinnovo Bianchi"), std::nullopt, std::nullopt});
    awaitRecordingStarted();
    ASSERT_TRUE(window);
    capture::DetectedMeeting other;
    other.id = capture::DetectedMeeting::calendarId(QStringLiteral("ev-altro"), clock.now());
    other.title = QStringLiteral("Altra riunione");
    other.startDate = clock.now();
    const QString sessionID = env->session().sessionID();
    const auto hide = [&] {
        hotKeyBackend.press(quint32(PanelShortcuts::visibility().slot) + 1);
        ASSERT_FALSE(window->visible);
    };

    // The agenda's record of another meeting.
    hide();
    CalendarAgendaShell agenda(
        {env->session(), env->detector(), env->calendar(), env->recording(), env->libraryEnvironment(), env->clock()},
        [](const QUrl&) { return true; });
    agenda.startRecording(other);
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return window->visible; })) << "the agenda's record";

    // The tray window's start, also after the panel was closed.
    hotKeyBackend.press(notesShortcutID);
    ASSERT_FALSE(shell->controller().panel());
    TrayMenuShell trayShell(trayServices(), nullptr);
    TrayMenuModel& tray = trayShell.model();
    const auto menuBar = std::make_unique<MenuBarShell>(menuBarServices(), nullptr, env->navigation(), tray);
    talvo::testing::runToCompletion(menuBar->startRecording(other.title, other));
    ASSERT_TRUE(shell->controller().panel()) << "the tray's start";
    EXPECT_TRUE(window->visible);

    // Still the one recording.
    EXPECT_EQ(env->session().sessionID(), sessionID);
    EXPECT_EQ(env->session().title(), QStringLiteral("Rinnovo Bianchi"));

    // Opening the meeting-end notice shows the panel while recording, and nothing else.
    hide();
    notifications.respond(capture::MeetingWatcher::endNoticeIdentifier, QStringLiteral("default"));
    EXPECT_TRUE(window->visible) << "the meeting-end notice";
    stopRecording();
    shell->view().finishedPanel()->done();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !shell->controller().panel(); }));
    notifications.respond(capture::MeetingWatcher::endNoticeIdentifier, QStringLiteral("default"));
    EXPECT_FALSE(shell->controller().panel()) << "no recording: nothing";
    EXPECT_EQ(reopened, 0) << "the end notice never opens the library";
}

TEST_F(NotePanelShellTest, TheAppsWindowShowsThePanelsView)
{
    startWithPanel(true);
    startRecording();
    awaitRecordingStarted();
    auto* panel = dynamic_cast<QuickNotePanelWindow*>(shell->controller().panel());
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->isVisible());
    QQuickItem* root = panel->view()->rootObject();
    ASSERT_TRUE(root) << "the view loaded";
    EXPECT_EQ(root->objectName(), QStringLiteral("panel.glass"));
    auto* bar = root->findChild<QQuickItem*>(QStringLiteral("panel.bar"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isVisible()) << "the transcript bar while it is closed";

    // Made by a repeater: found among the visual children.
    const std::function<QQuickItem*(QQuickItem*, const QString&)> below = [&](QQuickItem* item, const QString& name) {
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = below(child, name))
                return found;
        return static_cast<QQuickItem*>(nullptr);
    };
    // The coach's strip over the environment's coordinator, below the transcript's bar.
    QQuickItem* coach = below(root, QStringLiteral("panel.copilot"));
    ASSERT_TRUE(coach);
    EXPECT_TRUE(coach->isVisible());
    EXPECT_GT(coach->mapToScene({0, 0}).y(), bar->mapToScene({0, 0}).y());
    EXPECT_EQ(&shell->copilot().copilot(), &env->copilot());
    QQuickItem* health = below(root, QStringLiteral("panel.health"));
    ASSERT_TRUE(health) << "the capture health banner";
    EXPECT_FALSE(health->isVisible()) << "nothing while the capture is healthy";

    shell->view().transcript()->header()->expand();
    auto* focus = dynamic_cast<QuickNotePanelWindow*>(shell->focus().panel());
    ASSERT_TRUE(focus) << "the transcript's expand opens the focus panel";
    ASSERT_TRUE(focus->view()->rootObject());
    EXPECT_EQ(focus->view()->rootObject()->objectName(), QStringLiteral("focus.root"));
    EXPECT_TRUE(focus->isVisible());

    // After the stop the same window shows the finished meeting's review; the
    // focus panel goes with the recording.
    stopRecording();
    EXPECT_FALSE(shell->focus().panel());
    ASSERT_EQ(shell->controller().panel(), panel);
    QCoreApplication::processEvents();
    QQuickItem* finished = below(root, QStringLiteral("panel.finishedPanel"));
    ASSERT_TRUE(finished);
    EXPECT_TRUE(finished->isVisible());
    QQuickItem* done = below(root, QStringLiteral("finished.done"));
    ASSERT_TRUE(done);
    QMetaObject::invokeMethod(done, "clicked");
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return !shell->controller().panel(); }));
}

TEST_F(NotePanelShellTest, TheTranscriptsExpandOpensTheFocusPanelWhichGoesWithTheRecording)
{
    startWithPanel();
    startRecording();
    awaitRecordingStarted();
    LiveTranscriptViewModel& transcript = *shell->view().transcript();
    ASSERT_TRUE(transcript.header()->showsExpand());
    transcript.header()->expand();
    ASSERT_TRUE(shell->focus().panel());
    ASSERT_TRUE(focusWindow);
    EXPECT_TRUE(focusWindow->visible);
    EXPECT_EQ(focusTitle, text("mac.live.focus.windowTitle %@", env->session().title()));
    transcript.header()->expand();
    EXPECT_EQ(shell->focus().panel(), focusWindow) << "one panel, brought to the front";

    FocusTranscriptViewModel& focus = *shell->focus().view();
    focus.setQuickNote(QStringLiteral("  Inviare il listino \n"));
    focus.addQuickNote();
    ASSERT_FALSE(env->session().notes().isEmpty());
    EXPECT_EQ(env->session().notes().last().text, QStringLiteral("Inviare il listino"))
        << "the meeting's own notes, trimmed";

    stopRecording();
    EXPECT_FALSE(shell->focus().panel()) << "the focus panel goes with the recording";
}

} // namespace
} // namespace talvo::desk::envtest
