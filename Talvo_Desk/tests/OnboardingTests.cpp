// The onboarding over the root environment as the app builds it, with the
// fake identity provider and CRM service and scripted permissions: the
// presenter, the flow and what finishing and closing store; then the view
// offscreen in both languages, walked through its three steps with a real
// sign-in, each page saved as a screenshot.

#include "EnvironmentFixture.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "Platform/Testing/FakePermissionSource.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Library/LibraryHome.h"
#include "Talvo_Desk/Library/LibraryStagesModel.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/MenuBar/TrayMenuModel.h"
#include "Talvo_Desk/Onboarding/OnboardingPresenter.h"
#include "Talvo_Desk/Onboarding/OnboardingViewModel.h"
#include "Talvo_Desk/Settings/AccountSettingsModel.h"
#include "Talvo_Desk/Settings/SettingsWindowModel.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppHomeEnvironment.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "Talvo_Desk/Shell/MenuBarShell.h"
#include "Talvo_Desk/Shell/OnboardingShell.h"
#include "Talvo_Desk/Shell/SettingsShell.h"
#include "Talvo_Desk/Shell/TrayMenuShell.h"
#include "TestSupport/ViewHarness.h"

#include "BuildPaths.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QQuickItem>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace talvo::desk::envtest {
namespace {

namespace tt = ::talvo::testing;
using platform::PermissionKind;
using platform::PermissionStatus;

class OnboardingTest : public EnvironmentTest {
protected:
    OnboardingShell::Services onboardingServices() const
    {
        return {env->signIn(),      env->speechModels(), env->templates(),
                env->permissions(), env->settings(),     env->recording()};
    }

    void SetUp() override
    {
        EnvironmentTest::SetUp();
        OnboardingPresenter::resetForTesting();
        // The service's list, for the refreshes a sign-in starts.
        for (auto* crm : {&newCrm, &legacyCrm})
            crm->route("GET", QStringLiteral("/api/transcripts/templates"))
                .reply(tt::FakeReply::json(
                    200,
                    R"({"templates":[{"key":"bant","name":"BANT","description":"Budget, autorità, bisogno, tempi"},)"
                    R"({"key":"demo","name":"Demo","description":""}]})"));
    }

    void TearDown() override
    {
        shell.reset();
        OnboardingPresenter::resetForTesting();
        EnvironmentTest::TearDown();
    }

    OnboardingViewModel& start()
    {
        AppEnvironment::Dependencies deps = dependencies({});
        deps.makePermissions = [this](AppEnvironment&) {
            auto made = std::make_unique<platform::testing::FakePermissionSource>();
            permissions = made.get();
            return made;
        };
        env = std::make_unique<AppEnvironment>(std::move(deps));
        EXPECT_TRUE(tt::waitUntil([&] { return env->startup().hasStartedUp(); }));
        shell = std::make_unique<OnboardingShell>(onboardingServices(), nullptr, [this] { return tray; });
        return shell->viewModel();
    }

    // The browser hand-off of a sign-in the onboarding started.
    void answerSignIn()
    {
        ASSERT_TRUE(tt::waitUntil([&] { return !opened.isEmpty(); }));
        const QUrl callback = idp.authorize(opened.takeLast());
        ASSERT_FALSE(callback.isEmpty());
        ASSERT_TRUE(env->signIn().handleMessage(QStringLiteral("open ") + callback.toString()));
    }

    // The registration of a build made without a client id.
    bool completed() const { return settings->boolValue(QStringLiteral("hasCompletedOnboarding")).value_or(false); }
    std::optional<QString> storedDefault() const
    {
        return settings->stringValue(QStringLiteral("defaultNoteTemplate"));
    }

    platform::testing::FakePermissionSource* permissions = nullptr;
    bool tray = true;
    std::unique_ptr<OnboardingShell> shell;
};

TEST_F(OnboardingTest, ThePresenterOpensTheWindowOncePerProcessAndNeverOnceDone)
{
    int opens = 0;
    bool done = false;
    const auto hasCompleted = [&] { return done; };
    const auto open = [&] { ++opens; };
    // The library window and the tray window both appear in the same launch.
    EXPECT_TRUE(OnboardingPresenter::present(hasCompleted, open));
    EXPECT_FALSE(OnboardingPresenter::present(hasCompleted, open));
    EXPECT_EQ(opens, 1);

    OnboardingPresenter::resetForTesting();
    done = true;
    EXPECT_FALSE(OnboardingPresenter::present(hasCompleted, open));
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(OnboardingPresenter::didPresent()) << "a completed onboarding is not counted as presented";

    // The shell reads completion from the settings.
    start();
    EXPECT_FALSE(shell->hasCompletedOnboarding());
    settings->set(QStringLiteral("hasCompletedOnboarding"), true);
    EXPECT_TRUE(shell->hasCompletedOnboarding());
}

TEST_F(OnboardingTest, ASignedInUserSkipsTheWelcomeOnlyOnce)
{
    OnboardingViewModel& flow = start();
    signIn();
    flow.reset();
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::welcome);
    tt::runToCompletion(flow.appeared());
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::permissions);
    EXPECT_EQ(flow.direction(), 1.0);

    flow.back();
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::welcome);
    EXPECT_EQ(flow.direction(), -1.0);
    tt::runToCompletion(flow.appeared());
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::welcome) << "skipped once per window";
    EXPECT_EQ(flow.primaryTitle(), text("mac.onboarding.next"));
    EXPECT_FALSE(flow.showsLater());
    EXPECT_EQ(flow.signInPhase(), QStringLiteral("signedIn"));
    ASSERT_TRUE(env->auth().state().user);
    const auth::AuthUser& user = *env->auth().state().user;
    EXPECT_EQ(flow.signedInText(),
              text("mac.onboarding.welcome.signedInAs %@", user.name.value_or(user.email.value_or(user.subject))));

    // A new window skips it again.
    flow.reset();
    tt::runToCompletion(flow.appeared());
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::permissions);
}

