#pragma once

// Running the Qt event loop from a test: until a coroutine finishes, or until
// a condition holds. Both stop at a generous real-time ceiling, so that a
// fault makes the test fail instead of hanging the whole run.

#include <QCoro/QCoroTask>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>

class QEventLoop;

namespace talvo::testing {

// Long enough for a loaded CI machine under the sanitizers; reached only
// when something is wrong.
inline constexpr std::chrono::milliseconds kEventLoopCeiling{30'000};

// Thrown (after recording a test failure) when the ceiling is reached, so
// that the caller does not carry on with a value that never arrived.
class EventLoopTimeout : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs the event loop until `condition` holds; false when the ceiling came
// first. The condition is checked before the loop starts and every few
// milliseconds while it runs.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition,
                             std::chrono::milliseconds ceiling = kEventLoopCeiling);
// The same for a test that waits on a service outside the process (a desktop
// service on a private bus, a sound server, a display): when it gives up, the
// failure says what `lastSeen` describes at that moment, so that a run that
// fails on a loaded machine says why.
[[nodiscard]] ::testing::AssertionResult waitUntil(const std::function<bool()>& condition,
                                                   std::chrono::milliseconds ceiling,
                                                   const std::function<QString()>& lastSeen);

namespace detail {

struct RunState {
    bool done = false;
    std::exception_ptr error;
    QEventLoop* loop = nullptr;

    void finish();
};

template <class T>
struct Outcome : RunState {
    std::conditional_t<std::is_void_v<T>, std::monostate, std::optional<T>> value;
};

// Runs the event loop until `state.done`; at the ceiling records a failure
// and throws EventLoopTimeout.
void runUntilDone(RunState& state, std::chrono::milliseconds ceiling);

// Owns the task until it ends, whatever happens to the caller: after a
// time-out the task keeps running and frees itself when it finishes.
template <class T>
QCoro::Task<> awaitInto(QCoro::Task<T> task, std::shared_ptr<Outcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>)
            co_await task;
        else
            outcome->value.emplace(co_await task);
    } catch (...) {
        outcome->error = std::current_exception();
    }
    outcome->finish();
}

} // namespace detail

// Runs the Qt event loop until `task` finishes and gives back its value, or
// rethrows its exception. Past the ceiling the test fails and
// EventLoopTimeout is thrown.
template <class T>
T runToCompletion(QCoro::Task<T> task, std::chrono::milliseconds ceiling = kEventLoopCeiling)
{
    auto outcome = std::make_shared<detail::Outcome<T>>();
    detail::awaitInto<T>(std::move(task), outcome);
    detail::runUntilDone(*outcome, ceiling);
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*outcome->value);
}

// A task started now whose end the test looks at later, while it drives
// the event loop or the clock itself.
template <class T>
struct Launched {
    std::shared_ptr<detail::Outcome<T>> outcome = std::make_shared<detail::Outcome<T>>();
    bool done() const { return outcome->done; }
};

template <class T>
Launched<T> launch(QCoro::Task<T> task)
{
    Launched<T> launched;
    detail::awaitInto<T>(std::move(task), launched.outcome);
    return launched;
}

} // namespace talvo::testing
