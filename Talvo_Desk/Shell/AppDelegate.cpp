// Launch, reopen, notification answers, the termination signal and the
// services the delegate is handed. The quit flow is in AppDelegateQuit.cpp.

#include "Talvo_Desk/Shell/AppDelegate.h"

#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Platform/Power/ShutdownNotices.h"
#include "Platform/Process/TerminationSignal.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/QuitBackstop.h"
#include "Talvo_Desk/Shell/QuitRequests.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/ShellLog.h"

namespace talvo::desk {

// A null clock falls back to the system one. clock_ is a reference, so a clock that is passed in
// must outlive the delegate.
AppDelegate::AppDelegate(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies)), clock_(deps_.clock ? *deps_.clock : Clock::system())
{
    if (deps_.shutdown)
        connect(deps_.shutdown, &platform::ShutdownNotices::shutdownRequested, this,
                &AppDelegate::handleShutdownRequest);
}

AppDelegate::~AppDelegate() = default;

// Services holds references, which cannot tell whether their objects still exist, so the QPointer
// to the session stands for the whole group. The result points into services_ and must be fetched
// again after anything that may have run detach() or ended the session.
const AppDelegate::Services* AppDelegate::services() const
{
    return services_ && servicesAlive_ ? &*services_ : nullptr;
}

void AppDelegate::attach(Services services)
{
    // Without this a second call would leave the first services connected, and their QuitRequests
    // still set to answer through this delegate.
    detach();
    services_.emplace(services);
    servicesAlive_ = &services.session;
    services.quitRequests.answerWith(this);
    connect(&services.notifications, &platform::UserNotificationCenter::responded, this,
            &AppDelegate::handleNotificationResponse);
    MeetingSession& session = services.session;
    // Read once by hand, because stateChanged reports only later changes; mirroredPhase() would
    // otherwise give idle for a session that is already recording.
    sessionState_ = session.state();
    connect(&session, &MeetingSession::stateChanged, this, [this, &session] {
        sessionState_ = session.state();
        updateShutdownDelay();
    });
    connect(&session.unsaved(), &library::UnsavedMeetings::entriesChanged, this, &AppDelegate::updateShutdownDelay);
    connect(&session.audioClosing(), &capture::AudioClosingTracker::closingChanged, this,
            &AppDelegate::updateShutdownDelay);
    updateShutdownDelay();
}

void AppDelegate::detach()
{
    // With the session gone, none of the stored references is used; they are only dropped below.
    if (const Services* attached = services()) {
        disconnect(&attached->notifications, nullptr, this, nullptr);
        disconnect(&attached->session, nullptr, this, nullptr);
        disconnect(&attached->session.unsaved(), nullptr, this, nullptr);
        disconnect(&attached->session.audioClosing(), nullptr, this, nullptr);
        attached->quitRequests.answerWith(nullptr);
    }
    services_.reset();
    servicesAlive_.clear();
}

void AppDelegate::updateShutdownDelay()
{
    if (!deps_.shutdown)
        return;
    // One reason is enough: an idle session with its audio closed still delays the shutdown while
    // a single unsaved meeting is left, and so does a protected quit while progress_ is saving.
    bool somethingToSave = progress_ == quit::QuitProgress::saving;
    if (const Services* attached = services()) {
        MeetingSession& session = attached->session;
        somethingToSave = somethingToSave || session.state() != MeetingSession::State::idle
            || !session.unsaved().isEmpty() || !session.audioClosing().isIdle();
    }
    deps_.shutdown->setDelaying(somethingToSave, text("mac.shutdown.delayReason"));
}