TEST_F(OnboardingTest, SignedOutTheWelcomeOffersSignInAndLater)
{
    OnboardingViewModel& flow = start();
    flow.reset();
    tt::runToCompletion(flow.appeared());
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::welcome);
    EXPECT_EQ(flow.signInPhase(), QStringLiteral("signedOut"));
    EXPECT_EQ(flow.primaryTitle(), text("mac.common.signIn"));
    EXPECT_EQ(flow.primaryIcon(), QStringLiteral("arrow.right"));
    EXPECT_TRUE(flow.showsLater());
    EXPECT_FALSE(flow.showsBack());
    flow.later();
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::permissions);
    EXPECT_EQ(flow.stepCounterText(), text("mac.onboarding.stepCounter %lld %lld", 2, 3));
    flow.advance();
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::templates);
    EXPECT_EQ(flow.primaryTitle(), text("mac.onboarding.start"));
    EXPECT_EQ(flow.primaryIcon(), QStringLiteral("checkmark"));
}

TEST_F(OnboardingTest, SigningInFromTheWelcomeReloadsTheTemplatesThenMovesOn)
{
    OnboardingViewModel& flow = start();
    flow.reset();
    auto signingIn = tt::launch(flow.signInAndContinue());
    EXPECT_TRUE(tt::waitUntil([&] { return flow.isBusy(); }));
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::welcome);
    answerSignIn();
    ASSERT_TRUE(tt::waitUntil([&] { return signingIn.done(); }));
    EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::permissions);
    const QVariantList rows = flow.templateRows();
    ASSERT_EQ(rows.size(), 3) << "no template, then the service's two";
    EXPECT_EQ(rows.at(1).toMap().value(QStringLiteral("key")).toString(), QStringLiteral("bant"));
    EXPECT_EQ(rows.at(0).toMap().value(QStringLiteral("title")).toString(), text("mac.template.none"));
}

TEST_F(OnboardingTest, FinishingStoresTheChosenTemplateAndClosingMarksCompletion)
{
    struct Case {
        const char* name;
        QString chosen;
        QString stored;
        std::optional<QString> pending;
    };
    for (const Case& c : {Case{"a template", QStringLiteral("demo"), QStringLiteral("demo"), QStringLiteral("demo")},
                          Case{"no template", QString(), QString(), std::nullopt}}) {
        SCOPED_TRACE(c.name);
        settings->set(QStringLiteral("defaultNoteTemplate"), QStringLiteral("discovery"));
        settings->remove(QStringLiteral("hasCompletedOnboarding"));
        OnboardingViewModel& flow = start();
        flow.reset();
        EXPECT_EQ(flow.templateKey(), QStringLiteral("discovery")) << "starts from the stored default";
        flow.later();
        flow.advance();
        flow.chooseTemplate(c.chosen);
        EXPECT_EQ(flow.templateKeyText(), c.chosen);
        flow.advance();
        EXPECT_EQ(storedDefault(), c.stored);
        EXPECT_EQ(env->recording().pendingTemplateKey(), c.pending);
        EXPECT_TRUE(completed());
        shell.reset();
        env.reset();
    }

    // Closed on the first page: done, and the default left as it was.
    settings->remove(QStringLiteral("hasCompletedOnboarding"));
    settings->set(QStringLiteral("defaultNoteTemplate"), QStringLiteral("discovery"));
    OnboardingViewModel& flow = start();
    flow.reset();
    flow.chooseTemplate(QStringLiteral("demo"));
    flow.windowClosed();
    EXPECT_TRUE(completed());
    EXPECT_EQ(storedDefault(), QStringLiteral("discovery"));
}

TEST_F(OnboardingTest, PermissionCardsAskAndReadAgain)
{
    OnboardingViewModel& flow = start();
    permissions->current.insert(PermissionKind::microphone, PermissionStatus::granted);
    permissions->current.insert(PermissionKind::calendar, PermissionStatus::needsSettings);
    flow.reset();
    const auto cardOf = [&](const QString& kind) {
        for (const QVariant& card : flow.permissionCards())
            if (card.toMap().value(QStringLiteral("kind")) == kind)
                return card.toMap();
        return QVariantMap();
    };
    // Before the first read every card offers its request.
    EXPECT_EQ(cardOf(QStringLiteral("microphone")).value(QStringLiteral("control")), QStringLiteral("button"));
    EXPECT_EQ(flow.permissionCards().size(), 3) << "speech is not asked for here";

    flow.later();
    EXPECT_EQ(cardOf(QStringLiteral("microphone")).value(QStringLiteral("control")), QStringLiteral("granted"));
    EXPECT_EQ(cardOf(QStringLiteral("systemAudio")).value(QStringLiteral("control")), QStringLiteral("atFirstUse"));
    EXPECT_EQ(cardOf(QStringLiteral("calendar")).value(QStringLiteral("buttonText")),
              text("mac.permission.openSettings"));

    // The user answers the prompt; the card reads the new state once the request returns.
    permissions->current.insert(PermissionKind::calendar, PermissionStatus::requestable);
    permissions->afterRequest.insert(PermissionKind::calendar, PermissionStatus::granted);
    flow.refreshPermissions();
    EXPECT_EQ(cardOf(QStringLiteral("calendar")).value(QStringLiteral("buttonText")), text("mac.permission.allow"));
    tt::runToCompletion(flow.request(PermissionKind::calendar));
    EXPECT_EQ(permissions->requests, QList<PermissionKind>{PermissionKind::calendar});
    EXPECT_EQ(cardOf(QStringLiteral("calendar")).value(QStringLiteral("control")), QStringLiteral("granted"));

    // Coming back to the app reads them again without a click.
    permissions->current.insert(PermissionKind::microphone, PermissionStatus::requestable);
    flow.refreshPermissions();
    EXPECT_EQ(cardOf(QStringLiteral("microphone")).value(QStringLiteral("control")), QStringLiteral("button"));
}

