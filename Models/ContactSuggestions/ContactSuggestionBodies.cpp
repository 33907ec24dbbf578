/*
 * Reads and writes the JSON of the two suggestion bodies. The generate body uses the macro's
 * codec. The resolve body holds a variant, so its codec looks at "type" first, decodes the object
 * into the flat row for that tag and builds the body through the matching factory. Writing goes
 * the other way: the alternative held picks the row, and the row brings the tag.
 */
#include "Models/ContactSuggestions/ContactSuggestionBodies.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::GenerateContactSuggestionsBody)

namespace talvo::models {

ResolveContactSuggestionBody ResolveContactSuggestionBody::existing(QString contactId)
{
    return ResolveContactSuggestionBody(Existing{std::move(contactId)});
}

ResolveContactSuggestionBody ResolveContactSuggestionBody::new_(QString company, std::optional<QString> contactName,
                                                                std::optional<QString> email)
{
    return ResolveContactSuggestionBody(New{std::move(company), std::move(contactName), std::move(email)});
}

} // namespace talvo::models

namespace talvo {

namespace {

// The "type" tags of the contact suggestion resolution.
enum class ResolutionTag { existing, new_ };

// The parameter has no name because only its type counts: it selects this overload. The table is
// built on the first call and shared from then on, and it holds no fallback value for a third
// text.
const EnumTable<ResolutionTag>& enumTable(ResolutionTag)
{
    static const auto table =
        EnumTable<ResolutionTag>::strict({{ResolutionTag::existing, "existing"}, {ResolutionTag::new_, "new"}});
    return table;
}

// The body stores no tag, so the row adds one. Encoding fills the row by position, which ties the
// member order to the braces there.
struct ResolutionExistingFields {
    ResolutionTag type = ResolutionTag::existing;
    QString contactId;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.contactId, "contactId");
    }
};

struct ResolutionNewFields {
    ResolutionTag type = ResolutionTag::new_;
    QString company;
    std::optional<QString> contactName;
    std::optional<QString> email;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.email, "email");
    }
};

} // namespace

// Hand-written: one object tagged by "type", "existing" or "new", each with members of its own.
bool JsonCodec<models::ResolveContactSuggestionBody>::decode(const json::value& v,
                                                             models::ResolveContactSuggestionBody& out,
                                                             const Options& o, DecodeContext& ctx)
{
    // get_object below does not check the kind, so the rest of the function relies on wrongType
    // not returning.
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    ResolutionTag tag = ResolutionTag::existing;
    {
        // The inner braces end the guard before the record is decoded, so "type" is on the path
        // only while the tag is read.
        KeyGuard guard(ctx.path, std::string_view("type"));
        const json::value* found = v.get_object().if_contains("type");
        // A null tag counts as an absent one. found is dereferenced next, so missing must not
        // return either.
        if (!found || found->is_null())
            ctx.missing();
        decodeValue(*found, tag, o, ctx);
    }
    if (tag == ResolutionTag::existing) {
        ResolutionExistingFields row;
        // Decodes the whole object, so "type" is read a second time, into row.type; the branch has
        // already been chosen from tag.
        detail::decodeRecord(v, row, ctx);
        out = models::ResolveContactSuggestionBody::existing(row.contactId);
    } else {
        ResolutionNewFields row;
        detail::decodeRecord(v, row, ctx);
        out = models::ResolveContactSuggestionBody::new_(row.company, row.contactName, row.email);
    }
    return true;
}

json::value JsonCodec<models::ResolveContactSuggestionBody>::encode(const models::ResolveContactSuggestionBody& value,
                                                                    const Options&, EncodeContext& ctx)
{
    using Body = models::ResolveContactSuggestionBody;
    if (const auto* existing = std::get_if<Body::Existing>(&value.value()))
        return detail::encodeRecord(ResolutionExistingFields{ResolutionTag::existing, existing->contactId}, ctx);
    // With two alternatives, a body that is not Existing is New.
    const auto& created = std::get<Body::New>(value.value());
    return detail::encodeRecord(
        ResolutionNewFields{ResolutionTag::new_, created.company, created.contactName, created.email}, ctx);
}

} // namespace talvo
