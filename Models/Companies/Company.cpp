#include "Models/Companies/Company.h"

#include "Models/Common/Initials.h"
#include "Models/Common/WireEnum.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

QList<CompanyLifecycleStage> CompanyLifecycleStageRules::selectableCases()
{
    QList<CompanyLifecycleStage> cases = allCases<CompanyLifecycleStage>();
    cases.removeAll(CompanyLifecycleStage::unknown);
    return cases;
}

Company Company::make(QString id, QString workspaceId, QString name, QString nameNormalized,
                      std::optional<QString> domain, std::optional<QString> entity,
                      CompanyLifecycleStage lifecycleStage, std::optional<QString> industry,
                      std::optional<QString> companySize, std::optional<QString> city, std::optional<QString> country,
                      std::optional<QString> websiteUrl, std::optional<QString> linkedinUrl,
                      std::optional<QString> phone, std::optional<QString> email, std::optional<QString> vatNumber,
                      std::optional<QString> legalName, std::optional<QString> atecoCode,
                      std::optional<qint64> foundedYear, std::optional<qint64> employeesCount,
                      std::optional<QString> hqAddress, std::optional<QList<CompanyFinancialEntry>> financials,
                      std::optional<QString> notes, QStringList tags, std::optional<QString> ownerId,
                      std::optional<AnyCodable::Map> customFields, std::optional<Date> enrichedAt,
                      std::optional<QString> enrichmentSource, std::optional<AnyCodable::Map> aiSuggestions,
                      Date createdAt, Date updatedAt, const CompanyFiscalData& fiscal)
{
    Company company;
    company.id = std::move(id);
    company.workspaceId = std::move(workspaceId);
    company.name = std::move(name);
    company.nameNormalized = std::move(nameNormalized);
    company.domain = std::move(domain);
    company.entity = std::move(entity);
    company.lifecycleStage = lifecycleStage;
    company.industry = std::move(industry);
    company.companySize = std::move(companySize);
    company.city = std::move(city);
    company.country = std::move(country);
    company.websiteUrl = std::move(websiteUrl);
    company.linkedinUrl = std::move(linkedinUrl);
    company.phone = std::move(phone);
    company.email = std::move(email);
    company.vatNumber = std::move(vatNumber);
    company.legalName = std::move(legalName);
    company.atecoCode = std::move(atecoCode);
    company.foundedYear = foundedYear;
    company.employeesCount = employeesCount;
    company.hqAddress = std::move(hqAddress);
    company.financials = std::move(financials);
    company.notes = std::move(notes);
    company.tags = std::move(tags);
    company.ownerId = std::move(ownerId);
    company.customFields = std::move(customFields);
    company.enrichedAt = enrichedAt;
    company.enrichmentSource = std::move(enrichmentSource);
    company.aiSuggestions = std::move(aiSuggestions);
    company.createdAt = createdAt;
    company.updatedAt = updatedAt;
    company.customerType = fiscal.customerType;
    company.fiscalCode = fiscal.fiscalCode;
    company.pec = fiscal.pec;
    company.sdiCode = fiscal.sdiCode;
    company.addressStreet = fiscal.addressStreet;
    company.addressNumber = fiscal.addressNumber;
    company.postalCode = fiscal.postalCode;
    company.province = fiscal.province;
    company.region = fiscal.region;
    company.countryCode = fiscal.countryCode;
    company.personFirstName = fiscal.personFirstName;
    company.personLastName = fiscal.personLastName;
    company.ipaCode = fiscal.ipaCode;
    return company;
}

CompanyFiscalData Company::fiscalData() const
{
    return CompanyFiscalData{customerType,    fiscalCode,     pec,      sdiCode, addressStreet,
                             addressNumber,   postalCode,     province, region,  countryCode,
                             personFirstName, personLastName, ipaCode};
}

QString Company::initials() const { return initialsOf(name); }

std::optional<CompanyFinancialEntry> Company::latestFinancials() const
{
    if (!financials || financials->isEmpty())
        return std::nullopt;
    const CompanyFinancialEntry* latest = &financials->first();
    for (const auto& entry : *financials)
        if (entry.year > latest->year)
            latest = &entry;
    return *latest;
}

void Company::afterDecode()
{
    nameNormalized = nameNormalizedAsRead ? *nameNormalizedAsRead : name;
    nameNormalizedAsRead.reset();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyFinancialEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::Company)
