/*
 * Tells which keys of a company update may be null and which ones a given body sends. Both answers
 * come from the patch itself, its field list or its encoding, so no separate list of keys must be
 * kept in step.
 */
#include "Models/Companies/CompanyBodies.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

// Collects the keys of a record's patch fields.
class CompanyPatchKeys {
public:
    template <class M>
    void operator()(const M&, const char* key, Options = {})
    {
        // Decided by the member's type: a field changed from optional to Patch joins the set by
        // itself.
        if constexpr (IsPatch<M>::value)
            keys.insert(QString::fromLatin1(key));
    }
    QSet<QString> keys;
};

} // namespace

const QSet<QString>& CompanyPatch::nullableKeys()
{
    // A function-local static: built once, thread-safely, on first use.
    static const QSet<QString> keys = [] {
        CompanyPatchKeys collect;
        const CompanyPatch empty;
        CompanyPatch::fields(collect, empty);
        return collect.keys;
    }();
    return keys;
}

QSet<QString> CompanyPatch::encodedKeys() const
{
    QSet<QString> keys;
    json::value encoded;
    try {
        encoded = encodeJsonValue(*this);
    } catch (const EncodeError&) {
        // A body that fails to encode gives an empty set, not an exception.
        return keys;
    }
    if (!encoded.is_object())
        return keys;
    for (const auto& member : encoded.get_object())
        keys.insert(QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())));
    return keys;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyPatch)
