// Construction, wiring and the reactions to the services' callbacks.

#include "Talvo_Desk/Shell/AppEnvironment.h"

#include "CallCoach/Service/CopilotService.h"
#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/HeldRecordings.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingTrash.h"
#include "Networking/APIClient.h"
#include "Platform/Calendar/CalendarStore.h"
#include "Platform/Permissions/PermissionCatalog.h"
#include "Platform/RunningApps/RunningApplications.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Settings.h"
#include "Talvo_Desk/Common/AppConfig.h"
#include "Talvo_Desk/Common/AppHotKeys.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/Copilot/APICopilotTransport.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Copilot/MeetingSessionCopilotView.h"
#include "Talvo_Desk/Crm/DealSheetStore.h"
#include "Talvo_Desk/Crm/NoteTemplateStore.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/Delivery/DeliveryLaunch.h"
#include "Talvo_Desk/Recovery/CaptureRecoverySources.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AccountSwitch.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/AppLibraryEnvironment.h"
#include "Talvo_Desk/Shell/AutoDeliveryCountdown.h"
#include "Talvo_Desk/Shell/BackendProber.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/GlobalShortcuts.h"
#include "Talvo_Desk/Shell/LaunchRecovery.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/QuitRequests.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/ShellLog.h"
#include "Talvo_Desk/Shell/SignInShell.h"
#include "Talvo_Desk/Shell/StartupSequence.h"
#include "Talvo_Desk/Shell/StoreNotices.h"
#include "Talvo_Desk/Shell/TrashKeeper.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace talvo::desk {

namespace {

// The CRM service's rolling summary of the live transcript.
QCoro::Task<capture::LiveSummarizer::Generated>
requestLiveDigest(QPointer<AppEnvironment> self, coach::CopilotService* service, capture::RemoteDigestInput input)
{
    // The request is filled from the input before anything is awaited, so nothing of the
    // environment or the service is touched up to the check below.
    coach::LiveDigestRequest request;
    // Points count only together with a headline: without a previous headline the request carries
    // no earlier digest at all, and the summary starts from the lines alone.
    if (input.previousHeadline)
        request.previous = coach::LiveDigestPrevious{*input.previousHeadline, input.previousPoints};
    for (const auto& line : input.lines)
        request.segments.append({line.speaker, line.text});
    // The service is a raw pointer to something the environment owns, so a living environment is
    // what makes the call below valid. The exception is stored in the task and surfaces where the
    // caller awaits it, as a cancelled digest.
    if (!self)
        throw coach::CopilotServiceError{coach::CopilotServiceError::Kind::cancelled};
    auto sending = service->liveDigest(std::move(request));
    // After this suspension only the response is used, neither the environment nor the service, so
    // the result can still be returned if the environment went away meanwhile.
    const coach::LiveDigestResponse response = co_await sending;
    co_return capture::LiveSummarizer::Generated{response.headline, response.points};
}

} // namespace

// Defaulted here because the includes above complete the types held by unique_ptr: destroying or
// move-assigning the struct may delete them, which a forward declaration does not allow.
AppEnvironment::Dependencies::Dependencies() = default;
AppEnvironment::Dependencies::~Dependencies() = default;
AppEnvironment::Dependencies::Dependencies(Dependencies&&) noexcept = default;
AppEnvironment::Dependencies& AppEnvironment::Dependencies::operator=(Dependencies&&) noexcept = default;

