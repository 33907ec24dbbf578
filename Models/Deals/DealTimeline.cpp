/*
 * Turns timeline events into JSON and back, and picks the quote rows out of a response. Decoding
 * reads "type" first, then hands the same object to the record decoder of the matching payload;
 * encoding writes "type" and merges the payload's members beside it. The word table, the variant's
 * alternatives and the decoder's branch indices share one order, so a new kind has to take the
 * same position in all three.
 */
#include "Models/Deals/DealTimeline.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {
// The "type" words in the order of the variant's alternatives.
constexpr std::array<const char*, 4> dealTimelineTypeWords{"audit", "interaction", "transcript", "quote"};
} // namespace

// A payload holding a transcript has index 2, which gives "transcript".
QString MazzoTimelineEvent::typeKey() const { return QString::fromLatin1(dealTimelineTypeWords[payload.index()]); }

QList<MazzoTimelineQuoteEvent> MazzoDealTimelineResponse::quoteEvents() const
{
    QList<MazzoTimelineQuoteEvent> result;
    for (const MazzoTimelineEvent& event : events)
        if (const auto* quote = event.quoteEvent())
            result.append(*quote);
    return result;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoTimelineCounts)
TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoTimelineQuoteEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoTimelineAuditEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoTimelineInteractionEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoTimelineTranscriptEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoDealTimelineResponse)

namespace talvo {

using models::MazzoTimelineEvent;

namespace {

template <std::size_t I>
void decodeDealTimelinePayload(const json::value& v, MazzoTimelineEvent& out, DecodeContext& ctx)
{
    // Decoded into a local first, so a decode that throws leaves the previous payload in place.
    std::variant_alternative_t<I, decltype(MazzoTimelineEvent::payload)> row;
    detail::decodeRecord(v, row, ctx);
    out.payload = std::move(row);
}

} // namespace

// Hand-written: one event of four kinds chosen by "type", each with members of its own.
bool JsonCodec<MazzoTimelineEvent>::decode(const json::value& v, MazzoTimelineEvent& out, const Options&,
                                           DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    std::string_view word;
    {
        // The guard lasts only for this block, so errors from the payload decoder below are not
        // placed under "type".
        KeyGuard guard(ctx.path, std::string_view("type"));
        const json::value* found = v.get_object().if_contains("type");
        if (!found || !found->is_string())
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("Evento della timeline senza `type`"));
        word = found->get_string();
        const auto known = std::find(models::dealTimelineTypeWords.begin(), models::dealTimelineTypeWords.end(), word);
        if (known == models::dealTimelineTypeWords.end())
            ctx.fail(DecodeError::Kind::invalidValue,
                     QStringLiteral("Tipo evento sconosciuto: ") + QString::fromUtf8(word.data(), word.size()));
    }
    // The lookup above accepts just the four table words, so the last branch means "quote"; a
    // fifth word would land there too until it gets its own branch.
    if (word == "audit")
        decodeDealTimelinePayload<0>(v, out, ctx);
    else if (word == "interaction")
        decodeDealTimelinePayload<1>(v, out, ctx);
    else if (word == "transcript")
        decodeDealTimelinePayload<2>(v, out, ctx);
    else
        decodeDealTimelinePayload<3>(v, out, ctx);
    return true;
}

json::value JsonCodec<MazzoTimelineEvent>::encode(const MazzoTimelineEvent& value, const Options&, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    // Goes in first because emplace keeps an existing key: a payload member also called "type"
    // could not replace it.
    object.emplace("type", value.typeKey().toStdString());
    const json::value payload =
        std::visit([&ctx](const auto& row) { return detail::encodeRecord(row, ctx); }, value.payload);
    for (const auto& member : payload.get_object())
        object.emplace(member.key(), member.value());
    return result;
}

} // namespace talvo
