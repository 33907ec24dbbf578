#pragma once

// Doubles of the power-event source and the activity assertion, for tests of
// whatever reacts to sleep and wake. Part of talvo_platform_testing.

#include "Platform/Power/PowerEvents.h"

#include <QStringList>

#include <functional>
#include <mutex>
#include <vector>

namespace talvo::platform::testing {

// Events happen when the test posts them; every stream asked for so far and
// still read receives them.
class ManualPowerEventSource final : public platform::PowerEventSource {
public:
    AsyncStream<platform::PowerEvent> events() override
    {
        auto [stream, producer] = AsyncStream<platform::PowerEvent>::create(StreamBuffering::unbounded());
        std::lock_guard lock(mutex_);
        producers_.push_back(producer);
        ++streamsCreated_;
        return std::move(stream);
    }

    void post(platform::PowerEvent event)
    {
        std::lock_guard lock(mutex_);
        std::erase_if(producers_, [event](const AsyncStreamProducer<platform::PowerEvent>& producer) {
            return producer.yield(event).isTerminated();
        });
    }

    int streamsCreated() const
    {
        std::lock_guard lock(mutex_);
        return streamsCreated_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<AsyncStreamProducer<platform::PowerEvent>> producers_;
    int streamsCreated_ = 0;
};

// Remembers the begins and ends it is asked for.
class ActivityAssertionProbe final : public platform::RecordingActivityAsserting {
public:
    void begin(const QString& reason) override
    {
        std::lock_guard lock(mutex_);
        reasons_.append(reason);
        held_ = true;
        delaying_ = true;
    }
    void readyToSleep() override
    {
        std::function<void()> hook;
        {
            std::lock_guard lock(mutex_);
            ++readies_;
            delaying_ = false;
            hook = onReadyToSleep_;
        }
        if (hook)
            hook();
    }
    void end() override
    {
        std::lock_guard lock(mutex_);
        ++ends_;
        held_ = false;
        delaying_ = false;
    }

    // Called (on the caller's thread) each time the sleep is let go.
    void setOnReadyToSleep(std::function<void()> hook)
    {
        std::lock_guard lock(mutex_);
        onReadyToSleep_ = std::move(hook);
    }
    bool isDelayingSleep() const
    {
        std::lock_guard lock(mutex_);
        return delaying_;
    }
    int readies() const
    {
        std::lock_guard lock(mutex_);
        return readies_;
    }

    bool isHeld() const
    {
        std::lock_guard lock(mutex_);
        return held_;
    }
    QStringList reasons() const
    {
        std::lock_guard lock(mutex_);
        return reasons_;
    }
    int ends() const
    {
        std::lock_guard lock(mutex_);
        return ends_;
    }

private:
    mutable std::mutex mutex_;
    QStringList reasons_;
    int ends_ = 0;
    int readies_ = 0;
    bool held_ = false;
    bool delaying_ = false;
    std::function<void()> onReadyToSleep_;
};

} // namespace talvo::platform::testing