// Network, alerts and notifications are dereferenced here and must not be null. The settings come
// in one of two ways: with appSettings given, settings_ points at its store and ownSettings_ stays
// empty; without it, an AppSettings is built over deps.settings and appSettings_ points at that
// one. ownSettings_ is therefore declared before appSettings_. Services missing from the
// initialiser list stay null until their step below builds them.
AppEnvironment::AppEnvironment(Dependencies deps, QObject* parent)
    : QObject(parent)
    , clock_(deps.clock ? *deps.clock : Clock::system())
    , recordingsDirectory_(deps.recordingsDirectory)
    , alerts_(*deps.alerts)
    , notifications_(*deps.notifications)
    , loginItem_(deps.loginItem)
    , settings_(deps.appSettings ? &deps.appSettings->store() : deps.settings)
    , ownSettings_(deps.appSettings ? nullptr
                                    : std::make_unique<AppSettings>(*settings_, AppConfig::globalHotKeysDefault()))
    , appSettings_(deps.appSettings ? deps.appSettings : ownSettings_.get())
    , recoverySources_(deps.recoverySources ? std::move(deps.recoverySources)
                                            : std::make_unique<CaptureRecoverySources>())
    , files_(deps.files)
    , updates_(
          std::make_unique<UpdateChecker>(deps.updateManifests, UpdateChecker::buildVersion(), *deps.network, clock_))
    , navigation_(std::make_unique<LibraryNavigation>())
    , library_(std::move(deps.store))
    , calendar_(std::move(deps.calendar))
    , applications_(std::move(deps.applications))
    , signIn_(std::move(deps.signIn))
{
    // The app, in the order its parts need each other.
    makeAccountAndBackends(deps);
    // Takes the session out of the dependencies; the steps after it dereference session_, so none
    // of them can move ahead of it.
    makeMeetingDetection(deps);
    makeDelivery(deps);
    // Needs the countdown built with the delivery, and builds the transcriber that the library's
    // care, the coach and the recording refer to.
    makeLocalTranscription(deps);
    makeLibraryCare(deps);
    // The start-up sequence is handed the trash, the recovery, the notices and the templates by
    // dereferencing them, so they have to exist by now.
    makeShortcutsAndStart(deps);
    makeCoach();
    // Comes after the coach because the recording control and the account switch are both given
    // *copilot_.
    makeRecording();
    // Takes weak pointers to the recording control and the countdown at the moment it runs. Called
    // earlier, it would capture null ones and their callbacks would do nothing for good.
    wire();
    wireDealSheets();
    makePermissions(deps);
}

// The signed-in account as the meetings see it, the backend choice, the
// shared client that follows it and one client per backend.
void AppEnvironment::makeAccountAndBackends(const Dependencies& deps)
{
    // Both the sign-in and the library were moved in by the initialiser list, so they are ready
    // for this first step.
    ownership_ = std::make_unique<MeetingOwnership>(signIn_->store(), *library_);
    backend_ = std::make_unique<BackendSelectionStore>(deps.backendPair,
                                                       BackendSelectionStore::settingsStorage(*appSettings_));
    net::AccessTokenProvider& tokens = signIn_->store().tokenProvider();
    // One set of options for the three clients, which also share the token provider and the
    // network manager; they differ only in how the origin is found.
    const net::APIClient::Options options{&clock_, {}, nullptr};
    // The shared client follows the selected backend: its origin is read at every request.
    api_ = std::make_unique<net::APIClient>([box = &backend_->originBox()] { return box->origin(); }, tokens,
                                            *deps.network, options);
    // Unlike the shared client, these two keep a fixed origin. A meeting that belongs to the
    // backend not selected now can still be reached through its own client.
    newClient_ = std::make_unique<net::APIClient>(deps.backendPair.newBackend, tokens, *deps.network, options);
    legacyClient_ = std::make_unique<net::APIClient>(deps.backendPair.legacy, tokens, *deps.network, options);
    // Holds plain pointers to the two clients. They are declared before it in the class, so they
    // are destroyed after it.
    backendClients_ = std::make_unique<BackendClients>(BackendClients{newClient_.get(), legacyClient_.get()});
}

// The meeting detector, the session that records one meeting and the
// watcher that offers and ends meetings.
void AppEnvironment::makeMeetingDetection(Dependencies& deps)
{
    detector_ = std::make_unique<capture::MeetingDetector>(*calendar_, *applications_, clock_);
    session_ = std::move(deps.session);
    // Must follow the move above: taken from the still empty session_, the weak pointer would stay
    // null and the watcher would be told that nothing is ever being recorded.
    QPointer<MeetingSession> session(session_.get());
    // True in the recording state alone; any other state, or a session already gone, reads as not
    // recording.
    watcher_ = std::make_unique<capture::MeetingWatcher>(*detector_, notifications_, clock_, [session] {
        return session && session->state() == MeetingSession::State::recording;
    });
}

