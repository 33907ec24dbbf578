#pragma once

// The service's enrichment of a contact: the proposed values and the account
// of how they were found. Apart from the proposal, a missing or malformed part
// of the answer falls back to an empty value instead of failing it.

#include "Models/Common/RecordHash.h"
#include "Models/Contacts/CompanyEnrichmentField.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// One data provider tried by an enrichment. Each field falls back to its
// default on its own; only an attempt that is not an object fails.
struct EnrichmentAttempt {
    QString provider;
    bool hit = false;
    double costUsd = 0;
    std::optional<QString> error;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.provider, "provider", Field::optional | Field::lenient);
        v(r.hit, "hit", Field::optional | Field::lenient);
        v(r.costUsd, "costUsd", Field::optional | Field::lenient);
        v(r.error, "error", Field::lenient);
    }
    friend bool operator==(const EnrichmentAttempt&, const EnrichmentAttempt&) = default;
};

// The short account of an enrichment made in the Tessor mode.
struct TessorEnrichmentOutcome {
    std::optional<QString> provider;
    std::optional<QString> emailProvider;
    double spentUsd = 0;

    friend bool operator==(const TessorEnrichmentOutcome&, const TessorEnrichmentOutcome&) = default;
};

namespace EnrichmentOutcomeRules {
// Nothing when neither a provider nor a cost is known; a missing cost counts as 0.
std::optional<TessorEnrichmentOutcome> tessorOutcome(const std::optional<QString>& provider,
                                                     const std::optional<QString>& emailProvider,
                                                     std::optional<double> spentUsd);
} // namespace EnrichmentOutcomeRules

struct ContactEnrichment {
    std::optional<CompanyEnrichmentField> contactName;
    std::optional<CompanyEnrichmentField> role;
    std::optional<CompanyEnrichmentField> email;
    std::optional<CompanyEnrichmentField> phone;
    std::optional<CompanyEnrichmentField> linkedinUrl;
    std::optional<CompanyEnrichmentField> websiteUrl;
    std::optional<CompanyEnrichmentField> city;
    std::optional<CompanyEnrichmentField> country;
    std::optional<CompanyEnrichmentField> companySize;
    std::optional<CompanyEnrichmentField> industry;
    std::optional<CompanyEnrichmentField> notes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactName, "contactName");
        v(r.role, "role");
        v(r.email, "email");
        v(r.phone, "phone");
        v(r.linkedinUrl, "linkedinUrl");
        v(r.websiteUrl, "websiteUrl");
        v(r.city, "city");
        v(r.country, "country");
        v(r.companySize, "companySize");
        v(r.industry, "industry");
        v(r.notes, "notes");
    }
    friend bool operator==(const ContactEnrichment&, const ContactEnrichment&) = default;
};

struct ContactEnrichmentSources {
    qint64 transcripts = 0;
    qint64 interactions = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.transcripts, "transcripts");
        v(r.interactions, "interactions");
    }
    friend bool operator==(const ContactEnrichmentSources&, const ContactEnrichmentSources&) = default;
};

struct ContactEnrichmentResponse {
    std::optional<ContactEnrichment> proposal; // an unreadable proposal fails the answer
    QStringList autoApplied;                   // field names the service applied itself
    std::optional<ContactEnrichmentSources> sources;
    QStringList citations;
    std::optional<QString> provider;
    std::optional<QString> emailProvider;
    std::optional<double> spentUsd;
    QList<EnrichmentAttempt> attempts; // one unreadable attempt empties the list

    std::optional<TessorEnrichmentOutcome> tessorOutcome() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.proposal, "proposal");
        v(r.autoApplied, "autoApplied", Field::optional | Field::lenient);
        v(r.sources, "sources", Field::lenient);
        v(r.citations, "citations", Field::optional | Field::lenient);
        v(r.provider, "provider", Field::lenient);
        v(r.emailProvider, "emailProvider", Field::lenient);
        v(r.spentUsd, "spentUsd", Field::lenient);
        v(r.attempts, "attempts", Field::optional | Field::lenient);
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EnrichmentAttempt)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactEnrichment)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactEnrichmentSources)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactEnrichmentResponse)
