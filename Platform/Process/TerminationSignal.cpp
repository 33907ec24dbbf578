/*
 * Carries SIGTERM from the signal handler to Qt event loops through one non-blocking pipe per
 * listener. Constructing a listener claims a slot for its write end, and the first one installs
 * the process-wide handler; the handler writes a byte to each claimed slot, and the notifier on
 * the read end calls drain(), which emits the signal. The mutex guards installation and removal,
 * while the handler itself reads only the atomics.
 */
#include "Platform/Process/TerminationSignal.h"

#include "Support/Log.h"

#include <QSocketNotifier>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcTerminationSignal, "AppLifecycle")

namespace {

// The listeners' write ends, read by the handler: -1 where none; each set
// before the handler can see it.
std::array<std::atomic<int>, TerminationSignal::maximumListeners> listenerWriteEnds = {-1, -1, -1, -1};
// Counted apart from the pipes, so a signal whose byte finds a full pipe is still included.
std::atomic<quint64> deliveredSignals{0};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<quint64>::is_always_lock_free,
              "the signal handler may only touch lock-free atomics");

// The handler is installed while at least one listener is.
std::mutex handlerMutex;
int installedListeners = 0;
struct sigaction previousAction {};

void onTerminationSignal(int)
{
    // The write may change errno under the code that was interrupted, so it is put back at the
    // end.
    const int savedErrno = errno;
    deliveredSignals.fetch_add(1, std::memory_order_relaxed);
    for (const std::atomic<int>& writeEnd : listenerWriteEnds) {
        const int fd = writeEnd.load(std::memory_order_relaxed);
        if (fd < 0)
            continue;
        const char byte = 1;
        // A full pipe already holds a wake-up: nothing is lost by dropping this one.
        [[maybe_unused]] const ssize_t written = ::write(fd, &byte, 1);
    }
    errno = savedErrno;
}

} // namespace

struct TerminationSignal::Private {
    int readEnd = -1;
    int writeEnd = -1;
    int slot = -1;
    bool installed = false;
    std::unique_ptr<QSocketNotifier> notifier;
};

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent), d_(std::make_unique<Private>())
{
    int fds[2];
    // Non-blocking on both ends: the handler must not wait on a full pipe, and drain() reads until
    // nothing is left.
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCCritical(lcTerminationSignal, "Gestore di SIGTERM non installato: pipe non creata (errno %d)", errno);
        return;
    }
    d_->readEnd = fds[0];
    d_->writeEnd = fds[1];

    std::lock_guard lock(handlerMutex);
    for (int slot = 0; slot < maximumListeners && d_->slot < 0; ++slot) {
        // A failed exchange overwrites `free` with the value it found, so it is set to -1 anew for
        // each slot.
        int free = -1;
        if (listenerWriteEnds[slot].compare_exchange_strong(free, d_->writeEnd, std::memory_order_relaxed))
            d_->slot = slot;
    }
    if (d_->slot < 0) {
        qCCritical(lcTerminationSignal, "Gestore di SIGTERM non installato: già %d in ascolto", maximumListeners);
        return;
    }
    if (installedListeners == 0) {
        struct sigaction action {};
        action.sa_handler = onTerminationSignal;
        sigemptyset(&action.sa_mask);
        // Lets many interrupted system calls resume instead of failing with EINTR.
        action.sa_flags = SA_RESTART;
        if (::sigaction(SIGTERM, &action, &previousAction) != 0) {
            qCCritical(lcTerminationSignal, "Gestore di SIGTERM non installato (errno %d)", errno);
            // Gives the place back, so another listener can claim it.
            listenerWriteEnds[d_->slot].store(-1, std::memory_order_relaxed);
            d_->slot = -1;
            return;
        }
    }
    ++installedListeners;
    d_->installed = true;
    d_->notifier = std::make_unique<QSocketNotifier>(d_->readEnd, QSocketNotifier::Read);
    connect(d_->notifier.get(), &QSocketNotifier::activated, this, &TerminationSignal::drain);
}

TerminationSignal::~TerminationSignal()
{
    {
        std::lock_guard lock(handlerMutex);
        // The count goes down only for a listener that raised it; one whose setup failed leaves
        // the handler alone.
        if (d_->installed && --installedListeners == 0)
            ::sigaction(SIGTERM, &previousAction, nullptr);
        if (d_->slot >= 0)
            listenerWriteEnds[d_->slot].store(-1, std::memory_order_relaxed);
    }
    // The notifier goes before the descriptor it watches is closed.
    d_->notifier.reset();
    for (const int fd : {d_->readEnd, d_->writeEnd})
        if (fd >= 0)
            ::close(fd);
}

bool TerminationSignal::isInstalled() const { return d_->installed; }

quint64 TerminationSignal::deliveredCount() { return deliveredSignals.load(std::memory_order_relaxed); }

void TerminationSignal::drain()
{
    char buffer[64];
    ssize_t count = 0;
    int delivered = 0;
    // With 130 bytes waiting the reads return 64, 64 and 2, then one fails because the pipe is
    // empty and ends the loop.
    while ((count = ::read(d_->readEnd, buffer, sizeof buffer)) > 0)
        delivered += static_cast<int>(count);
    // Emitted after the pipe is emptied, so a slot that runs its own event loop does not meet the
    // same bytes again.
    for (int i = 0; i < delivered; ++i)
        Q_EMIT received();
}

} // namespace talvo::platform
