/*
 * Defines the JSON codecs for listing, syncing and sending WhatsApp templates, one for each record
 * in the header.
 */
#include "Models/Interactions/Whatsapp.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::WhatsappTemplate)
TALVO_DEFINE_JSON_CODEC(talvo::models::WhatsappTemplatesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::WhatsappTemplateSyncResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendWhatsappTemplateBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendWhatsappTemplateResponse)
