#pragma once

// Counts running coroutines of an owner: each holds one in its frame, so the
// count falls as each ends, however it ends, even after its owner has gone
// (the owner keeps the counter by a shared pointer, as do the tasks). The
// owner may wait for the count, or say whether work is still under way.

#include <atomic>
#include <memory>

namespace talvo {

class TaskCount {
public:
    explicit TaskCount(std::shared_ptr<std::atomic<int>> counter) : counter_(std::move(counter)) { ++*counter_; }
    TaskCount(const TaskCount& other) : counter_(other.counter_) { ++*counter_; }
    TaskCount& operator=(const TaskCount&) = delete;
    ~TaskCount() { --*counter_; }

private:
    std::shared_ptr<std::atomic<int>> counter_;
};

} // namespace talvo
