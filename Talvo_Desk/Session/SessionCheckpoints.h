#pragma once

// The store row of a recording kept up to date: a checkpoint every period,
// one on every change the user makes, and one before the machine sleeps,
// after the journal reached the disk, while the session's part of the sleep
// delay is held.

#include "Talvo_Desk/Session/SessionTasks.h"

#include "Platform/Power/PowerEvents.h"

#include <optional>

namespace talvo::desk {

class MeetingSession;

class SessionCheckpoints {
public:
    explicit SessionCheckpoints(MeetingSession& owner) : owner_(owner) {}

    // Writes the row now; a failure marks the archive unavailable.
    void write();
    // The periodic checkpoints and the sleep observer of a recording with a store row.
    void start();
    void stop();
    void cancelTasks();

private:
    void startLoop();
    QCoro::Task<> runLoop(CancellationToken token, WorkCompletion done);
    void installSleepObserver();
    void removeSleepObserver();
    QCoro::Task<> runSleepObserver(AsyncStream<platform::PowerEvent> events, CancellationToken token);
    // Why the machine is kept awake, as logind shows it.
    static QString sleepDelayReason();

    MeetingSession& owner_;
    std::optional<SessionTaskSlot> loopTask_;
    std::optional<SessionTaskSlot> sleepObserver_;
};

} // namespace talvo::desk
