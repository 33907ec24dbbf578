#include "TestSupport/Coroutines.h"

#include <algorithm>

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace talvo::testing {

namespace {

// The condition is looked at on the test's own thread, and a look is often a
// call to a service on a bus or a read of a store. Looked at every 2 ms for as
// long as a wait lasts, a wait on a slow service keeps a core busy that the
// tests and the build beside them on a two-core machine need. The first looks
// come quickly, for what is about to happen; then further apart, up to the
// longest interval.
constexpr std::chrono::milliseconds kFirstPollInterval{2};
constexpr std::chrono::milliseconds kLongestPollInterval{25};

} // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds ceiling)
{
    if (condition())
        return true;

    QEventLoop loop;
    bool satisfied = false;
    QTimer poll;
    poll.setSingleShot(true);
    std::chrono::milliseconds interval = kFirstPollInterval;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            satisfied = true;
            loop.quit();
            return;
        }
        interval = std::min(kLongestPollInterval, interval + interval / 2);
        poll.start(interval);
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(interval);
    deadline.start(ceiling);
    loop.exec();
    // The last look may come just after the deadline: a condition that has
    // become true still counts.
    return satisfied || condition();
}

::testing::AssertionResult waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds ceiling,
                                     const std::function<QString()>& lastSeen)
{
    if (waitUntil(condition, ceiling))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "nessun esito dopo " << ceiling.count() / 1000.0
                                         << " s; visto per ultimo: " << lastSeen().toStdString();
}

namespace detail {

void RunState::finish()
{
    done = true;
    if (loop)
        loop->quit();
}

void runUntilDone(RunState& state, std::chrono::milliseconds ceiling)
{
    if (state.done)
        return;

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(ceiling);
    state.loop = &loop;
    loop.exec();
    state.loop = nullptr;

    if (!state.done) {
        const auto message = "Il task non è terminato entro " + std::to_string(ceiling.count()) + " ms";
        ADD_FAILURE() << message;
        throw EventLoopTimeout(message);
    }
}

} // namespace detail

} // namespace talvo::testing
