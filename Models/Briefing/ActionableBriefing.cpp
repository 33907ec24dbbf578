/*
 * Defines the briefing codecs and tells a "nextBusyDay" sent as null from a missing one, since
 * both leave the optional empty.
 */
#include "Models/Briefing/ActionableBriefing.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void ActionableBriefing::afterDecode(const DecodedKeys& keys)
{
    if (keys.isNull("nextBusyDay"))
        nextBusyDayKnownEmpty = true;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingMeetingWarning)
TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingWowMoment)
TALVO_DEFINE_JSON_CODEC(talvo::models::ActionableBriefing)
