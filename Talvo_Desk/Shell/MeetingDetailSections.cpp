/*
 * Keeps the review sections, the chat and the recovered-meeting callout in step with the meeting
 * the detail view shows. A change of meeting runs follow(), which updates the review and the
 * callout, moves the property connection to the new meeting and ends in followTranscript(). That
 * last step also runs alone when the shown meeting's transcript id or origin changes, so the chat
 * is updated without touching the rest.
 */
#include "Talvo_Desk/Shell/MeetingDetailSections.h"

#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/MeetingDetail/MeetingChatViewState.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"
#include "Talvo_Desk/MeetingDetail/ReviewSectionsModel.h"
#include "Talvo_Desk/Shell/RecoveryViewsShell.h"

#include <QDesktopServices>

namespace talvo::desk {

MeetingDetailSections::MeetingDetailSections(const ReviewSectionsServices& services, net::APIClient& sharedClient,
                                             MeetingDetailViewModel& detail, QObject* parent)
    : QObject(parent)
    , backends_(services.backends)
    , sharedClient_(sharedClient)
    , detail_(detail)
    , review_(makeReviewSections(services, detail.translation()))
    , chat_(std::make_unique<MeetingChatViewState>([](const QUrl& url) { return QDesktopServices::openUrl(url); }))
{
    connect(&detail_, &MeetingDetailViewModel::meetingChanged, this, &MeetingDetailSections::follow);
    // The chat's composer holds the keys the detail's shortcuts would take.
    connect(chat_.get(), &MeetingChatViewState::composerFocusedChanged, this,
            [this] { detail_.setComposerFocused(chat_->composerFocused()); });
    // The detail may already show a meeting, for which no change signal will come.
    follow();
}

// Defined here because the owned models are only forward declared in the header, and deleting them
// needs their full types.
MeetingDetailSections::~MeetingDetailSections() = default;

void MeetingDetailSections::setRecoveryViews(const RecoveryViewsShell* views)
{
    recoveryViews_ = views;
    follow();
}

void MeetingDetailSections::follow()
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    review_->setMeeting(meeting);
    MeetingDetailNoticesModel& notices = *detail_.notices();
    // The callout needs views, a meeting and the recovered state. One already made for this same
    // meeting is kept, so a repeated call does not rebuild it.
    if (!recoveryViews_ || !meeting || meeting->captureState() != library::CaptureState::recovered)
        notices.setRecoveredCallout(nullptr);
    else if (!notices.recoveredCallout() || notices.recoveredCallout()->meeting() != meeting)
        notices.setRecoveredCallout(recoveryViews_->makeCallout(meeting));
    // Without this, a meeting no longer shown would still drive the chat, and following the same
    // one twice would connect it twice. On the first call the connection is empty and nothing
    // happens.
    disconnect(transcriptConnection_);
    if (meeting) {
        // A send from the open detail gives the shown meeting its transcript and the backend that holds it.
        transcriptConnection_ =
            connect(meeting.get(), &library::StoredMeeting::propertyChanged, this,
                    [this](library::StoredMeeting::Property property) {
                        using Property = library::StoredMeeting::Property;
                        if (property == Property::remoteTranscriptID || property == Property::remoteOrigin)
                            followTranscript();
                    });
    }
    followTranscript();
}

void MeetingDetailSections::followTranscript()
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting) {
        chat_->setTranscript(std::nullopt, &sharedClient_);
        return;
    }
    // Null when the backend is unknown: the transcript id is then withheld even if the meeting has
    // one, since it would be put to the wrong client.
    net::APIClient* api = backends_.client(*meeting);
    chat_->setTranscript(api ? meeting->remoteTranscriptID() : std::nullopt, api ? api : &sharedClient_);
}

} // namespace talvo::desk
