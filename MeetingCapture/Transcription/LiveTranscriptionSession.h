#pragma once

// The two live transcribers of one recording run as one unit: every captured
// buffer goes to the transcriber of its track, the final segments of both
// tracks come out as one stream (in arrival order, not sorted), partial
// segments go to the caller's handlers, and how each track's run ended is
// collected for the end of the meeting.
//
// The microphone transcriber must start; the system one may fail and the
// session then runs with the microphone alone. Losses (audio the
// transcribers dropped or could not convert) are never errors: they are read
// with inputLosses().
//
// An actor: its state lives on a thread of its own; every operation but
// feed() hops there and back to the caller's thread. Handlers may be called
// from any thread.

#include "MeetingCapture/Recorder/TrackedBuffer.h"
#include "MeetingCapture/Transcription/LiveTranscriber.h"

#include <map>
#include <set>

namespace talvo {
class ActorThread;
}

namespace talvo::capture {

class LiveTranscriptionSession {
public:
    using TrackEndHandler = std::function<void(meeting::SpeakerTrack, const LiveTranscriberTermination&)>;

    // A session whose two transcribers use `speech`.
    explicit LiveTranscriptionSession(std::shared_ptr<platform::SpeechRecognizing> speech);
    // A session over any two transcribers.
    LiveTranscriptionSession(std::unique_ptr<LiveTrackTranscribing> microphone,
                             std::unique_ptr<LiveTrackTranscribing> system);
    ~LiveTranscriptionSession();
    LiveTranscriptionSession(const LiveTranscriptionSession&) = delete;
    LiveTranscriptionSession& operator=(const LiveTranscriptionSession&) = delete;

    // Starts both transcribers; returns the merged stream of final segments.
    // `onSystemVolatile` gets the system track's partial segments, then
    // `onVolatile` gets every track's; a track with neither handler gets no
    // partial results. `onTrackEnd` learns every track's end as it happens.
    // Throws what the microphone transcriber's start throws.
    QCoro::Task<AsyncStream<meeting::CapturedSegment>> start(QString locale, VolatileSegmentHandler onSystemVolatile,
                                                             VolatileSegmentHandler onVolatile,
                                                             TrackEndHandler onTrackEnd);
    // Hands one buffer to its track's transcriber, from the caller's thread:
    // the transcriber is an actor of its own, and a stop on this session's
    // thread on the way cost two more thread switches for every buffer.
    QCoro::Task<> feed(TrackedBuffer buffer);
    // Finishes the microphone transcriber, then the system one, waits for
    // their last segments and their ends, then ends the merged stream.
    QCoro::Task<> finish();

    QCoro::Task<std::map<meeting::SpeakerTrack, LiveTrackInputLoss>> inputLosses();
    QCoro::Task<double> transcriberInputLossSeconds();
    // Tracks whose transcriber failed to start or did not end normally.
    QCoro::Task<std::map<meeting::SpeakerTrack, LiveTranscriberTermination>> abnormalEnds();
    QCoro::Task<std::set<meeting::SpeakerTrack>> startedTracks();

    struct State;

private:
    std::unique_ptr<ActorThread> thread_;
    std::shared_ptr<State> state_;
    // The state's two transcribers, which live as long as the session.
    LiveTrackTranscribing* microphone_;
    LiveTrackTranscribing* system_;
};

} // namespace talvo::capture
