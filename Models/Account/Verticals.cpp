/*
 * Defines the JSON codecs of the three vertical records.
 */
#include "Models/Account/Verticals.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::Vertical)
TALVO_DEFINE_JSON_CODEC(talvo::models::VerticalInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::VerticalPatch)
