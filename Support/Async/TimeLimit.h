#pragma once

#include "Support/Clock.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace talvo {

// What a race against a time limit gave: the task's value when it finished in
// time, nothing when the limit was reached first.
template <class T>
struct TimeLimitResult {
    std::optional<T> value;

    bool finishedInTime() const { return value.has_value(); }
    bool timeLimitReached() const { return !value.has_value(); }
};

template <>
struct TimeLimitResult<void> {
    bool finished = false;

    bool finishedInTime() const { return finished; }
    bool timeLimitReached() const { return !finished; }
};

namespace detail {

// The non-template half of withTimeLimit: who won, and waking the waiter.
class TimeLimitRace : public std::enable_shared_from_this<TimeLimitRace> {
public:
    // Reads the start time and arms the limit timer; the waiter and the late
    // completion callback belong to the calling thread.
    static std::shared_ptr<TimeLimitRace> start(const Clock& clock, Duration limit,
                                                std::function<void()> onLateCompletion);
    ~TimeLimitRace();

    // Called once, on whatever thread the task ended.
    void taskEnded();

    // Awaited by the caller; true when the task won.
    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<TimeLimitRace> race) : race_(std::move(race)) {}
        bool await_ready() const noexcept { return false; }
        bool await_suspend(std::coroutine_handle<> awaiting);
        bool await_resume() const;

    private:
        std::shared_ptr<TimeLimitRace> race_;
    };

    struct State;

private:
    explicit TimeLimitRace(std::unique_ptr<State> state);
    void limitReached();

    std::unique_ptr<State> state_;
};

template <class T>
struct TaskOutcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
};

template <class T>
QCoro::Task<> watchTask(QCoro::Task<T> task, std::shared_ptr<TimeLimitRace> race,
                        std::shared_ptr<TaskOutcome<T>> outcome)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            outcome->value = true;
        } else {
            outcome->value.emplace(co_await task);
        }
    } catch (...) {
        outcome->error = std::current_exception();
    }
    race->taskEnded();
}

} // namespace detail

// Races `task` against `limit` of monotonic time on `clock`:
//
//     auto result = co_await withTimeLimit(clock, 20s, fetchSummary(id));
//     if (result.timeLimitReached()) ...
//
// When the task ends first its value comes back, or its exception is thrown
// here. At exactly the limit the limit wins. The task is not cancelled when
// the limit wins: it keeps running, and `onLateCompletion` is called once when
// it ends (however it ends), on the thread that started the race. The caller
// continues on the thread it called from.
template <class T>
QCoro::Task<TimeLimitResult<T>> withTimeLimit(const Clock& clock, Duration limit, QCoro::Task<T> task,
                                              std::function<void()> onLateCompletion = {})
{
    auto race = detail::TimeLimitRace::start(clock, limit, std::move(onLateCompletion));
    auto outcome = std::make_shared<detail::TaskOutcome<T>>();
    detail::watchTask<T>(std::move(task), race, outcome); // finishes on its own
    const bool taskWon = co_await detail::TimeLimitRace::Awaiter(race);
    if (!taskWon)
        co_return TimeLimitResult<T>{};
    if (outcome->error)
        std::rethrow_exception(outcome->error);
    if constexpr (std::is_void_v<T>)
        co_return TimeLimitResult<void>{true};
    else
        co_return TimeLimitResult<T>{std::move(outcome->value)};
}

} // namespace talvo
