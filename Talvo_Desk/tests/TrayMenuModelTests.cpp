// The tray menu's decisions over a port whose every state the test sets: the
// sign-in entries in each state of the sign-in, the record entry in each
// phase of the session (the starting and the finishing ones included, which
// the real session passes through too fast to look at), the entries held
// while the menu is on screen, and the commands handed to the port.

#include "SpeechModelFixture.h"

#include "Support/Texts.h"
#include "Talvo_Desk/MenuBar/TrayMenuEnvironment.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "TestSupport/TestClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

// Stands in for the port behind the tray menu model and checks what the model makes of it. State
// flows from port to model: a test writes the port's fields, emits the matching change signal by
// hand, then reads the model's entries. Commands flow the other way and end up as words in a list
// on the port. One model and one port serve a whole test, so what one step sets stays set for the
// next.
class TestTrayMenuEnvironment final : public TrayMenuEnvironment {
public:
    // ---- what the test sets
    SignIn state = SignIn::signedOut;
    std::optional<auth::AuthUser> user;
    bool busy = false;
    bool pending = false;
    // One field drives two answers: when set, it is the reason sign-in is unavailable and also
    // switches the menu text to "unavailable".
    std::optional<QString> refusal;
    RecordingPhase phase = RecordingPhase::idle;
    QString title;
    capture::CaptureHealthStatus health;
    bool liveTranscription = false;
    QStringList openable;

    // ---- what it was asked
    QStringList asked;

    SignIn signInState() const override { return state; }
    std::optional<auth::AuthUser> signedInUser() const override
    {
        // A user left in the field is not handed out unless the state is signedIn, so state and
        // user cannot contradict each other.
        return state == SignIn::signedIn ? user : std::nullopt;
    }
    bool isSignInBusy() const override { return busy; }
    std::optional<QString> signInError() const override { return std::nullopt; }
    std::optional<QString> signInUnavailableReason() const override { return refusal; }
    bool isSignInPending() const override { return pending; }
    QString signInMenuText() const override { return refusal ? QStringLiteral("unavailable") : QStringLiteral("in"); }
    RecordingPhase recordingPhase() const override { return phase; }
    QString recordingTitle() const override { return title; }
    capture::CaptureHealthStatus captureHealth() const override { return health; }
    bool liveTranscriptionAvailable() const override { return liveTranscription; }
    QStringList windows() const override { return openable; }

    // The commands only note that they were called. They change no state and emit nothing, so
    // toggleRecording() leaves the phase where the test put it.
    void signIn() override { asked.append(QStringLiteral("signIn")); }
    void signOut() override { asked.append(QStringLiteral("signOut")); }
    void cancelSignIn() override { asked.append(QStringLiteral("cancelSignIn")); }
    void openWindow(const QString& id) override { asked.append(QStringLiteral("open ") + id); }
    void toggleRecording() override { asked.append(QStringLiteral("toggleRecording")); }
    void quit() override { asked.append(QStringLiteral("quit")); }
};

class TrayMenuModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // model that was never made.
        ASSERT_TRUE(folder.isValid());
        // Must come before any text() call, including those in the tests' tables of expected
        // values. Naming English keeps the language independent of the machine's locale.
        ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
        // No catalogue and no model: the speech model's entries stay out of the way of the ones looked at here.
        rig = std::make_unique<testing::SpeechModelRig>(folder.path(), QUrl(), nullptr, &clock);
        model = std::make_unique<TrayMenuModel>(port, *rig->setup);
    }

    // Members are destroyed in reverse order: the model goes before the port and the rig it was
    // built on, and the rig before the clock and the folder it was given. Keep this order.
    QTemporaryDir folder;
    talvo::testing::TestClock clock;
    std::unique_ptr<testing::SpeechModelRig> rig;
    TestTrayMenuEnvironment port;
    std::unique_ptr<TrayMenuModel> model;
};

