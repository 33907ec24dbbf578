/*
 * Defines the JSON codecs of the transcript and its segments.
 */
#include "Models/Transcripts/Transcript.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptSegment)
TALVO_DEFINE_JSON_CODEC(talvo::models::Transcript)
