#pragma once

// The recorder's watches during a recording: the guard that stops the
// recording at its limits and the health of the capture, each read from the
// recorder's stream until the recording ends. Main thread only.

#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Session/SessionTasks.h"

#include <QObject>

#include <memory>
#include <optional>

namespace talvo::desk {

class SessionRecorder;

class SessionCaptureWatch final : public QObject {
    Q_OBJECT

public:
    SessionCaptureWatch(std::shared_ptr<SessionRecorder> recorder, const Clock& clock, SessionProgress progress,
                        QObject* parent = nullptr);

    void start();
    // The guard stops first, at the start of the stop; the health goes with live transcription.
    void stopGuard();
    void stopHealth();
    // A new recording or a discard: the last guard status goes without notice.
    void forgetLimit() { limitStatus_.reset(); }
    void cancelTasks();

    const std::optional<capture::RecordingGuardStatus>& limitStatus() const { return limitStatus_; }
    const capture::CaptureHealthStatus& captureHealth() const { return captureHealth_; }

Q_SIGNALS:
    void limitStatusChanged();
    void captureHealthChanged();
    // A line for the session's warning: the guard's message at its limit.
    void warningRaised(const QString& line);
    // The guard reached its limit while the recording was still going: the recording must stop.
    void limitReached();

private:
    QCoro::Task<> watchGuard(CancellationToken token, WorkCompletion done);
    QCoro::Task<> watchHealth(CancellationToken token, WorkCompletion done);

    std::shared_ptr<SessionRecorder> recorder_;
    const Clock& clock_;
    SessionProgress progress_;
    std::optional<capture::RecordingGuardStatus> limitStatus_;
    capture::CaptureHealthStatus captureHealth_;
    std::optional<SessionTaskSlot> limitTask_;
    std::optional<SessionTaskSlot> healthTask_;
};

} // namespace talvo::desk
