/*
 * Hashes, searches and codes list definitions, whose condition values may be a text, a number, a
 * list of texts or JSON of some other shape. The last kind is kept as written JSON, so a
 * definition can be read and sent back without losing conditions the client does not understand.
 * Hashing and encoding visit the same variant and give that kind a branch of its own.
 */
#include "Models/Lists/ListDefinition.h"

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

size_t qHash(const ListConditionValue& value, size_t seed) noexcept
{
    // The index of the alternative goes in first, so that an empty text and an empty list, for
    // example, do not start from the same seed.
    seed = hashing::combine(seed, value.payload().index());
    return std::visit(
        [seed](const auto& payload) -> size_t {
            using T = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<T, ListConditionValue::Unrecognised>)
                return hashing::combine(seed, ::qHash(payload.json));
            else
                return hashing::hashValue(payload, seed);
        },
        value.payload());
}

// A number, an unrecognised value or no value gives an empty list. Empty texts are dropped: "a",
// "", "b" gives "a", "b".
QStringList ListCondition::textValues() const
{
    QStringList out;
    if (!value)
        return out;
    if (const QString* text = value->text()) {
        if (!text->isEmpty())
            out.append(*text);
    } else if (const QStringList* texts = value->texts()) {
        for (const QString& text : *texts)
            if (!text.isEmpty())
                out.append(text);
    }
    return out;
}

QStringList ListDefinition::referencedListIds() const
{
    QStringList ids;
    // Excluded groups count too, since they refer to lists just as the including ones do. Ids keep
    // the order of first appearance: a, b in groups and b, c in exclude give a, b, c.
    for (const QList<ListConditionGroup>* side : {&groups, &exclude})
        for (const ListConditionGroup& group : *side)
            for (const ListCondition& condition : group.conditions) {
                if (condition.field != QLatin1String(inListField))
                    continue;
                for (const QString& id : condition.textValues())
                    if (!ids.contains(id))
                        ids.append(id);
            }
    return ids;
}

} // namespace talvo::models

namespace talvo {

// Hand-written: a condition's value is a text, a number or a list of texts.
bool JsonCodec<models::ListConditionValue>::decode(const json::value& v, models::ListConditionValue& out,
                                                   const Options& o, DecodeContext& ctx)
{
    if (v.is_string()) {
        QString text;
        decodeValue(v, text, o, ctx);
        out = models::ListConditionValue(std::move(text));
        return true;
    }
    if (v.is_number()) {
        double number = 0;
        coding::decodeDouble(v, number, o, ctx);
        out = models::ListConditionValue(number);
        return true;
    }
    if (v.is_array()) {
        const json::array& array = v.get_array();
        // True for an empty array as well, so [] becomes an empty list of texts. One element of
        // another type, as in ["a", 1], sends the whole array to the fallback below.
        const bool allTexts =
            std::all_of(array.begin(), array.end(), [](const json::value& e) { return e.is_string(); });
        if (allTexts) {
            QStringList texts;
            decodeValue(v, texts, o, ctx);
            out = models::ListConditionValue(std::move(texts));
            return true;
        }
    }
    // Booleans, null, objects and mixed arrays end here. Returning true keeps one odd value from
    // failing the condition around it.
    out = models::ListConditionValue(models::ListConditionValue::Unrecognised{writeJson(v)});
    return true;
}

json::value JsonCodec<models::ListConditionValue>::encode(const models::ListConditionValue& value, const Options& o,
                                                          EncodeContext& ctx)
{
    return std::visit(
        [&](const auto& payload) -> json::value {
            using T = std::decay_t<decltype(payload)>;
            // The payload is JSON text already and is parsed back into a value; encoded like the
            // other texts, an object would go out as a quoted string.
            if constexpr (std::is_same_v<T, models::ListConditionValue::Unrecognised>)
                return parseJson(payload.json);
            else if constexpr (std::is_same_v<T, double>)
                return coding::encodeDouble(payload, o, ctx);
            else
                return encodeValue(payload, o, ctx);
        },
        value.payload());
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::ListCondition)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListConditionGroup)
TALVO_DEFINE_JSON_CODEC(talvo::models::ListDefinition)
