/*
 * Defines the JSON codecs for the card, row, filter and list types.
 */
#include "Models/Quotes/QuoteWidgets.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteCardData)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteListRow)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteListFilter)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteListData)
