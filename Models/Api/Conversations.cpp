/*
 * Instantiates the JSON codecs for the bodies and answers of the conversation calls and holds no
 * logic of its own.
 */
#include "Models/Api/Conversations.h"

#include "Support/Coding/Json.h"

// Nested types need their own line: Categories and Channels are separate records, which the line
// for ConversationCountsResponse does not cover. Each type is named in full because the macros
// stand outside the namespace.
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationReplyRecipients)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationReplyBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationForwardBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationDraftBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationCountsResponse::Categories)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationCountsResponse::Channels)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationCountsResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationComposeDraftBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationComposeDraftResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationMarkReadBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationMarkReadResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationFollowUpBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationQuoteResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationSharesResponse)
