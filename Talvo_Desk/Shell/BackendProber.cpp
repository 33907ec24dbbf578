/*
 * Asks the new backend whether the signed-in account belongs to it, and turns the answer into the
 * selected backend. Timers, stale checks and waiters all go through start(), which hands back the
 * running probe rather than beginning a second one. When the request ends, run() drops the answer
 * if the task was cancelled or the account has changed; otherwise it publishes the decision, sets
 * the next timer and notes the account as known. An account change goes through cancel(), which
 * forgets what was learnt, and the end of the app through halt().
 */
#include "Talvo_Desk/Shell/BackendProber.h"

#include "BackendRouting/BackendProbe.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/BackendSelectionStore.h"
#include "Talvo_Desk/Shell/MeetingOwnership.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <QPointer>

namespace talvo::desk {

namespace {

QString outcomeName(routing::BackendProbeOutcome outcome)
{
    switch (outcome) {
    case routing::BackendProbeOutcome::member:
        return QStringLiteral("member");
    case routing::BackendProbeOutcome::notMember:
        return QStringLiteral("notMember");
    case routing::BackendProbeOutcome::inconclusive:
        return QStringLiteral("inconclusive");
    }
    return {};
}

} // namespace

BackendProber::BackendProber(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

BackendProber::~BackendProber() { halt(); }

// The running task is not marked finished here. run() does that when its request ends, and a
// waiter in awaitBackendOf then finds the prober halted or gone and answers false.
void BackendProber::halt()
{
    halted_ = true;
    if (task_)
        task_->cancel();
    if (nextProbe_)
        nextProbe_->cancel();
}

void BackendProber::probeIfStale()
{
    const auto subject = services_.ownership.currentOwnerSubject();
    if (!subject)
        return;
    if (routing::BackendProbeSchedule::isDue(lastProbeAt_, services_.clock.now()))
        start(*subject, /*cancelExisting=*/false);
}

EnvironmentTask BackendProber::start(const QString& subject, bool cancelExisting)
{
    if (cancelExisting)
        cancel();
    // The running probe is returned without comparing its subject, so an account change has to
    // cancel it first.
    if (task_)
        return *task_;
    const EnvironmentTask task;
    // Stored before run() is called, because the coroutine starts at once and clears task_ when it
    // ends. The local copy is returned since task_ may already be empty by then.
    task_ = task;
    run(task, subject);
    return task;
}

QCoro::Task<> BackendProber::run(EnvironmentTask task, QString subject)
{
    QPointer<BackendProber> self(this);
    const Clock& clock = services_.clock;
    // Stamped when the request starts, so staleness is counted from there and not from the answer.
    lastProbeAt_ = clock.now();
    const TaskCount requesting(requesting_);
    auto probing = BackendClients::probe(*services_.clients.newBackend, clock);
    const routing::BackendProbeOutcome outcome = co_await probing;
    // Tested before any member is touched, as the prober may be gone. task_ is left alone because
    // after a cancel it may already hold a newer probe.
    if (task.isCancelled() || !self) {
        task.done().markFinished();
        co_return;
    }
    if (services_.ownership.currentOwnerSubject() == subject) {
        BackendSelectionStore& backend = services_.backend;
        const routing::BackendKind decided =
            routing::BackendSelection::backend(outcome, backend.state().storedBackend(subject));
        qCInfo(lcBackend, "Prova del backend: %s → %s", qUtf8Printable(outcomeName(outcome)),
               qUtf8Printable(routing::rawValue(decided)));
        // An inconclusive answer records nothing and leaves the selection as it is. The count
        // includes the present probe: two inconclusive answers and then a member pass 1, 2 and 0
        // to nextInterval.
        if (outcome == routing::BackendProbeOutcome::inconclusive) {
            ++inconclusiveProbes_;
        } else {
            inconclusiveProbes_ = 0;
            const bool idle = services_.session.state() == MeetingSession::State::idle;
            if (backend.publish(backend.state().record(decided, subject, clock.now(), idle))
                && services_.backendDidChange)
                services_.backendDidChange();
        }
        scheduleNext(subject, routing::BackendProbeSchedule::nextInterval(outcome, inconclusiveProbes_));
        // Set after an inconclusive answer too; otherwise awaitBackendOf would probe again and
        // again while the backend cannot be reached.
        knownFor_ = subject;
    }
    // The callback above may have led to a newer probe, which must stay. Clearing comes before the
    // finish mark so that a waiter resumed by it does not get this ended probe back from start().
    if (task_ == task)
        task_.reset();
    task.done().markFinished();
}

void BackendProber::cancel()
{
    // Marked finished at once so that waiters need not sit out the request; run() marks the same
    // task again when the request ends.
    if (task_) {
        task_->cancel();
        task_->done().markFinished();
    }
    task_.reset();
    if (nextProbe_)
        nextProbe_->cancel();
    nextProbe_.reset();
    inconclusiveProbes_ = 0;
    // Cancelled for an account change: what was learnt belongs to the account before it.
    knownFor_.reset();
}

// Static, with a guarded pointer, so that the wait can outlast the prober. Every condition is
// tested again after each probe.
QCoro::Task<bool> BackendProber::awaitBackendOf(QPointer<BackendProber> prober, QString subject)
{
    while (prober && !prober->halted_ && prober->services_.ownership.currentOwnerSubject() == subject) {
        if (prober->knowsBackendOf(subject))
            co_return true;
        const EnvironmentTask probe = prober->start(subject, /*cancelExisting=*/false);
        // A probe cancelled by an account change ends too; the loop then sees the new account.
        auto ending = probe.done().finished();
        co_await ending;
    }
    co_return false;
}

void BackendProber::scheduleNext(const QString& subject, Duration after)
{
    if (nextProbe_)
        nextProbe_->cancel();
    // A timer of the prober's own: it goes with it, and a cancelled one never fires.
    nextProbe_ = services_.clock.after(after, this, [this, subject] {
        // Cleared before start(), since the new probe may set the next timer and a later reset
        // would drop it.
        nextProbe_.reset();
        if (services_.ownership.currentOwnerSubject() == subject)
            start(subject, /*cancelExisting=*/false);
    });
}

} // namespace talvo::desk

#include "moc_BackendProber.cpp"
