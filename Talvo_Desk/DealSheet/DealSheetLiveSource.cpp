/*
 * Feeds the deal sheet with the live call's data, joining the meeting session (deal, recording
 * state, attendees) with the copilot coordinator (stage, brief, regeneration). Nothing is cached:
 * each getter asks its owner afresh, and five signals of the two owners are merged into one
 * changed signal. Both are held by reference and must outlive this object.
 */
#include "Talvo_Desk/DealSheet/DealSheetLiveSource.h"

#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/Session/MeetingSession.h"

namespace talvo::desk {

CallDealSheetSource::CallDealSheetSource(MeetingSession& session, CopilotCoordinator& copilot, QObject* parent)
    : DealSheetLiveSource(parent), session_(session), copilot_(copilot)
{
    // Signal to signal: changed carries no hint of what moved, so a listener has to read the
    // getters again.
    connect(&session_, &MeetingSession::stateChanged, this, &DealSheetLiveSource::changed);
    connect(&session_, &MeetingSession::linkedDealChanged, this, &DealSheetLiveSource::changed);
    connect(&copilot_, &CopilotCoordinator::dealLinkChanged, this, &DealSheetLiveSource::changed);
    connect(&copilot_, &CopilotCoordinator::isRegeneratingBriefChanged, this, &DealSheetLiveSource::changed);
    connect(&copilot_, &CopilotCoordinator::briefRegenerationDeclinedChanged, this, &DealSheetLiveSource::changed);
}

std::optional<QString> CallDealSheetSource::linkedDealID() const { return session_.linkedDealID(); }

std::optional<QString> CallDealSheetSource::linkedDealLabel() const { return session_.linkedDealLabel(); }

bool CallDealSheetSource::isRecording() const { return session_.state() == MeetingSession::State::recording; }

QList<std::optional<QString>> CallDealSheetSource::attendeeEmails() const
{
    QList<std::optional<QString>> emails;
    // Without a source meeting the list is empty. The variable doesn't hide the namespace in
    // meeting::MeetingAttendee, because lookup before :: skips variables.
    if (const auto& meeting = session_.sourceMeeting())
        for (const meeting::MeetingAttendee& attendee : meeting->attendees)
            emails.append(attendee.email);
    return emails;
}

std::optional<coach::CallStageRef> CallDealSheetSource::currentStage() const
{
    const auto& stage = copilot_.dealLink().stage;
    // No stage on the deal link gives no value; otherwise only its current part is passed on.
    return stage ? std::optional(stage->current) : std::nullopt;
}

std::optional<coach::CopilotBrief> CallDealSheetSource::brief() const { return copilot_.dealLink().brief; }

bool CallDealSheetSource::isRegeneratingBrief() const { return copilot_.isRegeneratingBrief(); }

bool CallDealSheetSource::briefRegenerationDeclined() const { return copilot_.briefRegenerationDeclined(); }

void CallDealSheetSource::regenerateBrief() { copilot_.regenerateBrief(); }

} // namespace talvo::desk

#include "moc_DealSheetLiveSource.cpp"
