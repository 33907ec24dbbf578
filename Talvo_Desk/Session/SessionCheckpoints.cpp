/*
 * Writes the recording's store row through hooks that supply the row and its values and hear the
 * outcome. One coroutine calls write() periodically; another answers power events, flushing the
 * journal, writing the row and then giving up the sleep delay. Both hold a weak reference to
 * alive_, so that after a wait they can tell whether this object still exists. start() replaces
 * running loops, and stop() also ends the sleep delay.
 */
#include "Talvo_Desk/Session/SessionCheckpoints.h"

#include "Support/Log.h"

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcSessionCheckpoints, "MeetingSession")

SessionCheckpoints::SessionCheckpoints(const Clock& clock, SessionProgress progress,
                                       std::shared_ptr<platform::PowerEventSource> powerEvents,
                                       std::shared_ptr<platform::RecordingActivityAsserting> sleepDelay, Hooks hooks)
    : clock_(clock)
    , progress_(progress)
    , powerEvents_(std::move(powerEvents))
    , sleepDelay_(std::move(sleepDelay))
    , hooks_(std::move(hooks))
{
}

void SessionCheckpoints::write()
{
    library::LiveMeetingRecord* record = hooks_.record ? hooks_.record() : nullptr;
    if (!progress_.isRecording() || !record)
        return;
    library::LiveMeetingRecord::Checkpoint values = hooks_.values();
    values.at = clock_.now();
    Duration cost{};
    try {
        cost = record->checkpoint(values);
    } catch (...) {
        // A refusal ends here: no exception reaches the caller, and the periodic loop goes on to
        // its next turn.
        if (hooks_.failed)
            hooks_.failed();
        return;
    }
    // Slowness changes nothing but the log: a write of 0.08 s adds a line and the written hook
    // still runs, one of 0.04 s adds none.
    if (cost > seconds(slowThreshold))
        qCInfo(lcSessionCheckpoints).noquote() << QStringLiteral("Checkpoint lento: %1 s per %2 segmenti")
                                                      .arg(toSeconds(cost), 0, 'f', 3)
                                                      .arg(values.segments.size());
    if (hooks_.written)
        hooks_.written(record->store());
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

// Unlike stop(), leaves the sleep delay as it is.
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
    const std::weak_ptr<bool> self = alive_;
    const Clock& clock = clock_;
    while (!token.isCancelled()) {
        // The wait comes first: the first periodic row is due 30 s after start(), and the time a
        // write takes adds to the gap before the next one.
        auto sleeping = clock.sleep(seconds(period), token);
        co_await sleeping;
        // The order matters: progress_ is a member and may be read only once self is known to be
        // alive. A loop that ends here runs again only through start().
        if (token.isCancelled() || self.expired() || !progress_.isRecording())
            break;
        write();
    }
    done.markFinished();
}

void SessionCheckpoints::installSleepObserver()
{
    removeSleepObserver();
    if (!powerEvents_)
        return;
    sleepObserver_.emplace();
    // Taken before the events are read, so that this part is already held when the first sleep
    // notice arrives.
    if (sleepDelay_)
        sleepDelay_->begin(sleepDelayReason());
    runSleepObserver(powerEvents_->events(), sleepObserver_->cancel.token());
}

void SessionCheckpoints::removeSleepObserver()
{
    cancelSlot(sleepObserver_);
    if (sleepDelay_)
        sleepDelay_->end();
}

QString SessionCheckpoints::sleepDelayReason() { return QStringLiteral("Registrazione di una riunione"); }

QCoro::Task<> SessionCheckpoints::runSleepObserver(AsyncStream<platform::PowerEvent> stream, CancellationToken token)
{
    const std::weak_ptr<bool> self = alive_;
    SessionStreamReader<platform::PowerEvent> events(std::move(stream), token);
    while (!token.isCancelled()) {
        auto next = events.next();
        const auto event = co_await next;
        if (!event || token.isCancelled() || self.expired())
            break;
        if (*event != platform::PowerEvent::willSleep) {
            // The next sleep waits for the journal and the row again.
            if (sleepDelay_)
                sleepDelay_->begin(sleepDelayReason());
            continue;
        }
        // What the journal holds must be on the disk before the row is written: the machine may not wake.
        if (hooks_.flushJournal)
            hooks_.flushJournal();
        write();
        // Both are on disk (the store commits with a full sync): this part
        // of the sleep delay may go.
        if (sleepDelay_)
            sleepDelay_->readyToSleep();
    }
}

} // namespace talvo::desk
