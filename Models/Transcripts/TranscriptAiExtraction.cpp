/*
 * Defines the JSON codecs declared at the end of the matching header, for the extraction and for
 * the records nested in it.
 */
#include "Models/Transcripts/TranscriptAiExtraction.h"

#include "Support/Coding/Json.h"

// The nested records come first and the extraction that holds them last, as in the header.
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction::TemplateEcho)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction::TemplateSection)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction::Attendee)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction::SuggestedDealUpdate)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction::SuggestedContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction::SuggestedInteraction)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction::InternalItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptAiExtraction)
