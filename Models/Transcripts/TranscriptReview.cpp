/*
 * Defines the JSON codecs for the request bodies and responses declared in the matching header,
 * including the records nested in the chat types.
 */
#include "Models/Transcripts/TranscriptReview.h"

#include "Support/Coding/Json.h"

// ApplyItemResponse has no line here because it is an alias of AppliedTranscriptItem and shares
// its codec. ApplyItemType has none either: it is an enum whose texts stand in its enumTable in
// the header.
TALVO_DEFINE_JSON_CODEC(talvo::models::ApplyExtractionBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::AppliedTranscriptItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::ApplyExtractionResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ApplyItemBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptSegmentEdit)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptSpeakerRename)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptReviseBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptReviseResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptHighlightsResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateTranscriptHighlightBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::UpdateTranscriptHighlightBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptHighlightResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptHighlightDeleteResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptChatBody::Message)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptChatBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptChatResponse::Passage)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptChatResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::MeetingChatAnswer)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptNoteTranslation)
