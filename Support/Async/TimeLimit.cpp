#include "Support/Async/TimeLimit.h"

#include "Support/Async/ThreadAnchor.h"

#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <mutex>

namespace talvo::detail {

struct TimeLimitRace::State {
    enum class Winner { none, task, limit };

    const Clock* clock = nullptr;
    Duration deadline{};
    QObject* anchor = nullptr; // on the thread that started the race
    std::function<void()> onLateCompletion;

    std::mutex mutex;
    Winner winner = Winner::none;
    std::coroutine_handle<> waiter;
    TimerHandle timer;
};

TimeLimitRace::TimeLimitRace(std::unique_ptr<State> state) : state_(std::move(state)) {}

TimeLimitRace::~TimeLimitRace() = default;

std::shared_ptr<TimeLimitRace> TimeLimitRace::start(const Clock& clock, Duration limit,
                                                    std::function<void()> onLateCompletion)
{
    auto state = std::make_unique<State>();
    state->clock = &clock;
    state->deadline = saturatingAdd(clock.monotonicNow(), std::max(limit, Duration::zero()));
    state->anchor = threadAnchor();
    state->onLateCompletion = std::move(onLateCompletion);
    std::shared_ptr<TimeLimitRace> race(new TimeLimitRace(std::move(state)));

    std::weak_ptr<TimeLimitRace> weak = race;
    race->state_->timer = clock.after(limit, race->state_->anchor, [weak] {
        if (auto alive = weak.lock())
            alive->limitReached();
    });
    return race;
}

void TimeLimitRace::limitReached()
{
    std::coroutine_handle<> waiter;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->winner != State::Winner::none)
            return;
        state_->winner = State::Winner::limit;
        waiter = std::exchange(state_->waiter, {});
    }
    // The timer runs on the waiter's thread.
    if (waiter)
        waiter.resume();
}

void TimeLimitRace::taskEnded()
{
    // Keeps this race alive while the waiter, resumed below, lets go of it.
    auto self = shared_from_this();
    std::coroutine_handle<> waiter;
    bool late = false;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->winner == State::Winner::none) {
            // Ending exactly at the limit is ending too late: the clock is set
            // to the due time of whatever made the task end.
            if (state_->clock->monotonicNow() >= state_->deadline) {
                state_->winner = State::Winner::limit;
            } else {
                state_->winner = State::Winner::task;
                state_->timer.cancel();
            }
            waiter = std::exchange(state_->waiter, {});
        }
        late = state_->winner == State::Winner::limit;
    }

    const bool onCallerThread = state_->anchor->thread() == QThread::currentThread();
    if (waiter) {
        if (onCallerThread)
            waiter.resume();
        else
            postResumption(state_->anchor, waiter);
    }
    if (late && state_->onLateCompletion) {
        if (onCallerThread)
            state_->onLateCompletion();
        else
            QMetaObject::invokeMethod(state_->anchor, std::move(state_->onLateCompletion), Qt::QueuedConnection);
    }
}

bool TimeLimitRace::Awaiter::await_suspend(std::coroutine_handle<> awaiting)
{
    std::lock_guard lock(race_->state_->mutex);
    if (race_->state_->winner != State::Winner::none)
        return false; // decided before the caller got here: go on at once
    race_->state_->waiter = awaiting;
    return true;
}

bool TimeLimitRace::Awaiter::await_resume() const
{
    std::lock_guard lock(race_->state_->mutex);
    return race_->state_->winner == State::Winner::task;
}

} // namespace talvo::detail
