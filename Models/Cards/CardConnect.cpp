/*
 * Defines the JSON codecs that write a card connect request and read its nested answer.
 */
#include "Models/Cards/CardConnect.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CardConnectInput)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardConnectResult::Sent)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardConnectResult::Received)
TALVO_DEFINE_JSON_CODEC(talvo::models::CardConnectResult)
