#include "Models/Companies/CompanyBodies.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

CompanyInsert CompanyInsert::make(QString name, std::optional<QString> domain, std::optional<QString> entity,
                                  std::optional<CompanyLifecycleStage> lifecycleStage, std::optional<QString> industry,
                                  std::optional<QString> companySize, std::optional<QString> city,
                                  std::optional<QString> country, std::optional<QString> websiteUrl,
                                  std::optional<QString> linkedinUrl, std::optional<QString> phone,
                                  std::optional<QString> email, std::optional<QString> vatNumber,
                                  std::optional<QString> legalName, std::optional<QString> atecoCode,
                                  std::optional<qint64> foundedYear, std::optional<qint64> employeesCount,
                                  std::optional<QString> hqAddress, std::optional<QString> notes, QStringList tags)
{
    CompanyInsert insert;
    insert.name = std::move(name);
    insert.domain = std::move(domain);
    insert.entity = std::move(entity);
    insert.lifecycleStage = lifecycleStage;
    insert.industry = std::move(industry);
    insert.companySize = std::move(companySize);
    insert.city = std::move(city);
    insert.country = std::move(country);
    insert.websiteUrl = std::move(websiteUrl);
    insert.linkedinUrl = std::move(linkedinUrl);
    insert.phone = std::move(phone);
    insert.email = std::move(email);
    insert.vatNumber = std::move(vatNumber);
    insert.legalName = std::move(legalName);
    insert.atecoCode = std::move(atecoCode);
    insert.foundedYear = foundedYear;
    insert.employeesCount = employeesCount;
    insert.hqAddress = std::move(hqAddress);
    insert.notes = std::move(notes);
    insert.tags = std::move(tags);
    return insert;
}

const QSet<QString>& CompanyPatch::nullableKeys()
{
    // A function-local static: built once, thread-safely, on first use.
    static const QSet<QString> keys{
        QStringLiteral("fiscalCode"),     QStringLiteral("pec"),
        QStringLiteral("sdiCode"),        QStringLiteral("province"),
        QStringLiteral("region"),         QStringLiteral("addressStreet"),
        QStringLiteral("addressNumber"),  QStringLiteral("postalCode"),
        QStringLiteral("countryCode"),    QStringLiteral("personFirstName"),
        QStringLiteral("personLastName"), QStringLiteral("ipaCode"),
        QStringLiteral("vatNumber"),      QStringLiteral("city"),
    };
    return keys;
}

QSet<QString> CompanyPatch::encodedKeys() const
{
    QSet<QString> keys;
    json::value encoded;
    try {
        encoded = encodeJsonValue(*this);
    } catch (const EncodeError&) {
        return keys;
    }
    if (!encoded.is_object())
        return keys;
    for (const auto& member : encoded.get_object())
        keys.insert(QString::fromUtf8(member.key().data(), static_cast<qsizetype>(member.key().size())));
    return keys;
}

namespace {

// Writes the set fields as the plain visitor does, and an absent clearable
// field named in `nulledKeys` as null, each in its place in the key order.
class CompanyPatchEncoder {
public:
    CompanyPatchEncoder(json::object& object, EncodeContext& ctx, const QSet<QString>& nulledKeys)
        : object_(object), plain_(object, ctx), nulledKeys_(nulledKeys)
    {
    }

    template <class M>
    void operator()(const std::optional<M>& member, const char* key, Options o = {})
    {
        if (member) {
            plain_(member, key, o);
            return;
        }
        const QString text = QString::fromLatin1(key);
        if (CompanyPatch::nullableKeys().contains(text) && nulledKeys_.contains(text))
            object_.emplace(key, nullptr);
    }

private:
    json::object& object_;
    EncodeVisitor plain_;
    const QSet<QString>& nulledKeys_;
};

} // namespace

} // namespace talvo::models

bool talvo::JsonCodec<talvo::models::CompanyInsert>::decode(const boost::json::value& v,
                                                            talvo::models::CompanyInsert& out, const talvo::Options&,
                                                            talvo::DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

boost::json::value talvo::JsonCodec<talvo::models::CompanyInsert>::encode(const talvo::models::CompanyInsert& value,
                                                                          const talvo::Options&,
                                                                          talvo::EncodeContext& ctx)
{
    boost::json::value encoded = detail::encodeRecord(value, ctx);
    if (!value.tags.isEmpty())
        return encoded;
    // An insert without tags sends no key for them, not an empty list; the
    // other keys keep their order.
    boost::json::value result(boost::json::object_kind);
    for (const auto& member : encoded.get_object())
        if (member.key() != "tags")
            result.get_object().emplace(member.key(), member.value());
    return result;
}

bool talvo::JsonCodec<talvo::models::CompanyPatch>::decode(const boost::json::value& v,
                                                           talvo::models::CompanyPatch& out, const talvo::Options&,
                                                           talvo::DecodeContext& ctx)
{
    out = models::CompanyPatch{};
    detail::decodeRecord(v, out, ctx);
    // A null under a clearable key is remembered, so that it survives a
    // decode followed by an encode; a null under any other key reads as absent.
    const boost::json::object& object = v.get_object();
    for (const QString& key : models::CompanyPatch::nullableKeys()) {
        const QByteArray utf8 = key.toUtf8();
        const auto* found = object.if_contains(boost::json::string_view(utf8.constData(), utf8.size()));
        if (found && found->is_null())
            out.nulledKeys.insert(key);
    }
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::CompanyPatch>::encode(const talvo::models::CompanyPatch& value,
                                                                         const talvo::Options&,
                                                                         talvo::EncodeContext& ctx)
{
    boost::json::value result(boost::json::object_kind);
    models::CompanyPatchEncoder encoder(result.get_object(), ctx, value.nulledKeys);
    models::CompanyPatch::fields(encoder, value);
    return result;
}