// Reading the microphone's card asks the sound server: the app coming to the
// front reads the cards only where they show, so a first start that rests on
// the welcome never talks to the server.
TEST_F(OnboardingTest, ComingToTheFrontReadsTheCardsOnlyOnThePermissionsPage)
{
    struct Case {
        const char* page;
        std::function<void(OnboardingViewModel&)> reach;
        OnboardingViewModel::Step step;
        bool reads;
    };
    const Case cases[] = {
        {"the welcome, as the window shows", [](OnboardingViewModel&) {}, OnboardingViewModel::Step::welcome, false},
        {"the permissions page", [](OnboardingViewModel& flow) { flow.later(); },
         OnboardingViewModel::Step::permissions, true},
        {"the template page",
         [](OnboardingViewModel& flow) {
             flow.later();
             flow.advance();
         },
         OnboardingViewModel::Step::templates, false},
        {"back on the welcome",
         [](OnboardingViewModel& flow) {
             flow.later();
             flow.back();
         },
         OnboardingViewModel::Step::welcome, false},
    };
    OnboardingViewModel& flow = start();
    const auto microphoneControl = [&] {
        for (const QVariant& card : flow.permissionCards())
            if (card.toMap().value(QStringLiteral("kind")) == QLatin1String("microphone"))
                return card.toMap().value(QStringLiteral("control")).toString();
        return QString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        permissions->current.insert(PermissionKind::microphone, PermissionStatus::requestable);
        flow.reset();
        c.reach(flow);
        ASSERT_EQ(flow.currentStep(), c.step);
        const QString before = microphoneControl();
        // Allowed in another program meanwhile.
        permissions->current.insert(PermissionKind::microphone, PermissionStatus::granted);
        permissions->reads = 0;
        flow.becameActive();
        EXPECT_EQ(permissions->reads > 0, c.reads) << permissions->reads << " reads";
        EXPECT_EQ(microphoneControl(), c.reads ? QStringLiteral("granted") : before);
    }
    // Reached after coming to the front elsewhere, the page reads the cards afresh.
    flow.reset();
    permissions->current.insert(PermissionKind::microphone, PermissionStatus::requestable);
    flow.becameActive();
    permissions->current.insert(PermissionKind::microphone, PermissionStatus::granted);
    flow.later();
    EXPECT_EQ(microphoneControl(), QStringLiteral("granted"));
}

TEST_F(OnboardingTest, TheLastPagePointsToTheTrayOrToTheLibrary)
{
    start();
    EXPECT_EQ(shell->viewModel().whereHint(), text("mac.onboarding.template.menuBarHint"));
    shell.reset();
    tray = false;
    shell = std::make_unique<OnboardingShell>(onboardingServices(), nullptr, [this] { return tray; });
    EXPECT_EQ(shell->viewModel().whereHint(), text("mac.onboarding.template.libraryHint"));
    EXPECT_FALSE(shell->viewModel().pointsToTray());
}

