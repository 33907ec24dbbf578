// Launch, reopen, notification answers, the termination signal and the link
// with the environment. The quit flow is in AppDelegateQuit.cpp.

#include "Talvo_Desk/Shell/AppDelegate.h"

#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Power/ShutdownNotices.h"
#include "Platform/Process/TerminationSignal.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AppEnvironment.h"
#include "Talvo_Desk/Shell/QuitBackstop.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/ShellLog.h"

namespace talvo::desk {

namespace {

QPointer<AppDelegate>& currentDelegate()
{
    static QPointer<AppDelegate> delegate;
    return delegate;
}

QPointer<AppEnvironment>& parkedEnvironment()
{
    static QPointer<AppEnvironment> environment;
    return environment;
}

} // namespace

AppDelegate::AppDelegate(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies)), clock_(deps_.clock ? *deps_.clock : Clock::system())
{
    currentDelegate() = this;
    if (deps_.shutdown)
        connect(deps_.shutdown, &platform::ShutdownNotices::shutdownRequested, this,
                &AppDelegate::handleShutdownRequest);
    if (AppEnvironment* parked = parkedEnvironment()) {
        parkedEnvironment().clear();
        attachEnvironment(parked);
    }
}

AppDelegate::~AppDelegate()
{
    if (currentDelegate() == this)
        currentDelegate().clear();
}

AppDelegate* AppDelegate::current() { return currentDelegate(); }

AppEnvironment* AppDelegate::pendingEnvironment() { return parkedEnvironment(); }

void AppDelegate::attach(AppEnvironment* environment)
{
    if (AppDelegate* delegate = current()) {
        delegate->attachEnvironment(environment);
        return;
    }
    parkedEnvironment() = environment;
    qCInfo(lcAppLifecycle) << "Delegate non ancora creato: aggancio dell'ambiente rimandato";
}

void AppDelegate::attachEnvironment(AppEnvironment* environment)
{
    if (environment_) {
        disconnect(&environment_->notifications(), nullptr, this, nullptr);
        disconnect(&environment_->session(), nullptr, this, nullptr);
        environment_->quitRequests().answerWith(nullptr);
    }
    environment_ = environment;
    if (environment) {
        environment->quitRequests().answerWith(this);
        connect(&environment->notifications(), &platform::UserNotificationCenter::responded, this,
                &AppDelegate::handleNotificationResponse);
        MeetingSession& session = environment->session();
        connect(&session, &MeetingSession::stateChanged, this, &AppDelegate::updateShutdownDelay);
        connect(&session.unsaved(), &library::UnsavedMeetings::entriesChanged, this, &AppDelegate::updateShutdownDelay);
        connect(&session.audioClosing(), &capture::AudioClosingTracker::closingChanged, this,
                &AppDelegate::updateShutdownDelay);
    }
    updateShutdownDelay();
}

void AppDelegate::updateShutdownDelay()
{
    if (!deps_.shutdown)
        return;
    bool somethingToSave = progress_ == quit::QuitProgress::saving;
    if (AppEnvironment* environment = this->environment()) {
        MeetingSession& session = environment->session();
        somethingToSave = somethingToSave || session.state() != MeetingSession::State::idle
            || !session.unsaved().isEmpty() || !session.audioClosing().isIdle();
    }
    deps_.shutdown->setDelaying(somethingToSave, text("mac.shutdown.delayReason"));
}

void AppDelegate::handleShutdownRequest()
{
    switch (applicationShouldTerminate(quit::fourCharCode("shut"))) {
    case TerminateReply::now:
        if (deps_.exitApplication)
            deps_.exitApplication();
        return;
    case TerminateReply::later:
        // The delay lock stays until the save ends and the app exits.
        return;
    case TerminateReply::cancel:
        return;
    }
}

AppEnvironment* AppDelegate::attachedEnvironment() const { return environment_; }

AppEnvironment* AppDelegate::environment() const
{
    if (environment_)
        return environment_;
    return parkedEnvironment();
}

quit::RecordingPhase AppDelegate::mirroredPhase() { return quitPhase(MeetingSession::currentState()); }

// ---- launch

void AppDelegate::applicationWillFinishLaunching()
{
    if (terminationSignal_)
        return;
    QuitBackstop::Dependencies backstop;
    backstop.clock = &clock_;
    backstop.durableFolders = deps_.durableFolders;
    backstop.endProcess = deps_.exitImmediately;
    backstop_ = std::make_unique<QuitBackstop>(std::move(backstop));
    terminationSignal_ = std::make_unique<platform::TerminationSignal>();
    QPointer<AppDelegate> self(this);
    connect(terminationSignal_.get(), &platform::TerminationSignal::received, this, [self] {
        if (self)
            self->handleTerminationSignal();
    });
}

