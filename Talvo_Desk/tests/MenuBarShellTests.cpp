// The tray window over the real environment: the sign-in as the identity
// provider reports it, the disk check reaching the session's recorder, a
// start and a finish through the environment, the template chosen for the
// next meeting, the saving before quitting and the library's navigation
// steered by the window.

#include "Talvo_Desk/tests/EnvironmentFixture.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/MenuBar/MenuBarAccountModel.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Shell/MenuBarShell.h"
#include "Talvo_Desk/Shell/TrayMenuShell.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

namespace talvo::desk::envtest {
namespace {

namespace tt = ::talvo::testing;

class MenuBarShellTest : public EnvironmentTest {
protected:
    void SetUp() override
    {
        EnvironmentTest::SetUp();
        startEnvironment();
        tray = std::make_unique<TrayMenuShell>(trayServices(), nullptr);
        shell = std::make_unique<MenuBarShell>(menuBarServices(), nullptr, navigation, tray->model());
        model = &shell->viewModel();
    }
    void TearDown() override
    {
        model = nullptr;
        shell.reset();
        tray.reset();
        EnvironmentTest::TearDown();
    }

    LibraryNavigation navigation;
    std::unique_ptr<TrayMenuShell> tray;
    std::unique_ptr<MenuBarShell> shell;
    MenuBarViewModel* model = nullptr;
};

TEST_F(MenuBarShellTest, TheWindowFollowsTheEnvironmentAndStartsThroughIt)
{
    EXPECT_EQ(model->stateSection(), QStringLiteral("signIn"));
    EXPECT_EQ(&shell->updates(), &env->updates());
    // The tests' environment is given no release manifest: no check of theirs reaches the internet.
    EXPECT_TRUE(env->updates().manifestURLs().isEmpty());

    signIn();
    settleProbe();
    EXPECT_EQ(model->stateSection(), QStringLiteral("idle"));
    EXPECT_TRUE(model->account()->showsAccount());

    // The disk check is the session's recorder's.
    recorder->preflight = capture::DiskPreflight::refused(QStringLiteral("Disco pieno"));
    const auto preflight = tt::runToCompletion(shell->diskPreflight());
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->kind, capture::DiskPreflight::Kind::refused);

    // The template of the next meeting is the environment's.
    model->templates()->chooseTemplate(QStringLiteral("bant"));
    EXPECT_EQ(env->recording().pendingTemplateKey(), QStringLiteral("bant"));

    // A start from the window records, with its title.
    tt::runToCompletion(model->start()->start(QStringLiteral("Call con Verdi"), std::nullopt));
    ASSERT_TRUE(tt::waitUntil([&] { return model->stateSection() == QStringLiteral("recording"); }));
    EXPECT_EQ(model->recording()->recordingTitle(), QStringLiteral("Call con Verdi"));
    EXPECT_EQ(env->session().templateKey(), QStringLiteral("bant"));
    model->templates()->chooseTemplate(QString());
    EXPECT_FALSE(env->session().templateKey());

    // Finishing stops the recording.
    model->recording()->finish();
    ASSERT_TRUE(tt::waitUntil([&] { return model->stateSection() == QStringLiteral("idle"); }));
}

// The quit flow's saving of the meeting reaches the window as it starts: the
// notice shows and quit is off, each signalled once.
TEST_F(MenuBarShellTest, TheSavingBeforeQuitShowsInTheWindowAndHoldsItsQuit)
{
    ASSERT_FALSE(model->isSavingBeforeQuit());
    ASSERT_TRUE(model->account()->canQuit());
    int windowChanged = 0;
    int accountChanged = 0;
    QObject::connect(model, &MenuBarViewModel::changed, [&] { ++windowChanged; });
    QObject::connect(model->account(), &MenuBarAccountModel::changed, [&] { ++accountChanged; });

    env->quitRequests().setSavingBeforeQuit(true);
    EXPECT_TRUE(model->isSavingBeforeQuit());
    EXPECT_FALSE(model->account()->canQuit());
    EXPECT_EQ(windowChanged, 1);
    EXPECT_EQ(accountChanged, 1);

    env->quitRequests().setSavingBeforeQuit(true);
    EXPECT_EQ(windowChanged, 1) << "the same flag again changes nothing";
    EXPECT_EQ(accountChanged, 1);
}

TEST_F(MenuBarShellTest, RecentMeetingsAndTheAccountSteerTheLibrary)
{
    model->recents()->openRecent(QStringLiteral("meeting-7"));
    EXPECT_EQ(navigation.selectedMeetingID(), QStringLiteral("meeting-7"));
    model->account()->openLibrary();
    EXPECT_FALSE(navigation.selectedMeetingID());
    model->account()->openAccount();
    EXPECT_TRUE(navigation.isAccountPresented());
    // No settings window in this app yet: no settings command.
    EXPECT_FALSE(model->account()->showsSettings());
}

} // namespace
} // namespace talvo::desk::envtest
