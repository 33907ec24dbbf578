#pragma once

// SIGTERM turned into an ordinary event of an event loop. The signal handler
// only counts the signal and writes one byte into a pipe of each listener
// (the things that are safe in a signal handler); a socket notifier on the
// pipe's other end emits `received` on the thread that made the listener,
// also while a dialog runs its own loop. A few listeners may be installed at
// once, each on its own thread (the interface thread, and one that must hear
// the signal while the interface thread is busy). Once one is installed the
// signal no longer ends the process by itself; the previous handler comes
// back when the last one is destroyed.

#include <QObject>

#include <memory>

namespace talvo::platform {

class TerminationSignal final : public QObject {
    Q_OBJECT
public:
    // Listeners that may exist at once; a further one is not installed.
    static constexpr int maximumListeners = 4;

    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    // False when the pipe or the handler could not be set up, or every
    // listener's place is taken (logged): the signal then keeps its default
    // action unless another listener is installed.
    bool isInstalled() const;

    // The signals the process received since the first listener was
    // installed, readable from any thread.
    static quint64 deliveredCount();

Q_SIGNALS:
    // Once per delivered signal (signals that arrive together may merge).
    void received();

private:
    void drain();

    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
