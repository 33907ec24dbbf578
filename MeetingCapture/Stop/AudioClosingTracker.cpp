/*
 * Holds one unfinished work per meeting in closing_ and drops it when that work ends. Two paths
 * remove entries: the watcher set up by track(), which also calls onFinalized, and
 * waitUntilClosed(), which does not. Both first check that the entry still holds the work they
 * watched, so the later of the two does nothing and a newer registration for the same meeting
 * survives.
 */
#include "MeetingCapture/Stop/AudioClosingTracker.h"

#include "Support/Async/TimeLimit.h"

#include <QPointer>

#include <algorithm>

namespace talvo::capture {

AudioClosingTracker::AudioClosingTracker(const Clock& clock, QObject* parent) : QObject(parent), clock_(clock) {}

QSet<QString> AudioClosingTracker::closingIDs() const
{
    QSet<QString> ids;
    for (auto it = closing_.cbegin(); it != closing_.cend(); ++it)
        ids.insert(it.key());
    return ids;
}

QStringList AudioClosingTracker::closingIDList() const
{
    QStringList ids = closing_.keys();
    // QHash has no defined key order; sorting gives readers of the property a stable list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void AudioClosingTracker::track(const QString& meetingID, WorkCompletion work)
{
    const auto existing = closing_.constFind(meetingID);
    // Must be worked out before the insert, which overwrites the value and may invalidate the
    // iterator.
    const bool changed = existing == closing_.cend() || !(existing.value() == work);
    closing_.insert(meetingID, work);
    if (changed)
        Q_EMIT closingChanged();

    // The tracker is the context: a watcher that outlives it is dropped.
    work.whenFinished(this, [this, meetingID, work] {
        const auto entry = closing_.constFind(meetingID);
        if (entry == closing_.cend() || !(entry.value() == work))
            return; // replaced by a later registration, or already seen by a wait
        // The entry goes before the signal and the callback, so both already see the meeting as
        // closed.
        closing_.erase(entry);
        Q_EMIT closingChanged();
        if (onFinalized)
            onFinalized(meetingID);
    });
}

void AudioClosingTracker::removeIfStill(const QString& meetingID, const WorkCompletion& work)
{
    const auto entry = closing_.constFind(meetingID);
    if (entry == closing_.cend() || !(entry.value() == work))
        return;
    closing_.erase(entry);
    Q_EMIT closingChanged();
}

QCoro::Task<bool> AudioClosingTracker::waitUntilClosed(Duration limit)
{
    // One deadline serves all entries: with a limit of 5 s, if the first takes 3 s the second gets
    // 2 s. A negative limit counts as zero.
    const Duration deadline = saturatingAdd(clock_.continuousNow(), std::max(limit, Duration::zero()));
    QPointer<AudioClosingTracker> self(this);
    // Iterates over a copy, because track() and the watchers can change closing_ during each
    // co_await.
    const QHash<QString, WorkCompletion> snapshot = closing_;
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it) {
        const Duration remaining = deadline - clock_.continuousNow();
        if (remaining <= Duration::zero())
            break;
        const WorkCompletion work = it.value();
        // Named before it is awaited: GCC 12 mishandles temporaries that
        // live across a co_await.
        auto waiting =
            TimeLimit::run<NoResult>(clock_, remaining, false, [work](CancellationToken) -> QCoro::Task<NoResult> {
                auto finished = work.finished();
                co_await finished;
                co_return NoResult{};
            });
        const auto run = co_await waiting;
        if (!self)
            co_return false; // gone while waiting: nothing can be vouched for
        if (run.outcome.isFinished())
            removeIfStill(it.key(), work);
    }
    // Asks the live map, not the snapshot: work registered during the wait makes this false.
    co_return closing_.isEmpty();
}

} // namespace talvo::capture
