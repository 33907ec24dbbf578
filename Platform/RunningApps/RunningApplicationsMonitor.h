#pragma once

// Launch and exit notices of the running applications, found by comparing
// one listing with the next at a fixed interval. Main thread.

#include "Platform/RunningApps/RunningApplications.h"
#include "Support/Clock.h"

#include <QObject>

namespace talvo::platform {

class RunningApplicationsMonitor final : public QObject {
    Q_OBJECT
public:
    RunningApplicationsMonitor(const RunningApplications& applications, const Clock& clock,
                               Duration interval = std::chrono::seconds(5), QObject* parent = nullptr);
    ~RunningApplicationsMonitor() override;

    // Takes the first listing (without notices) and looks again every
    // interval; a second start does nothing.
    void start();
    void stop();

    // The listing of the last look.
    QList<RunningApplication> current() const { return current_; }

Q_SIGNALS:
    void launched(const talvo::platform::RunningApplication& application);
    void terminated(const talvo::platform::RunningApplication& application);

private:
    void look(bool notify);
    void schedule();

    const RunningApplications& applications_;
    const Clock& clock_;
    Duration interval_;
    TimerHandle timer_;
    bool running_ = false;
    QList<RunningApplication> current_;
};

} // namespace talvo::platform
