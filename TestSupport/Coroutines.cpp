#include "TestSupport/Coroutines.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

namespace talvo::testing {

namespace {

constexpr std::chrono::milliseconds kPollInterval{2};

} // namespace

bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds ceiling)
{
    if (condition())
        return true;

    QEventLoop loop;
    bool satisfied = false;
    QTimer poll;
    poll.setInterval(kPollInterval);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition()) {
            satisfied = true;
            loop.quit();
        }
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start();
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
