#pragma once

#include "Support/Clock.h"

#include <memory>

namespace talvo::testing {

// A Clock in which nothing moves until the test says so. advance() runs the
// timers (and so the sleepers) that fall due, in due-time order and, for the
// same due time, in registration order; before each one the clock is set to
// its due time, and posted events are processed between them, so a chain of
// coroutines plays out exactly as it would in real time.
//
// A timer whose context lives on another thread is run there with a blocking
// queued call (that thread must be running its event loop), followed by the
// events already posted on that thread. Do not call back into the advancing
// thread with a blocking call from such a callback.
//
// Monotonic and continuous time start at one hour, the wall clock at
// 2024-05-01 10:00:00 UTC unless given. Reading the time is thread-safe;
// advance() belongs to one thread at a time and must not be nested.
class TestClock final : public Clock {
public:
    explicit TestClock(Date start = Date::fromSecondsSince1970(1714557600.0));
    ~TestClock() override;
    TestClock(const TestClock&) = delete;
    TestClock& operator=(const TestClock&) = delete;

    Date now() const override;
    Duration continuousNow() const override;
    Duration monotonicNow() const override;
    TimerHandle after(Duration delay, QObject* context, std::function<void()> callback) const override;

    // Moves all three clocks by `d`, running what falls due on the way
    // (at exactly the end too). Posted events are processed before the first
    // timer, between timers and after the last; like QTest::qWait this also
    // deletes objects whose deleteLater() is pending, so call it from the test
    // body rather than from code that may have scheduled its own deletion.
    void advance(Duration d);

    // The wall clock reads `date` from now on; nothing else changes.
    void setNow(Date date);
    // The wall clock jumps by `d` (either way), as when the user or NTP sets
    // it; continuous and monotonic time do not move, no timer fires.
    void stepWallClock(Duration d);
    // The machine sleeps for `d`: wall and continuous time move, monotonic
    // time does not, and no timer fires.
    void suspendSystem(Duration d);

    // Timers neither fired nor cancelled and whose context still exists.
    int pendingTimerCount() const;
    // Whether such a timer falls due exactly `d` from now: a test waits for it
    // before it moves the clock when the timer is set on another thread.
    bool hasTimerDueIn(Duration d) const;

    struct Core;

private:
    std::shared_ptr<Core> core_;
};

} // namespace talvo::testing
