#include "Models/Inbox/ConversationMessage.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationContextSource)
TALVO_DEFINE_JSON_CODEC(talvo::models::ProposedQuoteLineItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::ProposedQuote)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationMessageMetadata)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationMessage)
