/*
 * Adapts one MeetingSession to the LiveSessionView interface, so that views written against the
 * interface can read the session and pass marks and notes to it without naming its type.
 */
#pragma once

// The meeting session as the live transcript views read it.

#include "Talvo_Desk/Common/LiveSessionView.h"

namespace talvo::desk {

// Declared only, since a reference needs no complete type: including this header does not bring in
// the session's own.
class MeetingSession;

class MeetingSessionLiveView final : public LiveSessionView {
    Q_OBJECT
public:
    // The session must outlive the view.
    explicit MeetingSessionLiveView(MeetingSession& session, QObject* parent = nullptr);

    bool isRecording() const override;
    bool isLiveTranscribing() const override;
    std::optional<LiveUnavailableReason> liveUnavailableReason() const override;
    QList<capture::LiveTurn> visibleTurns(bool showPartials) const override;
    meeting::SpeakerRoster liveRoster() const override;
    QList<meeting::CapturedSegment> segments() const override;
    meeting::SpeakerRoster roster() const override;
    capture::CaptureHealthStatus captureHealth() const override;
    bool systemAudioMissing() const override;
    std::optional<LiveDigest> liveDigest() const override;
    QSet<QString> markedTurnIDs() const override;
    capture::AudioLevelMeter& meter() override;
    void toggleMark(const QString& turnID) override;
    void addTurnToNotes(const capture::LiveTurn& turn, const QString& speaker) override;

private:
    // Bound at construction and never reseated: another session needs another view.
    MeetingSession& session_;
};

} // namespace talvo::desk
