/*
 * Turns rows of the contact and deal timeline to and from flat JSON objects, and answers questions
 * that do not depend on which of the two kinds a row is. A TimelineItem holds its row in a
 * variant, and the accessors and the hash visit that variant instead of storing a kind beside it.
 * Decoding settles "kind" first, because it decides which record the same object is then read as.
 * Encoding goes the other way: it derives "kind" from the variant and lays the row's members next
 * to it.
 */
#include "Models/Timeline/RecordTimeline.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

// Copies field by field, so a field added to both records needs a line here too, or the row keeps
// its default.
TimelineInteraction TimelineInteraction::fromInteraction(const Interaction& interaction)
{
    TimelineInteraction row;
    row.id = interaction.id;
    row.type = interaction.type;
    row.occurredAt = interaction.occurredAt;
    row.notes = interaction.notes;
    row.summary = interaction.summary;
    row.direction = interaction.direction;
    row.contactId = interaction.contactId;
    row.dealId = interaction.dealId;
    row.externalUrl = interaction.externalUrl;
    return row;
}

QString TimelineItem::id() const
{
    if (const auto* row = interaction())
        return QStringLiteral("i_") + row->id;
    // The variant has two alternatives, so a row that is not an interaction must be a transcript.
    // A third alternative would need its own branch and prefix here.
    return QStringLiteral("t_") + transcript()->id;
}

Date TimelineItem::occurredAt() const
{
    return std::visit([](const auto& row) { return row.occurredAt; }, payload);
}

std::optional<QString> TimelineItem::contactId() const
{
    return std::visit([](const auto& row) { return row.contactId; }, payload);
}

std::optional<QString> TimelineItem::dealId() const
{
    return std::visit([](const auto& row) { return row.dealId; }, payload);
}

size_t qHash(const TimelineItem& item, size_t seed) noexcept
{
    // The alternative's index goes into the seed first, so the kind counts in the hash as it does
    // in operator==.
    seed = hashing::combine(seed, item.payload.index());
    return std::visit([seed](const auto& row) { return qHash(row, seed); }, item.payload);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::EmailTracking)
TALVO_DEFINE_JSON_CODEC(talvo::models::TimelineInteraction)
TALVO_DEFINE_JSON_CODEC(talvo::models::TimelineTranscript)

namespace talvo {

using models::TimelineInteraction;
using models::TimelineItem;
using models::TimelineTranscript;

namespace {

// The discriminator on the wire. Every text but the two known ones is `unknown`.
enum class KindKey { interaction, transcript, unknown };

const EnumTable<KindKey>& enumTable(KindKey)
{
    static const auto table = EnumTable<KindKey>::withUnknown(
        KindKey::unknown,
        {{KindKey::interaction, "interaction"}, {KindKey::transcript, "transcript"}, {KindKey::unknown, "unknown"}});
    return table;
}

} // namespace

// Hand-written: one item of two kinds chosen by "kind", each with members of its own.
bool JsonCodec<TimelineItem>::decode(const json::value& v, TimelineItem& out, const Options& o, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    KindKey kind = KindKey::unknown;
    {
        // The inner block ends the guard before the payload is decoded, so a payload error is not
        // placed under "kind".
        KeyGuard guard(ctx.path, std::string_view("kind"));
        const json::value* found = v.get_object().if_contains("kind");
        if (!found || found->is_null())
            ctx.missing();
        decodeValue(*found, kind, o, ctx);
        // The known kinds only; "unknown" itself is as foreign as any other text.
        if (kind == KindKey::unknown)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("TimelineItem kind sconosciuto: item ignorato"));
    }
    if (kind == KindKey::interaction) {
        // Filled locally and moved in afterwards: when decodeRecord throws, out keeps its old
        // payload.
        TimelineInteraction row;
        detail::decodeRecord(v, row, ctx);
        out.payload = std::move(row);
    } else {
        TimelineTranscript row;
        detail::decodeRecord(v, row, ctx);
        out.payload = std::move(row);
    }
    return true;
}

json::value JsonCodec<TimelineItem>::encode(const TimelineItem& value, const Options&, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    const KindKey kind = value.interaction() ? KindKey::interaction : KindKey::transcript;
    object.emplace("kind", enumTable(kind).wire(kind));
    const json::value payload =
        std::visit([&ctx](const auto& row) { return detail::encodeRecord(row, ctx); }, value.payload);
    // Neither row type has a field named "kind", so the merged keys cannot clash with the
    // discriminator.
    for (const auto& member : payload.get_object())
        object.emplace(member.key(), member.value());
    return result;
}

} // namespace talvo
