#include "Models/Account/DeviceContactsImport.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DeviceContactsImportRowError)
TALVO_DEFINE_JSON_CODEC(talvo::models::DeviceContactsImportResult)

namespace talvo::models {

namespace {

// The payload as written: empty lists are left out.
struct DeviceContactPayloadWire {
    std::optional<QString> givenName;
    std::optional<QString> familyName;
    std::optional<QString> organization;
    std::optional<QString> jobTitle;
    std::optional<QStringList> emails;
    std::optional<QStringList> phones;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.givenName, "givenName");
        v(r.familyName, "familyName");
        v(r.organization, "organization");
        v(r.jobTitle, "jobTitle");
        v(r.emails, "emails");
        v(r.phones, "phones");
    }
};

// The request as written: an empty list name or vertical is left out like an absent one.
struct DeviceContactsImportRequestWire {
    QList<DeviceContactPayload> contacts;
    std::optional<QString> listName;
    std::optional<QString> vertical;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contacts, "contacts");
        v(r.listName, "listName");
        v(r.vertical, "vertical");
    }
};

std::optional<QStringList> unlessEmptyList(const QStringList& list)
{
    return list.isEmpty() ? std::nullopt : std::optional<QStringList>(list);
}

std::optional<QString> unlessEmptyText(const std::optional<QString>& text)
{
    return text && text->isEmpty() ? std::nullopt : text;
}

} // namespace

} // namespace talvo::models

bool talvo::JsonCodec<talvo::models::DeviceContactPayload>::decode(const boost::json::value& v,
                                                                   talvo::models::DeviceContactPayload& out,
                                                                   const talvo::Options&, talvo::DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

boost::json::value
talvo::JsonCodec<talvo::models::DeviceContactPayload>::encode(const talvo::models::DeviceContactPayload& value,
                                                              const talvo::Options&, talvo::EncodeContext& ctx)
{
    using namespace talvo::models;
    const DeviceContactPayloadWire wire{value.givenName,
                                        value.familyName,
                                        value.organization,
                                        value.jobTitle,
                                        unlessEmptyList(value.emails),
                                        unlessEmptyList(value.phones)};
    return detail::encodeRecord(wire, ctx);
}

bool talvo::JsonCodec<talvo::models::DeviceContactsImportRequest>::decode(
    const boost::json::value& v, talvo::models::DeviceContactsImportRequest& out, const talvo::Options&,
    talvo::DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

boost::json::value talvo::JsonCodec<talvo::models::DeviceContactsImportRequest>::encode(
    const talvo::models::DeviceContactsImportRequest& value, const talvo::Options&, talvo::EncodeContext& ctx)
{
    using namespace talvo::models;
    const DeviceContactsImportRequestWire wire{value.contacts, unlessEmptyText(value.listName),
                                               unlessEmptyText(value.vertical)};
    return detail::encodeRecord(wire, ctx);
}
