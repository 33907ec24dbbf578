#pragma once

// A deal's stakeholders: the contacts that take part in the buying decision,
// each with a role and the seller's reading of their sentiment. Rows are
// strict: only the role, the sentiment, the notes and the joined contact may
// be absent, and a role or sentiment text the client does not know reads as
// `unknown`.

#include "Models/Contacts/Contact.h"
#include "Models/DealInsights/DealInsights.h"

namespace talvo::models {

// A stakeholder row as the service keeps it: one deal, one contact.
struct DealContact {
    QString id;
    QString workspaceId;
    QString dealId;
    QString contactId;
    std::optional<StakeholderRole> role;
    std::optional<StakeholderSentiment> sentiment;
    std::optional<QString> notes;
    Date createdAt;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.role, "role");
        v(r.sentiment, "sentiment");
        v(r.notes, "notes");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const DealContact&, const DealContact&) = default;
};

// The row joined with its contact; a contact the contact decoder rejects fails the row.
struct StakeholderWithContact : DealContact {
    std::optional<Contact> contact;

    template <class V>
    static void fields(V& v, auto& r)
    {
        DealContact::fields(v, r);
        v(r.contact, "contact");
    }
    friend bool operator==(const StakeholderWithContact&, const StakeholderWithContact&) = default;
};

// The body that adds a stakeholder to a deal.
struct DealContactInsert {
    QString dealId;
    QString contactId;
    std::optional<StakeholderRole> role;
    std::optional<StakeholderSentiment> sentiment;
    std::optional<QString> notes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.role, "role");
        v(r.sentiment, "sentiment");
        v(r.notes, "notes");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::StakeholderWithContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealContactInsert)
