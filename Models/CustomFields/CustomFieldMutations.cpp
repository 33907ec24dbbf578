/*
 * Defines the JSON codec of the custom field mutation answer.
 */
#include "Models/CustomFields/CustomFieldMutations.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CustomFieldMutationResponse)
