#pragma once

// Between the meeting session and live transcription: the bounded hand-over
// of captured buffers (a slow transcriber never holds up the recorder), the
// record of tracks whose transcriber ended abnormally, which tracks get
// partial results, and when a live transcript counts as partial. None of
// them logs.

#include "MeetingCapture/Recorder/Policies/AudioDropCounter.h"
#include "MeetingCapture/Recorder/TrackedBuffer.h"
#include "MeetingCapture/Transcription/LiveTranscriber.h"
#include "Support/Async/AsyncStream.h"

#include <map>
#include <memory>
#include <set>

namespace talvo::capture {

// The recorder's buffers on their way to the transcription session. Keeps
// the newest `capacity` (at least 1); a buffer pushed out to make room is
// counted in `drops`. yield and finish from the task that reads the
// recorder, `buffers` from the one that feeds the session.
class LiveAnalyzerFeed {
public:
    // The meeting session's capacity: 10 s of both tracks at their nominal rates.
    static constexpr qint64 sessionCapacity = 1120;

    LiveAnalyzerFeed(qint64 capacity, std::shared_ptr<AudioDropCounter> drops);

    // Never blocks, never fails; after finish() the buffer is neither kept nor counted.
    void yield(TrackedBuffer buffer) const;
    // The reader gets what is buffered, then the end.
    void finish() const;

    // The consuming end; taken once.
    AsyncStream<TrackedBuffer> takeBuffers();
    const std::shared_ptr<AudioDropCounter>& drops() const { return drops_; }

private:
    LiveAnalyzerFeed(std::pair<AsyncStream<TrackedBuffer>, AsyncStreamProducer<TrackedBuffer>> stream,
                     std::shared_ptr<AudioDropCounter> drops);

    std::optional<AsyncStream<TrackedBuffer>> buffers_;
    AsyncStreamProducer<TrackedBuffer> continuation_;
    std::shared_ptr<AudioDropCounter> drops_;
};

// Which started tracks ended abnormally during a meeting.
struct LiveTrackEnds {
    std::set<meeting::SpeakerTrack> started;
    std::map<meeting::SpeakerTrack, LiveTranscriberTermination> abnormal; // the first abnormal end of each track

    LiveTrackEnds() = default;
    explicit LiveTrackEnds(std::set<meeting::SpeakerTrack> started) : started(std::move(started)) {}

    // Keeps the first abnormal end of a track. True exactly once per record:
    // for the first abnormal end of any track.
    bool recordAbnormalEnd(meeting::SpeakerTrack track, const LiveTranscriberTermination& termination);
    bool hasAbnormalEnd() const { return !abnormal.empty(); }
    // At least one track started and every started track ended abnormally.
    bool allEnded() const;

    friend bool operator==(const LiveTrackEnds&, const LiveTrackEnds&) = default;
};

namespace LivePartialResults {
// Both tracks when partials are shown; the system track also when the
// counterpart's running text is needed.
std::set<meeting::SpeakerTrack> tracks(bool showPartials, bool needsCounterpart);
} // namespace LivePartialResults

namespace LiveTranscriptCompleteness {
inline constexpr double toleratedLossSeconds = 1.0;
// A track ended early, the stop ran out of time, or more than a second of
// audio never reached the transcribers.
bool isPartial(bool trackEndedEarly, bool stopTimedOut, double lostSeconds);
} // namespace LiveTranscriptCompleteness

} // namespace talvo::capture
