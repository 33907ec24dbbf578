#include "Talvo_Desk/Session/SessionCheckpoints.h"

#include "Talvo_Desk/Session/MeetingSession.h"

#include "Support/Log.h"

#include <QPointer>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcSessionCheckpoints, "MeetingSession")

void SessionCheckpoints::write()
{
    MeetingSession& owner = owner_;
    if (owner.state_ != MeetingSession::State::recording || !owner.liveRecord_)
        return;
    library::LiveMeetingRecord::Checkpoint values;
    values.segments = owner.transcriptTurns();
    values.notes = owner.notes_;
    values.templateKey = owner.templateKey_;
    values.attendees = owner.roster_.transcriptAttendees();
    values.disclosure = owner.roster_.counterpartDisclosure();
    values.durationSeconds = owner.elapsedSeconds();
    values.at = owner.clock_.now();
    Duration cost{};
    try {
        cost = owner.liveRecord_->checkpoint(values);
    } catch (...) {
        // The store has logged the failure and kept it for its banner.
        owner.markArchiveUnavailable();
        return;
    }
    if (cost > seconds(MeetingSession::slowCheckpointThreshold))
        qCInfo(lcSessionCheckpoints).noquote() << QStringLiteral("Checkpoint lento: %1 s per %2 segmenti")
                                                      .arg(toSeconds(cost), 0, 'f', 3)
                                                      .arg(owner.segments_.size());
    if (!owner.unsaved().isEmpty())
        owner.retryUnsavedMeetings(owner.liveRecord_->store());
}

void SessionCheckpoints::start()
{
    startLoop();
    installSleepObserver();
}

void SessionCheckpoints::stop()
{
    cancelSlot(loopTask_);
    removeSleepObserver();
}

void SessionCheckpoints::cancelTasks()
{
    cancelSlot(loopTask_);
    cancelSlot(sleepObserver_);
}

void SessionCheckpoints::startLoop()
{
    cancelSlot(loopTask_);
    loopTask_.emplace();
    runLoop(loopTask_->cancel.token(), loopTask_->done);
}

QCoro::Task<> SessionCheckpoints::runLoop(CancellationToken token, WorkCompletion done)
{
    QPointer<MeetingSession> self(&owner_);
    const Clock& clock = owner_.clock_;
    while (!token.isCancelled()) {
        auto sleeping = clock.sleep(seconds(MeetingSession::checkpointPeriod), token);
        co_await sleeping;
        if (token.isCancelled() || !self || owner_.state() != MeetingSession::State::recording)
            break;
        write();
    }
    done.markFinished();
}

void SessionCheckpoints::installSleepObserver()
{
    removeSleepObserver();
    const MeetingSession::Dependencies& deps = owner_.deps_;
    if (!deps.powerEvents)
        return;
    sleepObserver_.emplace();
    if (deps.sleepDelay)
        deps.sleepDelay->begin(sleepDelayReason());
    runSleepObserver(deps.powerEvents->events(), sleepObserver_->cancel.token());
}

void SessionCheckpoints::removeSleepObserver()
{
    cancelSlot(sleepObserver_);
    if (owner_.deps_.sleepDelay)
        owner_.deps_.sleepDelay->end();
}

QString SessionCheckpoints::sleepDelayReason() { return QStringLiteral("Registrazione di una riunione"); }

QCoro::Task<> SessionCheckpoints::runSleepObserver(AsyncStream<platform::PowerEvent> stream, CancellationToken token)
{
    QPointer<MeetingSession> self(&owner_);
    SessionStreamReader<platform::PowerEvent> events(std::move(stream), token);
    while (!token.isCancelled()) {
        auto next = events.next();
        const auto event = co_await next;
        if (!event || token.isCancelled() || !self)
            break;
        const MeetingSession::Dependencies& deps = owner_.deps_;
        if (*event != platform::PowerEvent::willSleep) {
            // The next sleep waits for the journal and the row again.
            if (deps.sleepDelay)
                deps.sleepDelay->begin(sleepDelayReason());
            continue;
        }
        // What the journal holds must be on the disk before the row is written: the machine may not wake.
        owner_.flushJournal();
        write();
        // Both are on disk (the store commits with a full sync): this part
        // of the sleep delay may go.
        if (deps.sleepDelay)
            deps.sleepDelay->readyToSleep();
    }
}

} // namespace talvo::desk
