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

namespace {

// Collects the keys of a record's patch fields.
class CompanyPatchKeys {
public:
    template <class M>
    void operator()(const M&, const char* key, Options = {})
    {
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
