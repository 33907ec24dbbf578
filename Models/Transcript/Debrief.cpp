/*
 * Defines the JSON codecs of the debrief types from their field lists.
 */
#include "Models/Transcript/Debrief.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DebriefLearning)
TALVO_DEFINE_JSON_CODEC(talvo::models::DebriefObjection)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptDebriefExtras)