// The backend probe, the relay of the backends' refusals, the delivery of a
// finished meeting to the CRM and the countdown to the automatic one.
void AppEnvironment::makeDelivery(const Dependencies& deps)
{
    QPointer<AppEnvironment> self(this);
    QPointer<MeetingSession> session(session_.get());
    prober_ = std::make_unique<BackendProber>(BackendProber::Services{
        *backend_,
        *backendClients_,
        *ownership_,
        *session_,
        clock_,
        [self] {
            if (self)
                self->backendDidChange();
        },
    });

    // Collects the backends' refusals from the delivery, the note templates and the coach. It is
    // created without a handler; wire() sets one that leads to the prober. The delivery and the
    // templates hold shared copies, so the relay can outlive this member, which is why the
    // destructor empties the handler.
    relay_ = std::make_shared<BackendRefusalRelay>();

    CrmDelivery::Dependencies delivery;
    delivery.newClient = newClient_.get();
    delivery.legacyClient = legacyClient_.get();
    // Asked at the time of use, so a switch of backend counts for the next question. The legacy
    // backend is the answer once the environment is gone.
    delivery.selectedBackend = [self] { return self ? self->backend().selected() : routing::BackendKind::legacy; };
    // The weak pointer itself is passed to a static function, so the call does not need a living
    // prober to be made.
    delivery.backendKnown = [prober = QPointer<BackendProber>(prober_.get())](const QString& subject) {
        return BackendProber::awaitBackendOf(prober, subject);
    };
    delivery.onNoMembership = [relay = relay_] { relay->fire(); };
    delivery.store = library_.get();
    delivery.currentOwnerSubject = [self]() -> std::optional<QString> {
        return self ? self->currentOwnerSubject() : std::nullopt;
    };
    // Tells the delivery whether this meeting's audio is still being closed. The other half is
    // onFinalized in wire(), which informs the countdown when that closing is over.
    delivery.isAudioClosing = [session](const QString& id) { return session && session->audioClosing().isClosing(id); };
    delivery.backendPair = deps.backendPair;
    delivery.recordingsFolder = recordingsDirectory_;
    // The environment owns the delivery: it is there whenever the delivery asks.
    delivery.transcriptionProvider = [this] {
        // localTranscriber_ is still null while the delivery is being built, as the next step
        // makes it; the check turns that time into "live transcription not available". Both the
        // setting and the availability are read anew at each question.
        return storedTranscriptionProvider(*appSettings_,
                                           localTranscriber_ && localTranscriber_->liveTranscriptionAvailable());
    };
    delivery.autoDeliverAfterMeeting = [settings = appSettings_] { return settings->autoDeliverAfterMeeting(); };
    delivery.clock = &clock_;
    delivery_ = std::make_unique<CrmDelivery>(std::move(delivery));
    // Built after the delivery it dereferences. The destructor cancels it before anything else is
    // taken down.
    autoDelivery_ = std::make_unique<AutoDeliveryCountdown>(
        AutoDeliveryCountdown::Services{*delivery_, *library_, *session_, *ownership_, *appSettings_, clock_});
}

// The speech models of the live locale and the transcription of stored
// meetings on this machine, which follows the models installed.
void AppEnvironment::makeLocalTranscription(Dependencies& deps)
{
    QPointer<MeetingSession> session(session_.get());
    SpeechModelSetup::Setup models;
    models.models = deps.speechModels ? deps.speechModels
                                      : std::make_shared<platform::SpeechModelRegistry>(platform::SpeechModelFolders{});
    models.catalogue = deps.speechModelCatalogue;
    // The locale is asked of the session each time rather than fixed here; Italian stands in only
    // when the session is gone.
    models.locale = [session] { return session ? session->liveLocale() : QStringLiteral("it-IT"); };
    models.settings = appSettings_;
    models.check = deps.speechModelCheck;
    // With recordings in /data/app/recordings and neither a data folder nor a download folder
    // given, downloads go to /data/app/speech-models/.downloads.
    models.downloadsFolder = deps.speechModelDownloads.isEmpty()
        ? QDir(dataDirectory(deps)).filePath(QStringLiteral("speech-models/.downloads"))
        : deps.speechModelDownloads;
    models.clock = &clock_;
    speechModels_ = std::make_unique<SpeechModelSetup>(std::move(models));
    localTranscriber_ = std::make_unique<LocalTranscriber>(LocalTranscriber::Services{
        *library_, *session_, *autoDelivery_, *appSettings_, signIn_->store(), std::move(deps.speech)});
    // First link of a chain: changed models make the transcriber read its availability again, and
    // its own change signal, connected in makeCoach(), then refreshes the coach. Without this link
    // a new model would not reach the coach that way.
    connect(speechModels_.get(), &SpeechModelSetup::modelsChanged, localTranscriber_.get(),
            &LocalTranscriber::readAvailabilityAgain);
}

// What keeps the library: the trash, what launch recovery found, the
// store's alerts and the note templates meetings can be given.
void AppEnvironment::makeLibraryCare(Dependencies& deps)
{
    // The trash keeper is declared before the transcriber and so is destroyed after it. The weak
    // pointer lets its question about the meeting being transcribed be answered with "none" in
    // between.
    const QPointer<LocalTranscriber> transcriber(localTranscriber_.get());
    trash_ = std::make_unique<TrashKeeper>(TrashKeeper::Services{
        *library_,
        *delivery_,
        *session_,
        library::MeetingTrash::Environment{recordingsDirectory_, files(), *recoverySources_},
        clock_,
        [transcriber]() -> std::optional<QString> {
            return transcriber ? transcriber->locallyTranscribingMeetingID() : std::nullopt;
        },
    });
    // Recovery works on the same recordings folder, recovery sources and file system as the trash
    // above. Its question about transcription on this machine is answered with no once the
    // transcriber is gone.
    launchRecovery_ = std::make_unique<LaunchRecovery>(LaunchRecovery::Services{
        *library_,
        *recoverySources_,
        files(),
        recordingsDirectory_,
        *session_,
        *ownership_,
        *appSettings_,
        clock_,
        [transcriber] { return transcriber && transcriber->transcribesOnDevice(); },
    });
    storeNotices_ = std::make_unique<StoreNotices>(StoreNotices::Services{
        *library_,
        alerts_,
        *session_,
        files(),
        *appSettings_,
        clock_,
        recordingsDirectory_,
        std::move(deps.startRelaunch),
        quitRequests_,
    });
    // Uses the shared client, so templates are asked of the backend selected at the time of the
    // request; the data folder is the one the speech model downloads fall back to.
    templates_ = std::make_unique<NoteTemplateStore>(*api_, dataDirectory(deps));
    templates_->onNoMembership = [relay = relay_] { relay->fire(); };
}

// The global shortcuts and the start, in its order, once the event loop runs.
void AppEnvironment::makeShortcutsAndStart(const Dependencies& deps)
{
    QPointer<AppEnvironment> self(this);
    // recording_ is still null here. The actions reach it through the environment when a shortcut
    // is used, so the order of construction holds only as long as they capture self and not the
    // control.
    shortcuts_ = std::make_unique<GlobalShortcuts>(GlobalShortcuts::Services{
        deps.hotKeys,
        *appSettings_,
        [self] {
            // The coroutine is a lambda without captures that receives the pointer as a parameter.
            // Parameters are copied into the coroutine's frame, while captures live in the lambda
            // object, a temporary that is gone once the call returns; a captured pointer would
            // dangle after the first suspension.
            [](QPointer<AppEnvironment> environment) -> QCoro::Task<> {
                if (!environment)
                    co_return;
                auto toggling = environment->recording_->toggleRecording();
                co_await toggling;
            }(self);
        },
        [self] {
            if (self)
                self->recording_->toggleNotesPanel();
        },
    });
    // Only built here. wire() queues its run, so nothing starts while later members such as the
    // coach and the recording control are still null.
    startup_ = std::make_unique<StartupSequence>(StartupSequence::Services{
        *shortcuts_,
        notifications_,
        *launchRecovery_,
        *watcher_,
        *storeNotices_,
        *trash_,
        signIn_->store(),
        *ownership_,
        *prober_,
        *templates_,
        *delivery_,
        *library_,
        *appSettings_,
    });
}