// What each kind of build offers signed out, read from the registration the
// app reads at start. With a client id every window invites a sign-in, as
// always. Without one nothing offers a sign-in that can only fail: each
// window says at once, in the user's language, that sign-in is not set up
// (never how to build the app: that is in the log and the README) and that
// recording works, and the tray window starts, times and stops a recording.
TEST_F(OnboardingTest, SignedOutEachWindowOffersWhatTheBuildCanDo)
{
    struct Language {
        QLocale::Language language;
        const char* menu;
        const char* said;
        const char* localOnly;
        const char* title;
    };
    const Language languages[] = {
        {QLocale::Italian, "Accesso non configurato in questa versione",
         "L'accesso non è configurato in questa versione dell'app. Chiedi a chi te l'ha fornita una versione con "
         "l'accesso configurato.",
         "Puoi comunque registrare le riunioni: restano su questo computer e le trovi nella libreria.",
         "Accesso non disponibile"},
        {QLocale::English, "Sign-in not set up in this build",
         "Sign-in is not set up in this build of the app. Ask whoever gave you the app for a build with sign-in set "
         "up.",
         "You can still record meetings: they stay on this computer, in the library.", "Sign-in is not available"},
    };
    for (const bool withClientId : {true, false}) {
        SCOPED_TRACE(withClientId ? "a build with a client id" : "a build without a client id");
        shell.reset();
        env.reset();
        if (withClientId)
            writeRegistration();
        else
            writeRegistrationWithoutClientId();
        OnboardingViewModel& flow = start();
        TrayMenuShell trayShell(trayServices(), nullptr);
        TrayMenuModel& tray = trayShell.model();
        LibraryNavigation navigation;
        const auto menuBar = std::make_unique<MenuBarShell>(menuBarServices(), nullptr, navigation, tray);
        MenuBarViewModel& trayWindow = menuBar->viewModel();
        AppHomeEnvironment home(homeServices(), nullptr);
        LibraryViewModel library(env->library(), env->navigation(), env->libraryEnvironment(), env->clock());
        LibraryHome libraryHome(home, library, env->clock(), QLocale(QLocale::Italian, QLocale::Italy));
        LibraryStagesModel& stages = *libraryHome.stages();
        LiveTranscriptPreferences preferences(*settings);
        const SettingsShell settingsShell(settingsServices(), nullptr, preferences, [] {});
        const AccountSettingsModel& account = *settingsShell.viewModel().account();

        for (const Language& l : languages) {
            SCOPED_TRACE(QLocale::languageToString(l.language).toStdString());
            ASSERT_TRUE(loadInterfaceTexts(QLocale(l.language)));
            flow.reset();
            tt::runToCompletion(flow.appeared());
            ASSERT_EQ(flow.signInPhase(), QStringLiteral("signedOut"));
            const QString note = QString::fromUtf8(l.said) + u' ' + QString::fromUtf8(l.localOnly);
            if (withClientId) {
                EXPECT_EQ(flow.primaryTitle(), text("mac.common.signIn")) << "the onboarding";
                EXPECT_TRUE(flow.showsLater());
                EXPECT_EQ(flow.signInUnavailableText(), QString());
                EXPECT_EQ(trayWindow.stateSection(), QStringLiteral("signIn")) << "the tray window";
                EXPECT_EQ(trayWindow.signInUnavailableText(), QString());
                EXPECT_TRUE(stages.showsSignIn()) << "the library";
                EXPECT_EQ(stages.signedOutTitle(), text("mac.library.signedOut.connectTitle"));
                EXPECT_EQ(stages.signedOutBody(), text("mac.library.signedOut.connectBody"));
                EXPECT_TRUE(account.canSignIn()) << "the settings' account";
                EXPECT_EQ(account.signedOutNote(), text("mac.settings.signedOutNote"));
                EXPECT_EQ(tray.signInText(), text("auth.menu.signIn")) << "the tray menu";
                EXPECT_TRUE(tray.signInEnabled());
                continue;
            }
            EXPECT_EQ(flow.primaryTitle(), text("mac.onboarding.next")) << "the onboarding";
            EXPECT_FALSE(flow.showsLater()) << "nothing to put off";
            EXPECT_EQ(flow.signInUnavailableText(), note);
            EXPECT_EQ(trayWindow.stateSection(), QStringLiteral("idle")) << "the tray window";
            EXPECT_TRUE(trayWindow.start()->canStart());
            EXPECT_EQ(trayWindow.signInUnavailableText(), note);
            EXPECT_FALSE(stages.showsSignIn()) << "the library";
            EXPECT_EQ(stages.signedOutTitle(), QString::fromUtf8(l.title));
            EXPECT_EQ(stages.signedOutBody(), note);
            EXPECT_FALSE(account.canSignIn()) << "the settings' account";
            EXPECT_EQ(account.signedOutNote(), note);
            EXPECT_EQ(tray.signInText(), QString::fromUtf8(l.menu)) << "the tray menu names it";
            EXPECT_FALSE(tray.signInEnabled()) << "and offers nothing to press";
            for (const QString& shown : {note, tray.signInText()}) {
                EXPECT_FALSE(shown.contains(u"cmake")) << shown.toStdString();
                EXPECT_FALSE(shown.contains(u"TALVO_KINDE_CLIENT_ID")) << shown.toStdString();
            }

            // The welcome's button goes on; no page opens and no error comes up.
            flow.advance();
            EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::permissions);
            EXPECT_TRUE(opened.isEmpty()) << "no page that can only fail at the provider";
            EXPECT_EQ(env->auth().lastErrorText(), QString());
        }
        if (withClientId)
            continue;

        // What the last page points to: the tray window records, with its clock and its stop.
        trayWindow.shown();
        trayWindow.start()->startManual();
        ASSERT_TRUE(tt::waitUntil([&] { return env->session().state() == MeetingSession::State::recording; }));
        EXPECT_EQ(trayWindow.stateSection(), QStringLiteral("recording"));
        EXPECT_EQ(trayWindow.recording()->clockText(), QStringLiteral("00:00"));
        clock.advance(std::chrono::seconds(65));
        EXPECT_EQ(trayWindow.recording()->clockText(), QStringLiteral("01:05")) << "the clock runs";
        trayWindow.recording()->finish();
        ASSERT_TRUE(tt::waitUntil([&] { return env->recording().lastFinishedMeetingID().has_value(); }));
        EXPECT_EQ(trayWindow.stateSection(), QStringLiteral("idle"));
        trayWindow.hidden();
        const auto saved = env->library().mainContext().fetchListing();
        ASSERT_EQ(saved.size(), 1) << "the meeting is in the library";
        EXPECT_FALSE(saved.first().ownerSubject.has_value() && !saved.first().ownerSubject->isEmpty());
    }
}

class OnboardingViewTest : public OnboardingTest {
protected:
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};

    // The onboarding's view over `flow`, as its window loads it.
    bool load(tt::ViewHarness& view, OnboardingViewModel& flow)
    {
        installDeskViews(view.engine(), appearance);
        return view.load(QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/OnboardingView.qml")),
                         {{QStringLiteral("viewModel"), QVariant::fromValue(&flow)}});
    }

    // The flow of a first start, before its window shows.
    OnboardingViewModel& startFirstRun()
    {
        settings->remove(QStringLiteral("hasCompletedOnboarding"));
        return start();
    }

    // The window's showing: the shell starts the flow afresh.
    static void show(OnboardingViewModel& flow)
    {
        flow.reset();
        tt::runToCompletion(flow.appeared());
    }

    // The views go before their view model; the sign-in made on the way is undone.
    void endSignedIn()
    {
        shell.reset();
        (void)tt::runToCompletion(env->auth().signOut());
        env.reset();
    }
};

// The settings' introduction, which opens the onboarding again, names the
// steps the onboarding has, as it names them, and no other: signing in is a
// part of the welcome, not a step of its own. The tray window's template
// picker has the last step's name.
TEST(OnboardingWording, TheIntroductionNamesTheStepsTheOnboardingHas)
{
    const char* const steps[] = {"mac.onboarding.progress.welcome", "mac.onboarding.progress.permissions",
                                 "mac.onboarding.progress.template"};
    ASSERT_EQ(int(std::size(steps)), OnboardingViewModel::stepCount());
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
        const QString note = text("mac.onboarding.reviewNote");
        for (const char* step : steps)
            EXPECT_TRUE(note.contains(text(step), Qt::CaseInsensitive)) << step << ": " << note.toStdString();
        EXPECT_FALSE(note.contains(language == QLocale::Italian ? QStringLiteral("accesso") : QStringLiteral("sign-in"),
                                   Qt::CaseInsensitive))
            << note.toStdString();
        EXPECT_EQ(text("mac.template.picker"), text("mac.onboarding.progress.template"));
    }
}

