/*
 * Reads and writes a list row as one flat JSON object, and hashes it. Decoding runs the same
 * object through two records, the deal and the extras, and joins them; encoding writes both and
 * merges the extras into the deal's object. The other records here use the codecs from the macro.
 */
#include "Models/Deals/DealListRows.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

size_t qHash(const DealListRow& row, size_t seed) noexcept
{
    // The deal's hash seeds that of the extras, so the result covers the same five members as
    // equality does.
    return hashing::hashValue(row.extras(), hashing::hashValue(row.deal, seed));
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::DealListExtras)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealListPriorityMeta)

// Hand-written: a row is the deal's own members with the extras' members beside them in one object.
bool talvo::JsonCodec<talvo::models::DealListRow>::decode(const boost::json::value& v, talvo::models::DealListRow& out,
                                                          const talvo::Options& o, talvo::DecodeContext& ctx)
{
    models::DealListItem deal;
    decodeValue(v, deal, o, ctx);
    models::DealListExtras extras;
    decodeValue(v, extras, o, ctx);
    out = {std::move(deal), std::move(extras.priority), std::move(extras.progress), std::move(extras.quote),
           std::move(extras.lastDone)};
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::DealListRow>::encode(const talvo::models::DealListRow& value,
                                                                        const talvo::Options& o,
                                                                        talvo::EncodeContext& ctx)
{
    boost::json::value row = encodeValue(value.deal, o, ctx);
    const boost::json::value extras = encodeValue(value.extras(), o, ctx);
    // An extra replaces a deal member of the same key. No key is shared now; a new one that
    // clashed would overwrite the deal's value.
    for (const auto& member : extras.get_object())
        row.get_object().insert_or_assign(member.key(), member.value());
    return row;
}

TALVO_DEFINE_JSON_CODEC(talvo::models::DealListExtrasPage)
