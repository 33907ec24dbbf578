#include "MeetingLibrary/StoredMeetingValues.h"

#include "Support/Coding/Json.h"

namespace talvo::library {

std::optional<MoveDecision> moveDecisionFromRaw(const QString& raw)
{
    return enumTable(MoveDecision{}).find(raw.toStdString());
}

} // namespace talvo::library

TALVO_DEFINE_JSON_CODEC(talvo::library::InternalItemSummary)
TALVO_DEFINE_JSON_CODEC(talvo::library::MeetingNoteSection)
TALVO_DEFINE_JSON_CODEC(talvo::library::MeetingCallStage::Objective)
TALVO_DEFINE_JSON_CODEC(talvo::library::MeetingCallStage::Outcome)
TALVO_DEFINE_JSON_CODEC(talvo::library::MeetingCallStage)
TALVO_DEFINE_JSON_CODEC(talvo::library::StoredTranslation)