TEST_F(OnboardingViewTest, AWalkThroughTheThreeStepsInBothLanguages)
{
    using namespace std::chrono_literals;
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        const QString suffix = language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en");
        SCOPED_TRACE(suffix.toStdString());
        loadInterfaceTexts(QLocale(language));
        settings->remove(QStringLiteral("hasCompletedOnboarding"));
        settings->set(QStringLiteral("defaultNoteTemplate"), QString());
        OnboardingViewModel& flow = start();
        permissions->current.insert(PermissionKind::calendar, PermissionStatus::needsSettings);
        flow.reset();
        tt::runToCompletion(flow.appeared());

        {
            tt::ViewHarness view(QSize(680, 600));
            ASSERT_TRUE(load(view, flow));
            view.advance(400ms);
            EXPECT_TRUE(view.shown(QStringLiteral("onboarding.signIn.pitch")));
            EXPECT_TRUE(view.shown(QStringLiteral("onboarding.later")));
            EXPECT_FALSE(view.shown(QStringLiteral("onboarding.back")));
            EXPECT_FALSE(view.saveScreenshot(QStringLiteral("onboarding-welcome-") + suffix).isEmpty());
            // The app's own icon, drawn: its blue in the middle of its top edge.
            QQuickItem* icon = view.require(QStringLiteral("onboarding.appIcon"));
            ASSERT_TRUE(icon);
            EXPECT_EQ(icon->property("status").toInt(), 1) << "Image.Ready";
            const QColor top = view.pixel(icon, {icon->width() / 2, icon->height() * 0.1});
            EXPECT_GT(top.blue(), 200) << top.name().toStdString();
            EXPECT_LT(top.red(), 100) << top.name().toStdString();

            // Sign in with the primary button: the browser, then the permissions page.
            opened.clear();
            view.click(view.require(QStringLiteral("onboarding.primary")));
            answerSignIn();
            ASSERT_TRUE(tt::waitUntil([&] { return flow.currentStep() == OnboardingViewModel::Step::permissions; }));
            view.advance(400ms);
            EXPECT_TRUE(view.shown(QStringLiteral("onboarding.back")));
            EXPECT_FALSE(view.shown(QStringLiteral("onboarding.later")));
            EXPECT_TRUE(view.shown(QStringLiteral("onboarding.permission.microphone.button")));
            EXPECT_TRUE(view.shown(QStringLiteral("onboarding.permission.systemAudio.atFirstUse")));
            EXPECT_TRUE(view.shown(QStringLiteral("onboarding.permission.calendar.button")));
            EXPECT_FALSE(view.saveScreenshot(QStringLiteral("onboarding-permissions-") + suffix).isEmpty());
            permissions->afterRequest.insert(PermissionKind::microphone, PermissionStatus::granted);
            view.click(view.require(QStringLiteral("onboarding.permission.microphone.button")));
            ASSERT_TRUE(
                tt::waitUntil([&] { return view.shown(QStringLiteral("onboarding.permission.microphone.granted")); }));

            // The template page: no template, then the service's list; the second is chosen.
            view.click(view.require(QStringLiteral("onboarding.primary")));
            view.advance(400ms);
            EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::templates);
            // Named for what it is: after the speech model, "Model" alone reads as the same thing.
            EXPECT_EQ(flow.eyebrow(),
                      language == QLocale::Italian ? QStringLiteral("Modello delle note")
                                                   : QStringLiteral("Note template"));
            EXPECT_TRUE(view.shown(QStringLiteral("onboarding.whereHint")));
            view.click(view.require(QStringLiteral("onboarding.template.2")));
            EXPECT_EQ(flow.templateKeyText(), QStringLiteral("demo"));
            view.advance(400ms);
            EXPECT_FALSE(view.saveScreenshot(QStringLiteral("onboarding-template-") + suffix).isEmpty());

            view.click(view.require(QStringLiteral("onboarding.primary")));
            EXPECT_EQ(storedDefault(), QStringLiteral("demo"));
            EXPECT_TRUE(completed());

            view.checkNoWarnings();
        }
        // The view goes before its view model.
        shell.reset();
        (void)tt::runToCompletion(env->auth().signOut());
        env.reset();
    }
}

// The welcome page of a build that can never sign in: the note instead of
// the pitch, no "Later", and the primary button goes on to the permissions.
TEST_F(OnboardingViewTest, TheWelcomeOfABuildWithoutAClientIdSaysSoAndGoesOn)
{
    using namespace std::chrono_literals;
    writeRegistrationWithoutClientId();
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        const QString suffix = language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en");
        SCOPED_TRACE(suffix.toStdString());
        loadInterfaceTexts(QLocale(language));
        shell.reset();
        env.reset();
        OnboardingViewModel& flow = startFirstRun();
        show(flow);
        tt::ViewHarness view(QSize(680, 600));
        ASSERT_TRUE(load(view, flow));
        view.advance(400ms);
        ASSERT_TRUE(tt::waitUntil([&] { return view.shown(QStringLiteral("onboarding.signIn.unavailable")); }));
        EXPECT_FALSE(view.shown(QStringLiteral("onboarding.signIn.pitch")));
        EXPECT_FALSE(view.shown(QStringLiteral("onboarding.later")));
        EXPECT_EQ(flow.primaryTitle(), text("mac.onboarding.next"));
        EXPECT_FALSE(view.saveScreenshot(QStringLiteral("onboarding-welcome-no-sign-in-") + suffix).isEmpty());
        view.click(view.require(QStringLiteral("onboarding.primary")));
        EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::permissions);
        EXPECT_TRUE(opened.isEmpty());
        view.checkNoWarnings();
    }
}

// The calendar's consent comes up over the onboarding's page in the window's
// own look and about the plane's width, not as the desktop's light box: the
// alert the app shows while the onboarding is in front is answered from the
// sheet's buttons (the first with Return), and Escape answers neither.
TEST_F(OnboardingViewTest, TheCalendarsQuestionComesOverThePageInTheOnboardingsLook)
{
    using namespace std::chrono_literals;
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        const QString suffix = language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en");
        SCOPED_TRACE(suffix.toStdString());
        loadInterfaceTexts(QLocale(language));
        OnboardingViewModel& flow = startFirstRun();
        show(flow);
        flow.later();
        // The view goes before the flow it shows.
        {
            tt::ViewHarness view(QSize(680, 600));
            ASSERT_TRUE(load(view, flow));
            view.advance(400ms);
            ASSERT_TRUE(view.shown(QStringLiteral("onboarding.permission.calendar.button")));

            Alert alert;
            alert.message = text("mac.permissions.calendar.title");
            alert.informativeText = text("mac.permissions.calendar.message");
            alert.buttons = {text("mac.permissions.calendar.allow"), text("mac.permissions.calendar.deny")};
            // Each answer given from inside the question's own loop, as a user's.
            const auto answerWith = [&](const std::function<void()>& answer) {
                QTimer::singleShot(0, [this, &view, answer] {
                    view.advance(300ms);
                    answer();
                    // A check that failed before its answer leaves no loop behind.
                    view.advance(100ms);
                    shell->viewModel().question()->dismiss();
                });
                return shell->run(alert);
            };
            EXPECT_EQ(answerWith([&] {
                          ASSERT_TRUE(view.shown(QStringLiteral("onboarding.question.background")));
                          EXPECT_EQ(view.textOf(QStringLiteral("onboarding.question.title")), alert.message);
                          EXPECT_EQ(view.textOf(QStringLiteral("onboarding.question.message")), alert.informativeText);
                          QQuickItem* sheet = view.require(QStringLiteral("onboarding.question.background"));
                          ASSERT_TRUE(sheet);
                          EXPECT_GE(sheet->width(), 400) << "about as wide as the onboarding's plane";
                          EXPECT_EQ(view.pixel(sheet, {sheet->width() / 2, 6}).name(),
                                    QColor::fromRgbF(0.075, 0.085, 0.16).name())
                              << "the onboarding's own dark fill";
                          EXPECT_EQ(view_pages::overflowingTexts(view.window()->contentItem()), QStringList());
                          EXPECT_EQ(view_pages::lowContrastTexts(view.window()->contentItem(), view.grab()),
                                    QStringList());
                          EXPECT_FALSE(
                              view.saveScreenshot(QStringLiteral("onboarding-calendar-question-") + suffix).isEmpty());
                          view.click(view.require(QStringLiteral("onboarding.question.button.1")));
                      }),
                      1)
                << "don't allow";
            view.advance(300ms);
            EXPECT_FALSE(view.shown(QStringLiteral("onboarding.question.background")));
            EXPECT_EQ(answerWith([&] { view.pressKey(Qt::Key_Return); }), 0) << "Return allows";
            EXPECT_EQ(answerWith([&] { view.pressKey(Qt::Key_Escape); }), -1) << "Escape answers neither";
            view.checkNoWarnings();
        }
        endSignedIn();
    }
}

// The app's alerts go to the window that shows them while it takes them,
// else to the desktop's message box.
TEST(WindowAlerts, AnAlertGoesToTheWindowThatTakesItNow)
{
    struct Host : AlertWindowHost {
        bool takes = true;
        QList<Alert> shown;
        bool takesAlertsNow() const override { return takes; }
        int run(const Alert& alert) override
        {
            shown.append(alert);
            return 1;
        }
    } host;
    MessageBoxAlerts alerts;
    alerts.setWindowHost(&host);
    Alert alert;
    alert.message = QStringLiteral("Leggere i calendari?");
    alert.buttons = {QStringLiteral("Consenti"), QStringLiteral("Non consentire")};
    EXPECT_EQ(alerts.run(alert), 1);
    EXPECT_EQ(host.shown, QList<Alert>{alert});
    alerts.setWindowHost(nullptr);
    EXPECT_EQ(alerts.windowHost(), nullptr);
}

// Only the step on show is made, so that a first start builds the welcome
// alone: the later pages come when reached, the welcome comes back afresh
// when the user goes back to it, and each works as it did.
TEST_F(OnboardingViewTest, EachPageIsMadeWhenItsStepShows)
{
    using namespace std::chrono_literals;
    OnboardingViewModel& flow = startFirstRun();
    show(flow);
    {
        tt::ViewHarness view(QSize(680, 600));
        ASSERT_TRUE(load(view, flow));
        view.advance(400ms);
        const auto made = [&] {
            QStringList names;
            for (const char* page :
                 {"onboarding.welcomeScroll", "onboarding.permissionsScroll", "onboarding.templates"})
                if (view.find(QString::fromLatin1(page)))
                    names.append(QString::fromLatin1(page));
            return names;
        };
        EXPECT_EQ(made(), QStringList{QStringLiteral("onboarding.welcomeScroll")});
        EXPECT_FALSE(view.find(QStringLiteral("onboarding.permission.microphone")));

        opened.clear();
        view.click(view.require(QStringLiteral("onboarding.primary")));
        answerSignIn();
        ASSERT_TRUE(tt::waitUntil([&] { return flow.currentStep() == OnboardingViewModel::Step::permissions; }));
        view.advance(400ms);
        EXPECT_EQ(made(), QStringList{QStringLiteral("onboarding.permissionsScroll")});
        permissions->afterRequest.insert(PermissionKind::microphone, PermissionStatus::granted);
        view.click(view.require(QStringLiteral("onboarding.permission.microphone.button")));
        ASSERT_TRUE(
            tt::waitUntil([&] { return view.shown(QStringLiteral("onboarding.permission.microphone.granted")); }));

        // Back to the welcome: made again, in the state the flow is in now.
        view.click(view.require(QStringLiteral("onboarding.back")));
        view.advance(400ms);
        EXPECT_EQ(flow.currentStep(), OnboardingViewModel::Step::welcome);
        EXPECT_EQ(made(), QStringList{QStringLiteral("onboarding.welcomeScroll")});
        EXPECT_TRUE(view.shown(QStringLiteral("onboarding.signIn.signedIn")));
        EXPECT_FALSE(view.shown(QStringLiteral("onboarding.signIn.pitch")));

        // Forward twice: the permissions page keeps the answer it read, the template page lists the service's.
        view.click(view.require(QStringLiteral("onboarding.primary")));
        view.advance(400ms);
        ASSERT_EQ(flow.currentStep(), OnboardingViewModel::Step::permissions);
        EXPECT_TRUE(view.shown(QStringLiteral("onboarding.permission.microphone.granted")));
        view.click(view.require(QStringLiteral("onboarding.primary")));
        view.advance(400ms);
        ASSERT_EQ(flow.currentStep(), OnboardingViewModel::Step::templates);
        EXPECT_EQ(made(), QStringList{QStringLiteral("onboarding.templates")});
        view.click(view.require(QStringLiteral("onboarding.template.1")));
        EXPECT_EQ(flow.templateKeyText(), QStringLiteral("bant"));
        view.checkNoWarnings();
    }
    endSignedIn();
}

