/*
 * Answers yes or no for each part of a meeting's review page, plus the transcript id its chat
 * needs. Nothing is stored: the getters ask the detail for its current meeting on each call, and
 * without one they answer false or an empty id. The detail's refresh() drives this model's own
 * refresh(), which has the values looked at again.
 */
#include "Talvo_Desk/MeetingDetail/MeetingDetailSectionsModel.h"

#include "BackendRouting/MeetingBackend.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"

namespace talvo::desk {

using library::DeliveryState;

MeetingDetailSectionsModel::MeetingDetailSectionsModel(MeetingDetailViewModel& detail, QObject* parent)
    : ViewPartModel(parent), detail_(detail)
{
    // Runs while the owner is still being constructed, so whatever the getters read there must be
    // declared before the sections model.
    takeFirstLook();
}

// A stage object alone is not enough: one with no label, no objectives and no suggested stage key
// counts as no call stage.
bool MeetingDetailSectionsModel::dealSectionHasCallStage() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    if (!meeting)
        return false;
    const auto stage = meeting->callStage();
    return stage && (stage->callStageLabel || !stage->objectives.isEmpty() || stage->suggestedStageKey);
}

// Either source suffices, so a linked deal shows the section even before any call stage exists.
bool MeetingDetailSectionsModel::showsDealAndStage() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return dealSectionHasCallStage() || (meeting && meeting->linkedDealID());
}

bool MeetingDetailSectionsModel::showsAiNotes() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && meeting->deliveryState() == DeliveryState::delivered;
}

QString MeetingDetailSectionsModel::chatTranscriptID() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    // A meeting on no backend has no client to chat with about it.
    if (!meeting || detail_.meetingBackend().kind() == routing::MeetingBackend::Kind::unknown)
        return {};
    return meeting->remoteTranscriptID().value_or(QString());
}

bool MeetingDetailSectionsModel::showsNotes() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && !meeting->notes().isEmpty();
}

bool MeetingDetailSectionsModel::showsTranscript() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && !meeting->segments().isEmpty();
}

// Excludes showsTranscript(), which needs segments. A delivered meeting with 0 segments gets the
// web line, with 5 the transcript, and an undelivered one with 0 neither.
bool MeetingDetailSectionsModel::showsTranscriptOnWeb() const
{
    const library::StoredMeetingPtr& meeting = detail_.meeting();
    return meeting && meeting->segments().isEmpty() && meeting->deliveryState() == DeliveryState::delivered;
}

} // namespace talvo::desk

#include "moc_MeetingDetailSectionsModel.cpp"
