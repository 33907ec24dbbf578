#pragma once

// The CRM company: a business, a private customer or a public administration.
// Three keys besides the dates are required; the normalised name, the stage,
// the customer type and the tags have defaults, and an unreadable customer
// type never makes the company unreadable. The fiscal block is carried field
// by field and handed out as one CompanyFiscalData. The values its insert
// carries too are declared once, in CompanyDetails.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Companies/CompanyFiscalData.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Where the company stands in the sales relationship. An unknown text reads as `unknown`.
enum class CompanyLifecycleStage { lead, prospect, opportunity, customer, evangelist, churned, dead, unknown };

inline const EnumTable<CompanyLifecycleStage>& enumTable(CompanyLifecycleStage)
{
    using S = CompanyLifecycleStage;
    static const auto table =
        EnumTable<S>::withUnknown(S::unknown,
                                  {
                                      {S::lead, "lead", QT_TRID_NOOP("models.company.stage.lead")},
                                      {S::prospect, "prospect", QT_TRID_NOOP("models.company.stage.prospect")},
                                      {S::opportunity, "opportunity", QT_TRID_NOOP("models.company.stage.opportunity")},
                                      {S::customer, "customer", QT_TRID_NOOP("models.company.stage.customer")},
                                      {S::evangelist, "evangelist", QT_TRID_NOOP("models.company.stage.evangelist")},
                                      {S::churned, "churned", QT_TRID_NOOP("models.company.stage.churned")},
                                      {S::dead, "dead", QT_TRID_NOOP("models.company.stage.dead")},
                                      {S::unknown, "unknown", QT_TRID_NOOP("models.company.stage.unknown")},
                                  });
    return table;
}

namespace CompanyLifecycleStageRules {
// The stages a user may pick: every case but `unknown`.
QList<CompanyLifecycleStage> selectableCases();
} // namespace CompanyLifecycleStageRules

// One year of the company's financial history.
struct CompanyFinancialEntry {
    qint64 year = 0;
    std::optional<double> revenue;
    std::optional<qint64> employees;
    std::optional<double> netIncome;
    std::optional<QString> source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.year, "year");
        v(r.revenue, "revenue");
        v(r.employees, "employees");
        v(r.netIncome, "netIncome");
        v(r.source, "source");
    }
    friend bool operator==(const CompanyFinancialEntry&, const CompanyFinancialEntry&) = default;
};

// The field lists the company record, its insert and its patch share, in the
// wire order all three keep: the profile from the domain to the headquarters
// (the stage read as `stage` says), the Italian fiscal block, and the address
// and person of a private customer or a public body (the customer type read
// as `customerType` says).
template <class V>
void companyProfileFields(V& v, auto& r, Options stage = {})
{
    v(r.domain, "domain");
    v(r.entity, "entity");
    v(r.lifecycleStage, "lifecycleStage", stage);
    v(r.industry, "industry");
    v(r.companySize, "companySize");
    v(r.city, "city");
    v(r.country, "country");
    v(r.websiteUrl, "websiteUrl");
    v(r.linkedinUrl, "linkedinUrl");
    v(r.phone, "phone");
    v(r.email, "email");
    v(r.vatNumber, "vatNumber");
    v(r.legalName, "legalName");
    v(r.atecoCode, "atecoCode");
    v(r.foundedYear, "foundedYear");
    v(r.employeesCount, "employeesCount");
    v(r.hqAddress, "hqAddress");
}

template <class V>
void companyFiscalFields(V& v, auto& r)
{
    v(r.fiscalCode, "fiscalCode");
    v(r.pec, "pec");
    v(r.sdiCode, "sdiCode");
    v(r.province, "province");
    v(r.region, "region");
}

template <class V>
void companyPartyFields(V& v, auto& r, Options customerType = {})
{
    v(r.addressStreet, "addressStreet");
    v(r.addressNumber, "addressNumber");
    v(r.postalCode, "postalCode");
    v(r.countryCode, "countryCode");
    v(r.customerType, "customerType", customerType);
    v(r.personFirstName, "personFirstName");
    v(r.personLastName, "personLastName");
    v(r.ipaCode, "ipaCode");
}

// The values the company record and its insert carry alike: the profile
// but its stage (the record always has one, the insert may leave it to the
// service) and the Italian fiscal block. Their keys and wire order are the
// field lists' above.
struct CompanyDetails {
    std::optional<QString> domain;
    std::optional<QString> entity;
    std::optional<QString> industry;
    std::optional<QString> companySize;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> websiteUrl;
    std::optional<QString> linkedinUrl;
    std::optional<QString> phone;
    std::optional<QString> email;
    std::optional<QString> vatNumber;
    std::optional<QString> legalName;
    std::optional<QString> atecoCode;
    std::optional<qint64> foundedYear;
    std::optional<qint64> employeesCount;
    std::optional<QString> hqAddress;
    std::optional<QString> fiscalCode;
    std::optional<QString> pec;
    std::optional<QString> sdiCode;
    std::optional<QString> province;
    std::optional<QString> region;

    friend bool operator==(const CompanyDetails&, const CompanyDetails&) = default;
};

struct Company : CompanyDetails {
    QString id;
    QString workspaceId;
    QString name;
    QString nameNormalized; // `name` when the service sends none
    CompanyLifecycleStage lifecycleStage = CompanyLifecycleStage::lead;
    std::optional<QString> addressStreet;
    std::optional<QString> addressNumber;
    std::optional<QString> postalCode;
    std::optional<QString> countryCode;
    CustomerType customerType = CustomerType::business;
    std::optional<QString> personFirstName;
    std::optional<QString> personLastName;
    std::optional<QString> ipaCode;
    std::optional<QList<CompanyFinancialEntry>> financials;
    std::optional<QString> notes;
    QStringList tags;
    std::optional<QString> ownerId;
    std::optional<AnyCodable::Map> customFields;
    std::optional<Date> enrichedAt;
    std::optional<QString> enrichmentSource;
    std::optional<AnyCodable::Map> aiSuggestions;
    Date createdAt;
    Date updatedAt;
    // The normalised name as read, only between reading and afterDecode; never set otherwise.
    std::optional<QString> nameNormalizedAsRead;

    CompanyFiscalData fiscalData() const;
    // The first letters of the first two words of the name (split at U+0020 only), upper-cased.
    QString initials() const;
    // The entry of the greatest year; of several such entries, the first in the list.
    std::optional<CompanyFinancialEntry> latestFinancials() const;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.name, "name");
        v(r.nameNormalizedAsRead, "nameNormalized", Field::decodeOnly);
        v(r.nameNormalized, "nameNormalized", Field::encodeOnly);
        companyProfileFields(v, r, Field::optional);
        companyFiscalFields(v, r);
        companyPartyFields(v, r, Field::optional | Field::lenient);
        v(r.financials, "financials");
        v(r.notes, "notes");
        v(r.tags, "tags", Field::optional);
        v(r.ownerId, "ownerId");
        v(r.customFields, "customFields");
        v(r.enrichedAt, "enrichedAt");
        v(r.enrichmentSource, "enrichmentSource");
        v(r.aiSuggestions, "aiSuggestions");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const Company&, const Company&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyFinancialEntry)
TALVO_DECLARE_JSON_CODEC(talvo::models::Company)
