/*
 * Exercises cancellation tokens, the awaitables that move a coroutine between threads, the latch
 * and the buffered stream, largely through small coroutines driven to their end by
 * testing::runToCompletion or testing::waitUntil. These coroutines start running when called, so a
 * test can look at isReady() before any event loop has turned and tell an immediate continuation
 * from a posted one. The helpers report what they saw through pointers or references to the test's
 * locals, which have to outlive them. Tests that need a second event loop get it from
 * WorkerThread.
 */
#include "Support/Async/AsyncStream.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Async/Latch.h"
#include "Support/Async/OnWorkerThread.h"
#include "Support/Async/ResumeOn.h"
#include "Support/Clock.h"

#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace talvo {
namespace {

using testing::TestClock;

// --- Cancellation ------------------------------------------------------------

TEST(CancellationToken, DefaultTokenIsNeverCancelled)
{
    CancellationToken token;
    EXPECT_FALSE(token.canBeCancelled());
    EXPECT_FALSE(token.isCancelled());
    bool called = false;
    // A default token has no source that could cancel it, so the callback is neither run nor kept,
    // and the registration comes back empty.
    CancellationRegistration registration = token.onCancel([&] { called = true; });
    EXPECT_FALSE(registration.isRegistered());
    EXPECT_FALSE(called);
}

TEST(CancellationToken, CancelRunsEachCallbackOnceInOrder)
{
    CancellationSource source;
    CancellationToken token = source.token();
    CancellationToken copy = token;
    std::vector<int> calls;
    // Registering through two copies is deliberate: {1, 2} comes out only if both copies feed one
    // ordered list. The registrations need named variables, because destroying one takes its
    // callback out of the list.
    auto first = token.onCancel([&] { calls.push_back(1); });
    auto second = copy.onCancel([&] { calls.push_back(2); });
    EXPECT_TRUE(copy.canBeCancelled());
    EXPECT_FALSE(copy.isCancelled());

    source.cancel();
    // A repeated cancel must not run the callbacks again; that would leave {1, 2, 1, 2}.
    source.cancel();
    EXPECT_TRUE(token.isCancelled());
    EXPECT_TRUE(copy.isCancelled());
    EXPECT_TRUE(CancellationSource(source).isCancelled()) << "copies of a source share it";
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST(CancellationToken, CallbackRegisteredAfterCancellationRunsAtOnce)
{
    CancellationSource source;
    source.cancel();
    int calls = 0;
    // The callback runs inside onCancel() itself, so calls is 1 before any event loop turns and
    // nothing remains to be unregistered.
    auto registration = source.token().onCancel([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(registration.isRegistered());
}

TEST(CancellationToken, RemovedOrDestroyedRegistrationsDoNotRun)
{
    CancellationSource source;
    int removedCalls = 0;
    int destroyedCalls = 0;
    int keptCalls = 0;
    // Three registrations on one source meet different ends before cancel(): one is removed by
    // hand, one dies with its scope, one is moved to another variable. Separate counters tell
    // which callbacks ran.
    auto removed = source.token().onCancel([&] { ++removedCalls; });
    auto kept = source.token().onCancel([&] { ++keptCalls; });
    {
        auto destroyed = source.token().onCancel([&] { ++destroyedCalls; });
    }
    removed.remove();
    EXPECT_FALSE(removed.isRegistered());

    CancellationRegistration moved = std::move(kept); // moving keeps it registered
    EXPECT_TRUE(moved.isRegistered());
    source.cancel();
    EXPECT_EQ(removedCalls, 0);
    EXPECT_EQ(destroyedCalls, 0);
    EXPECT_EQ(keptCalls, 1);
}

TEST(CancellationToken, CallbackMayRemoveItsOwnRegistration)
{
    CancellationSource source;
    // Declared ahead of the callback so that the lambda can refer to it; the assignment has filled
    // it in by the time cancel() runs the callback.
    CancellationRegistration registration;
    int calls = 0;
    registration = source.token().onCancel([&] {
        ++calls;
        registration.remove(); // must not wait for itself
    });
    source.cancel();
    EXPECT_EQ(calls, 1);
}

// Pins down the guarantee that lets an owner free whatever a callback captures once remove() has
// returned. The canceller thread is parked inside the callback, the releaser frees it after 20 ms,
// and remove() on this thread has to block in between. If it returned early, callbackDone would
// still be false at the check.
TEST(CancellationToken, RemoveWaitsForACallbackRunningOnAnotherThread)
{
    CancellationSource source;
    std::atomic<bool> started{false};
    std::atomic<bool> proceed{false};
    std::atomic<bool> callbackDone{false};
    auto registration = source.token().onCancel([&] {
        started = true;
        while (!proceed)
            std::this_thread::yield();
        callbackDone = true;
    });
    std::thread canceller([&] { source.cancel(); });
    // Without this wait remove() could come before the callback has begun, and would then have
    // nothing to wait for.
    while (!started)
        std::this_thread::yield();

    std::thread releaser([&] {
        std::this_thread::sleep_for(20ms); // lets remove() start waiting
        proceed = true;
    });
    registration.remove();
    EXPECT_TRUE(callbackDone) << "remove() returned while the callback was still running";
    // Both threads use locals by reference, and destroying a joinable std::thread ends the
    // program. The check above is an EXPECT, so a failure still reaches these joins.
    releaser.join();
    canceller.join();
}

// --- Threads and actors --------------------------------------------------------

// A worker thread with its event loop, stopped at the end of the test.
class WorkerThread {
public:
    WorkerThread() { thread.start(); }
    ~WorkerThread() { stop(); }
    // Objects that live on the thread may be destroyed from here afterwards.
    void stop()
    {
        // quit() only asks the event loop to end; wait() blocks until the thread has finished.
        // Both return at once on a finished thread, so the destructor may follow an explicit
        // stop().
        thread.quit();
        thread.wait();
    }
    QThread thread;
};

QCoro::Task<QThread*> hopThereAndBack(QObject* there, QObject* home, QThread** seenThere)
{
    // The write below happens on the thread of there, before the hop home, so the caller can read
    // it without a lock once the task has finished.
    co_await resumeOn(there);
    *seenThere = QThread::currentThread();
    co_await resumeOn(home);
    co_return QThread::currentThread();
}

TEST(ResumeOn, ContinuesOnTheObjectsThreadAndBack)
{
    WorkerThread worker;
    QObject there;
    there.moveToThread(&worker.thread);
    QObject home;
    QThread* seenThere = nullptr;
    QThread* back = testing::runToCompletion(hopThereAndBack(&there, &home, &seenThere));
    EXPECT_EQ(seenThere, &worker.thread);
    EXPECT_EQ(back, QThread::currentThread());
    // Locals die in reverse order, so there would be destroyed before worker's destructor stops
    // the thread. Stopping first keeps a QObject from being deleted here while its own thread
    // still runs.
    worker.stop();
}

TEST(ResumeOn, AlreadyOnTheThreadContinuesAtOnce)
{
    QObject home;
    QThread* seenThere = nullptr;
    // Both hops aim at the current thread. No event loop has turned since the call, so a ready
    // task shows that neither hop was posted.
    auto task = hopThereAndBack(&home, &home, &seenThere);
    EXPECT_TRUE(task.isReady());
    EXPECT_EQ(seenThere, QThread::currentThread());
}

QCoro::Task<QThread*> hopToMainThread(QObject* there, QThread** seenThere)
{
    co_await resumeOn(there);
    *seenThere = QThread::currentThread();
    co_await MainThreadHop{};
    co_return QThread::currentThread();
}

TEST(MainThreadHop, ContinuesOnTheMainThreadFromAnyThread)
{
    WorkerThread worker;
    QObject there;
    there.moveToThread(&worker.thread);
    QThread* seenThere = nullptr;
    QThread* back = testing::runToCompletion(hopToMainThread(&there, &seenThere));
    EXPECT_EQ(seenThere, &worker.thread);
    // MainThreadHop is given no target object, so the expected thread is taken from the
    // application object.
    EXPECT_EQ(back, QCoreApplication::instance()->thread());
    worker.stop();

    // Already there: no trip through the event loop.
    auto stay = hopToMainThread(QCoreApplication::instance(), &seenThere);
    EXPECT_TRUE(stay.isReady());
}

QCoro::Task<> yieldThenNote(QStringList* order)
{
    co_await YieldExecutor{};
    order->append(QStringLiteral("after the yield"));
}

TEST(YieldExecutor, LetsWhatIsQueuedRunFirst)
{
    QStringList order;
    QObject home;
    // The call is queued on this thread before the coroutine starts, so a yield that lets queued
    // work go first must log second.
    QMetaObject::invokeMethod(
        &home, [&] { order.append(QStringLiteral("queued before")); }, Qt::QueuedConnection);
    auto task = yieldThenNote(&order);
    EXPECT_FALSE(task.isReady()) << "a yield always goes through the event loop";
    testing::runToCompletion(std::move(task));
    EXPECT_EQ(order, (QStringList{QStringLiteral("queued before"), QStringLiteral("after the yield")}));
}

QCoro::Task<> waitFor(Latch* latch, int* woken)
{
    co_await latch->wait();
    ++*woken;
}

TEST(Latch, WaitersContinueAfterTheSetterThroughTheEventLoop)
{
    Latch latch;
    int woken = 0;
    auto first = waitFor(&latch, &woken);
    auto second = waitFor(&latch, &woken);
    // Each waitFor() has already run up to its co_await, so both waiters are suspended when the
    // latch is set.
    latch.set();
    EXPECT_TRUE(latch.isSet());
    EXPECT_EQ(woken, 0) << "set() must not run the waiters itself";
    latch.set(); // a second set changes nothing
    ASSERT_TRUE(testing::waitUntil([&] { return woken == 2; }));

    auto late = waitFor(&latch, &woken);
    EXPECT_TRUE(late.isReady()) << "a set latch does not suspend";
    EXPECT_EQ(woken, 3);
}

// A type of its own lets EXPECT_THROW tell the work's exception from a plain std::runtime_error
// raised on the way.
class OwnError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QCoro::Task<QThread*> workThreadAndBack(QThread** home, bool fail)
{
    auto running = onWorkerThread<QThread*>([fail] {
        if (fail)
            throw OwnError("illeggibile");
        return QThread::currentThread();
    });
    // An exception thrown by the work surfaces here, and neither line below runs. Otherwise worker
    // names the thread the work ran on, while *home records where this coroutine resumed.
    QThread* worker = co_await running;
    *home = QThread::currentThread();
    co_return worker;
}

TEST(OnWorkerThread, RunsOffTheCallersThreadAndComesBackWithTheValueOrTheWorksOwnError)
{
    QThread* home = nullptr;
    QThread* worker = testing::runToCompletion(workThreadAndBack(&home, false));
    EXPECT_NE(worker, QThread::currentThread());
    EXPECT_EQ(home, QThread::currentThread());

    // The caller catches the work's own error type, not a wrapper of it.
    EXPECT_THROW(testing::runToCompletion(workThreadAndBack(&home, true)), OwnError);
}

// Lives on its own thread; its operations interleave only where they await.
class Ledger : public QObject {
public:
    // Runs on the constructing thread, which still owns the object and may therefore push it to
    // another. The clock is held by reference and must outlive the ledger.
    Ledger(const Clock& clock, QThread* thread) : clock_(clock) { moveToThread(thread); }

    // Takes name by value, since the coroutine goes on after the call returns and a reference
    // could dangle from the first suspension. Between two awaits no other post can run on this
    // thread.
    QCoro::Task<> post(QString name)
    {
        co_await resumeOn(this);
        note(name + ":start");
        // Long enough for a second caller to barge in if it could.
        for (int i = 0; i < 200; ++i)
            QThread::yieldCurrentThread();
        // Reached only after the hop to the ledger's thread, so a plain int needs no lock. The
        // logged value shows arrival order: 1 for the first post, 2 for the second.
        ++balance_;
        note(name + QStringLiteral(":middle=%1").arg(balance_));
        // Suspends without blocking the thread, which is what lets B start before A has ended.
        co_await clock_.sleep(1s);
        note(name + ":end");
    }

    QStringList events() const
    {
        // The test reads from its own thread while the ledger may be writing on another, hence the
        // lock and the returned copy.
        std::lock_guard lock(mutex_);
        return events_;
    }
    bool alwaysOnOwnThread() const { return onOwnThread_; }

private:
    void note(const QString& event)
    {
        // A single event noted on the wrong thread clears the flag for good, as nothing sets it
        // back to true. That covers the resumption after the sleep too.
        if (QThread::currentThread() != thread())
            onOwnThread_ = false;
        std::lock_guard lock(mutex_);
        events_ << event;
    }

    const Clock& clock_;
    int balance_ = 0;
    mutable std::mutex mutex_;
    QStringList events_;
    std::atomic<bool> onOwnThread_{true};
};

QCoro::Task<> callAndReturn(Ledger* ledger, QString name, QObject* home, std::atomic<int>* done)
{
    co_await ledger->post(name);
    co_await resumeOn(home);
    ++*done;
}

TEST(Actor, CallsInterleaveOnlyAtAwaits)
{
    TestClock clock;
    WorkerThread worker;
    Ledger ledger(clock, &worker.thread);
    QObject home;
    std::atomic<int> done{0};

    // The returned tasks are discarded: a QCoro coroutine keeps running without its Task, so done
    // is the only sign that both calls have ended.
    callAndReturn(&ledger, "A", &home, &done);
    callAndReturn(&ledger, "B", &home, &done);
    // Two pending timers mean both posts have reached their sleep. Advancing sooner could let the
    // slower one begin its second at the later time, and done would never reach 2.
    ASSERT_TRUE(testing::waitUntil([&] { return clock.pendingTimerCount() == 2; }));
    clock.advance(1s);
    ASSERT_TRUE(testing::waitUntil([&] { return done == 2; }));

    // Despite the 200 thread yields, A's middle comes before B's start, because nothing is awaited
    // between the two. Both sleeps fall due together and end in the order they began.
    EXPECT_EQ(ledger.events().join(' ').toStdString(), "A:start A:middle=1 B:start B:middle=2 A:end B:end");
    EXPECT_TRUE(ledger.alwaysOnOwnThread());
    worker.stop();
}

// --- Streams -------------------------------------------------------------------

using IntStream = AsyncStream<int>;

// Reads until next() gives an empty result, which comes once the stream has ended and its buffer
// is used up. The stream is taken by reference and has to outlive the task.
QCoro::Task<std::vector<int>> drain(IntStream& stream)
{
    std::vector<int> got;
    while (auto element = co_await stream.next())
        got.push_back(*element);
    co_return got;
}

std::string describe(const YieldResult<int>& result)
{
    switch (result.kind) {
    case YieldResult<int>::Kind::enqueued:
        return "enqueued";
    case YieldResult<int>::Kind::dropped:
        // The dropped element is named by its value; -1 would show up for a drop reported without
        // one.
        return "dropped " + std::to_string(result.dropped.value_or(-1));
    case YieldResult<int>::Kind::terminated:
        return "terminated";
    }
    return {};
}

TEST(AsyncStream, BufferingPoliciesReportWhatTheyDrop)
{
    // All five yields happen with no consumer waiting, so only the buffer decides. Keeping the
    // newest 2, the yield of 3 pushes out 1, 4 pushes out 2 and 5 pushes out 3, leaving {4, 5}.
    // Refusing beyond 2 gives back the incoming value instead, so 3, 4 and 5 are dropped and {1,
    // 2} stays. With room for 0, each element is its own drop.
    struct Case {
        const char* name;
        StreamBuffering buffering;
        std::vector<std::string> yields; // results of yielding 1..5
        std::vector<int> received;
    } cases[] = {
        {"newest 2",
         StreamBuffering::keepNewest(2),
         {"enqueued", "enqueued", "dropped 1", "dropped 2", "dropped 3"},
         {4, 5}},
        {"refuse beyond 2",
         StreamBuffering::refuseNew(2),
         {"enqueued", "enqueued", "dropped 3", "dropped 4", "dropped 5"},
         {1, 2}},
        {"unbounded",
         StreamBuffering::unbounded(),
         {"enqueued", "enqueued", "enqueued", "enqueued", "enqueued"},
         {1, 2, 3, 4, 5}},
        {"newest 0",
         StreamBuffering::keepNewest(0),
         {"dropped 1", "dropped 2", "dropped 3", "dropped 4", "dropped 5"},
         {}},
    };
    for (const auto& c : cases) {
        auto [stream, producer] = IntStream::create(c.buffering);
        std::vector<std::string> yields;
        for (int i = 1; i <= 5; ++i)
            yields.push_back(describe(producer.yield(i)));
        // The producer stays in scope, so without finish() the drain below would empty the buffer
        // and then wait for more.
        producer.finish();
        EXPECT_EQ(yields, c.yields) << c.name;
        EXPECT_EQ(testing::runToCompletion(drain(stream)), c.received) << c.name;
    }
}

TEST(AsyncStream, FinishDrainsThenEnds)
{
    auto [stream, producer] = IntStream::create(StreamBuffering::unbounded());
    // Runs as far as the first next() and waits there, so the first yield meets a suspended
    // consumer.
    auto got = drain(stream);
    EXPECT_EQ(describe(producer.yield(1)), "enqueued"); // straight to the waiting consumer
    EXPECT_EQ(describe(producer.yield(2)), "enqueued");
    EXPECT_EQ(describe(producer.yield(3)), "enqueued");
    producer.finish();
    EXPECT_EQ(describe(producer.yield(4)), "terminated");
    EXPECT_FALSE(got.isReady()) << "the consumer must resume from its event loop";
    EXPECT_EQ(testing::runToCompletion(std::move(got)), (std::vector<int>{1, 2, 3}));
    // Still ended for a later reader.
    EXPECT_EQ(testing::runToCompletion(drain(stream)), std::vector<int>{});
}

TEST(AsyncStream, ElementHandedToAWaitingConsumerIsNotDropped)
{
    // The 1 goes to the waiting consumer and leaves the single slot free, 2 fills it, and 3
    // replaces 2. If 1 counted against the buffer, the second yield would already report a drop.
    auto [stream, producer] = IntStream::create(StreamBuffering::keepNewest(1));
    auto got = drain(stream);
    EXPECT_EQ(describe(producer.yield(1)), "enqueued"); // handed over
    EXPECT_EQ(describe(producer.yield(2)), "enqueued"); // buffered
    EXPECT_EQ(describe(producer.yield(3)), "dropped 2");
    producer.finish();
    EXPECT_EQ(testing::runToCompletion(std::move(got)), (std::vector<int>{1, 3}));
}

TEST(AsyncStream, OnTerminationRunsOnceWhenFinished)
{
    auto [stream, producer] = IntStream::create(StreamBuffering::unbounded());
    int terminations = 0;
    producer.onTermination([&] { ++terminations; });
    producer.finish();
    producer.finish();
    EXPECT_EQ(terminations, 1);
    {
        // Moving the stream into this block destroys the consumer's end there, while the producer
        // lives on.
        IntStream gone = std::move(stream);
    }
    EXPECT_EQ(terminations, 1) << "the consumer leaving after the finish is not a second termination";

    int late = 0;
    producer.onTermination([&] { ++late; });
    EXPECT_EQ(late, 1) << "registered after the end: runs at once";
}

TEST(AsyncStream, ConsumerGoingAwayTerminatesTheProducer)
{
    int terminations = 0;
    std::optional<AsyncStreamProducer<int>> producer;
    {
        auto [stream, p] = IntStream::create(StreamBuffering::unbounded());
        // This copy keeps the producer's side alive beyond the block, so leaving the block takes
        // away only the consumer.
        producer = p;
        producer->onTermination([&] { ++terminations; });
        EXPECT_EQ(describe(producer->yield(1)), "enqueued");
    }
    EXPECT_EQ(terminations, 1);
    EXPECT_EQ(describe(producer->yield(2)), "terminated");
    producer->finish();
    EXPECT_EQ(terminations, 1);
}

TEST(AsyncStream, LastProducerGoingAwayEndsTheStream)
{
    auto [stream, producer] = IntStream::create(StreamBuffering::unbounded());
    auto got = drain(stream);
    {
        // Moved rather than copied, so no other producer is left outside the block and its end
        // closes the stream without a finish(). The 8 yielded before that must still be delivered.
        auto copy = std::move(producer);
        (void)copy.yield(8);
    }
    EXPECT_EQ(testing::runToCompletion(std::move(got)), std::vector<int>{8});
}

QCoro::Task<std::vector<int>> drainNotingThreads(IntStream& stream, bool* alwaysHere)
{
    QThread* here = QThread::currentThread();
    std::vector<int> got;
    while (auto element = co_await stream.next()) {
        if (QThread::currentThread() != here)
            *alwaysHere = false;
        got.push_back(*element);
    }
    co_return got;
}

TEST(AsyncStream, ProducersOnOtherThreadsReachTheConsumerOnItsThread)
{
    auto [stream, producer] = IntStream::create(StreamBuffering::unbounded());
    bool alwaysHere = true;
    auto got = drainNotingThreads(stream, &alwaysHere);
    std::vector<std::thread> producers;
    for (int t = 0; t < 3; ++t) {
        // Each thread owns a copy of the producer and a range of values: thread 2 sends 2000 to
        // 2199, so value / 1000 gives back the sender.
        producers.emplace_back([p = producer, t] {
            for (int i = 0; i < 200; ++i)
                (void)p.yield(t * 1000 + i);
        });
    }
    // All 600 elements have to be in before finish(), since a later yield would be turned away as
    // terminated.
    for (auto& thread : producers)
        thread.join();
    producer.finish();
    std::vector<int> received = testing::runToCompletion(std::move(got));
    EXPECT_TRUE(alwaysHere);
    ASSERT_EQ(received.size(), 600u);
    // Each producer's elements arrive in the order it yielded them.
    for (int t = 0; t < 3; ++t) {
        // Starts below 0, the smallest value sent. Order is checked per sender only, because the
        // interleaving between threads is not fixed.
        int last = -1;
        for (int value : received) {
            if (value / 1000 != t)
                continue;
            EXPECT_GT(value, last);
            last = value;
        }
    }
}

} // namespace
} // namespace talvo
