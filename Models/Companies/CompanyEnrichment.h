#pragma once

// What the service proposes for a company's profile, drawn from its own data,
// from outside providers or from the company registry, and the answers that
// carry a proposal. Nothing here applies a proposal; a proposed field without
// its confidence makes the whole proposal unreadable.

#include "Models/Common/RecordHash.h"
#include "Models/Companies/Company.h"
#include "Models/Companies/CompanyRegistry.h"
#include "Models/Contacts/CompanyEnrichmentField.h"
#include "Models/Contacts/ContactEnrichment.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// The proposed financial history; one unreadable year makes it unreadable.
struct CompanyEnrichmentFinancials {
    std::optional<QList<CompanyFinancialEntry>> value;
    double confidence = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.value, "value");
        v(r.confidence, "confidence");
    }
    friend bool operator==(const CompanyEnrichmentFinancials&, const CompanyEnrichmentFinancials&) = default;
};

// One optional proposal per field of the company, under the company's field names.
struct CompanyEnrichment {
    std::optional<CompanyEnrichmentField> legalName;
    std::optional<CompanyEnrichmentField> vatNumber;
    std::optional<CompanyEnrichmentField> domain;
    std::optional<CompanyEnrichmentField> websiteUrl;
    std::optional<CompanyEnrichmentField> linkedinUrl;
    std::optional<CompanyEnrichmentField> industry;
    std::optional<CompanyEnrichmentField> atecoCode;
    std::optional<CompanyEnrichmentField> companySize;
    std::optional<CompanyEnrichmentField> employeesCount;
    std::optional<CompanyEnrichmentField> foundedYear;
    std::optional<CompanyEnrichmentField> city;
    std::optional<CompanyEnrichmentField> country;
    std::optional<CompanyEnrichmentField> hqAddress;
    std::optional<CompanyEnrichmentField> notes;
    std::optional<CompanyEnrichmentFinancials> financials;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.legalName, "legalName");
        v(r.vatNumber, "vatNumber");
        v(r.domain, "domain");
        v(r.websiteUrl, "websiteUrl");
        v(r.linkedinUrl, "linkedinUrl");
        v(r.industry, "industry");
        v(r.atecoCode, "atecoCode");
        v(r.companySize, "companySize");
        v(r.employeesCount, "employeesCount");
        v(r.foundedYear, "foundedYear");
        v(r.city, "city");
        v(r.country, "country");
        v(r.hqAddress, "hqAddress");
        v(r.notes, "notes");
        v(r.financials, "financials");
    }
    friend bool operator==(const CompanyEnrichment&, const CompanyEnrichment&) = default;
};

// How many of the company's interactions and contacts a proposal was drawn from.
struct CompanyEnrichmentSources {
    qint64 interactions = 0;
    qint64 contacts = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.interactions, "interactions");
        v(r.contacts, "contacts");
    }
    friend bool operator==(const CompanyEnrichmentSources&, const CompanyEnrichmentSources&) = default;
};

// A proposal with how and when it was made. `generatedAt` is the service's
// plain number, carried unchanged: it is not a date of the client's coding.
struct CompanyAiSuggestions {
    CompanyEnrichment proposal;
    std::optional<QString> mode;
    std::optional<double> generatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposal, "proposal");
        v(r.mode, "mode");
        v(r.generatedAt, "generatedAt");
    }
    friend bool operator==(const CompanyAiSuggestions&, const CompanyAiSuggestions&) = default;
};

// The answer of an enrichment request, whatever its mode.
struct CompanyEnrichmentResponse {
    CompanyEnrichment proposal;
    std::optional<CompanyEnrichmentSources> sources;
    std::optional<QString> rawText;
    std::optional<QStringList> citations;
    std::optional<RegistryCeoContact> ceoContact;
    std::optional<QString> provider;
    std::optional<double> spentUsd;
    std::optional<QList<EnrichmentAttempt>> attempts;

    // Nothing when neither a provider nor a cost is known; a missing cost counts as 0.
    std::optional<TessorEnrichmentOutcome> tessorOutcome() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposal, "proposal");
        v(r.sources, "sources");
        v(r.rawText, "rawText");
        v(r.citations, "citations");
        v(r.ceoContact, "ceoContact");
        v(r.provider, "provider");
        v(r.spentUsd, "spentUsd");
        v(r.attempts, "attempts");
    }
};

// Another company of the workspace that looks like the same one; identified by `id`.
struct CompanyDuplicateHint {
    QString id;
    QString name;
    std::optional<QString> field; // the field whose value matched, when the service says

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name");
        v(r.field, "field");
    }
    friend bool operator==(const CompanyDuplicateHint&, const CompanyDuplicateHint&) = default;
};

// The answer of an enrichment from the registry: the fields the service wrote.
struct CompanyRegistryEnrichResponse {
    QStringList updatedFields;
    std::optional<RegistryCeoContact> ceoContact;
    std::optional<CompanyDuplicateHint> duplicate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.updatedFields, "updatedFields");
        v(r.ceoContact, "ceoContact");
        v(r.duplicate, "duplicate");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyEnrichmentFinancials)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyEnrichment)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyEnrichmentSources)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyAiSuggestions)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyEnrichmentResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyDuplicateHint)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyRegistryEnrichResponse)
