/*
 * Forwards each coach call straight to the live session, keeping no state of its own, so what the
 * coach reads is what the session holds at that moment. Two methods do more than pass a call
 * along: setTemplateKey fixes an argument, and setOnTranscriptChanged fills a callback field on
 * the session.
 */
#include "Talvo_Desk/Copilot/MeetingSessionCopilotView.h"

#include "Talvo_Desk/Session/MeetingSession.h"

namespace talvo::desk {

RecordingPhase MeetingSessionCopilotView::state() const { return session_.state(); }

std::optional<Date> MeetingSessionCopilotView::startedAt() const { return session_.startedAt(); }

const QList<meeting::CapturedSegment>& MeetingSessionCopilotView::segments() const { return session_.segments(); }

const QList<Date>& MeetingSessionCopilotView::segmentArrivals() const { return session_.segmentArrivals(); }

std::optional<meeting::CapturedSegment> MeetingSessionCopilotView::counterpartVolatile() const
{
    return session_.counterpartVolatile();
}

bool MeetingSessionCopilotView::isLiveTranscribing() const { return session_.isLiveTranscribing(); }

std::optional<QString> MeetingSessionCopilotView::linkedDealID() const { return session_.linkedDealID(); }

std::optional<capture::DetectedMeeting> MeetingSessionCopilotView::sourceMeeting() const
{
    return session_.sourceMeeting();
}

std::optional<QString> MeetingSessionCopilotView::templateKey() const { return session_.templateKey(); }

bool MeetingSessionCopilotView::templateChosenByHand() const { return session_.templateChosenByHand(); }

// The false marks the key as not chosen by hand, so a template set through this view isn't taken
// for the user's own choice.
void MeetingSessionCopilotView::setTemplateKey(const QString& key) { session_.setTemplateKey(key, false); }

void MeetingSessionCopilotView::linkDeal(const std::optional<QString>& id, const std::optional<QString>& label)
{
    session_.linkDeal(id, label);
}

void MeetingSessionCopilotView::setOnTranscriptChanged(std::function<void()> callback)
{
    // Assignment replaces the callback held before, so one listener is served at a time.
    session_.onTranscriptChanged = std::move(callback);
}

} // namespace talvo::desk
