/*
 * Defines the JSON codecs behind the header's declarations, so their code is emitted here.
 */
#include "Models/Chat/Chats.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::RenameChatBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatListResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatDetailResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatMutationResponse)