// The in-call coach: the CRM's coaching service, the live transcript's
// rolling summary it writes, and the coordinator the windows read.
void AppEnvironment::makeCoach()
{
    QPointer<AppEnvironment> self(this);
    // A coaching refusal arrives on the coach service's own thread: the relay fires on the main thread.
    const std::weak_ptr<BackendRefusalRelay> weakRelay = relay_;
    // The callback carries a weak reference across the threads and locks it only on the main
    // thread, so the coach's thread never keeps the relay alive. The queued call is dropped
    // without effect if the relay is gone by then.
    copilotService_ = std::make_unique<coach::CopilotService>(std::make_unique<APICopilotTransport>(*api_, [weakRelay] {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakRelay] {
                if (const auto relay = weakRelay.lock())
                    relay->fire();
            },
            Qt::QueuedConnection);
    }));
    // The service goes along as a raw pointer, guarded by self in requestLiveDigest(). That guard
    // does not cover the environment's own destruction, so the destructor empties this callback.
    session_->remoteDigest = [self, service = copilotService_.get()](capture::RemoteDigestInput input) {
        return requestLiveDigest(self, service, std::move(input));
    };

    // Adapts the meeting session for the coach. The coordinator gets a plain pointer to it, so the
    // coordinator has to be destroyed first, as the destructor does.
    copilotSession_ = std::make_unique<MeetingSessionCopilotView>(*session_);
    const QPointer<LocalTranscriber> transcriber(localTranscriber_.get());
    CopilotCoordinator::Dependencies coach;
    coach.service = copilotService_.get();
    coach.session = copilotSession_.get();
    coach.clock = &clock_;
    coach.settings = appSettings_;
    coach.isSignedIn = [self] { return self && self->auth().isSignedIn(); };
    coach.currentSubject = [self]() -> std::optional<QString> {
        return self ? self->currentOwnerSubject() : std::nullopt;
    };
    coach.currentEmail = [self]() -> std::optional<QString> { return self ? self->currentEmail() : std::nullopt; };
    coach.liveTranscriptionAvailable = [transcriber] {
        return transcriber && transcriber->liveTranscriptionAvailable();
    };
    copilot_ = std::make_unique<CopilotCoordinator>(std::move(coach));
    // A model installed or gone: the coach's availability follows at once.
    connect(localTranscriber_.get(), &LocalTranscriber::liveTranscriptionAvailableChanged, copilot_.get(),
            [coordinator = QPointer<CopilotCoordinator>(copilot_.get())] {
                if (coordinator)
                    coordinator->refreshAvailability();
            });
}

