/*
 * Defines the JSON codecs for the mutation answer and the refresh body.
 */
#include "Models/Deals/DealMutations.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DealMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::RefreshIntelligenceBody)
