#pragma once

// The root environment as the app builds it, over a real library store in a
// temporary folder, a real meeting session driving the scripted recorder,
// the fake CRM service (one for each backend) and the fake identity
// provider, with the user's answers to dialogs scripted and the time on a
// test clock.

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppDelegate.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/AppHomeEnvironment.h"
#include "Talvo_Desk/Shell/AppLibraryEnvironment.h"
#include "Talvo_Desk/Shell/AppMeetingDetailEnvironment.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/BackendProber.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/GlobalShortcuts.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/LibraryScene.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/MenuBarShell.h"
#include "Talvo_Desk/Shell/NotePanelShell.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/ReviewSectionsShell.h"
#include "Talvo_Desk/Shell/SettingsShell.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Shell/StartupSequence.h"
#include "Talvo_Desk/Shell/TrashKeeper.h"
#include "Talvo_Desk/Shell/TrayMenuShell.h"
#include "Talvo_Desk/tests/SessionDoubles.h"

#include "DesktopAuth/KindeConfiguration.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/HotKeys/GlobalHotKey.h"
#include "Platform/Speech/SpeechRecognition.h"
#include "Platform/Testing/FakeCalendarStore.h"
#include "Platform/Testing/FakeNotificationCenter.h"
#include "Platform/Testing/FakeRunningApplications.h"
#include "Platform/Testing/FakeShutdownNotices.h"
#include "Support/Coding/Json.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Crm/FakeCrmService.h"
#include "TestSupport/Identity/FakeIdentityProvider.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QDir>
#include <QNetworkAccessManager>

#include <algorithm>
#include <atomic>
#include <chrono>

#include <gtest/gtest.h>

namespace talvo::desk::envtest {

using namespace std::chrono_literals;

// Answers dialogs from a script: the queued answers in turn, then the first
// button. `whileShown` runs inside the dialog, as the app's event loop would.
class ScriptedAlerts final : public AlertPresenter {
public:
    QList<Alert> shown;
    QList<int> answers;
    std::function<void(const Alert&)> whileShown;

    int run(const Alert& alert) override
    {
        shown.append(alert);
        if (whileShown)
            whileShown(alert);
        return answers.isEmpty() ? 0 : answers.takeFirst();
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const Alert& alert : shown)
            texts.append(alert.message);
        return texts;
    }
};

// Global shortcuts as a desktop would take them; the test presses them.
class FakeHotKeyBackend final : public platform::HotKeyBackend {
public:
    QHash<quint32, std::pair<quint32, quint32>> grabbed; // id: key code, modifiers
    QSet<quint32> refusedIDs;

    std::optional<int> grab(quint32 id, quint32 keyCode, quint32 modifiers, const QString&) override
    {
        if (refusedIDs.contains(id))
            return 10;
        grabbed.insert(id, {keyCode, modifiers});
        return std::nullopt;
    }
    void release(quint32 id) override { grabbed.remove(id); }
    void press(quint32 id) { Q_EMIT pressed(id); }
};

// A recogniser whose model of the locale live transcription runs in is
// there while `installed` says so; it hears nothing in a file.
class ModelShelfSpeech final : public platform::SpeechRecognizing {
public:
    explicit ModelShelfSpeech(std::function<bool()> installed) : installed_(std::move(installed)) {}

    platform::SpeechAuthorization authorizationStatus() const override
    {
        return platform::SpeechAuthorization::authorized;
    }
    QCoro::Task<platform::SpeechAuthorization> requestAuthorization() override
    {
        co_return platform::SpeechAuthorization::authorized;
    }
    bool isAvailable() const override { return true; }
    std::optional<QString> supportedLocale(const QString& requested) const override
    {
        return installed_() ? std::optional<QString>(requested) : std::nullopt;
    }
    platform::SpeechAssetStatus assetStatus(const QString&) const override
    {
        return installed_() ? platform::SpeechAssetStatus::installed : platform::SpeechAssetStatus::unsupported;
    }
    QCoro::Task<> installAssets(const QString&) override { co_return; }
    std::optional<platform::AudioFormat> preferredFormat(const QString&) const override
    {
        return platform::AudioFormat{16000, 1};
    }
    std::unique_ptr<platform::SpeechStreamRun> makeStreamRun(const QString&, bool, qint64) override { return nullptr; }
    QCoro::Task<QList<platform::SpeechResult>> analyze(const QString&,
                                                       std::unique_ptr<platform::SpeechAudioSource> source) override
    {
        while (source->read()) {}
        co_return QList<platform::SpeechResult>{};
    }

private:
    std::function<bool()> installed_;
};

class EnvironmentTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        loadInterfaceTexts(QLocale(QLocale::Italian, QLocale::Italy));
        settings = std::make_unique<SettingsStore>(path(QStringLiteral("config/settings.json")));
        recordings = path(QStringLiteral("data/Recordings"));
        QDir().mkpath(recordings);
        recorder = std::make_shared<testing::ScriptedRecorder>(recordings);
        writeRegistration();
        talvo::testing::FakeIdentityProvider::User ada;
        ada.emailVerified = true;
        idp.setUser(ada);
        const QStringList tokens{QStringLiteral("at-1"), QStringLiteral("at-2"), QStringLiteral("at-3"),
                                 QStringLiteral("at-4"), QStringLiteral("at-5"), QStringLiteral("at-6")};
        newCrm.acceptTokens(tokens);
        legacyCrm.acceptTokens(tokens);
    }

    void TearDown() override
    {
        if (env && env->session().state() == MeetingSession::State::recording)
            (void)talvo::testing::runToCompletion(env->recording().stopRecording());
        // A probe that a sign-in started may still await its answer, cancelled
        // or not: the environment's end would leave its request, and the
        // coroutines awaiting it, unfinished for the leak check to find.
        if (env) {
            EXPECT_TRUE(talvo::testing::waitUntil([&] { return !env->backendProber().isRequesting(); }, 10s))
                << "a backend probe still awaits its answer";
        }
        delegate.reset();
        env.reset();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // The provider's registration where the sign-in reads it.
    void writeRegistration()
    {
        const auto& r = idp.registration();
        writeFile(QStringLiteral("share/kinde-auth.json"),
                  encodeJson(auth::KindeConfiguration{idp.issuer(), r.clientId, r.redirectUri, r.postLogoutRedirectUri,
                                                      QStringLiteral("offline openid email profile")}));
    }

    // A registration without a client id: a build that can never sign in.
    void writeRegistrationWithoutClientId()
    {
        const auto& r = idp.registration();
        writeFile(QStringLiteral("share/kinde-auth.json"),
                  encodeJson(auth::KindeConfiguration{idp.issuer(), QString(), r.redirectUri, r.postLogoutRedirectUri,
                                                      QStringLiteral("offline openid email profile")}));
    }

    std::unique_ptr<library::MeetingStore> openStore()
    {
        auto store = library::MeetingStore::open({path(QStringLiteral("data")), std::nullopt}, clock.now());
        store->setClock(clock);
        return store;
    }

    // A store that opened with the given outcome and migration (in memory
    // for inMemory and needsRecoveryChoice, on disk otherwise).
    std::unique_ptr<library::MeetingStore> storeWith(library::MeetingStoreOutcome outcome,
                                                     library::LegacyStoreMigration migration)
    {
        const bool onDisk = outcome.isPersistent();
        const library::MeetingStoreLocation location{path(QStringLiteral("data")), std::nullopt};
        QDir().mkpath(location.directory);
        auto container =
            library::MeetingStore::makeContainer(onDisk ? std::optional<QString>(location.storeURL()) : std::nullopt);
        auto store = std::make_unique<library::MeetingStore>(std::move(container), location, std::move(outcome),
                                                             std::move(migration));
        store->setClock(clock);
        return store;
    }

    AppEnvironment::Dependencies dependencies(std::unique_ptr<library::MeetingStore> store)
    {
        AppEnvironment::Dependencies deps;
        deps.store = store ? std::move(store) : openStore();
        deps.signIn = std::make_unique<SignInShell>(
            SignInShell::Setup{QDir(path(QStringLiteral("share"))), QStringLiteral("kinde-auth"),
                               QUrl(QStringLiteral("https://accesso.example.com")),
                               QStringLiteral("it.ostrelsrl.quenta.notes.test"), nullptr,
                               [this](const QUrl& url) {
                                   opened.append(url);
                                   return true;
                               },
                               &clock},
            network);
        MeetingSession::Dependencies session;
        session.recorder = recorder;
        session.recordingsDirectory = recordings;
        session.clock = &clock;
        session.liveSummaryEnabled = [] { return false; };
        session.makeLiveTranscription = [this] {
            return std::make_unique<capture::LiveTranscriptionSession>(
                std::make_unique<testing::EchoTranscriber>(meeting::SpeakerTrack::microphone, liveScripts.first),
                std::make_unique<testing::EchoTranscriber>(meeting::SpeakerTrack::system, liveScripts.second));
        };
        deps.session = std::make_unique<MeetingSession>(std::move(session));
        auto calendarStore = std::make_unique<platform::testing::FakeCalendarStore>();
        calendar = calendarStore.get();
        deps.calendar = std::move(calendarStore);
        auto running = std::make_unique<platform::testing::FakeRunningApplications>();
        applications = running.get();
        deps.applications = std::move(running);
        deps.network = &network;
        deps.notifications = &notifications;
        deps.alerts = &alerts;
        deps.hotKeys = &hotKeys;
        deps.backendPair = backendPair ? *backendPair : routing::BackendPair{newCrm.baseUrl(), legacyCrm.baseUrl()};
        deps.recordingsDirectory = recordings;
        deps.clock = &clock;
        deps.settings = settings.get();
        deps.startRelaunch = [this] { ++relaunches; };
        deps.files = files;
        deps.speech = std::make_shared<ModelShelfSpeech>([this] { return liveTranscription; });
        return deps;
    }

    AppEnvironment& makeEnvironment(std::unique_ptr<library::MeetingStore> store = {})
    {
        env = std::make_unique<AppEnvironment>(dependencies(std::move(store)));
        attachDelegate();
        return *env;
    }

    // As the app does once both exist: the delegate is handed the environment's services.
    void attachDelegate()
    {
        if (delegate && env)
            delegate->attach({env->session(), env->library(), env->notifications(), env->watcher(), env->recording(),
                              env->ownership(), env->quitRequests()});
    }

    // Builds the environment and runs its start-up sequence to the end.
    AppEnvironment& startEnvironment(std::unique_ptr<library::MeetingStore> store = {})
    {
        makeEnvironment(std::move(store));
        EXPECT_TRUE(talvo::testing::waitUntil([&] { return env->startup().hasStartedUp(); }));
        return *env;
    }

    // A finished meeting of the signed-in account ("kp_ada") that is
    // delivered as text, stored in the library.
    library::StoredMeetingPtr storeTextMeeting(const QString& title = QStringLiteral("Chiamata con Rossi"))
    {
        auto meeting = library::StoredMeeting::make(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), title,
                                                    clock.now(), QStringLiteral("it"), QStringLiteral("kp_ada"));
        meeting->setCaptureState(library::CaptureState::completed);
        meeting->setDeliverAsText(true);
        meeting->setRawText(QStringLiteral("Io: Buongiorno.\nInterlocutore: Salve."));
        meeting->setSegments({{0.0, 1.5, QStringLiteral("Io"), QStringLiteral("Buongiorno.")},
                              {1.5, 3.0, std::nullopt, QStringLiteral("Salve.")}});
        env->library().mainContext().insert(meeting);
        env->library().save(QStringLiteral("test"));
        return meeting;
    }

    // Signs in through the browser hand-off with the provider's current user.
    void signIn()
    {
        opened.clear();
        auto flow = talvo::testing::launch(env->auth().signIn());
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !opened.isEmpty(); }));
        const QUrl callback = idp.authorize(opened.takeLast());
        ASSERT_FALSE(callback.isEmpty());
        ASSERT_TRUE(env->signIn().handleMessage(QStringLiteral("open ") + callback.toString()));
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return flow.done(); }));
        ASSERT_TRUE(env->auth().isSignedIn());
    }

    // Lets the probe that a sign-in started finish.
    void settleProbe()
    {
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return !env->backendProber().task(); }));
    }

    void startRecording(RecordingControl::StartRequest request = {})
    {
        talvo::testing::runToCompletion(env->recording().startRecording(std::move(request)));
    }

    // A recording started elsewhere (a hot key, the tray) has got through its
    // whole start, live transcription included.
    void awaitRecordingStarted()
    {
        ASSERT_TRUE(talvo::testing::waitUntil([&] {
            return env->session().state() == MeetingSession::State::recording && env->session().isLiveTranscribing();
        }));
    }

    // Both tracks say something; the live transcript has it once this returns.
    void speak()
    {
        const auto before = env->session().segments().size();
        recorder->push(meeting::SpeakerTrack::microphone, 0.5);
        recorder->push(meeting::SpeakerTrack::system, 1.5);
        ASSERT_TRUE(talvo::testing::waitUntil([&] { return env->session().segments().size() >= before + 2; }));
    }

    // Waited for as long as the stop's own limit allows it, and then some.
    void stopRecording(std::optional<Duration> limit = std::nullopt)
    {
        const std::chrono::milliseconds ceiling = limit
            ? std::max(talvo::testing::kEventLoopCeiling,
                       std::chrono::duration_cast<std::chrono::milliseconds>(*limit) + std::chrono::seconds(30))
            : talvo::testing::kEventLoopCeiling;
        talvo::testing::runToCompletion(env->recording().stopRecording(limit), ceiling);
    }

    // What the tray menu is made over, as the app's windows hand it.
    TrayMenuShell::Services trayServices() const
    {
        return {env->signIn(),       env->session(),   env->localTranscriber(),
                env->speechModels(), env->recording(), env->quitRequests()};
    }

    // What a stored meeting's review is made over, as the library window hands it.
    ReviewSectionsServices reviewServices() const
    {
        return {env->library(), env->delivery(), env->meetingBackends(), env->dealSheetServices(), env->clock()};
    }

    // What the library home's environment is made over, as the library window hands it.
    AppHomeEnvironment::Services homeServices() const
    {
        return {env->signIn(),   env->session(),   env->watcher(), env->launchRecovery(),
                env->settings(), env->recording(), env->library(), env->delivery()};
    }

    // What the meeting detail's environment is made over, as the library window hands it.
    AppMeetingDetailEnvironment::Services detailServices() const
    {
        return {env->meetingBackends(), env->localTranscriber(),  env->templates(),
                env->settings(),        env->autoDelivery(),      env->delivery(),
                env->library(),         env->dealSheetServices(), env->signIn()};
    }

    // What the notes panel is made over, as the app's windows hand it.
    NotePanelShell::Services notePanelServices() const
    {
        return {env->session(),      env->watcher(),   env->signIn(),          env->ownership(),
                env->settings(),     env->recording(), env->shortcuts(),       env->localTranscriber(),
                env->speechModels(), env->copilot(),   env->navigation(),      env->autoDelivery(),
                env->delivery(),     env->library(),   env->meetingBackends(), env->dealSheetServices()};
    }

    // What the tray window is made over, as the app's windows hand it.
    MenuBarShell::Services menuBarServices() const
    {
        return {env->signIn(),  env->ownership(), env->session(),  env->recording(),
                env->copilot(), env->watcher(),   env->detector(), env->templates(),
                env->updates(), env->library(),   env->clock(),    env->quitRequests()};
    }

    // What the library window is made over, as the app's windows hand it.
    LibraryScene::Services libraryServices() const
    {
        return {env->signIn(),
                env->session(),
                env->watcher(),
                env->detector(),
                env->calendar(),
                env->launchRecovery(),
                env->settings(),
                env->recording(),
                env->library(),
                env->delivery(),
                env->autoDelivery(),
                env->localTranscriber(),
                env->templates(),
                env->meetingBackends(),
                env->dealSheetServices(),
                env->navigation(),
                env->libraryEnvironment(),
                env->api(),
                env->clock()};
    }

    // What the settings window is made over, as the app's windows hand it.
    SettingsShell::Services settingsServices() const
    {
        return {env->signIn(),           env->recording(),           env->templates(),   env->backend(),
                env->localTranscriber(), env->speechModels(),        env->settings(),    env->copilot(),
                env->library(),          env->ownership(),           env->permissions(), env->calendar(),
                env->loginItem(),        env->recordingsDirectory(), env->clock()};
    }

    // The delegate the app makes before the environment, with its exits noted.
    AppDelegate& makeDelegate()
    {
        AppDelegate::Dependencies deps;
        deps.alerts = &alerts;
        deps.clock = &clock;
        deps.exitApplication = [this] { ++exits; };
        deps.exitImmediately = [this] { ++immediateExits; };
        deps.activateApp = [this] { ++activations; };
        deps.hasVisibleWindows = [] { return false; };
        deps.shutdown = &shutdownNotices;
        delegate = std::make_unique<AppDelegate>(std::move(deps));
        attachDelegate();
        return *delegate;
    }

    static QString messageOf(const Alert& alert) { return alert.message; }

    talvo::testing::TestClock clock;
    std::unique_ptr<SettingsStore> settings;
    QString recordings;
    std::shared_ptr<testing::ScriptedRecorder> recorder;
    talvo::testing::FakeIdentityProvider idp;
    talvo::testing::FakeCrmService newCrm;
    talvo::testing::FakeCrmService legacyCrm;
    QNetworkAccessManager network;
    platform::testing::FakeNotificationCenter notifications;
    platform::testing::ManualShutdownNotices shutdownNotices;
    ScriptedAlerts alerts;
    FakeHotKeyBackend hotKeyBackend;
    platform::GlobalHotKey hotKeys{hotKeyBackend};
    platform::testing::FakeCalendarStore* calendar = nullptr;
    platform::testing::FakeRunningApplications* applications = nullptr;
    // The two fake services unless a test names other origins.
    std::optional<routing::BackendPair> backendPair;
    // The library's file operations unless a test breaks one; must outlive the environment.
    library::StoreFileSystem* files = nullptr;
    QList<QUrl> opened;
    int relaunches = 0;
    // Whether the recogniser has a model for the live transcription's locale.
    bool liveTranscription = false;
    // How the live recognisers of the next recording behave, microphone and system.
    std::pair<testing::EchoTranscriber::Script, testing::EchoTranscriber::Script> liveScripts;
    int exits = 0;
    // Also counted on the quit backstop's thread.
    std::atomic<int> immediateExits = 0;
    int activations = 0;
    std::unique_ptr<AppEnvironment> env;
    std::unique_ptr<AppDelegate> delegate;
};

} // namespace talvo::desk::envtest
