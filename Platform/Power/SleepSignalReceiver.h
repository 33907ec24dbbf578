#pragma once

// The slot that logind's PrepareForSleep signal is connected to. Kept apart
// from PowerEvents.h so that moc reads only this small header.

#include <QObject>

#include <functional>

namespace talvo::platform {

class SleepSignalReceiver : public QObject {
    Q_OBJECT
public:
    explicit SleepSignalReceiver(std::function<void(bool)> onSignal) : onSignal_(std::move(onSignal)) {}

public Q_SLOTS:
    void prepareForSleep(bool sleeping) { onSignal_(sleeping); }

private:
    std::function<void(bool)> onSignal_;
};

} // namespace talvo::platform
