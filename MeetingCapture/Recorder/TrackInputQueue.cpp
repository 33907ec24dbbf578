#include "MeetingCapture/Recorder/TrackInputQueue.h"

#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace talvo::capture {

std::shared_ptr<TrackInputQueue> TrackInputQueue::create(qint64 capacity)
{
    return std::shared_ptr<TrackInputQueue>(new TrackInputQueue(capacity));
}

TrackInputQueue::TrackInputQueue(qint64 capacity) : slots_(std::size_t(std::max<qint64>(capacity, 1)))
{
    eventFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (eventFd_ < 0)
        throw std::runtime_error("eventfd non disponibile per la coda della traccia");
}

TrackInputQueue::~TrackInputQueue()
{
    if (eventFd_ >= 0)
        ::close(eventFd_);
}

QueueOffer TrackInputQueue::offer(TrackedBuffer& element) noexcept
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return QueueOffer::closed;
        if (count_ == slots_.size())
            return QueueOffer::refused;
        queuedSeconds_ += element.duration();
        slots_[(head_ + count_) % slots_.size()].emplace(std::move(element));
        ++count_;
        if (deferSeconds_ <= 0 || queuedSeconds_ >= deferSeconds_)
            wake = std::exchange(armed_, false);
    }
    if (wake)
        signal();
    return QueueOffer::queued;
}

void TrackInputQueue::deferWakeups(double seconds) noexcept
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        deferSeconds_ = std::max(seconds, 0.0);
        if (count_ > 0 && (deferSeconds_ <= 0 || queuedSeconds_ >= deferSeconds_))
            wake = std::exchange(armed_, false);
    }
    if (wake)
        signal();
}

void TrackInputQueue::nudge() noexcept
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (count_ > 0)
            wake = std::exchange(armed_, false);
    }
    if (wake)
        signal();
}

TrackedBuffer TrackInputQueue::popLocked()
{
    TrackedBuffer taken = std::move(*slots_[head_]);
    slots_[head_].reset();
    head_ = (head_ + 1) % slots_.size();
    --count_;
    // Summed and taken away in turn, the figure would drift from zero.
    queuedSeconds_ = count_ == 0 ? 0 : std::max(queuedSeconds_ - taken.duration(), 0.0);
    return taken;
}

void TrackInputQueue::close() noexcept
{
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        if (closed_)
            return;
        closed_ = true;
        wake = std::exchange(armed_, false);
    }
    if (wake)
        signal();
}

qint64 TrackInputQueue::size() const
{
    std::lock_guard lock(mutex_);
    return qint64(count_);
}

bool TrackInputQueue::isClosed() const
{
    std::lock_guard lock(mutex_);
    return closed_;
}

TrackInputQueue::Take TrackInputQueue::takeOrArm(std::optional<TrackedBuffer>& out)
{
    std::optional<TrackedBuffer> taken;
    {
        std::lock_guard lock(mutex_);
        if (count_ > 0) {
            taken = popLocked();
        } else if (closed_) {
            return Take::ended;
        } else {
            armed_ = true;
            return Take::empty;
        }
    }
    out = std::move(taken);
    return Take::element;
}

void TrackInputQueue::signal() noexcept
{
    const quint64 one = 1;
    // A full counter (never reached: it is read after every wake) or an
    // interrupted call only delays the wake-up to the next signal.
    [[maybe_unused]] auto written = ::write(eventFd_, &one, sizeof one);
}

void TrackInputQueue::clearSignal() noexcept
{
    quint64 value = 0;
    [[maybe_unused]] auto read = ::read(eventFd_, &value, sizeof value);
}

struct TrackInputQueue::Reader::Wait {
    Reader* reader;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) { reader->waiting_ = handle; }
    void await_resume() const noexcept {}
};

TrackInputQueue::Reader::Reader(std::shared_ptr<TrackInputQueue> queue) : queue_(std::move(queue))
{
    // Left enabled: the producer signals only a reader that armed the queue
    // and waits, so every activation is a wake-up the reader asked for.
    notifier_ = std::make_unique<QSocketNotifier>(queue_->eventFd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        queue_->clearSignal();
        auto handle = std::exchange(waiting_, {});
        if (!handle)
            return;
        // Resumed right here, in the same turn of the event loop as the
        // wake-up: the consumer wakes once per delivery, not once for the
        // notifier and again for a posted resumption. The code that runs may
        // end the reader; its destructor then leaves the notifier, whose
        // signal this is, to be deleted by the event loop.
        bool ended = false;
        resuming_ = &ended;
        handle.resume();
        if (!ended)
            resuming_ = nullptr;
    });
}

TrackInputQueue::Reader::~Reader()
{
    if (!resuming_)
        return;
    *resuming_ = true;
    notifier_->setEnabled(false);
    // The notifier is still inside its own signal: deleted once that returns.
    // It keeps the queue, whose eventfd it names, until then.
    QSocketNotifier* notifier = notifier_.release();
    QObject::connect(notifier, &QObject::destroyed, [queue = queue_] { Q_UNUSED(queue); });
    notifier->deleteLater();
}

std::optional<TrackedBuffer> TrackInputQueue::Reader::take()
{
    std::optional<TrackedBuffer> element;
    std::lock_guard lock(queue_->mutex_);
    if (queue_->count_ > 0)
        element = queue_->popLocked();
    return element;
}

QCoro::Task<std::optional<TrackedBuffer>> TrackInputQueue::Reader::next()
{
    for (;;) {
        std::optional<TrackedBuffer> element;
        switch (queue_->takeOrArm(element)) {
        case Take::element:
            co_return element;
        case Take::ended:
            co_return std::nullopt;
        case Take::empty:
            co_await Wait{this};
            break;
        }
    }
}

} // namespace talvo::capture
