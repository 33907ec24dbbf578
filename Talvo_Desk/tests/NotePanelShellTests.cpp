// The floating notes panel as the app wires it over the root environment:
// it comes up when a meeting starts recording, with its three shortcuts,
// and goes with the recording; the shortcuts follow the global shortcut
// setting each time the environment applies it; the app's own window shows
// the panel's view. The panel's transcript opens the focus panel, whose quick
// note reaches the meeting's notes, and which goes with the recording.

#include "Talvo_Desk/tests/EnvironmentFixture.h"
#include "Talvo_Desk/tests/NotePanelDoubles.h"

#include "DesignKit/Appearance.h"
#include "Talvo_Desk/InCall/FocusPanelController.h"
#include "Talvo_Desk/InCall/FocusTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/LiveTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/PanelShortcuts.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"
#include "Talvo_Desk/NotesPanel/QuickNotePanelWindow.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/NotePanelShell.h"

#include <QDBusConnection>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

namespace talvo::desk::envtest {
namespace {

// The registry's ids of the panel's shortcuts (a slot's id is the slot plus one).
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
        deps.environment = env.get();
        deps.hotKeys = &hotKeys;
        deps.settings = settings.get();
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
        shell = std::make_unique<NotePanelShell>(std::move(deps));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->hasStartedUp(); }));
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
    EXPECT_FALSE(shell->controller().panel()) << "the panel goes with the recording";
    EXPECT_FALSE(grabbedIDs().intersects(panelShortcutIDs));
    EXPECT_TRUE(grabbedIDs().contains(1));

    // The next recording brings it back where it was.
    const QRectF moved(300, 120, 420, 560);
    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(window);
    window->userResize(moved);
    stopRecording();
    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->frame(), moved);
}

TEST_F(NotePanelShellTest, TheShortcutSettingAppliedAgainTakesThePanelsAlong)
{
    startWithPanel();
    startRecording();
    awaitRecordingStarted();
    ASSERT_TRUE(grabbedIDs().contains(panelShortcutIDs));

    settings->set(QStringLiteral("globalHotKeysEnabled"), false);
    env->applyGlobalHotKeys();
    EXPECT_TRUE(grabbedIDs().isEmpty()) << "every shortcut goes, the panel's included";
    EXPECT_FALSE(shell->controller().liveHotKeysRegistered());

    settings->set(QStringLiteral("globalHotKeysEnabled"), true);
    env->applyGlobalHotKeys();
    EXPECT_EQ(grabbedIDs(), (panelShortcutIDs | QSet<quint32>{1})) << "and come back while the panel is open";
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

    auto* health = root->findChild<QQuickItem*>(QStringLiteral("panel.health"));
    ASSERT_TRUE(health) << "the capture health banner";
    EXPECT_FALSE(health->isVisible()) << "nothing while the capture is healthy";

    shell->view().transcript()->expand();
    auto* focus = dynamic_cast<QuickNotePanelWindow*>(shell->focus().panel());
    ASSERT_TRUE(focus) << "the transcript's expand opens the focus panel";
    ASSERT_TRUE(focus->view()->rootObject());
    EXPECT_EQ(focus->view()->rootObject()->objectName(), QStringLiteral("focus.root"));
    EXPECT_TRUE(focus->isVisible());

    stopRecording();
    EXPECT_FALSE(shell->controller().panel());
    EXPECT_FALSE(shell->focus().panel());
}

TEST_F(NotePanelShellTest, TheTranscriptsExpandOpensTheFocusPanelWhichGoesWithTheRecording)
{
    startWithPanel();
    startRecording();
    awaitRecordingStarted();
    LiveTranscriptViewModel& transcript = *shell->view().transcript();
    ASSERT_TRUE(transcript.showsExpand());
    transcript.expand();
    ASSERT_TRUE(shell->focus().panel());
    ASSERT_TRUE(focusWindow);
    EXPECT_TRUE(focusWindow->visible);
    EXPECT_EQ(focusTitle, text("mac.live.focus.windowTitle %@", env->session().title()));
    transcript.expand();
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
