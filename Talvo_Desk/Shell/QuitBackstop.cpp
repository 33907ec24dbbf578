/*
 * Ends the process from a separate thread when a quit or a SIGTERM is not dealt with in time. The
 * public calls only touch atomic counters and start timers, so they never wait for the worker;
 * construction and destruction do block on it. Each timer remembers the count it was started with
 * and compares it on expiry, so nothing has to be cancelled. Both kinds of timer lead to one end,
 * which runs once.
 */
#include "Talvo_Desk/Shell/QuitBackstop.h"

#include "Platform/Process/TerminationSignal.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <QFile>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace talvo::desk {

namespace {

// Any folder on the file system will do, as syncfs covers all of it. The errno of syncfs is kept
// across close(), which may overwrite it, because the caller logs it.
int syncFileSystemOf(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const int result = ::syncfs(fd);
    const int savedErrno = errno;
    ::close(fd);
    errno = savedErrno;
    return result;
}

} // namespace

// Lives on the backstop's thread: the listener of SIGTERM there, and the
// timers towards the limit.
class QuitBackstop::Worker final : public QObject {
public:
    explicit Worker(QuitBackstop::Dependencies dependencies) : deps_(std::move(dependencies))
    {
        if (!deps_.syncFileSystem)
            deps_.syncFileSystem = syncFileSystemOf;
    }

    // On the backstop's thread, before the first signal can come.
    void listen()
    {
        // Created here and not in the constructor, so that it belongs to the backstop's thread.
        signal_ = std::make_unique<platform::TerminationSignal>();
        connect(signal_.get(), &platform::TerminationSignal::received, this, [this] { onSignal(); });
    }

    void arm()
    {
        // The limit counts from the call, on whatever thread it comes.
        const quint64 arming = armings_.fetch_add(1, std::memory_order_acq_rel) + 1;
        // Example: arm() makes the count 1 and disarm() makes it 2, so the timer holding 1 does
        // nothing. After two arm() calls only the second timer, holding 2, can end the process.
        deps_.clock->after(deps_.limit, this, [this, arming] {
            if (armings_.load(std::memory_order_acquire) == arming)
                end("uscita protetta");
        });
    }

    // A later arming or a disarming makes an earlier arming's limit pass quietly.
    void disarm() { armings_.fetch_add(1, std::memory_order_acq_rel); }

    void signalAnswered() { answered_.store(platform::TerminationSignal::deliveredCount(), std::memory_order_relaxed); }

    quint64 signalsHeard() const { return heard_.load(std::memory_order_acquire); }
    bool hasEnded() const { return ended_.load(std::memory_order_acquire); }

private:
    void onSignal()
    {
        const quint64 delivered = platform::TerminationSignal::deliveredCount();
        // Example: signals 1 and 2 arrive and one answer stores 2, so both timers pass. A third
        // signal left unanswered finds 2 < 3 and ends the process.
        deps_.clock->after(deps_.limit, this, [this, delivered] {
            if (answered_.load(std::memory_order_relaxed) < delivered)
                end("SIGTERM senza risposta");
        });
        // Published after the timer is started, so whoever reads this count knows the countdown
        // has begun.
        heard_.store(delivered, std::memory_order_release);
    }

    void end(const char* cause)
    {
        // The first cause wins. The flag is set before the syncing, so hasEnded() may be true
        // while the process is still running.
        if (ended_.exchange(true, std::memory_order_acq_rel))
            return;
        qCCritical(lcAppLifecycle,
                   "Interfaccia bloccata: l'uscita (%s) non si è conclusa entro %.0f s; rendo durevoli registrazione "
                   "e archivio e chiudo il processo",
                   cause, toSeconds(deps_.limit));
        for (const QString& folder : deps_.durableFolders) {
            if (folder.isEmpty())
                continue;
            // A failure is logged and the next folder is still tried.
            if (deps_.syncFileSystem(folder) != 0)
                qCCritical(lcAppLifecycle, "Sincronizzazione del disco di %s fallita (errno %d)",
                           qUtf8Printable(folder), errno);
        }
        if (deps_.endProcess)
            deps_.endProcess();
    }

    QuitBackstop::Dependencies deps_;
    std::unique_ptr<platform::TerminationSignal> signal_;
    std::atomic<quint64> answered_{0};
    std::atomic<quint64> armings_{0};
    std::atomic<quint64> heard_{0};
    std::atomic<bool> ended_{false};
};

QuitBackstop::QuitBackstop(Dependencies dependencies)
    : thread_(std::make_unique<QThread>()), worker_(new Worker(std::move(dependencies)))
{
    thread_->setObjectName(QStringLiteral("QuitBackstop"));
    worker_->moveToThread(thread_.get());
    thread_->start();
    // Blocks until the listener exists, so no signal after construction goes unheard by this
    // thread.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { worker->listen(); }, Qt::BlockingQueuedConnection);
}

QuitBackstop::~QuitBackstop()
{
    // Its listener and timers go on their own thread, which then ends idle.
    QMetaObject::invokeMethod(
        worker_, [worker = worker_] { delete worker; }, Qt::BlockingQueuedConnection);
    // The worker is gone by now; the thread must have finished before its QThread is destroyed.
    thread_->quit();
    thread_->wait();
}

void QuitBackstop::arm() { worker_->arm(); }

void QuitBackstop::disarm() { worker_->disarm(); }

void QuitBackstop::signalAnswered() { worker_->signalAnswered(); }

quint64 QuitBackstop::signalsHeard() const { return worker_->signalsHeard(); }

bool QuitBackstop::hasEnded() const { return worker_->hasEnded(); }

} // namespace talvo::desk
