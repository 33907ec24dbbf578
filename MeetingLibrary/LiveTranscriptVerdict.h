#pragma once

// Whether a finished meeting's live transcript can stand for the meeting: if
// it is whole, the meeting goes to the CRM as text; if too much of the live
// audio was lost on the way to the recogniser, it is shown as partial and the
// audio is sent instead. Pure.

namespace talvo::library {

class StoredMeeting;

// Seconds of live audio lost, as the session counts them; only their sum matters.
struct LiveTranscriptLosses {
    double analyzerFeedSeconds = 0;
    double recorderLiveSeconds = 0;
    double transcriberInputSeconds = 0;

    friend bool operator==(const LiveTranscriptLosses&, const LiveTranscriptLosses&) = default;
};

struct LiveTranscriptVerdict {
    bool partial = false;
    bool deliverAsText = false;

    // Losses up to and including this many seconds still leave the transcript whole.
    static constexpr double lossToleranceSeconds = 1.0;

    struct Facts {
        bool onDeviceEngine = false; // the transcription engine setting is the on-device one
        bool hasSegments = false;    // the finished transcript has at least one segment
        bool liveSessionRan = false;
        bool liveTimedOut = false;    // the live transcription did not close within the stop's limit
        bool trackEndedEarly = false; // a live track ended before the recording did
        LiveTranscriptLosses losses;
    };

    static LiveTranscriptVerdict decide(const Facts& facts);

    // Writes the verdict into the row (no save): "liveTranscriptPartial" is
    // set when partial and cleared otherwise, never written as false.
    void applyTo(StoredMeeting& meeting) const;

    friend bool operator==(const LiveTranscriptVerdict&, const LiveTranscriptVerdict&) = default;
};

} // namespace talvo::library
