/*
 * Defines the JSON codecs for sending a call outcome and reading the answer.
 */
#include "Models/CallOutcome/CallOutcome.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CallOutcomeBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::CallOutcomeProposals)
TALVO_DEFINE_JSON_CODEC(talvo::models::CallOutcomeResponse)
