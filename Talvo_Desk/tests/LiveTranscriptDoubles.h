/*
 * Answers the session queries of LiveSessionView from plain public fields, so a test can put the
 * live views into a state without a recorder or transcriber. Writing a field is silent: setTurns,
 * setLive and toggleMark also emit the matching signal, while after a direct write the test emits
 * it itself, once all the fields it wants changed are in place. The two free functions build the
 * turns to feed in, one for each side of the conversation and each two seconds long.
 */
#pragma once

// A scripted meeting as the live transcript views read it: the test sets its
// turns, live state, capture health, digest and marks and says when they
// changed; the quotes and marks the views make are noted. Its level meter
// runs on the given clock.

#include "MeetingCapture/Recorder/Policies/AudioLevelMeter.h"
#include "Talvo_Desk/Common/LiveSessionView.h"

namespace talvo::desk::testing {

class ScriptedLiveSession final : public LiveSessionView {
public:
    explicit ScriptedLiveSession(const Clock& clock) : meter_(8, clock) {}

    bool recording = true;
    bool live = true;
    std::optional<LiveUnavailableReason> unavailable;
    QList<capture::LiveTurn> turns;
    // Both liveRoster and roster answer from this one field, so the two cannot differ in a test.
    meeting::SpeakerRoster speakers;
    QList<meeting::CapturedSegment> finals;
    capture::CaptureHealthStatus health;
    bool systemMissing = false;
    std::optional<LiveDigest> digest;
    QSet<QString> marks;
    QList<std::pair<capture::LiveTurn, QString>> quoted;

    void setTurns(const QList<capture::LiveTurn>& list)
    {
        turns = list;
        Q_EMIT transcriptChanged();
    }
    void setLive(bool on, std::optional<LiveUnavailableReason> reason = std::nullopt)
    {
        live = on;
        unavailable = reason;
        Q_EMIT liveStatusChanged();
    }

    bool isRecording() const override { return recording; }
    bool isLiveTranscribing() const override { return live; }
    std::optional<LiveUnavailableReason> liveUnavailableReason() const override { return unavailable; }
    // Without partials, a turn that has only pending words is left out and the others lose theirs:
    // "Il budget" with pending "è ok" comes back as "Il budget" alone. The loop works on copies,
    // so the scripted turns keep their pending words for a later call with partials.
    QList<capture::LiveTurn> visibleTurns(bool showPartials) const override
    {
        if (showPartials)
            return turns;
        QList<capture::LiveTurn> settled;
        for (capture::LiveTurn turn : turns) {
            if (turn.finalText.isEmpty())
                continue;
            turn.volatileText.clear();
            settled.append(turn);
        }
        return settled;
    }
    meeting::SpeakerRoster liveRoster() const override { return speakers; }
    QList<meeting::CapturedSegment> segments() const override { return finals; }
    meeting::SpeakerRoster roster() const override { return speakers; }
    capture::CaptureHealthStatus captureHealth() const override { return health; }
    bool systemAudioMissing() const override { return systemMissing; }
    std::optional<LiveDigest> liveDigest() const override { return digest; }
    QSet<QString> markedTurnIDs() const override { return marks; }
    capture::AudioLevelMeter& meter() override { return meter_; }
    void toggleMark(const QString& turnID) override
    {
        // QSet::remove tells whether the id was there, so one call both tests and takes away; only
        // an id that was absent is inserted.
        if (!marks.remove(turnID))
            marks.insert(turnID);
        Q_EMIT marksChanged();
    }
    void addTurnToNotes(const capture::LiveTurn& turn, const QString& speaker) override
    {
        quoted.append({turn, speaker});
    }

private:
    capture::AudioLevelMeter meter_;
};

inline capture::LiveTurn otherTurn(const QString& id, double start, const QString& finalText,
                                   const QString& volatileText = {}, const QString& speaker = QStringLiteral("Giulia"))
{
    return capture::LiveTurn(id, meeting::SpeakerTrack::system, speaker, start, start + 2, finalText, volatileText);
}

inline capture::LiveTurn ownTurn(const QString& id, double start, const QString& finalText,
                                 const QString& volatileText = {})
{
    return capture::LiveTurn(id, meeting::SpeakerTrack::microphone, QStringLiteral("Io"), start, start + 2, finalText,
                             volatileText);
}

} // namespace talvo::desk::testing