// The page's entrance (a fade, a slide from the side it was reached from and
// a slight scale) is for moving between pages, forward and back. A showing of
// the window, which the shell starts afresh on the welcome, opens on a page at
// rest, from whichever page the flow was on. Only a page sliding in, or one
// taller than the window, is cut at the plane's or its own edge.
TEST_F(OnboardingViewTest, ThePageEntersWhenReachedAndIsAtRestWhenTheWindowShows)
{
    using namespace std::chrono_literals;
    OnboardingViewModel& flow = startFirstRun();
    {
        tt::ViewHarness view(QSize(680, 600));
        ASSERT_TRUE(load(view, flow));
        QQuickItem* page = view.require(QStringLiteral("onboarding.page"));
        QQuickItem* plane = view.require(QStringLiteral("onboarding.plane"));
        ASSERT_TRUE(page && plane);
        const qreal restX = page->x();
        const auto atRest = [&] { return page->opacity() == 1.0 && page->scale() == 1.0 && page->x() == restX; };
        struct Move {
            const char* name;
            std::function<void()> make;
            OnboardingViewModel::Step step;
            bool enters;
        };
        const Move moves[] = {
            {"the window shows", [&] { flow.reset(); }, OnboardingViewModel::Step::welcome, false},
            {"signed in, forward",
             [&] {
                 opened.clear();
                 view.click(view.require(QStringLiteral("onboarding.primary")));
                 answerSignIn();
                 ASSERT_TRUE(
                     tt::waitUntil([&] { return flow.currentStep() == OnboardingViewModel::Step::permissions; }));
             },
             OnboardingViewModel::Step::permissions, true},
            {"back", [&] { view.click(view.require(QStringLiteral("onboarding.back"))); },
             OnboardingViewModel::Step::welcome, true},
            {"forward again", [&] { view.click(view.require(QStringLiteral("onboarding.primary"))); },
             OnboardingViewModel::Step::permissions, true},
            {"the window shows again, from the permissions page", [&] { flow.reset(); },
             OnboardingViewModel::Step::welcome, false},
        };
        for (const Move& move : moves) {
            SCOPED_TRACE(move.name);
            move.make();
            ASSERT_EQ(flow.currentStep(), move.step);
            view.advance(32ms);
            EXPECT_EQ(!atRest(), move.enters)
                << "opacity " << page->opacity() << ", scale " << page->scale() << ", x " << page->x();
            // The plane cuts the page only while it slides in; at rest the page is inside its padding.
            EXPECT_EQ(plane->clip(), move.enters);
            view.advance(800ms);
            EXPECT_TRUE(atRest()) << "opacity " << page->opacity() << ", scale " << page->scale() << ", x "
                                  << page->x();
            EXPECT_FALSE(plane->clip());
            // A page that fits is not cut; one taller than the window (the permissions page with the
            // speech model's card) scrolls, and is cut only at the window's edge.
            for (const char* scroll : {"onboarding.welcomeScroll", "onboarding.permissionsScroll"}) {
                if (QQuickItem* shown = view.find(QString::fromLatin1(scroll))) {
                    const bool fits = shown->property("contentHeight").toReal() <= shown->height();
                    EXPECT_EQ(shown->clip(), !fits) << scroll << ": a page that fits is not cut";
                }
            }
        }
        EXPECT_TRUE(view.shown(QStringLiteral("onboarding.signIn.signedIn")));
        view.checkNoWarnings();
    }
    endSignedIn();
}

