#pragma once

#include "Support/Async/ThreadAnchor.h"

#include <QtGlobal>

#include <coroutine>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace talvo {

// How many elements wait for the consumer, and which one goes when full.
struct StreamBuffering {
    enum class Policy { unbounded, keepNewest, refuseNew };

    Policy policy = Policy::unbounded;
    std::size_t limit = 0;

    static constexpr StreamBuffering unbounded() { return {Policy::unbounded, 0}; }
    // Beyond `limit` the oldest waiting element is dropped for the new one.
    static constexpr StreamBuffering keepNewest(std::size_t limit) { return {Policy::keepNewest, limit}; }
    // Beyond `limit` the new element is dropped.
    static constexpr StreamBuffering refuseNew(std::size_t limit) { return {Policy::refuseNew, limit}; }
};

template <class T>
struct YieldResult {
    enum class Kind { enqueued, dropped, terminated };

    Kind kind = Kind::enqueued;
    std::optional<T> dropped; // with Kind::dropped: the element that did not make it

    bool isEnqueued() const { return kind == Kind::enqueued; }
    bool isDropped() const { return kind == Kind::dropped; }
    bool isTerminated() const { return kind == Kind::terminated; }
};

namespace detail {

template <class T>
class StreamState {
public:
    explicit StreamState(StreamBuffering buffering) : buffering_(buffering) {}

    YieldResult<T> yield(T element)
    {
        using Kind = typename YieldResult<T>::Kind;
        std::unique_lock lock(mutex_);
        if (finished_ || consumerGone_)
            return {Kind::terminated, std::nullopt};
        if (waiter_) {
            // The consumer is waiting, so the buffer is empty: hand it over.
            *slot_ = std::move(element);
            wake(lock);
            return {Kind::enqueued, std::nullopt};
        }
        switch (buffering_.policy) {
        case StreamBuffering::Policy::unbounded:
            break;
        case StreamBuffering::Policy::keepNewest:
            if (buffering_.limit == 0)
                return {Kind::dropped, std::move(element)};
            if (buffer_.size() >= buffering_.limit) {
                YieldResult<T> result{Kind::dropped, std::move(buffer_.front())};
                buffer_.pop_front();
                buffer_.push_back(std::move(element));
                return result;
            }
            break;
        case StreamBuffering::Policy::refuseNew:
            if (buffer_.size() >= buffering_.limit)
                return {Kind::dropped, std::move(element)};
            break;
        }
        buffer_.push_back(std::move(element));
        return {Kind::enqueued, std::nullopt};
    }

    void finish()
    {
        std::unique_lock lock(mutex_);
        if (finished_ || consumerGone_)
            return;
        finished_ = true;
        auto termination = std::exchange(onTermination_, {});
        if (waiter_)
            wake(lock); // with nothing: the stream has ended
        else
            lock.unlock();
        if (termination)
            termination();
    }

    void consumerLeft()
    {
        std::unique_lock lock(mutex_);
        if (consumerGone_)
            return;
        consumerGone_ = true;
        auto dropped = std::exchange(buffer_, {});
        auto termination = std::exchange(onTermination_, {});
        if (waiter_)
            wake(lock);
        else
            lock.unlock();
        if (termination) // empty when finish() already reported
            termination();
    }

    void setOnTermination(std::function<void()> callback)
    {
        std::unique_lock lock(mutex_);
        if (finished_ || consumerGone_) {
            lock.unlock();
            if (callback)
                callback();
            return;
        }
        onTermination_ = std::move(callback);
    }

    // Consumer side. True when `slot` was filled, or the stream has ended.
    bool take(std::optional<T>& slot)
    {
        std::lock_guard lock(mutex_);
        return takeLocked(slot);
    }

    // False when something arrived meanwhile and the consumer goes on at once.
    bool wait(std::coroutine_handle<> consumer, QObject* anchor, std::optional<T>& slot)
    {
        std::lock_guard lock(mutex_);
        if (takeLocked(slot))
            return false;
        Q_ASSERT_X(!waiter_, "AsyncStream::next", "un solo consumatore alla volta");
        waiter_ = consumer;
        anchor_ = anchor;
        slot_ = &slot;
        return true;
    }

private:
    bool takeLocked(std::optional<T>& slot)
    {
        if (!buffer_.empty()) {
            slot = std::move(buffer_.front());
            buffer_.pop_front();
            return true;
        }
        return finished_ || consumerGone_;
    }

