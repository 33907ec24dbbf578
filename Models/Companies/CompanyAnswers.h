#pragma once

// The answers of creating or changing a company, of linking a contact to a
// company and of dismissing a proposal, and two list rows: a company of the
// prospecting list and a company of a contact.

#include "Models/Common/RecordHash.h"
#include "Models/Companies/Company.h"
#include "Models/Companies/CompanyEnrichment.h"
#include "Models/Companies/CompanyLinks.h"
#include "Models/Companies/CompanyRegistry.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// The company as stored after a create, a change or an applied proposal.
struct CompanyMutationResponse {
    Company company;
    std::optional<QString> auditId;
    std::optional<CompanyDuplicateHint> duplicate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.company, "company");
        v(r.auditId, "auditId");
        v(r.duplicate, "duplicate");
    }
};

struct CompanyAssociationResponse {
    CompanyContact association;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.association, "association");
        v(r.auditId, "auditId");
    }
};

// An absent `ok` is neither true nor false.
struct CompanyDismissResponse {
    std::optional<bool> ok;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.auditId, "auditId");
    }
};

// A company of the prospecting list with its outreach counts; identified by the company.
struct CompanyProspectingItem {
    CompanyListItem company;
    CompanyOutreachBuckets outreach;
    std::optional<Date> lastOutreachAt;

    const QString& id() const { return company.company.id; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.company, "company");
        v(r.outreach, "outreach");
        v(r.lastOutreachAt, "lastOutreachAt");
    }
    friend bool operator==(const CompanyProspectingItem&, const CompanyProspectingItem&) = default;
};

// A company of a contact; identified by the link, not by the company.
struct ContactCompanyAssociation {
    CompanyContact association;
    Company company;

    const QString& id() const { return association.id; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.association, "association");
        v(r.company, "company");
    }
    friend bool operator==(const ContactCompanyAssociation&, const ContactCompanyAssociation&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyMutationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyAssociationResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyDismissResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyProspectingItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactCompanyAssociation)
