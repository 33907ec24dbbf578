#pragma once

#include "Support/Async/ThreadAnchor.h"

#include <coroutine>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace talvo {

// Something that happens once and that coroutines on other threads wait for:
//
//     ThreadEvent done;                     // shared with a worker thread
//     worker: ... done.set();               // any thread, also one without an event loop
//     co_await done.wait();                 // resumes on the awaiting thread's event loop
//
// Copies share the event. Setting it again does nothing. A waiter resumes on
// the thread it awaited on, never inside set().
class ThreadEvent {
    struct State {
        std::mutex mutex;
        bool set = false;
        std::vector<std::pair<QObject*, std::coroutine_handle<>>> waiters;
    };

public:
    ThreadEvent() : state_(std::make_shared<State>()) {}

    void set() const
    {
        std::vector<std::pair<QObject*, std::coroutine_handle<>>> waiters;
        {
            std::lock_guard lock(state_->mutex);
            if (state_->set)
                return;
            state_->set = true;
            waiters = std::exchange(state_->waiters, {});
        }
        for (auto& [anchor, handle] : waiters)
            postResumption(anchor, handle);
    }

    bool isSet() const
    {
        std::lock_guard lock(state_->mutex);
        return state_->set;
    }

    class [[nodiscard]] Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<State> state) : state_(std::move(state)) {}
        bool await_ready() const
        {
            std::lock_guard lock(state_->mutex);
            return state_->set;
        }
        bool await_suspend(std::coroutine_handle<> handle) const
        {
            QObject* anchor = threadAnchor();
            std::lock_guard lock(state_->mutex);
            if (state_->set)
                return false; // set meanwhile: go on at once
            state_->waiters.emplace_back(anchor, handle);
            return true;
        }
        void await_resume() const noexcept {}

    private:
        std::shared_ptr<State> state_;
    };

    Awaiter wait() const { return Awaiter(state_); }

private:
    std::shared_ptr<State> state_;
};

} // namespace talvo
