#include "Platform/Process/TerminationSignal.h"

#include "Support/Log.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcTerminationSignal, "AppLifecycle")

namespace {

// The write end, read by the handler: a plain int, set before the handler is installed.
std::atomic<int> terminationPipeWriteEnd{-1};

void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const int fd = terminationPipeWriteEnd.load(std::memory_order_relaxed);
    if (fd >= 0) {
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
    struct sigaction previous {};
    bool installed = false;
    std::unique_ptr<QSocketNotifier> notifier;
};

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent), d_(std::make_unique<Private>())
{
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qCCritical(lcTerminationSignal, "Gestore di SIGTERM non installato: pipe non creata (errno %d)", errno);
        return;
    }
    d_->readEnd = fds[0];
    d_->writeEnd = fds[1];
    terminationPipeWriteEnd.store(d_->writeEnd, std::memory_order_relaxed);

    struct sigaction action {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, &d_->previous) != 0) {
        qCCritical(lcTerminationSignal, "Gestore di SIGTERM non installato (errno %d)", errno);
        terminationPipeWriteEnd.store(-1, std::memory_order_relaxed);
        return;
    }
    d_->installed = true;
    d_->notifier = std::make_unique<QSocketNotifier>(d_->readEnd, QSocketNotifier::Read);
    connect(d_->notifier.get(), &QSocketNotifier::activated, this, &TerminationSignal::drain);
}

TerminationSignal::~TerminationSignal()
{
    if (d_->installed)
        ::sigaction(SIGTERM, &d_->previous, nullptr);
    terminationPipeWriteEnd.store(-1, std::memory_order_relaxed);
    d_->notifier.reset();
    for (const int fd : {d_->readEnd, d_->writeEnd})
        if (fd >= 0)
            ::close(fd);
}

bool TerminationSignal::isInstalled() const { return d_->installed; }

void TerminationSignal::drain()
{
    char buffer[64];
    ssize_t count = 0;
    int delivered = 0;
    while ((count = ::read(d_->readEnd, buffer, sizeof buffer)) > 0)
        delivered += static_cast<int>(count);
    for (int i = 0; i < delivered; ++i)
        Q_EMIT received();
}

} // namespace talvo::platform
