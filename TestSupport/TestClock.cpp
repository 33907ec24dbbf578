/*
 * Keeps wall, continuous and monotonic time as plain numbers that move only when a test says so,
 * and fires timers from inside advance(). after() files each callback in a map ordered by due time
 * on the monotonic clock; advance() takes them out one by one, sets the clocks to each due time
 * and runs the callback in its context's thread. One mutex guards this shared state and is
 * released before any callback runs, since callbacks may use the clock themselves.
 */
#include "TestSupport/TestClock.h"

#include "Support/Async/ThreadAnchor.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>

#include <map>
#include <mutex>

namespace talvo::testing {

namespace {

// The order of the members is the order of firing: by due time, then by creation for timers due at
// the same moment.
struct Key {
    Duration due;
    std::uint64_t sequence;
    friend auto operator<=>(const Key&, const Key&) = default;
};

class TestTimerState;

struct Entry {
    QPointer<QObject> context;
    std::function<void()> callback;
    std::shared_ptr<TestTimerState> state;
};

} // namespace

// Timer states hold this weakly, so a handle that outlives the clock cancels without effect.
struct TestClock::Core {
    mutable std::mutex mutex;
    Date wallStart;
    Duration wallElapsed{};
    Duration continuous = std::chrono::hours(1);
    Duration monotonic = std::chrono::hours(1);
    std::uint64_t lastSequence = 0;
    std::map<Key, Entry> timers;
    bool advancing = false;

    // Moves every clock by `d` of running time.
    void runFor(Duration d)
    {
        // The caller holds the mutex.
        monotonic += d;
        continuous += d;
        wallElapsed += d;
    }
};

namespace {

class TestTimerState final : public TimerHandle::State {
public:
    TestTimerState(std::weak_ptr<TestClock::Core> core, Key key, QObject* context)
        : core_(std::move(core)), key_(key), context_(context)
    {
    }

