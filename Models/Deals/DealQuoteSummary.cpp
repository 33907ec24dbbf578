/*
 * Defines the JSON codecs that the header declares for both structs.
 */
#include "Models/Deals/DealQuoteSummary.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DealQuoteMain)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealQuoteSummary)
