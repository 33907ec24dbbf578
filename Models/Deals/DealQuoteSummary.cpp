#include "Models/Deals/DealQuoteSummary.h"

#include "Models/Deals/TolerantEnumCoding.h"

TALVO_DEFINE_TOLERANT_ENUM_CODEC(talvo::models::QuoteSignal)
TALVO_DEFINE_TOLERANT_ENUM_CODEC(talvo::models::QuoteMomentKind)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealQuoteMain)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealQuoteSummary)
