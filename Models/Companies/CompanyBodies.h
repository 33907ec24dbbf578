#pragma once

// The bodies that create and update a company. Neither checks the formats of
// the fiscal values (ItalianFiscal.h does).

#include "Models/Companies/Company.h"
#include "Support/Coding/Record.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// The body that creates a company. Tags are sent only when there are some.
struct CompanyInsert : CompanyDetails {
    QString name;
    std::optional<CompanyLifecycleStage> lifecycleStage;
    std::optional<QString> notes;
    QStringList tags;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        companyProfileFields(v, r);
        v(r.notes, "notes");
        v(r.tags, "tags", Field::optional | Field::omitEmpty);
        companyFiscalFields(v, r);
    }
};

// The body that updates a company: only the fields that are set are sent. The
// fourteen clearable fields are patches: one set to null is sent as null,
// which clears it on the service. A null under any other key reads as absent.
struct CompanyPatch {
    std::optional<QString> name;
    std::optional<QString> domain;
    std::optional<QString> entity;
    std::optional<CompanyLifecycleStage> lifecycleStage;
    std::optional<QString> industry;
    std::optional<QString> companySize;
    Patch<QString> city;
    std::optional<QString> country;
    std::optional<QString> websiteUrl;
    std::optional<QString> linkedinUrl;
    std::optional<QString> phone;
    std::optional<QString> email;
    Patch<QString> vatNumber;
    std::optional<QString> legalName;
    std::optional<QString> atecoCode;
    std::optional<qint64> foundedYear;
    std::optional<qint64> employeesCount;
    std::optional<QString> hqAddress;
    std::optional<QString> notes;
    std::optional<QStringList> tags;
    Patch<QString> fiscalCode;
    Patch<QString> pec;
    Patch<QString> sdiCode;
    Patch<QString> province;
    Patch<QString> region;
    Patch<QString> addressStreet;
    Patch<QString> addressNumber;
    Patch<QString> postalCode;
    Patch<QString> countryCode;
    std::optional<CustomerType> customerType;
    Patch<QString> personFirstName;
    Patch<QString> personLastName;
    Patch<QString> ipaCode;
    // The fourteen keys that may be sent as null: those of the patch fields.
    static const QSet<QString>& nullableKeys();
    // The keys that the encoded body holds, with a value or with null.
    QSet<QString> encodedKeys() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        companyProfileFields(v, r);
        v(r.notes, "notes");
        v(r.tags, "tags");
        companyFiscalFields(v, r);
        companyPartyFields(v, r);
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyPatch)
