/*
 * Picks the texts shown for a suggestion and defines the JSON codecs that the header declares.
 */
#include "Models/ContactSuggestions/ContactSuggestion.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

QString ContactSuggestionWithDetails::displayName() const
{
    // Only an absent name moves on to the e-mail; a name that is present but empty is returned as
    // it is.
    if (extractedName)
        return *extractedName;
    if (extractedEmail)
        return *extractedEmail;
    return ModelLocalization::text("models.contactSuggestion.unknownEmail");
}

QString ContactSuggestionWithDetails::confidenceLabel() const
{
    // Written so that a NaN fails both tests and reads as low.
    if (confidence >= 0.8)
        return ModelLocalization::text("models.contactSuggestion.confidence.high");
    // Both limits are inclusive: 0.8 is high, 0.79 and 0.5 are medium, 0.49 is low.
    if (confidence >= 0.5)
        return ModelLocalization::text("models.contactSuggestion.confidence.medium");
    return ModelLocalization::text("models.contactSuggestion.confidence.low");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSuggestion)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSuggestionWithDetails)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSuggestionCountResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSuggestionGenerateResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSuggestionAcceptResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSuggestionResolveResponse)
