#include "Models/Deals/DealListRows.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

size_t qHash(const DealListRow& row, size_t seed) noexcept
{
    return hashing::hashValue(row.extras(), hashing::hashValue(row.deal, seed));
}

namespace {

// The page as it travels; `total` stays absent when the service leaves it out or garbles it.
struct ExtrasPageWire {
    QList<DealListRow> items;
    std::optional<qint64> total;
    std::optional<QString> nextCursor;
    std::optional<DealListPriorityMeta> priority;

    static constexpr NotAnObject notAnObject = NotAnObject::fails;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | ListCoding::lossy);
        v(r.total, "total", Field::lenient);
        v(r.nextCursor, "nextCursor", Field::lenient);
        v(r.priority, "priority", Field::lenient);
    }
};

} // namespace

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::DealListExtras)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealListPriorityMeta)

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
    for (const auto& member : extras.get_object())
        row.get_object().insert_or_assign(member.key(), member.value());
    return row;
}

bool talvo::JsonCodec<talvo::models::DealListExtrasPage>::decode(const boost::json::value& v,
                                                                 talvo::models::DealListExtrasPage& out,
                                                                 const talvo::Options&, talvo::DecodeContext& ctx)
{
    models::ExtrasPageWire wire;
    detail::decodeRecord(v, wire, ctx);
    const auto kept = static_cast<qint64>(wire.items.size());
    out = {std::move(wire.items), wire.total.value_or(kept), std::move(wire.nextCursor), std::move(wire.priority)};
    return true;
}

boost::json::value
talvo::JsonCodec<talvo::models::DealListExtrasPage>::encode(const talvo::models::DealListExtrasPage& value,
                                                            const talvo::Options&, talvo::EncodeContext& ctx)
{
    models::ExtrasPageWire wire{value.items, value.total, value.nextCursor, value.priority};
    return detail::encodeRecord(wire, ctx);
}