// The start, stop and discard of a recording, what follows a change of
// account, and what the library window asks of the app.
void AppEnvironment::makeRecording()
{
    QPointer<AppEnvironment> self(this);
    // The reactions are matched by position, so their order here must follow the fields of
    // Reactions; as plain callbacks without arguments, two swapped ones could still compile.
    recording_ = std::make_unique<RecordingControl>(
        RecordingControl::Services{*session_, *library_, *detector_, *backend_, *ownership_, signIn_->store(),
                                   *copilot_, *autoDelivery_, *localTranscriber_, *appSettings_, alerts_, clock_,
                                   quitRequests_},
        RecordingControl::Reactions{
            [self] {
                if (self)
                    self->storeNotices_->showInMemoryStoreAlert();
            },
            [self] {
                if (self)
                    self->storeNotices_->presentSaveFailureAlerts();
            },
            [self] {
                // With false only the sheet of the live call is emptied; the library's sheet keeps
                // its content.
                if (self)
                    self->invalidateDealSheets(false);
            },
            [self] {
                if (self)
                    self->backendDidChange();
            },
        });

    // Built after the recording control, yet not needed before wire() sets the user-change
    // callback, which is what calls it.
    accountSwitch_ = std::make_unique<AccountSwitch>(AccountSwitch::Services{
        *autoDelivery_,
        *copilot_,
        *launchRecovery_,
        *session_,
        *backend_,
        *prober_,
        *ownership_,
        [self] {
            if (self)
                self->backendDidChange();
        },
    });
    // Comes last in this step because it dereferences the recording control and the recovery along
    // with services from nearly every earlier step.
    libraryEnvironment_ = std::make_unique<AppLibraryEnvironment>(
        AppLibraryEnvironment::Services{auth(), *ownership_, *session_, settings(), library(), *delivery_, clock_,
                                        *trash_, *autoDelivery_, *launchRecovery_, *recording_, *localTranscriber_});
}

QString AppEnvironment::dataDirectory(const Dependencies& deps) const
{
    // For recordings in /data/app/recordings this gives /data/app. The path is expected without a
    // trailing slash: for /data/app/recordings/ Qt's path() returns the recordings folder itself.
    return deps.dataDirectory.isEmpty() ? QFileInfo(recordingsDirectory_).path() : deps.dataDirectory;
}

AppEnvironment::~AppEnvironment()
{
    // The countdown and the probe are stopped while every service they use still exists.
    autoDelivery_->cancel();
    prober_->halt();
    // Services call back into each other while they end: coaching first, the session's users last.
    copilot_.reset();
    // Second, because the coordinator released above holds a plain pointer to this view.
    copilotSession_.reset();
    // The weak pointers to the environment do not help here: QPointer is cleared by QObject's
    // destructor, which runs after the members are destroyed. A digest asked for in between would
    // pass the check for self and use a service already deleted, so the callbacks are emptied by
    // hand.
    if (session_) {
        session_->remoteDigest = {};
        session_->onLimitReached = {};
        session_->audioClosing().onFinalized = {};
    }
    // The sign-in is declared early and so outlives the account switch; a change of user during
    // the teardown would otherwise reach a deleted object.
    signIn_->store().setOnUserChange({});
    relay_->handler = {};
}

