#pragma once

// The recorder as the meeting session drives it. The app's recorder is the
// dual-track recorder on the user's sound server; tests put a recorder of
// their own behind the same calls.

#include "MeetingCapture/Recorder/DualTrackRecorder.h"
#include "MeetingCapture/Stop/MeetingStopProcedure.h"

#include <memory>

namespace talvo::desk {

class SessionRecorder : public capture::RecorderStopping {
public:
    virtual QCoro::Task<bool> requestMicrophoneAccess() = 0;
    // Opens the two track files named after `baseName`; the stream ends when
    // the recorder stops. Throws when it cannot record.
    virtual QCoro::Task<AsyncStream<capture::TrackedBuffer>> start(QString baseName) = 0;
    virtual QCoro::Task<capture::DualTrackRecorder::SystemAudioState> systemAudioState() = 0;
    virtual QCoro::Task<std::optional<capture::DiskPreflight>> diskPreflight() = 0;
    // Ends right after the status that reached a limit; at once when nothing records.
    virtual QCoro::Task<AsyncStream<capture::RecordingGuardStatus>> guardStatusUpdates() = 0;
    virtual QCoro::Task<AsyncStream<capture::CaptureHealthUpdate>> healthUpdates() = 0;
};

// The dual-track recorder behind the session's calls.
class DualTrackSessionRecorder final : public SessionRecorder {
public:
    explicit DualTrackSessionRecorder(std::unique_ptr<capture::DualTrackRecorder> recorder);

    QCoro::Task<bool> requestMicrophoneAccess() override;
    QCoro::Task<AsyncStream<capture::TrackedBuffer>> start(QString baseName) override;
    QCoro::Task<capture::DualTrackRecorderResult> stop() override;
    QCoro::Task<capture::DualTrackRecorder::SystemAudioState> systemAudioState() override;
    QCoro::Task<std::optional<capture::DiskPreflight>> diskPreflight() override;
    QCoro::Task<AsyncStream<capture::RecordingGuardStatus>> guardStatusUpdates() override;
    QCoro::Task<AsyncStream<capture::CaptureHealthUpdate>> healthUpdates() override;

private:
    std::unique_ptr<capture::DualTrackRecorder> recorder_;
};

} // namespace talvo::desk
