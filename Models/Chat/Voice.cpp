/*
 * Defines the JSON codecs for the voice assistant's request and answer records, whose members and
 * wire names are set by each record's fields().
 */
#include "Models/Chat/Voice.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandProposeBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandConfirmBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ElevenLabsTokenResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceSessionResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCrmToolBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCrmToolResponse)
