/*
 * Defines the JSON codecs for the summary, its response, the step and the full definition.
 */
#include "Models/Sequences/SequenceDefinition.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CrmSequenceSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::CrmSequenceSummariesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::SequenceDefinitionStep)
TALVO_DEFINE_JSON_CODEC(talvo::models::SequenceDefinition)
