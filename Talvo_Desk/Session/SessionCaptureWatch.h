#pragma once

// The recorder's watches during a recording: the guard that stops the
// recording at its limits and the health of the capture, each read from the
// recorder's stream until the recording ends.

#include "Talvo_Desk/Session/SessionTasks.h"

#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"

#include <optional>

namespace talvo::desk {

class MeetingSession;

class SessionCaptureWatch {
public:
    explicit SessionCaptureWatch(MeetingSession& owner) : owner_(owner) {}

    void start();
    // The guard stops first, at the start of the stop; the health goes with live transcription.
    void stopGuard();
    void stopHealth();
    // A new recording or a discard: the last guard status goes.
    void forgetLimit() { limitStatus_.reset(); }
    void cancelTasks();

    const std::optional<capture::RecordingGuardStatus>& limitStatus() const { return limitStatus_; }
    const capture::CaptureHealthStatus& captureHealth() const { return captureHealth_; }

private:
    QCoro::Task<> watchGuard(CancellationToken token, WorkCompletion done);
    QCoro::Task<> watchHealth(CancellationToken token, WorkCompletion done);

    MeetingSession& owner_;
    std::optional<capture::RecordingGuardStatus> limitStatus_;
    capture::CaptureHealthStatus captureHealth_;
    std::optional<SessionTaskSlot> limitTask_;
    std::optional<SessionTaskSlot> healthTask_;
};

} // namespace talvo::desk
