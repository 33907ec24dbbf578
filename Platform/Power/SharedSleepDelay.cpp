/*
 * Lets several holders share one set of locks by keeping a state for each part: none, holding or
 * ready. Parts forward their calls with their index, and the shared object works out from all the
 * states when to call the real locks. The sleep is let go when no part is still holding, and the
 * locks end when every part is at none. One mutex covers the states and the calls to the locks.
 */
#include "Platform/Power/SharedSleepDelay.h"

#include <algorithm>
#include <utility>

namespace talvo::platform {

class SharedSleepDelay::Part final : public RecordingActivityAsserting {
public:
    Part(std::shared_ptr<SharedSleepDelay> shared, std::size_t index) : shared_(std::move(shared)), index_(index) {}
    // A part dropped without end() would otherwise hold back the sleep for good.
    ~Part() override { shared_->end(index_); }

    void begin(const QString& reason) override { shared_->begin(index_, reason); }
    void readyToSleep() override { shared_->readyToSleep(index_); }
    void end() override { shared_->end(index_); }

private:
    std::shared_ptr<SharedSleepDelay> shared_;
    std::size_t index_;
};

std::shared_ptr<SharedSleepDelay> SharedSleepDelay::over(std::shared_ptr<RecordingActivityAsserting> locks)
{
    return std::shared_ptr<SharedSleepDelay>(new SharedSleepDelay(std::move(locks)));
}

std::shared_ptr<RecordingActivityAsserting> SharedSleepDelay::part()
{
    std::lock_guard lock(mutex_);
    // Entries are never removed, so an index stays valid for the life of its part.
    holds_.push_back(Hold::none);
    return std::make_shared<Part>(shared_from_this(), holds_.size() - 1);
}

void SharedSleepDelay::begin(std::size_t part, const QString& reason)
{
    std::lock_guard lock(mutex_);
    // Taking again what a sleep let go (after the wake) asks every holder to
    // get ready for the next sleep, not only this one.
    if (std::exchange(released_, false))
        for (Hold& hold : holds_)
            if (hold == Hold::ready)
                hold = Hold::holding;
    holds_[part] = Hold::holding;
    locks_->begin(reason);
}

void SharedSleepDelay::readyToSleep(std::size_t part)
{
    std::lock_guard lock(mutex_);
    if (holds_[part] != Hold::holding)
        return;
    holds_[part] = Hold::ready;
    releaseWhenAllReady();
}

void SharedSleepDelay::end(std::size_t part)
{
    std::lock_guard lock(mutex_);
    // Makes the end() from the destructor harmless after an explicit one.
    if (holds_[part] == Hold::none)
        return;
    holds_[part] = Hold::none;
    if (std::all_of(holds_.begin(), holds_.end(), [](Hold hold) { return hold == Hold::none; })) {
        locks_->end();
        released_ = false;
    } else
        releaseWhenAllReady();
}

void SharedSleepDelay::releaseWhenAllReady()
{
    const bool waiting = std::any_of(holds_.begin(), holds_.end(), [](Hold hold) { return hold == Hold::holding; });
    if (!waiting) {
        locks_->readyToSleep();
        released_ = true;
    }
}

} // namespace talvo::platform
