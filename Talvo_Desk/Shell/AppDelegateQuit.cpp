// The quit flow: the origin of a request, the policy's inputs, the alerts
// and the protected quit with its watchdog.

#include "Talvo_Desk/Shell/AppDelegate.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/AlertPresenter.h"
#include "Talvo_Desk/Shell/QuitBackstop.h"
#include "Talvo_Desk/Shell/QuitRequests.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/ShellLog.h"

namespace talvo::desk {

namespace {

// The protected quit reads the mirrored state at this step, so a change is noticed up to about 100
// ms late.
constexpr Duration protectedQuitPoll = std::chrono::milliseconds(100);

} // namespace

quit::RecordingPhase AppDelegate::quitPhase(RecordingPhase phase)
{
    // By name and without a default: a phase the session gains fails to
    // compile here (-Wswitch) until the quit policy has its own for it.
    switch (phase) {
    case RecordingPhase::idle:
        return quit::RecordingPhase::idle;
    case RecordingPhase::starting:
        return quit::RecordingPhase::starting;
    case RecordingPhase::recording:
        return quit::RecordingPhase::recording;
    case RecordingPhase::finishing:
        return quit::RecordingPhase::finishing;
    }
    Q_UNREACHABLE();
}

Duration AppDelegate::elapsedSince(Duration start) const { return clock_.continuousNow() - start; }

AppDelegate::TerminateReply AppDelegate::applicationShouldTerminate(std::optional<std::uint32_t> quitReason)
{
    const quit::QuitOrigin origin =
        quit::QuitPolicy::isSystemSessionReason(quitReason) ? quit::QuitOrigin::systemSession : quit::QuitOrigin::user;
    return perform(quitDecision(origin), origin);
}

void AppDelegate::terminate()
{
    // Cancel need not mean refused: a request that starts a protected quit can get it too, and
    // finishProtectedQuit() then calls this method again.
    if (applicationShouldTerminate() == TerminateReply::now && deps_.exitApplication)
        deps_.exitApplication();
}

quit::QuitAction AppDelegate::quitDecision(quit::QuitOrigin origin)
{
    const Services* attached = services();
    if (!attached)
        return quit::QuitPolicy::decide(mirroredPhase(), origin, false, false, false, progress_);
    MeetingSession& session = attached->session;
    const quit::RecordingPhase phase = quitPhase(session.state());
    bool unsaved = false;
    // The question has a side effect: it tries to save the meetings again, and what still fails
    // counts as unsaved. It is skipped outside idle or once a quit is under way, so false there
    // does not prove that everything is saved.
    if (phase == quit::RecordingPhase::idle && progress_ == quit::QuitProgress::none)
        unsaved = !session.retryUnsavedMeetings(attached->library);
    const bool closing = !session.audioClosing().isIdle();
    return quit::QuitPolicy::decide(phase, origin, true, unsaved, closing, progress_);
}

AppDelegate::TerminateReply AppDelegate::perform(quit::QuitAction action, quit::QuitOrigin origin)
{
    using quit::QuitAction;
    switch (action) {
    case QuitAction::terminateNow:
        return TerminateReply::now;
    case QuitAction::askUser:
        // Even a yes is answered with cancel: the app has to keep running while it saves, and
        // finishProtectedQuit() brings the quit back later.
        if (askStopAndQuit())
            beginProtectedQuit(origin);
        return TerminateReply::cancel;
    case QuitAction::saveThenQuit:
        beginProtectedQuit(origin);
        return TerminateReply::cancel;
    case QuitAction::saveThenReplyLater:
        // finishProtectedQuit() reads this flag to choose between replying and calling
        // terminate(). It also counts when a save is already running and beginProtectedQuit()
        // returns early.
        pendingLaterReply_ = true;
        beginProtectedQuit(origin);
        return TerminateReply::later;
    case QuitAction::absorb:
        qCInfo(lcAppLifecycle) << "Richiesta di uscita assorbita: il salvataggio è in corso";
        return TerminateReply::cancel;
    case QuitAction::joinWithLaterReply:
        pendingLaterReply_ = true;
        return TerminateReply::later;
    case QuitAction::cancel:
        return TerminateReply::cancel;
    case QuitAction::refuseExplaining: {
        qCCritical(lcAppLifecycle) << "Uscita rifiutata: registrazione in corso e ambiente non agganciato";
        Alert alert;
        alert.message = text("mac.quit.title");
        alert.informativeText = text("mac.quit.unavailable");
        deps_.alerts->run(alert);
        return TerminateReply::cancel;
    }
    case QuitAction::refuseSilently:
        qCCritical(lcAppLifecycle) << "Uscita annullata: registrazione in corso e ambiente non agganciato";
        return TerminateReply::cancel;
    case QuitAction::confirmUnsavedQuit: {
        const Services* attached = services();
        // Written before the question, so the text can say whether there is a copy, and a copy
        // that could be made exists before the user decides.
        const bool rescued = writeEmergencyRescue(attached);
        Alert alert;
        alert.style = Alert::Style::critical;
        alert.message = text("mac.session.saveFailed.title");
        std::optional<quit::UnsavedQuitSummary> summary;
        if (attached)
            summary = attached->session.unsavedQuitSummary(attached->library);
        if (summary)
            alert.informativeText = unsavedQuitMessage(*summary);
        else
            alert.informativeText = rescued ? text("mac.quit.unsaved") : text("mac.quit.unsavedNoRescue");
        alert.buttons = {text("mac.quit.stay"), text("mac.quit.quitAnyway")};
        // Index 1 is the quit button; staying (0) and closing the alert (-1) both cancel. The
        // attached pointer is not used past this point, because the services may go during the
        // nested event loop.
        if (deps_.alerts->run(alert) != 1)
            return TerminateReply::cancel;
        qCCritical(lcAppLifecycle, "Uscita confermata con una riunione fuori dall'archivio (recupero: %d)",
                   rescued ? 1 : 0);
        return TerminateReply::now;
    }
    case QuitAction::rescueThenTerminate: {
        const bool rescued = writeEmergencyRescue(services());
        qCCritical(lcAppLifecycle, "Uscita con una riunione fuori dall'archivio (recupero: %d)", rescued ? 1 : 0);
        return TerminateReply::now;
    }
    }
    return TerminateReply::cancel;
}

bool AppDelegate::askStopAndQuit()
{
    Alert alert;
    alert.message = text("mac.quit.title");
    alert.informativeText = text("mac.quit.message");
    alert.buttons = {text("mac.quit.stopAndQuit"), text("mac.quit.keepRecording")};
    // Index 0 is the first title above, so the order of the buttons matters: keeping the recording
    // (1) and closing the alert (-1) both pass false.
    return quit::QuitPolicy::actionAfterStopPrompt(deps_.alerts->run(alert) == 0) == quit::QuitAction::saveThenQuit;
}

QString AppDelegate::quotedTitle(const QString& title)
{
    return text("mac.quit.unsaved.quoted %@", title.isEmpty() ? text("mac.trash.untitled") : title);
}

// Builds three paragraphs: which meetings, how they are protected, and the question. With count 3,
// two shown titles and othersCount 1, the list has three entries and the first paragraph says 3;
// if the worst protection is audioOnly with worstCount 1, the second speaks of 1.
QString AppDelegate::unsavedQuitMessage(const quit::UnsavedQuitSummary& summary)
{
    QStringList names;
    for (const QString& title : summary.shownTitles)
        names.append(quotedTitle(title));
    if (summary.othersCount > 0)
        names.append(countedText("mac.quit.unsaved.others %lld", summary.othersCount));
    const QString joined = formatList(names, QLocale());
    const bool one = summary.count == 1;
    const QString first =
        one ? text("mac.quit.unsaved.one %@", joined) : text("mac.quit.unsaved.many %lld %@", summary.count, joined);
    QString second;
    switch (summary.worstProtection) {
    case quit::UnsavedProtection::journalOrCheckpoint:
        second = one ? text("mac.quit.unsaved.single.journal")
                     : text("mac.quit.unsaved.multi.journal %lld", summary.worstCount);
        break;
    case quit::UnsavedProtection::rescueCopy:
        second =
            one ? text("mac.quit.unsaved.single.rescue") : text("mac.quit.unsaved.multi.rescue %lld", summary.count);
        break;
    case quit::UnsavedProtection::audioOnly:
        second = one ? text("mac.quit.unsaved.single.audioOnly")
                     : text("mac.quit.unsaved.multi.audioOnly %lld", summary.worstCount);
        break;
    }
    return first + QStringLiteral("\n\n") + second + QStringLiteral("\n\n") + text("mac.quit.unsaved.question");
}

// ---- the protected quit

void AppDelegate::beginProtectedQuit(quit::QuitOrigin origin)
{
    // This covers approved as well as saving: a repeated request neither restarts the 20 s nor
    // resets the gate.
    if (progress_ != quit::QuitProgress::none)
        return;
    // Must come before updateShutdownDelay(), which reads progress_ and so holds the shutdown back
    // even when the session is already idle.
    progress_ = quit::QuitProgress::saving;
    if (backstop_)
        backstop_->arm();
    updateShutdownDelay();
    gate_ = {};
    const Duration startedAt = clock_.continuousNow();
    protectedQuitStart_ = startedAt;
    if (const Services* attached = services())
        attached->quitRequests.setSavingBeforeQuit(true);
    qCInfo(lcAppLifecycle, "Uscita protetta avviata (%s)", qUtf8Printable(quit::caseName(origin)));

    // The object serves as the context of the timers, so resetting it drops the pending tick. The
    // first tick is called directly and schedules the next.
    watchdog_ = std::make_unique<QObject>();
    watchdogTick(startedAt);

    QPointer<AppDelegate> self(this);
    // Queued, so the caller gets its cancel or later reply before the save starts.
    QMetaObject::invokeMethod(
        this,
        [self, startedAt] {
            if (!self)
                return;
            [](QPointer<AppDelegate> delegate, Duration start) -> QCoro::Task<> {
                auto running = delegate->runProtectedQuit(start);
                co_await running;
                // Here saved means that the run came to its end, also when the retry failed and a
                // rescue was attempted instead. If the watchdog finished first,
                // finishProtectedQuit() ignores this call.
                if (delegate)
                    delegate->finishProtectedQuit(quit::TerminationGate::Outcome::saved);
            }(self, startedAt);
        },
        Qt::QueuedConnection);
}

void AppDelegate::watchdogTick(Duration startedAt)
{
    if (!watchdog_)
        return;
    // Checked at 250 ms steps, so the 20 s limit is noticed by about 20.25 s while the event loop
    // is responsive.
    if (quit::TerminationGate::hasReachedSafetyLimit(elapsedSince(startedAt))) {
        finishProtectedQuit(quit::TerminationGate::Outcome::safetyLimitReached);
        return;
    }
    QPointer<AppDelegate> self(this);
    clock_.after(watchdogInterval, watchdog_.get(), [self, startedAt] {
        if (self)
            self->watchdogTick(startedAt);
    });
}

QCoro::Task<> AppDelegate::runProtectedQuit(Duration startedAt)
{
    // After every wait the delegate, or the services it was handed, may have gone.
    QPointer<AppDelegate> self(this);
    const auto attached = [&self]() -> const Services* { return self ? self->services() : nullptr; };
    // Taken as a local reference because the lambdas below may run after the delegate has gone,
    // when the member can no longer be read.
    const Clock& clock = clock_;
    const auto elapsed = [&clock, startedAt] { return clock.continuousNow() - startedAt; };
    const auto withinLimit = [&elapsed] { return !quit::TerminationGate::hasReachedSafetyLimit(elapsed()); };

    // A recording that is still starting gets time to settle before it is asked to stop; at the
    // limit the wait ends regardless.
    while (self && self->sessionState_ == RecordingPhase::starting && withinLimit())
        co_await clock.sleep(protectedQuitPoll);
    if (const Services* services = attached()) {
        // The waits share one budget: if the start took 3 s, the stop has 17 of the 20 s left.
        auto stopping = services->recording.stopRecording(quit::TerminationGate::remaining(elapsed()));
        co_await stopping;
    }
    // The return of stopRecording() is not taken as the end: the finishing phase is waited for
    // too, until the mirrored state is idle.
    while (self && self->sessionState_ != RecordingPhase::idle && withinLimit())
        co_await clock.sleep(protectedQuitPoll);
    if (!attached())
        co_return;
    auto waiting = attached()->session.audioClosing().waitUntilClosed(quit::TerminationGate::remaining(elapsed()));
    const bool closed = co_await waiting;
    const Services* services = attached();
    if (!services)
        co_return;
    if (!closed)
        qCCritical(lcAppLifecycle) << "File audio non chiusi entro il budget dell'uscita";
    // Tried even when the audio did not close in time; the rescue file is the fallback for what
    // still cannot be saved.
    if (!services->session.retryUnsavedMeetings(services->library)) {
        const bool rescued = writeEmergencyRescue(services);
        qCCritical(lcAppLifecycle, "Uscita con la riunione non salvata nell'archivio (recupero: %d)", rescued ? 1 : 0);
    }
}

void AppDelegate::finishProtectedQuit(quit::TerminationGate::Outcome outcome)
{
    // The save and the watchdog both end here; the first to resolve the gate wins and the other
    // returns without effect.
    if (progress_ != quit::QuitProgress::saving || !gate_.resolve(outcome))
        return;
    watchdog_.reset();
    const Duration elapsed = protectedQuitStart_ ? elapsedSince(*protectedQuitStart_) : Duration::zero();
    if (outcome == quit::TerminationGate::Outcome::safetyLimitReached) {
        qCCritical(lcAppLifecycle, "Tetto di sicurezza scaduto (stato %s): uscita forzata",
                   qUtf8Printable(quit::caseName(mirroredPhase())));
        const Services* attached = services();
        // The order counts: the rescue and the journal flush must come before exitImmediately(),
        // after which no destructor runs that could still write.
        writeEmergencyRescue(attached);
        progress_ = quit::QuitProgress::approved;
        // The save may still be running: an orderly exit would destroy the
        // services under it. The rescue is written and the journal flushed,
        // so the process ends here.
        if (attached)
            attached->session.flushJournal();
        if (deps_.exitImmediately) {
            deps_.exitImmediately();
            return;
        }
    } else {
        qCInfo(lcAppLifecycle, "Uscita dopo il salvataggio, attesa %s",
               qUtf8Printable(QStringLiteral("%1 s").arg(toSeconds(elapsed), 0, 'f', 3)));
        progress_ = quit::QuitProgress::approved;
        // Disarmed only when the run came to its end; on the limit path the backstop stays armed
        // behind the exit.
        if (backstop_)
            backstop_->disarm();
    }
    if (pendingLaterReply_) {
        pendingLaterReply_ = false;
        replyToApplicationShouldTerminate(true);
    } else {
        // Progress is approved by now, so beginProtectedQuit() would return at once and this
        // second pass cannot start another save.
        terminate();
    }
}

void AppDelegate::replyToApplicationShouldTerminate(bool shouldTerminate)
{
    // Listeners hear the answer before the event loop is told to end.
    Q_EMIT terminationReplied(shouldTerminate);
    if (shouldTerminate && deps_.exitApplication)
        deps_.exitApplication();
}

} // namespace talvo::desk
