#pragma once

// The meeting in progress as the live transcript views read it: its turns,
// whether live transcription runs or why it cannot, the capture health, the
// levels, the live summary and the marks, with a signal for each kind of
// change; and the two things the views do to it (mark a turn, quote a turn
// into the notes). The app's is MeetingSessionLiveView over the meeting
// session. Main thread only.

#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"

#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

namespace talvo::capture {
class AudioLevelMeter;
}

namespace talvo::desk {

// Why a recording runs without a live transcript: no speech model for the
// meeting's language on this machine, or the model failed to start.
enum class LiveUnavailableReason { notSupported, modelUnavailable };

// The rolling summary of the call so far.
struct LiveDigest {
    QString headline;
    QStringList points;
    friend bool operator==(const LiveDigest&, const LiveDigest&) = default;
};

class LiveSessionView : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~LiveSessionView() override = default;

    virtual bool isRecording() const = 0;
    virtual bool isLiveTranscribing() const = 0;
    virtual std::optional<LiveUnavailableReason> liveUnavailableReason() const = 0;
    // The live turns to show, oldest first: all of them with partial text,
    // else only those with final text and without their volatile text.
    virtual QList<capture::LiveTurn> visibleTurns(bool showPartials) const = 0;
    // The roster of the live turns (names of the two tracks).
    virtual meeting::SpeakerRoster liveRoster() const = 0;
    // The final segments of both tracks and the meeting's roster: what a
    // copy of the whole transcript is made of.
    virtual QList<meeting::CapturedSegment> segments() const = 0;
    virtual meeting::SpeakerRoster roster() const = 0;
    virtual capture::CaptureHealthStatus captureHealth() const = 0;
    virtual bool systemAudioMissing() const = 0;
    virtual std::optional<LiveDigest> liveDigest() const = 0;
    virtual QSet<QString> markedTurnIDs() const = 0;
    virtual capture::AudioLevelMeter& meter() = 0;

    virtual void toggleMark(const QString& turnID) = 0;
    // Quotes the turn into the notes under `speaker`, at the turn's start.
    virtual void addTurnToNotes(const capture::LiveTurn& turn, const QString& speaker) = 0;

Q_SIGNALS:
    void recordingChanged();
    void transcriptChanged();
    // Live transcription started or stopped, became unavailable, or the
    // system audio turned out missing.
    void liveStatusChanged();
    void captureHealthChanged();
    void digestChanged();
    void marksChanged();
};

} // namespace talvo::desk
