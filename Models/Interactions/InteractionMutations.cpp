/*
 * Defines the JSON codec of the answer to interaction changes.
 */
#include "Models/Interactions/InteractionMutations.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::InteractionMutationResponse)
