/*
 * Defines the JSON codecs that the header declares, one for each of its records, whose fields()
 * list the members to code.
 */
#include "Models/Common/Mutations.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DealMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::VerticalMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CustomFieldMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::RefreshIntelligenceBody)