TEST_F(TrayMenuModelTest, TheSignInEntriesFollowTheSignIn)
{
    const auth::AuthUser named{QStringLiteral("sub-1"), QStringLiteral("marta@example.com"), QStringLiteral("Marta"),
                               true};
    // Without a name, the account entry is expected to show the email address instead.
    const auth::AuthUser unnamed{QStringLiteral("sub-2"), QStringLiteral("luca@example.com"), std::nullopt, true};
    struct Case {
        const char* what;
        SignIn state;
        std::optional<auth::AuthUser> user;
        bool busy;
        bool pending;
        std::optional<QString> refusal;
        // account, sign in (shown, enabled), cancel, sign out
        bool account, signIn, signInEnabled, cancel, signOut;
        // Compared only in rows that show the account; the other rows leave it empty.
        QString accountText;
        const char* signInText;
    };
    // A busy sign-in keeps its entry but disables it, while a pending one swaps it for the cancel
    // entry. A refusal also disables the entry, and changes its text.
    const Case cases[] = {
        {"signed out", SignIn::signedOut, {}, false, false, {}, false, true, true, false, false, {}, "in"},
        {"restoring at launch", SignIn::unknown, {}, true, false, {}, false, true, false, false, false, {}, "in"},
        {"a sign-in runs", SignIn::signedOut, {}, true, false, {}, false, true, false, false, false, {}, "in"},
        {"the browser is awaited", SignIn::signedOut, {}, false, true, {}, false, false, false, true, false, {}, "in"},
        {"this installation cannot sign in",
         SignIn::signedOut,
         {},
         false,
         false,
         QStringLiteral("no client id"),
         false,
         true,
         false,
         false,
         false,
         {},
         "unavailable"},
        {"signed in",
         SignIn::signedIn,
         named,
         false,
         false,
         {},
         true,
         false,
         false,
         false,
         true,
         text("auth.menu.signedInAs", QStringLiteral("Marta")),
         "in"},
        {"signed in, no name given",
         SignIn::signedIn,
         unnamed,
         false,
         false,
         {},
         true,
         false,
         false,
         false,
         true,
         text("auth.menu.signedInAs", QStringLiteral("luca@example.com")),
         "in"},
    };
    for (const Case& c : cases) {
        // Every row writes all five fields, because the port carries over from the row before: the
        // refusal of the fifth row would otherwise still stand in the signed-in ones.
        port.state = c.state;
        port.user = c.user;
        port.busy = c.busy;
        port.pending = c.pending;
        port.refusal = c.refusal;
        Q_EMIT port.signInChanged();
        SCOPED_TRACE(c.what);
        EXPECT_EQ(model->showsAccount(), c.account);
        EXPECT_EQ(model->showsSignIn(), c.signIn);
        EXPECT_EQ(model->signInEnabled(), c.signInEnabled);
        EXPECT_EQ(model->showsCancelSignIn(), c.cancel);
        // Checked against the same flag as its visibility: in these rows the cancel entry is
        // enabled exactly when it is shown.
        EXPECT_EQ(model->cancelSignInEnabled(), c.cancel);
        EXPECT_EQ(model->showsSignOut(), c.signOut);
        EXPECT_EQ(model->signOutEnabled(), c.signOut);
        if (c.account) {
            EXPECT_EQ(model->accountText(), c.accountText);
        }
        // Checked in every row, even where the sign-in entry is hidden.
        EXPECT_EQ(model->signInText(), QString::fromLatin1(c.signInText));
    }
}

