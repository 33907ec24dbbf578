#include "Models/CallLearning/DiscoveryQuestion.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void DiscoveryQuestion::afterDecode() const
{
    // The service names the id also when the text is the missing part.
    if (id.isEmpty() || text.isEmpty())
        throw DecodeFailure(QStringLiteral("domanda senza id o testo"), "id");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryQuestion)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryQuestionMutation)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryQuestionPatch)

// Hand-written: the answer is an object with "items" or the list itself.
bool talvo::JsonCodec<talvo::models::DiscoveryQuestionList>::decode(const boost::json::value& v,
                                                                    talvo::models::DiscoveryQuestionList& out,
                                                                    const talvo::Options&, talvo::DecodeContext& ctx)
{
    // A list answer that cannot be read is no questions, never a failure.
    out.items.clear();
    const talvo::Options lossy(ListCoding::lossy);
    if (v.is_object()) {
        KeyGuard guard(ctx.path, std::string_view("items"));
        const boost::json::value* items = v.get_object().if_contains("items");
        if (items && items->is_array())
            decodeValue(*items, out.items, lossy, ctx);
    } else if (v.is_array()) {
        decodeValue(v, out.items, lossy, ctx);
    }
    return true;
}

boost::json::value
talvo::JsonCodec<talvo::models::DiscoveryQuestionList>::encode(const talvo::models::DiscoveryQuestionList& value,
                                                               const talvo::Options&, talvo::EncodeContext& ctx)
{
    boost::json::value result(boost::json::object_kind);
    KeyGuard guard(ctx.path, std::string_view("items"));
    result.get_object().emplace("items", encodeValue(value.items, Options(), ctx));
    return result;
}