// A desktop font large enough to make the permissions page taller than the
// window: the page gets its scroll bar, and the wheel and a drag of the
// bar's handle both bring its end into view.
TEST_F(OnboardingViewTest, APageTallerThanTheWindowScrollsByWheelAndBar)
{
    using namespace std::chrono_literals;
    OnboardingViewModel& flow = startFirstRun();
    permissions->current.insert(PermissionKind::calendar, PermissionStatus::needsSettings);
    show(flow);
    flow.advance();
    answerSignIn();
    ASSERT_TRUE(tt::waitUntil([&] { return flow.currentStep() == OnboardingViewModel::Step::permissions; }));
    {
        const view_pages::DesktopFontScale font(2.0);
        tt::ViewHarness view(QSize(680, 600));
        ASSERT_TRUE(load(view, flow));
        view.advance(400ms);
        QQuickItem* page = view.require(QStringLiteral("onboarding.permissionsScroll"));
        ASSERT_TRUE(page);
        const qreal end = page->property("contentHeight").toReal() - page->height();
        ASSERT_GT(end, 40) << "the page is taller than the window at this font";
        ASSERT_TRUE(view.shown(QStringLiteral("onboarding.permissionsScroll.scrollBar")));
        EXPECT_EQ(page->property("contentY").toReal(), 0);

        view.wheel(page, -3);
        view.advance(400ms);
        const qreal wheeled = page->property("contentY").toReal();
        EXPECT_GT(wheeled, 0) << "the wheel scrolls the page";
        EXPECT_LE(wheeled, end);

        page->setProperty("contentY", 0);
        view.advance(100ms);
        QQuickItem* handle = view.require(QStringLiteral("onboarding.permissionsScroll.scrollBar.handle"));
        ASSERT_TRUE(handle);
        const QPointF from = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        view.press(handle);
        for (int step = 1; step <= 10; ++step)
            view.moveMouse(from + QPointF(0, step * 60));
        view.release(handle, handle->mapFromScene(from + QPointF(0, 600)));
        view.advance(100ms);
        EXPECT_NEAR(page->property("contentY").toReal(), end, 1) << "dragged to the bottom, the page shows its end";
        // Cut at its edge: the gap between the progress and the page's plane shows only the window.
        EXPECT_TRUE(page->clip());
        QQuickItem* root = view.require(QStringLiteral("onboarding"));
        QQuickItem* plane = view.require(QStringLiteral("onboarding.plane"));
        ASSERT_TRUE(root && plane);
        const QPointF planeTop = plane->mapToItem(root, QPointF(0, 0));
        const QColor background = view.pixel(root, {4, planeTop.y() - 3});
        int spilled = 0;
        for (qreal x = planeTop.x() + 2; x < planeTop.x() + plane->width() - 2; x += 2)
            if (view.pixel(root, {x, planeTop.y() - 3}) != background)
                ++spilled;
        EXPECT_EQ(spilled, 0) << "the page's content drawn above its plane";
        EXPECT_FALSE(view.saveScreenshot(QStringLiteral("onboarding-permissions-font-200-scrolled")).isEmpty());
        view.checkNoWarnings();
    }
    endSignedIn();
}

// A desktop set to a larger font gets larger text on every page of the
// onboarding, and nothing is cut or spills out of its place.
TEST_F(OnboardingViewTest, EveryPageFitsTheDesktopsLargerFont)
{
    using namespace std::chrono_literals;
    OnboardingViewModel& flow = startFirstRun();
    permissions->current.insert(PermissionKind::calendar, PermissionStatus::needsSettings);
    show(flow);
    const auto showFlow = [&](tt::ViewHarness& view) {
        if (!load(view, flow))
            return false;
        view.advance(400ms);
        return true;
    };
    view_pages::expectFitsTheLargerFont(QStringLiteral("onboarding-welcome"), QSize(680, 600), showFlow);
    opened.clear();
    flow.advance();
    answerSignIn();
    ASSERT_TRUE(tt::waitUntil([&] { return flow.currentStep() == OnboardingViewModel::Step::permissions; }));
    view_pages::expectFitsTheLargerFont(QStringLiteral("onboarding-permissions"), QSize(680, 600), showFlow);
    flow.advance();
    ASSERT_EQ(flow.currentStep(), OnboardingViewModel::Step::templates);
    view_pages::expectFitsTheLargerFont(QStringLiteral("onboarding-template"), QSize(680, 600), showFlow);
    endSignedIn();
}

// A file of the source tree, as the build records it.
QString appSourceFile(const char* relative)
{
    return QDir(QString::fromUtf8(talvo::build::sourceDir)).filePath(QString::fromLatin1(relative));
}

// The app's icon and its desktop entry as a desktop reads them: the entry
// passes the desktop's own validator, names the app's icon and speaks
// Italian too; the icon is a square vector image that draws at every size a
// desktop asks for, in the app's blue.
TEST(AppIcon, TheDesktopEntryIsValidNamesTheAppIconAndSpeaksItalian)
{
    const QString entryPath = appSourceFile("Talvo_Desk/resources/talvo-desk.desktop");
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate missing: scripts/install-deps.sh installs it";
    QProcess validate;
    validate.start(validator, {entryPath});
    ASSERT_TRUE(validate.waitForFinished(10000));
    EXPECT_EQ(validate.exitCode(), 0);
    // No error and no warning; of the hints only the one that the app is
    // listed both under Office and under AudioVideo, as it means to be.
    const QStringList said = QString::fromUtf8(validate.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : said)
        EXPECT_TRUE(line.contains(QStringLiteral("hint:"))
                    && line.contains(QStringLiteral("more than one main category")))
            << line.toStdString();

    QFile file(entryPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=talvo-desk")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Categories=Office;AudioVideo;")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Name[it]=Talvo Desk")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Comment[it]=Registra, trascrive e ti guida nelle riunioni di vendita")));
}

TEST(AppIcon, TheIconIsASquareVectorImageThatDrawsAtEverySize)
{
    const QString iconPath = appSourceFile("Talvo_Desk/resources/talvo-desk.svg");
    for (const QString& path : {iconPath, QStringLiteral(":/qt/qml/TalvoDesk/resources/talvo-desk.svg")}) {
        SCOPED_TRACE(path.toStdString());
        for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
            SCOPED_TRACE(side);
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), "svg");
            EXPECT_EQ(reader.size().width(), reader.size().height()) << "square";
            reader.setScaledSize(QSize(side, side));
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            // The middle of the top edge is the app's blue; the corners are
            // transparent, as a desktop's icon grid expects.
            const QColor top = image.pixelColor(side / 2, std::max(1, side / 10));
            EXPECT_GT(top.blue(), 180) << top.name().toStdString();
            EXPECT_LT(top.red(), 110) << top.name().toStdString();
            EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
        }
    }
    // For a person to look at.
    QImageReader reader(iconPath);
    reader.setScaledSize(QSize(256, 256));
    const QString folder = ::talvo::testing::ViewHarness::screenshotFolder() + QStringLiteral("/AppIcon");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(reader.read().save(folder + QStringLiteral("/talvo-desk-256.png")));
}

} // namespace
} // namespace talvo::desk::envtest
