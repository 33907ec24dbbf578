/*
 * After decoding, a "discoveryQuestions" key that is present but gave no value becomes an empty
 * list; without the key nothing changes.
 */
#include "Models/Briefing/PreMeetingBrief.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void PreMeetingBrief::afterDecode(const DecodedKeys& keys)
{
    if (keys.contains("discoveryQuestions") && !discoveryQuestions)
        discoveryQuestions = QList<DiscoveryQuestion>();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::PreMeetingBrief)
TALVO_DEFINE_JSON_CODEC(talvo::models::ResurrectionCandidate)
