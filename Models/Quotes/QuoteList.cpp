/*
 * Completes a decoded page whose total was not read.
 */
#include "Models/Quotes/QuoteList.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void QuoteSummaryPage::afterDecode(const DecodedKeys& keys)
{
    // Testing the key rather than the value keeps a sent 0. The fallback counts only items that
    // survived the lossy read.
    if (!keys.wasRead("total"))
        total = items.size();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteSummaryItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteSummaryPage)
