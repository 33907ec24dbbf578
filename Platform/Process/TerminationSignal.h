#pragma once

// SIGTERM turned into an ordinary event of the main loop. The signal handler
// only writes one byte into a pipe (the one thing that is safe in a signal
// handler); a socket notifier on the pipe's other end emits `received` on the
// thread that owns this object, also while a dialog runs its own loop. Once
// installed the signal no longer ends the process by itself. One per
// process; the previous handler comes back when it is destroyed.

#include <QObject>

#include <memory>

namespace talvo::platform {

class TerminationSignal final : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    // False when the pipe or the handler could not be set up (logged): the
    // signal then keeps its default action.
    bool isInstalled() const;

Q_SIGNALS:
    // Once per delivered signal (signals that arrive together may merge).
    void received();

private:
    void drain();

    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
