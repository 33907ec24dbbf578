/*
 * Forwards the session's recorder calls to the one dual-track recorder it owns and hands back that
 * recorder's own tasks, adding no state, checks or error handling, so results and failures reach
 * the session unchanged.
 */
#include "Talvo_Desk/Session/SessionRecorder.h"

namespace talvo::desk {

// Must not be null: the calls below dereference it unchecked.
DualTrackSessionRecorder::DualTrackSessionRecorder(std::unique_ptr<capture::DualTrackRecorder> recorder)
    : recorder_(std::move(recorder))
{
}

QCoro::Task<bool> DualTrackSessionRecorder::requestMicrophoneAccess()
{
    // A static call that doesn't touch recorder_, so the answer doesn't depend on this recorder's
    // state.
    return capture::DualTrackRecorder::requestMicrophoneAccess();
}

QCoro::Task<AsyncStream<capture::TrackedBuffer>> DualTrackSessionRecorder::start(QString baseName)
{
    return recorder_->start(std::move(baseName));
}

QCoro::Task<capture::DualTrackRecorderResult> DualTrackSessionRecorder::stop() { return recorder_->stop(); }

QCoro::Task<capture::DualTrackRecorder::SystemAudioState> DualTrackSessionRecorder::systemAudioState()
{
    return recorder_->systemAudioState();
}

QCoro::Task<std::optional<capture::DiskPreflight>> DualTrackSessionRecorder::diskPreflight()
{
    return recorder_->diskPreflight();
}

QCoro::Task<AsyncStream<capture::RecordingGuardStatus>> DualTrackSessionRecorder::guardStatusUpdates()
{
    return recorder_->guardStatusUpdates();
}

QCoro::Task<AsyncStream<capture::CaptureHealthUpdate>> DualTrackSessionRecorder::healthUpdates()
{
    return recorder_->healthUpdates();
}

} // namespace talvo::desk
