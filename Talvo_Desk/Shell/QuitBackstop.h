#pragma once

// The end of a quit that the interface thread cannot bring about. The stop
// on SIGTERM, on the user's quit and at the machine's shutdown runs on the
// interface thread, and so does its own watchdog (QuitPolicy's safety limit):
// an interface thread caught in a loop that never returns to the event loop
// hears no signal and saves nothing, and the recording runs on until the
// process is killed from outside.
//
// The backstop lives on a thread of its own and hears SIGTERM there,
// whatever the interface thread does. It starts counting when the signal
// arrives and when a protected quit begins (arm()). When the interface thread
// has not answered the signal (signalAnswered()), or the quit has neither
// ended the process nor saved the meeting (disarm()), within `limit`, it
// makes what was written so far durable (it syncs the file systems of
// `durableFolders`: the tracks, the journal, the store and the rescue files)
// and ends the process; the next launch recovers
// the meeting from its journal and tracks, as after a crash. The meeting is
// not saved into the library then: the store, the session and their state
// belong to the interface thread. A signal the interface thread answered and
// chose to live through leaves the backstop quiet.
//
// Made and destroyed on the interface thread; arm(), disarm() and
// signalAnswered() may be called from any thread.

#include "QuitPolicy/TerminationGate.h"
#include "Support/Clock.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QThread;

namespace talvo::desk {

class QuitBackstop {
public:
    // The interface thread's own limit, and time for its rescue after it.
    static constexpr Duration defaultLimit = quit::TerminationGate::safetyLimit + std::chrono::seconds(5);

    struct Dependencies {
        const Clock* clock = &Clock::system();
        Duration limit = defaultLimit;
        // Folders whose file systems are synced before the end.
        QStringList durableFolders;
        // Makes a file system's data durable: 0 on success, -1 with errno. The
        // app uses syncfs; tests count the calls.
        std::function<int(const QString& folder)> syncFileSystem;
        // Ends the process, on the backstop's thread.
        std::function<void()> endProcess;
    };

    explicit QuitBackstop(Dependencies dependencies);
    ~QuitBackstop();
    QuitBackstop(const QuitBackstop&) = delete;
    QuitBackstop& operator=(const QuitBackstop&) = delete;

    // A protected quit began: the process ends within the limit from now.
    void arm();
    // The protected quit kept its promise (the meeting saved): what follows
    // is the app's ordinary exit, or its life going on, and the limit passes
    // quietly.
    void disarm();
    // The interface thread handled every SIGTERM delivered so far.
    void signalAnswered();

    // How many signals had been delivered (platform::TerminationSignal::
    // deliveredCount()) when its thread last heard SIGTERM and began counting
    // towards the limit; 0 before the first.
    quint64 signalsHeard() const;
    // Whether it ended the process (or tried to).
    bool hasEnded() const;

    class Worker;

private:
    std::unique_ptr<QThread> thread_;
    Worker* worker_; // lives on thread_
};

} // namespace talvo::desk
