/*
 * Defines the JSON codec that the matching header declares for highlights.
 */
#include "Models/Transcripts/TranscriptHighlight.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptHighlight)
