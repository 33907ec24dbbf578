#pragma once

// The store row of a recording kept up to date: a checkpoint every period,
// one on every change the user makes, and one before the machine sleeps,
// after the journal reached the disk, while the session's part of the sleep
// delay is held. Main thread only.

#include "MeetingLibrary/LiveMeetingRecord.h"
#include "Platform/Power/PowerEvents.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Session/SessionTasks.h"

#include <functional>
#include <memory>
#include <optional>

namespace talvo::desk {

class SessionCheckpoints {
public:
    // Seconds between two checkpoints of the store row.
    static constexpr double period = 30;
    // A checkpoint that takes longer is logged.
    static constexpr double slowThreshold = 0.05;

    // What the checkpoints read and tell of the session, which owns the row and the journal.
    struct Hooks {
        // The recording's store row; none: nothing to checkpoint.
        std::function<library::LiveMeetingRecord*()> record;
        // What the row gets now; its time is the checkpoint's.
        std::function<library::LiveMeetingRecord::Checkpoint()> values;
        // The store refused a checkpoint (it has logged the failure and kept it for its banner).
        std::function<void()> failed;
        // A checkpoint reached the store.
        std::function<void(library::MeetingStore&)> written;
        // Before a sleep: every journal line written so far goes to the disk.
        std::function<void()> flushJournal;
    };

    // `powerEvents` none: no checkpoint before sleep; `sleepDelay` none: a sleep waits for the tracks alone.
    SessionCheckpoints(const Clock& clock, SessionProgress progress,
                       std::shared_ptr<platform::PowerEventSource> powerEvents,
                       std::shared_ptr<platform::RecordingActivityAsserting> sleepDelay, Hooks hooks);

    // Writes the row now, while recording.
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

    const Clock& clock_;
    SessionProgress progress_;
    std::shared_ptr<platform::PowerEventSource> powerEvents_;
    std::shared_ptr<platform::RecordingActivityAsserting> sleepDelay_;
    Hooks hooks_;
    // Lets a suspended loop find out that the part is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::optional<SessionTaskSlot> loopTask_;
    std::optional<SessionTaskSlot> sleepObserver_;
};

} // namespace talvo::desk
