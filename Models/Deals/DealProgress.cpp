/*
 * Defines the JSON codecs for the progress and last-done records.
 */
#include "Models/Deals/DealProgress.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DealProgress)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealLastDone)
