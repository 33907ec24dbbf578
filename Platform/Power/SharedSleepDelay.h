#pragma once

// One set of logind locks for everyone whose work must reach the disk before
// the machine sleeps: the recorder with its tracks, the meeting session with
// its journal and its store row. Each takes a part of its own and uses it as
// it would the locks themselves; a sleep waits until every part that holds
// it is ready, and the locks are let go when the last part ends.

#include "Platform/Power/PowerEvents.h"

#include <memory>
#include <mutex>
#include <vector>

namespace talvo::platform {

class SharedSleepDelay : public std::enable_shared_from_this<SharedSleepDelay> {
public:
    // `locks` is used only through this object from now on.
    static std::shared_ptr<SharedSleepDelay> over(std::shared_ptr<RecordingActivityAsserting> locks);

    // A new part, not holding. Its begin() holds the locks (and takes again
    // what an earlier sleep let go, which every holding part must then be
    // ready for anew); its readyToSleep() says its own work is on disk; its
    // end(), or its destruction, lets go of its hold. Any thread.
    std::shared_ptr<RecordingActivityAsserting> part();

private:
    class Part;
    enum class Hold { none, holding, ready };

    explicit SharedSleepDelay(std::shared_ptr<RecordingActivityAsserting> locks) : locks_(std::move(locks)) {}

    void begin(std::size_t part, const QString& reason);
    void readyToSleep(std::size_t part);
    void end(std::size_t part);
    // With the mutex held: lets the sleep go once every holding part is ready.
    void releaseWhenAllReady();

    std::shared_ptr<RecordingActivityAsserting> locks_;
    std::mutex mutex_;
    std::vector<Hold> holds_;
    bool released_ = false; // the sleep was let go, and no part has begun since
};

} // namespace talvo::platform