// Connects the finished services to each other. The callbacks set here on the session, the account
// store and the relay have their counterparts in the destructor; one added to a service that
// outlives its target needs the same.
void AppEnvironment::wire()
{
    QPointer<AppEnvironment> self(this);
    QPointer<MeetingSession> session(session_.get());
    const QPointer<RecordingControl> recording(recording_.get());

    // 1. The session.
    session_->onLimitReached = [recording] {
        if (recording)
            recording->stopRecordingLater();
    };
    session_->audioClosing().onFinalized =
        [countdown = QPointer<AutoDeliveryCountdown>(autoDelivery_.get())](const QString& meetingID) {
            if (countdown)
                countdown->audioDidFinalize(meetingID);
        };

    // 2. The watcher.
    watcher_->setRecordingMeeting([session]() -> std::optional<capture::DetectedMeeting> {
        return session ? session->sourceMeeting() : std::nullopt;
    });
    watcher_->setRecordingAudio([self, session]() -> std::optional<capture::MeetingEndDetector::AudioActivity> {
        // No activity is reported until the session has a start time, which also makes the
        // dereference below valid.
        if (!self || !session || !session->startedAt())
            return std::nullopt;
        capture::MeetingEndDetector::AudioActivity activity;
        activity.recordingStartedAt = *session->startedAt();
        activity.lastMicrophoneSound = session->meter().lastMicrophoneSound();
        activity.lastSystemSound = session->meter().lastSystemSound();
        // Degraded tracks travel beside the times of the last sounds, so the watcher gets both and
        // not the silence alone. With none degraded the set stays empty.
        for (const meeting::SpeakerTrack track : session->captureHealth().degradedTracks())
            activity.unresponsiveTracks.insert(track);
        return activity;
    });
    watcher_->setAutoStopEnabled([settings = appSettings_] { return settings->autoStopAtMeetingEnd(); });
    // A meeting's detected end and the session's limit lead to the same stop, so both take one
    // path through the recording control.
    watcher_->setOnMeetingEnded([recording] {
        if (recording)
            recording->stopRecordingLater();
    });
    // The recording the suggestion's notice asks for (the delegate hands the watcher the notice's answer).
    connect(watcher_.get(), &capture::MeetingWatcher::recordingRequested, recording_.get(),
            [recording](const capture::DetectedMeeting& meeting) {
                // The meeting arrives by reference from the signal, but the coroutine takes it by
                // value: it has to survive the suspension in startRecording(), long after the
                // signal's argument may be gone.
                [](QPointer<RecordingControl> control, capture::DetectedMeeting asked) -> QCoro::Task<> {
                    if (!control)
                        co_return;
                    auto starting = control->startRecording({asked.title, std::nullopt, asked});
                    co_await starting;
                }(recording, meeting);
            });

    // 3. The account.
    signIn_->store().setOnUserChange([self](const std::optional<auth::AuthUser>& user) {
        // Looks up the account switch through the environment at each change, so the member is
        // read when needed and not captured.
        if (self)
            self->accountSwitch_->userDidChange(user);
    });

    // 4. The relay.
    relay_->handler = [self] {
        // Where a refusal from the delivery, the templates or the coach ends up: the prober
        // decides whether the backend has to be probed again.
        if (self)
            self->prober_->probeIfStale();
    };

    // 5. Damage found in the library while the app runs: told once the start's own notices are answered.
    connect(library_.get(), &library::MeetingStore::damageFound, this, [self] {
        if (!self)
            return;
        // The report waits for the answer to the start's notice, so self is checked again when the
        // continuation runs. Passing self as the context ties the continuation to the environment
        // as well.
        self->startup_->storeNoticeAnswered().whenFinished(self, [self] {
            if (self)
                self->storeNotices_->reportDamageFound();
        });
    });

    // 6. The start-up sequence, once, on the next turn of the event loop.
    QMetaObject::invokeMethod(
        this,
        [self] {
            // Queued, so the constructor has returned before the sequence starts, and the caller
            // holds a complete environment by then. The call is dropped if the environment is
            // destroyed first.
            if (!self)
                return;
            // The same pattern as for the shortcuts: the weak pointer is a parameter, kept in the
            // coroutine's frame for as long as the start runs.
            [](QPointer<StartupSequence> startup) -> QCoro::Task<> {
                if (!startup)
                    co_return;
                auto running = startup->run();
                co_await running;
            }(QPointer<StartupSequence>(self->startup_.get()));
        },
        Qt::QueuedConnection);
}

// ---- accessors

QString AppEnvironment::recordShortcutLabel() { return AppHotKeys::record.label(); }

QString AppEnvironment::notesShortcutLabel() { return AppHotKeys::notes.label(); }

// Defined here since the header only declares SignInShell and could not call into it.
auth::DesktopAuthStore& AppEnvironment::auth() const { return signIn_->store(); }

std::optional<QString> AppEnvironment::currentOwnerSubject() const { return ownership_->currentOwnerSubject(); }

std::optional<QString> AppEnvironment::currentEmail() const { return ownership_->currentEmail(); }

std::optional<QString> AppEnvironment::verifiedEmail() const { return ownership_->verifiedEmail(); }

// Depends only on files_, set in the initialiser list, so the constructor's steps can already hand
// the result to the trash, the recovery and the notices, which then share one file system.
library::StoreFileSystem& AppEnvironment::files() const
{
    return files_ ? *files_ : library::StoreFileSystem::standard();
}

} // namespace talvo::desk

#include "moc_AppEnvironment.cpp"
