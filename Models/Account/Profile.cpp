/*
 * Codes the terms and profile bodies as JSON. The profile update needs its own codec because its
 * current context is a nested optional that `fields` does not list: the shared record code handles
 * the four plain texts, and the codec adds the fifth.
 */
#include "Models/Account/Profile.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::AcceptTermsBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::AcceptTermsResponse)

namespace talvo::models {

UpdateUserProfileBody::UpdateUserProfileBody(std::optional<QString> name, std::optional<QString> role,
                                             std::optional<QString> company, std::optional<QString> styleNotes,
                                             std::optional<std::optional<QString>> currentContext)
    : name(std::move(name))
    , role(std::move(role))
    , company(std::move(company))
    , styleNotes(std::move(styleNotes))
    , currentContext_(std::move(currentContext))
{
}

std::optional<QString> UpdateUserProfileBody::sentCurrentContext() const
{
    if (!currentContext_)
        return std::nullopt;
    // The outer optional says whether a context was given, the inner one whether it has a text.
    // Given without a text yields an empty text, not an absent one.
    return currentContext_->value_or(QString());
}

} // namespace talvo::models

namespace talvo {

// Hand-written: the current context goes out only when given, as the empty text when given without one.
bool JsonCodec<models::UpdateUserProfileBody>::decode(const json::value& v, models::UpdateUserProfileBody& out,
                                                      const Options&, DecodeContext& ctx)
{
    // Fills the four listed fields; they are read back from `out` when it is rebuilt below.
    detail::decodeRecord(v, out, ctx);
    std::optional<std::optional<QString>> context;
    // A missing key leaves the context not given. Null and "" both mean given without a text.
    if (const json::value* found = v.get_object().if_contains("currentContext")) {
        KeyGuard guard(ctx.path, std::string_view("currentContext"));
        QString text;
        if (!found->is_null())
            coding::decodeString(*found, text, Options(), ctx);
        // An empty text is how "given, without a text" travels.
        context = text.isEmpty() ? std::optional<QString>() : std::optional<QString>(text);
    }
    // The context is private and set only through the constructor, so the whole object is built
    // again.
    out = models::UpdateUserProfileBody(out.name, out.role, out.company, out.styleNotes, context);
    return true;
}

json::value JsonCodec<models::UpdateUserProfileBody>::encode(const models::UpdateUserProfileBody& value, const Options&,
                                                             EncodeContext& ctx)
{
    json::value result = detail::encodeRecord(value, ctx);
    if (const auto context = value.sentCurrentContext())
        result.get_object().emplace("currentContext", coding::encodeString(*context));
    return result;
}

} // namespace talvo
