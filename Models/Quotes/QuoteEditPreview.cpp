/*
 * Generates the JSON codecs for the five preview records; each line here pairs with a
 * TALVO_DECLARE_JSON_CODEC in the header.
 */
#include "Models/Quotes/QuoteEditPreview.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoQuoteTotalsWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteNlEditChangeWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteNlEditRejectionWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteNlEditResultWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteNlEditPreviewWire)
