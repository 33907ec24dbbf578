/*
 * Implements cancellation around one shared state that sources, tokens and registrations all point
 * to. Registering stores a callback under a nonzero id, cancelling drains the list on the calling
 * thread, and removing either takes the entry out or waits for the running callback to end.
 * Callbacks are called with the mutex released, so they may use the same state again.
 */
#include "Support/Async/CancellationToken.h"

#include <atomic>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>

namespace talvo {

namespace detail {

class CancellationState {
public:
    // Turns true before the callbacks run, so a true answer does not mean they have finished.
    bool isCancelled() const { return cancelled_.load(std::memory_order_acquire); }

    // 0 when the state was already cancelled: the callback then ran here.
    std::uint64_t add(std::function<void()> callback)
    {
        {
            std::lock_guard lock(mutex_);
            // Checked under the mutex that cancel() holds when it sets the flag: a callback is
            // either listed before the drain starts or run by add(), never lost or run twice.
            if (!cancelled_.load(std::memory_order_relaxed)) {
                const std::uint64_t id = ++lastId_;
                entries_.push_back({id, std::move(callback)});
                return id;
            }
        }
        callback();
        return 0;
    }

    void remove(std::uint64_t id)
    {
        // Destroying the captures may run other code, even code that comes back to this state, so
        // it must not happen under the mutex.
        std::function<void()> removed; // destroyed outside the lock
        std::unique_lock lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                removed = std::move(it->callback);
                entries_.erase(it);
                lock.unlock();
                return;
            }
        }
        // Not listed: either it ran, or it is running right now on the
        // cancelling thread; wait for it unless we are inside it.
        if (runningId_ == id && runningThread_ != std::this_thread::get_id())
            finished_.wait(lock, [&] { return runningId_ != id; });
    }

    void cancel()
    {
        std::unique_lock lock(mutex_);
        if (cancelled_.load(std::memory_order_relaxed))
            return;
        cancelled_.store(true, std::memory_order_release);
        // Set once, since later calls return above: a single thread runs the whole list.
        runningThread_ = std::this_thread::get_id();
        // The list is read afresh after each callback, so a callback can still remove a later
        // entry and keep it from running.
        while (!entries_.empty()) {
            Entry entry = std::move(entries_.front());
            entries_.pop_front();
            runningId_ = entry.id;
            lock.unlock();
            entry.callback();
            // Captures are released before the id is cleared, so a remove() waiting on another
            // thread returns only after they are gone.
            entry.callback = nullptr;
            lock.lock();
            runningId_ = 0;
            finished_.notify_all();
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void()> callback;
    };

    std::atomic<bool> cancelled_{false};
    std::mutex mutex_;
    std::condition_variable finished_;
    std::list<Entry> entries_;
    std::uint64_t lastId_ = 0;
    std::uint64_t runningId_ = 0;
    std::thread::id runningThread_;
};

} // namespace detail

CancellationRegistration::CancellationRegistration(std::shared_ptr<detail::CancellationState> state, std::uint64_t id)
    : state_(std::move(state)), id_(id)
{
}

// The source's id becomes 0, so its destructor does not remove the callback now owned here.
CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0))
{
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept
{
    if (this != &other) {
        // The old callback is dropped first, which may block until it has finished running.
        remove();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

CancellationRegistration::~CancellationRegistration() { remove(); }

void CancellationRegistration::remove()
{
    if (id_ != 0 && state_)
        state_->remove(id_);
    id_ = 0;
    state_.reset();
}

bool CancellationToken::isCancelled() const { return state_ && state_->isCancelled(); }

CancellationRegistration CancellationToken::onCancel(std::function<void()> callback) const
{
    // An empty function is turned away here because calling it later would throw.
    if (!state_ || !callback)
        return {};
    const std::uint64_t id = state_->add(std::move(callback));
    if (id == 0)
        return {};
    return CancellationRegistration(state_, id);
}

CancellationSource::CancellationSource() : state_(std::make_shared<detail::CancellationState>()) {}

void CancellationSource::cancel() { state_->cancel(); }

bool CancellationSource::isCancelled() const { return state_->isCancelled(); }

} // namespace talvo
