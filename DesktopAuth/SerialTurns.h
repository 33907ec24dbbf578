#pragma once

// Lets asynchronous operations run one at a time, in the order they asked.
// `co_await turns.take()` waits for the turn; the returned guard gives it
// back when it goes out of scope. One thread.

#include <QCoro/QCoroTask>

#include <coroutine>
#include <deque>

namespace talvo::auth {

class SerialTurns {
public:
    class [[nodiscard]] Turn {
    public:
        explicit Turn(SerialTurns* owner) : owner_(owner) {}
        Turn(Turn&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;
        Turn& operator=(Turn&&) = delete;
        ~Turn()
        {
            if (owner_)
                owner_->release();
        }

    private:
        SerialTurns* owner_;
    };

    struct Awaiter {
        SerialTurns* owner;
        bool await_ready() const noexcept { return !owner->busy_ && owner->waiting_.empty(); }
        void await_suspend(std::coroutine_handle<> handle) { owner->waiting_.push_back(handle); }
        Turn await_resume()
        {
            owner->busy_ = true;
            return Turn(owner);
        }
    };

    Awaiter take() { return Awaiter{this}; }

private:
    void release();

    bool busy_ = false;
    std::deque<std::coroutine_handle<>> waiting_;
};

} // namespace talvo::auth