TEST_F(TrayMenuModelTest, TheRecordEntryAndTheIconFollowThePhase)
{
    // The title is set for all phases, so the plain tool tip expected outside recording shows that
    // the phase decides, not an empty title.
    port.title = QStringLiteral("Demo Ferretti");
    port.liveTranscription = true;
    capture::CaptureHealthStatus stalled;
    stalled.system.isActive = true;
    // The stall starts at the clock's present moment, so even one that has lasted no time is
    // expected to count as trouble.
    stalled.system.stalledSince = clock.now();
    struct Case {
        RecordingPhase phase;
        bool trouble;
        QString recordText;
        bool recordEnabled;
        bool recordingIcon;
        QString toolTip;
    };
    const QString recordingTip = text("mac.menu.recording %@", QStringLiteral("Demo Ferretti"));
    const Case cases[] = {
        {RecordingPhase::idle, false, text("mac.menu.startRecording"), true, false, MenuBarIcon::title()},
        {RecordingPhase::starting, false, text("mac.menu.startingRecording"), false, false, MenuBarIcon::title()},
        {RecordingPhase::recording, false, text("mac.menu.stopRecording"), true, true, recordingTip},
        {RecordingPhase::recording, true, text("mac.menu.stopRecording"), true, true, recordingTip},
        {RecordingPhase::finishing, false, text("mac.menu.savingRecording"), false, false, MenuBarIcon::title()},
    };
    int changes = 0;
    QObject::connect(model.get(), &TrayMenuModel::changed, [&] { ++changes; });
    for (const Case& c : cases) {
        port.phase = c.phase;
        port.health = c.trouble ? stalled : capture::CaptureHealthStatus();
        const int before = changes;
        Q_EMIT port.recordingChanged();
        // Twice the phase's number, plus one for trouble, gives the two recording rows different
        // traces.
        SCOPED_TRACE(static_cast<int>(c.phase) * 2 + c.trouble);
        // At least one change per signal, with more allowed. The stalled row needs one too, though
        // its text and tool tip equal those of the row before.
        EXPECT_GT(changes, before);
        EXPECT_EQ(model->recordText(), c.recordText);
        EXPECT_EQ(model->recordEnabled(), c.recordEnabled);
        EXPECT_EQ(model->toolTip(), c.toolTip);
        const MenuBarIcon icon = model->icon();
        EXPECT_EQ(icon.isRecording, c.recordingIcon);
        EXPECT_EQ(icon.captureTrouble, c.trouble);
        EXPECT_TRUE(icon.liveTranscription);
    }
}

TEST_F(TrayMenuModelTest, TheMenuOnScreenKeepsItsEntriesUntilItCloses)
{
    port.openable = {QStringLiteral("library"), QStringLiteral("settings")};
    // No windowsChanged was emitted for the two windows above, so the model has to fetch the list
    // itself on opening.
    model->menuAboutToShow();

    // Signed in while the menu shows: the sign-in entry stays, disabled; the account waits for the next opening.
    port.state = SignIn::signedIn;
    port.user = auth::AuthUser{QStringLiteral("sub-1"), std::nullopt, QStringLiteral("Marta"), true};
    Q_EMIT port.signInChanged();
    EXPECT_TRUE(model->showsSignIn());
    // Which entries show is held, but whether they are enabled follows the port at once.
    EXPECT_FALSE(model->signInEnabled());
    EXPECT_FALSE(model->showsAccount());
    EXPECT_FALSE(model->showsSignOut());
    // A window that can no longer be opened stays listed, disabled.
    port.openable = {QStringLiteral("library")};
    Q_EMIT port.windowsChanged();
    EXPECT_EQ(model->windows(), (QStringList{QStringLiteral("library"), QStringLiteral("settings")}));
    EXPECT_TRUE(model->windowEnabled(QStringLiteral("library")));
    EXPECT_FALSE(model->windowEnabled(QStringLiteral("settings")));

    // No port signal follows, so closing the menu must by itself bring the entries up to date.
    model->menuHidden();
    EXPECT_FALSE(model->showsSignIn());
    EXPECT_TRUE(model->showsAccount());
    EXPECT_EQ(model->accountText(), text("auth.menu.signedInAs", QStringLiteral("Marta")));
    EXPECT_TRUE(model->showsSignOut());
    EXPECT_EQ(model->windows(), QStringList{QStringLiteral("library")});
}

TEST_F(TrayMenuModelTest, TheCommandsReachThePort)
{
    // The port is signed out, idle and lists no windows, yet signOut() and openWindow() must still
    // get through: the commands do not check the enabled flags.
    model->signIn();
    model->cancelSignIn();
    model->signOut();
    model->toggleRecording();
    model->openWindow(QStringLiteral("settings"));
    model->quit();
    // Comparing the whole list also catches a command that arrives twice, out of order or with
    // another window id.
    EXPECT_EQ(
        port.asked,
        (QStringList{QStringLiteral("signIn"), QStringLiteral("cancelSignIn"), QStringLiteral("signOut"),
                     QStringLiteral("toggleRecording"), QStringLiteral("open settings"), QStringLiteral("quit")}));
}

} // namespace
} // namespace talvo::desk
