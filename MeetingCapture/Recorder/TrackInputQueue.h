#pragma once

// The bounded queue between a capture device's thread and the recorder: one
// per track. The device's thread offers buffers without ever blocking or
// allocating (the slots are allocated when the queue is made, and the
// consumer is woken through an eventfd); when the queue is full the new
// buffer is refused, so the oldest audio is kept and the producer can count
// the loss and mark the gap. A queue may defer its wake-ups to another
// track's, whose drain takes this one's buffers on its way (deferWakeups).

#include "MeetingCapture/Recorder/TrackedBuffer.h"

#include <QCoro/QCoroTask>

#include <coroutine>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QSocketNotifier;

namespace talvo::capture {

enum class QueueOffer {
    queued,  // the consumer will get it
    refused, // the queue was full; the buffer is handed back untouched
    closed,  // the queue no longer takes anything; the buffer is discarded
};

class TrackInputQueue {
public:
    // `capacity` of at least 1 slot (smaller values count as 1).
    static std::shared_ptr<TrackInputQueue> create(qint64 capacity);
    ~TrackInputQueue();
    TrackInputQueue(const TrackInputQueue&) = delete;
    TrackInputQueue& operator=(const TrackInputQueue&) = delete;

    // Producer side, any thread. On `refused` the buffer stays in `element`
    // so the caller can count what was lost.
    QueueOffer offer(TrackedBuffer& element) noexcept;
    // Takes nothing more; the consumer still gets what is queued, then the end.
    void close() noexcept;

    // While `seconds` is above zero, an offer wakes a waiting consumer only
    // once the queued buffers hold that much audio: the consumer is then
    // woken through nudge() by the drain of a track that delivers as often,
    // which saves a wake-up of its thread (on another core, often a halted
    // one) a delivery. Zero, as a queue starts, wakes it at every offer, and
    // setting it wakes a consumer that waits for what is queued. What a
    // queue holds is lost in a crash: a deferring one holds up to `seconds`
    // more of its track.
    void deferWakeups(double seconds) noexcept;
    // Wakes a waiting consumer if anything is queued; any thread.
    void nudge() noexcept;

    qint64 capacity() const { return qint64(slots_.size()); }
    qint64 size() const;
    bool isClosed() const;

    // The consuming end: one reader, used on one thread with an event loop.
    class Reader {
    public:
        explicit Reader(std::shared_ptr<TrackInputQueue> queue);
        ~Reader();
        Reader(const Reader&) = delete;
        Reader& operator=(const Reader&) = delete;

        // The next buffer in arrival order; nothing once the queue is closed
        // and empty.
        QCoro::Task<std::optional<TrackedBuffer>> next();
        // The next buffer when one is queued, without waiting; nothing when
        // none is (the queue may be closed or still open: next() tells).
        std::optional<TrackedBuffer> take();

    private:
        struct Wait;
        std::shared_ptr<TrackInputQueue> queue_;
        std::unique_ptr<QSocketNotifier> notifier_;
        std::coroutine_handle<> waiting_;
        bool* resuming_ = nullptr; // set while the notifier resumes the consumer: whether the reader ended meanwhile
    };

private:
    explicit TrackInputQueue(qint64 capacity);

    enum class Take { element, empty, ended };
    // Takes the oldest element; when there is none and the queue is open,
    // arms the wake-up (so a later offer signals the eventfd).
    Take takeOrArm(std::optional<TrackedBuffer>& out);
    // Under the lock: takes the oldest element.
    TrackedBuffer popLocked();
    void signal() noexcept;
    void clearSignal() noexcept;

    mutable std::mutex mutex_;
    std::vector<std::optional<TrackedBuffer>> slots_;
    std::size_t head_ = 0; // oldest element
    std::size_t count_ = 0;
    bool closed_ = false;
    bool armed_ = false;
    double deferSeconds_ = 0;
    double queuedSeconds_ = 0; // the audio the queued buffers hold
    int eventFd_ = -1;
};

} // namespace talvo::capture
