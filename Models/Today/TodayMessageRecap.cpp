/*
 * Converts the recap by hand rather than from a field list. Decoding passes its texts through one
 * helper that treats blank as missing, so once the value is an object only an unusable day stops
 * it. Encoding writes a single shape: a recap read with "id" goes out with "recapId".
 */
#include "Models/Today/TodayMessageRecap.h"

#include "Models/Chat/detail/JsonTree.h"
#include "Models/Today/TodayJson.h"

namespace talvo {

using models::OggiRecap;
namespace tj = models::todayjson;

namespace {

// Trims before the empty test, so a text of spaces counts as missing and the caller's fallback
// applies.
std::optional<QString> recapCleanText(const json::object& object, std::string_view key)
{
    auto value = tj::text(object, key);
    if (!value)
        return std::nullopt;
    *value = value->trimmed();
    if (value->isEmpty())
        return std::nullopt;
    return value;
}

std::optional<models::CodableJSON::Object> recapObject(const json::object& object, std::string_view key)
{
    const json::value* value = tj::member(object, key);
    if (!value || !value->is_object())
        return std::nullopt;
    // The kind was checked above, so objectValue() is dereferenced without a test; a failed
    // conversion gives none.
    if (auto converted = models::chatjson::fromTree(*value))
        return *converted->objectValue();
    return std::nullopt;
}

} // namespace

bool JsonCodec<OggiRecap>::decode(const json::value& v, OggiRecap& out, const Options&, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    const auto day = recapCleanText(object, "day");
    if (!day)
        throw DecodeFailure(QStringLiteral("recap senza day"), "day");
    out.day = *day;
    out.recapId = recapCleanText(object, "recapId");
    if (!out.recapId)
        out.recapId = recapCleanText(object, "id");
    out.facts = recapObject(object, "facts").value_or(models::CodableJSON::Object());
    out.question = recapObject(object, "question");
    out.hasBilancio = tj::boolean(object, "hasBilancio").value_or(false);
    out.answered = tj::boolean(object, "answered").value_or(false);
    return true;
}

json::value JsonCodec<OggiRecap>::encode(const OggiRecap& value, const Options&, EncodeContext&)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["day"] = tj::textValue(value.day);
    if (value.recapId)
        object["recapId"] = tj::textValue(*value.recapId);
    // Written even when empty, so a recap that came without facts goes out with an empty object.
    object["facts"] = models::chatjson::toTree(value.facts);
    if (value.question)
        object["question"] = models::chatjson::toTree(*value.question);
    object["hasBilancio"] = value.hasBilancio;
    // False is left out, and decoding reads the absent key as false again.
    if (value.answered)
        object["answered"] = true;
    return result;
}

} // namespace talvo