    bool isActive() const override { return State::isActive() && !context_.isNull(); }

protected:
    void onCancelled() override
    {
        auto core = core_.lock();
        if (!core)
            return;
        // Declared before the lock, so it is destroyed after the unlock: what the callback
        // captured may call the clock as it goes, and the mutex is not recursive.
        std::function<void()> removed; // destroyed outside the lock
        std::lock_guard lock(core->mutex);
        auto it = core->timers.find(key_);
        if (it != core->timers.end()) {
            removed = std::move(it->second.callback);
            core->timers.erase(it);
        }
    }

private:
    std::weak_ptr<TestClock::Core> core_;
    Key key_;
    QPointer<QObject> context_;
};

void processPostedEvents()
{
    QCoreApplication::sendPostedEvents();
    // Deferred deletions need a pass of their own, because processEvents() leaves them alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

TestClock::TestClock(Date start) : core_(std::make_shared<Core>()) { core_->wallStart = start; }

TestClock::~TestClock() = default;

Date TestClock::now() const
{
    std::lock_guard lock(core_->mutex);
    return core_->wallStart.addingSeconds(toSeconds(core_->wallElapsed));
}

Duration TestClock::continuousNow() const
{
    std::lock_guard lock(core_->mutex);
    return core_->continuous;
}

Duration TestClock::monotonicNow() const
{
    std::lock_guard lock(core_->mutex);
    return core_->monotonic;
}

TimerHandle TestClock::after(Duration delay, QObject* context, std::function<void()> callback) const
{
    // A null context has to be replaced, as advance() would take it for a destroyed one and drop
    // the callback.
    QObject* target = context ? context : threadAnchor();
    std::lock_guard lock(core_->mutex);
    // A negative delay counts as zero, and a huge one stops at the limit instead of overflowing.
    const Key key{saturatingAdd(core_->monotonic, std::max(delay, Duration::zero())), ++core_->lastSequence};
    auto state = std::make_shared<TestTimerState>(core_, key, target);
    core_->timers.emplace(key, Entry{target, std::move(callback), state});
    return TimerHandle(std::move(state));
}

void TestClock::advance(Duration d)
{
    {
        std::lock_guard lock(core_->mutex);
        // Also catches a callback that calls advance() itself.
        if (core_->advancing)
            qFatal("TestClock::advance chiamato mentre un altro advance è in corso");
        core_->advancing = true;
    }
    // Clears the flag on every way out, an exception from a callback included.
    struct Done {
        Core* core;
        ~Done()
        {
            std::lock_guard lock(core->mutex);
            core->advancing = false;
        }
    } done{core_.get()};

    // Work already posted runs first, so timers it sets are counted from the time before the move.
    processPostedEvents();
    Duration end;
    {
        std::lock_guard lock(core_->mutex);
        end = saturatingAdd(core_->monotonic, std::max(d, Duration::zero()));
    }

    // Looks up the earliest timer anew each round, since callbacks may add or cancel some. With
    // advance(4 s) and a timer due in 2 s that sets itself again for 2 s, both firings happen, the
    // second exactly at the end. A callback that keeps setting a zero delay would keep the loop
    // going.
    for (;;) {
        Entry entry;
        {
            std::lock_guard lock(core_->mutex);
            auto it = core_->timers.begin();
            if (it == core_->timers.end() || it->first.due > end)
                break;
            // The callback sees the clocks at its own due time, not at the end of the move.
            if (it->first.due > core_->monotonic)
                core_->runFor(it->first.due - core_->monotonic);
            entry = std::move(it->second);
            core_->timers.erase(it);
        }
        if (!entry.state->beginFiring())
            continue;

        QObject* context = entry.context.data();
        if (!context)
            continue; // the context went first: the callback is dropped
        if (context->thread() == QThread::currentThread()) {
            entry.callback();
        } else {
            auto callback = std::move(entry.callback);
            // Blocks until the callback has run, which keeps the captured reference valid. The
            // context's thread must be running an event loop; for the current thread this call
            // would deadlock, hence the branch above.
            QMetaObject::invokeMethod(
                context,
                [&callback] {
                    callback();
                    QCoreApplication::sendPostedEvents();
                },
                Qt::BlockingQueuedConnection);
        }
        // Destroys the callback's captures now, so that events posted by their destructors are
        // handled next.
        entry = {};
        processPostedEvents();
    }

    {
        // Covers the stretch after the last timer fired.
        std::lock_guard lock(core_->mutex);
        if (end > core_->monotonic)
            core_->runFor(end - core_->monotonic);
    }
    processPostedEvents();
}

void TestClock::setNow(Date date)
{
    // Timers are unaffected, as they are measured on the monotonic clock.
    std::lock_guard lock(core_->mutex);
    core_->wallStart = date;
    core_->wallElapsed = Duration::zero();
}

void TestClock::stepWallClock(Duration d)
{
    std::lock_guard lock(core_->mutex);
    core_->wallElapsed += d;
}

void TestClock::suspendSystem(Duration d)
{
    // Monotonic time stands still during a suspension, so no timer comes nearer.
    std::lock_guard lock(core_->mutex);
    core_->wallElapsed += d;
    core_->continuous += d;
}

int TestClock::pendingTimerCount() const
{
    std::lock_guard lock(core_->mutex);
    int count = 0;
    for (const auto& [key, entry] : core_->timers) {
        // A timer whose context is gone stays in the map until it falls due, but does not count.
        if (!entry.context.isNull())
            ++count;
    }
    return count;
}

bool TestClock::hasTimerDueIn(Duration d) const
{
    std::lock_guard lock(core_->mutex);
    // The match is exact: after a 5 s timer and advance(2 s), only 3 s finds it.
    const Duration due = saturatingAdd(core_->monotonic, d);
    for (const auto& [key, entry] : core_->timers) {
        if (key.due == due && !entry.context.isNull())
            return true;
    }
    return false;
}

} // namespace talvo::testing
