/*
 * Reads a stored decision text back into its enum value and defines the JSON codecs of the records
 * declared in the header.
 */
#include "Models/Meeting/StoredMeetingValues.h"

#include "Support/Coding/Json.h"

namespace talvo::meeting {

std::optional<MoveDecision> moveDecisionFromRaw(const QString& raw)
{
    // The default value only selects the enumTable overload; the table ignores it.
    return enumTable(MoveDecision{}).find(raw.toStdString());
}

} // namespace talvo::meeting

TALVO_DEFINE_JSON_CODEC(talvo::meeting::InternalItemSummary)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::MeetingNoteSection)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::MeetingCallStage::Objective)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::MeetingCallStage::Outcome)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::MeetingCallStage)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::StoredTranslation)