void AppDelegate::handleShutdownRequest()
{
    // The reply has to be acted on here, as terminate() does for its own requests. After later,
    // the exit comes from replyToApplicationShouldTerminate().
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

quit::RecordingPhase AppDelegate::mirroredPhase() const { return quitPhase(sessionState_); }

// ---- launch

void AppDelegate::applicationWillFinishLaunching()
{
    // The signal object doubles as the mark that this already ran, so a second call does not
    // replace a backstop that may be armed.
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
        // The lambda captures nothing and takes the function as a parameter, which is kept in the
        // coroutine's frame. A capture would live in the temporary lambda, which is gone when the
        // coroutine resumes after a suspension.
        [](std::function<QCoro::Task<>()> run) -> QCoro::Task<> {
            auto running = run();
            co_await running;
        }(cleanup);
    });
    // This only logs. Without services, quitDecision() works from mirroredPhase() and has no
    // unsaved meetings to retry.
    clock_.after(attachDeadline, this,
                 [this] {
                     if (!services())
                         qCCritical(lcAppLifecycle)
                             << "Ambiente mai agganciato al delegate: uscita protetta solo dallo specchio di stato";
                 });
}

void AppDelegate::applicationWillTerminate()
{
    const Services* attached = services();
    if (!attached)
        return;
    MeetingSession& session = attached->session;
    session.flushJournal();
    // Being idle is not enough to skip the rescue: an error kept with the unsaved meetings leads
    // to it as well.
    if (session.state() == MeetingSession::State::idle && !session.unsaved().lastError())
        return;
    qCCritical(lcAppLifecycle) << "Uscita con una riunione non ancora nell'archivio: scrivo il file di recupero";
    session.writeEmergencyRescue(rescueOwner(*attached));
}

bool AppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    if (!hasVisibleWindows)
        Q_EMIT reopenLibraryRequested();
    return true;
}

void AppDelegate::handleNotificationResponse(const platform::NotificationResponse& response)
{
    const Services* attached = services();
    if (!attached)
        return;
    // The watcher's own actions are its to answer (the recording it asks for is started by the root).
    if (response.actionIdentifier == capture::MeetingWatcher::startRecordingAction
        || response.actionIdentifier == capture::MeetingWatcher::keepRecordingAction) {
        attached->watcher.handleResponse(response);
        return;
    }
    // Opening the end notice itself brings the running meeting's notes forward.
    if (response.requestIdentifier == capture::MeetingWatcher::endNoticeIdentifier) {
        // An answer to the end notice is used up here: when the recording has already stopped,
        // nothing opens, not even the library.
        if (attached->session.state() == MeetingSession::State::recording)
            attached->recording.showNotesPanel();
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
        // terminate() puts the request through the policy again, this time as a user's. Setting
        // approved first shows the policy how far the quit has gone and keeps quitDecision() from
        // retrying the unsaved meetings once more.
        progress_ = quit::QuitProgress::approved;
        terminate();
        return;
    case quit::QuitAction::rescueThenTerminate: {
        const bool rescued = writeEmergencyRescue(services());
        qCCritical(lcAppLifecycle, "SIGTERM con una riunione fuori dall'archivio (recupero: %d)", rescued ? 1 : 0);
        progress_ = quit::QuitProgress::approved;
        terminate();
        return;
    }
    case quit::QuitAction::saveThenQuit:
        // A signal expects no reply, so pendingLaterReply_ is left alone; the end of the save
        // calls terminate() unless another request is waiting for its answer.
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

std::optional<QString> AppDelegate::rescueOwner(const Services& services) const
{
    // The recording's owner comes before the current one, so a rescue file stays with that account
    // even if ownership names a different one by now.
    if (const auto& owner = services.recording.recordingOwnerSubject())
        return owner;
    return services.ownership.currentOwnerSubject();
}

// False covers both no live services and a session that returned nothing; callers use it for the
// log and the wording of an alert.
bool AppDelegate::writeEmergencyRescue(const Services* services)
{
    if (!services)
        return false;
    return services->session.writeEmergencyRescue(rescueOwner(*services)).has_value();
}

} // namespace talvo::desk

#include "moc_AppDelegate.cpp"
