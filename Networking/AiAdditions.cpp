/*
 * Defines the JSON codecs the header declares, one for each record type of the AI additions.
 */
#include "Networking/AiAdditions.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionItem)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionsPage)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionUndoResult)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionUndoBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::AiAdditionSeenBody)
