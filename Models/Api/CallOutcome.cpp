/*
 * Defines the JSON codecs of the call outcome records, with a hand-written one for the proposals
 * because their count may arrive as a number or as text.
 */
#include "Models/Api/CallOutcome.h"

#include "Models/Api/LenientNumbers.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CallOutcomeBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::CallOutcomeResponse)

namespace talvo {

bool JsonCodec<models::CallOutcomeProposals>::decode(const json::value& v, models::CallOutcomeProposals& out,
                                                     const Options&, DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    // Runs after the generic read and replaces its count: 3, 3.0 and "3" give 3, while 3.5 or a
    // missing key gives 0.
    const json::value* count = v.get_object().if_contains("count");
    out.count = count ? models::api::integerOrIntegerText(*count).value_or(0) : 0;
    return true;
}

json::value JsonCodec<models::CallOutcomeProposals>::encode(const models::CallOutcomeProposals& value, const Options&,
                                                            EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