void AppDelegate::applicationDidFinishLaunching()
{
    // Timers, not sleeping tasks: whatever is still waiting when the app ends goes with the delegate.
    clock_.after(legacyCleanupDelay, this, [cleanup = deps_.legacyCleanup] {
        if (!cleanup)
            return;
        [](std::function<QCoro::Task<>()> run) -> QCoro::Task<> {
            auto running = run();
            co_await running;
        }(cleanup);
    });
    clock_.after(attachDeadline, this,
                 [this] {
                     if (!environment_)
                         qCCritical(lcAppLifecycle)
                             << "Ambiente mai agganciato al delegate: uscita protetta solo dallo specchio di stato";
                 });
}

void AppDelegate::applicationWillTerminate()
{
    AppEnvironment* environment = this->environment();
    if (!environment)
        return;
    MeetingSession& session = environment->session();
    session.flushJournal();
    if (session.state() == MeetingSession::State::idle && !session.unsaved().lastError())
        return;
    qCCritical(lcAppLifecycle) << "Uscita con una riunione non ancora nell'archivio: scrivo il file di recupero";
    session.writeEmergencyRescue(rescueOwner(*environment));
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (!hasVisibleWindows)
        Q_EMIT reopenLibraryRequested();
    return true;
}

void AppDelegate::handleNotificationResponse(const platform::NotificationResponse& response)
{
    // Only an attached environment: the parked slot is not consulted here.
    AppEnvironment* environment = environment_;
    if (!environment)
        return;
    capture::MeetingWatcher& watcher = environment->watcher();
    if (response.actionIdentifier == capture::MeetingWatcher::startRecordingAction) {
        const auto pending = watcher.pending();
        if (!pending || pending->id != response.requestIdentifier)
            return;
        watcher.markSuggestionHandled(*pending);
        [](QPointer<AppEnvironment> env, capture::DetectedMeeting meeting) -> QCoro::Task<> {
            if (!env)
                co_return;
            auto starting = env->recording().startRecording({meeting.title, std::nullopt, meeting});
            co_await starting;
        }(QPointer<AppEnvironment>(environment), *pending);
        return;
    }
    if (response.actionIdentifier == capture::MeetingWatcher::keepRecordingAction) {
        watcher.keepRecording();
        return;
    }
    // Opening the end notice itself brings the running meeting's notes forward.
    if (response.requestIdentifier == capture::MeetingWatcher::endNoticeIdentifier) {
        if (environment->session().state() == MeetingSession::State::recording)
            environment->recording().showNotesPanel();
        return;
    }
    Q_EMIT reopenLibraryRequested();
    if (deps_.activateApp)
        deps_.activateApp();
}

// ---- the termination signal

void AppDelegate::handleTerminationSignal()
{
    qCInfo(lcAppLifecycle) << "SIGTERM ricevuto";
    if (backstop_)
        backstop_->signalAnswered();
    const quit::QuitAction action = quitDecision(quit::QuitOrigin::signal);
    switch (action) {
    case quit::QuitAction::terminateNow:
        progress_ = quit::QuitProgress::approved;
        terminate();
        return;
    case quit::QuitAction::rescueThenTerminate: {
        const bool rescued = writeEmergencyRescue(environment());
        qCCritical(lcAppLifecycle, "SIGTERM con una riunione fuori dall'archivio (recupero: %d)", rescued ? 1 : 0);
        progress_ = quit::QuitProgress::approved;
        terminate();
        return;
    }
    case quit::QuitAction::saveThenQuit:
        beginProtectedQuit(quit::QuitOrigin::signal);
        return;
    case quit::QuitAction::absorb:
        qCInfo(lcAppLifecycle) << "SIGTERM durante il salvataggio: l'uscita è già in corso";
        return;
    default:
        qCCritical(lcAppLifecycle, "SIGTERM ignorato: %s", qUtf8Printable(quit::caseName(action)));
        return;
    }
}

// ---- rescue

std::optional<QString> AppDelegate::rescueOwner(AppEnvironment& environment) const
{
    if (const auto& owner = environment.recording().recordingOwnerSubject())
        return owner;
    return environment.currentOwnerSubject();
}

bool AppDelegate::writeEmergencyRescue(AppEnvironment* environment)
{
    if (!environment)
        return false;
    return environment->session().writeEmergencyRescue(rescueOwner(*environment)).has_value();
}

} // namespace talvo::desk

#include "moc_AppDelegate.cpp"
