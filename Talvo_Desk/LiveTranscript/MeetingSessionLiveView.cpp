/*
 * Presents a MeetingSession through the LiveSessionView interface that the transcript's models
 * read. Session signals are passed on as the interface's signals, and each getter asks the session
 * at the time of the call, so nothing is cached here. The session is held by reference and must
 * outlive this view.
 */
#include "Talvo_Desk/LiveTranscript/MeetingSessionLiveView.h"

#include "Talvo_Desk/Session/MeetingSession.h"

namespace talvo::desk {

MeetingSessionLiveView::MeetingSessionLiveView(MeetingSession& session, QObject* parent)
    : LiveSessionView(parent), session_(session)
{
    // The session's state signal is wider than the question of recording, so listeners should read
    // isRecording() again rather than assume it flipped.
    connect(&session, &MeetingSession::stateChanged, this, &LiveSessionView::recordingChanged);
    connect(&session, &MeetingSession::transcriptChanged, this, &LiveSessionView::transcriptChanged);
    // This and the next connection feed the same signal, so a listener cannot tell which of them
    // caused it and has to read the live state again.
    connect(&session, &MeetingSession::liveTranscribingChanged, this, &LiveSessionView::liveStatusChanged);
    connect(&session, &MeetingSession::liveStatusChanged, this, &LiveSessionView::liveStatusChanged);
    connect(&session, &MeetingSession::captureHealthChanged, this, &LiveSessionView::captureHealthChanged);
    connect(&session, &MeetingSession::liveDigestChanged, this, &LiveSessionView::digestChanged);
    connect(&session, &MeetingSession::marksChanged, this, &LiveSessionView::marksChanged);
}

bool MeetingSessionLiveView::isRecording() const { return session_.state() == MeetingSession::State::recording; }

bool MeetingSessionLiveView::isLiveTranscribing() const { return session_.isLiveTranscribing(); }

std::optional<LiveUnavailableReason> MeetingSessionLiveView::liveUnavailableReason() const
{
    const auto reason = session_.liveUnavailableReason();
    if (!reason)
        return std::nullopt;
    // The session's reason is mapped to the interface's own enum. Anything other than notSupported
    // becomes modelUnavailable, and so would a reason added to the session later.
    return *reason == MeetingSession::LiveUnavailableReason::notSupported ? LiveUnavailableReason::notSupported
                                                                          : LiveUnavailableReason::modelUnavailable;
}

QList<capture::LiveTurn> MeetingSessionLiveView::visibleTurns(bool showPartials) const
{
    return session_.liveFeed().visibleTurns(showPartials);
}

// Comes from the live feed, like the visible turns, whereas roster() below asks the session
// itself; the two are separate sources and not interchangeable.
meeting::SpeakerRoster MeetingSessionLiveView::liveRoster() const { return session_.liveFeed().roster(); }

QList<meeting::CapturedSegment> MeetingSessionLiveView::segments() const { return session_.segments(); }

meeting::SpeakerRoster MeetingSessionLiveView::roster() const { return session_.roster(); }

capture::CaptureHealthStatus MeetingSessionLiveView::captureHealth() const { return session_.captureHealth(); }

bool MeetingSessionLiveView::systemAudioMissing() const { return session_.systemAudioMissing(); }

std::optional<LiveDigest> MeetingSessionLiveView::liveDigest() const
{
    const auto& digest = session_.liveDigest();
    if (!digest)
        return std::nullopt;
    // Only the headline and points are carried over into the interface's type.
    return LiveDigest{digest->headline, digest->points};
}

QSet<QString> MeetingSessionLiveView::markedTurnIDs() const { return session_.markedTurnIDs(); }

// Hands out the session's own meter, so connections made to it hear that meter directly and not
// through a signal of this class.
capture::AudioLevelMeter& MeetingSessionLiveView::meter() { return session_.meter(); }

// Nothing is emitted here; views learn of changed marks through the session's marksChanged,
// relayed above.
void MeetingSessionLiveView::toggleMark(const QString& turnID) { session_.toggleMark(turnID); }

void MeetingSessionLiveView::addTurnToNotes(const capture::LiveTurn& turn, const QString& speaker)
{
    session_.addQuoteNote(turn, speaker);
}

} // namespace talvo::desk

#include "moc_MeetingSessionLiveView.cpp"