    // The consumer resumes on its own thread, never inside the producer's call.
    void wake(std::unique_lock<std::mutex>& lock)
    {
        auto consumer = std::exchange(waiter_, {});
        QObject* anchor = anchor_;
        slot_ = nullptr;
        lock.unlock();
        postResumption(anchor, consumer);
    }

    std::mutex mutex_;
    StreamBuffering buffering_;
    std::deque<T> buffer_;
    bool finished_ = false;
    bool consumerGone_ = false;
    std::function<void()> onTermination_;
    std::coroutine_handle<> waiter_;
    QObject* anchor_ = nullptr;
    std::optional<T>* slot_ = nullptr;
};

// Finishes the stream when the last producer handle goes away, so that a
// consumer is never left waiting for a producer that no longer exists.
template <class T>
class ProducerLife {
public:
    explicit ProducerLife(std::shared_ptr<StreamState<T>> state) : state_(std::move(state)) {}
    ProducerLife(const ProducerLife&) = delete;
    ProducerLife& operator=(const ProducerLife&) = delete;
    ~ProducerLife() { state_->finish(); }

private:
    std::shared_ptr<StreamState<T>> state_;
};

} // namespace detail

template <class T>
class AsyncStream;

// The producing side; copies share the stream. Usable from any thread.
template <class T>
class AsyncStreamProducer {
public:
    YieldResult<T> yield(T element) const { return state_->yield(std::move(element)); }
    // Ends the stream: the consumer still gets what is buffered, then nothing.
    void finish() const { state_->finish(); }
    // Called once, on the thread that ends the stream, when it is finished or
    // the consumer goes away; at once if that already happened.
    void onTermination(std::function<void()> callback) const { state_->setOnTermination(std::move(callback)); }

private:
    friend class AsyncStream<T>;
    AsyncStreamProducer(std::shared_ptr<detail::StreamState<T>> state)
        : state_(state), life_(std::make_shared<detail::ProducerLife<T>>(state))
    {
    }

    std::shared_ptr<detail::StreamState<T>> state_;
    std::shared_ptr<detail::ProducerLife<T>> life_;
};

// A single-consumer stream of elements produced elsewhere:
//
//     auto [stream, producer] = AsyncStream<Level>::create(StreamBuffering::keepNewest(8));
//     while (auto level = co_await stream.next()) ...
//
// Destroying the stream is the consumer going away: later yields report
// `terminated`.
template <class T>
class AsyncStream {
public:
    static std::pair<AsyncStream, AsyncStreamProducer<T>> create(StreamBuffering buffering)
    {
        auto state = std::make_shared<detail::StreamState<T>>(buffering);
        return {AsyncStream(state), AsyncStreamProducer<T>(state)};
    }

    AsyncStream(AsyncStream&&) noexcept = default;
    AsyncStream& operator=(AsyncStream&& other) noexcept
    {
        if (this != &other) {
            leave();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    AsyncStream(const AsyncStream&) = delete;
    AsyncStream& operator=(const AsyncStream&) = delete;
    ~AsyncStream() { leave(); }

    // `co_await stream.next()`: the next element, or nothing once the stream
    // has finished and is drained. One awaiting consumer at a time; it
    // resumes on the thread it awaited on.
    class [[nodiscard]] Next {
    public:
        explicit Next(std::shared_ptr<detail::StreamState<T>> state) : state_(std::move(state)) {}
        bool await_ready() { return state_->take(slot_); }
        bool await_suspend(std::coroutine_handle<> consumer) { return state_->wait(consumer, threadAnchor(), slot_); }
        std::optional<T> await_resume() { return std::move(slot_); }

    private:
        std::shared_ptr<detail::StreamState<T>> state_;
        std::optional<T> slot_;
    };

    Next next() const { return Next(state_); }

private:
    explicit AsyncStream(std::shared_ptr<detail::StreamState<T>> state) : state_(std::move(state)) {}

    void leave()
    {
        if (state_)
            state_->consumerLeft();
    }

    std::shared_ptr<detail::StreamState<T>> state_;
};

} // namespace talvo
