#pragma once

#include <coroutine>
#include <vector>

namespace talvo {

// Something the coroutines of one thread can wait for; set once, on that
// same thread. Waiters continue through the thread's event loop, never
// inside set(), so that whoever sets it finishes what it was doing first.
class Latch {
public:
    bool isSet() const { return set_; }
    void set();

    struct Awaiter {
        Latch* latch;
        bool await_ready() const noexcept { return latch->set_; }
        void await_suspend(std::coroutine_handle<> handle) { latch->waiters_.push_back(handle); }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return Awaiter{this}; }

private:
    bool set_ = false;
    std::vector<std::coroutine_handle<>> waiters_;
};

} // namespace talvo
