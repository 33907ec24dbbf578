#pragma once

// A company with what the service knows around it: its links to contacts, its
// row in a company list, its overview with contacts, deals and deal figures,
// and the answer of a merge of companies.

#include "Models/Common/RecordHash.h"
#include "Models/Companies/Company.h"
#include "Models/Contacts/Contact.h"
#include "Models/Deals/Deal.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// The link between a contact and a company.
struct CompanyContact {
    QString id;
    QString workspaceId;
    QString companyId;
    QString contactId;
    bool isPrimary = false;
    std::optional<QString> roleAtCompany;
    Date createdAt;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.companyId, "companyId");
        v(r.contactId, "contactId");
        v(r.isPrimary, "isPrimary", Field::optional);
        v(r.roleAtCompany, "roleAtCompany");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const CompanyContact&, const CompanyContact&) = default;
};

// A link with the whole contact; identified by the link.
struct CompanyContactAssociation {
    CompanyContact association;
    Contact contact;

    const QString& id() const { return association.id; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.association, "association");
        v(r.contact, "contact");
    }
    friend bool operator==(const CompanyContactAssociation&, const CompanyContactAssociation&) = default;
};

// A company as a row of a company list. On the wire one flat object: the
// company's own keys with the four figures beside them.
struct CompanyListItem {
    Company company;
    qint64 contactsCount = 0;
    qint64 openDealsCount = 0;
    double openDealsValue = 0;
    std::optional<Date> lastActivityAt;

    const QString& id() const { return company.id; }

    friend bool operator==(const CompanyListItem&, const CompanyListItem&) = default;
};

size_t qHash(const CompanyListItem& item, size_t seed = 0) noexcept;

// The four figures of a list row, as they sit beside the company's keys.
struct CompanyListFigures {
    qint64 contactsCount = 0;
    qint64 openDealsCount = 0;
    double openDealsValue = 0;
    std::optional<Date> lastActivityAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactsCount, "contactsCount", Field::optional);
        v(r.openDealsCount, "openDealsCount", Field::optional);
        v(r.openDealsValue, "openDealsValue", Field::optional);
        v(r.lastActivityAt, "lastActivityAt");
    }
    friend bool operator==(const CompanyListFigures&, const CompanyListFigures&) = default;
};

struct CompanyStats {
    qint64 openDealsCount = 0;
    double openDealsValue = 0;
    double wonDealsValue = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.openDealsCount, "openDealsCount");
        v(r.openDealsValue, "openDealsValue");
        v(r.wonDealsValue, "wonDealsValue");
    }
    friend bool operator==(const CompanyStats&, const CompanyStats&) = default;
};

// A company with its linked contacts, its deals and its deal figures. One
// unreadable contact or deal makes the whole overview unreadable.
struct CompanyOverview {
    Company company;
    QList<CompanyContactAssociation> contacts;
    QList<Deal> deals;
    CompanyStats stats;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.company, "company");
        v(r.contacts, "contacts");
        v(r.deals, "deals");
        v(r.stats, "stats");
    }
    friend bool operator==(const CompanyOverview&, const CompanyOverview&) = default;
};

// How many records a merge moved to the surviving company.
struct CompanyMergeCounts {
    qint64 deals = 0;
    qint64 interactions = 0;
    qint64 associations = 0;
    qint64 quotes = 0;
    qint64 legacyContacts = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.deals, "deals");
        v(r.interactions, "interactions");
        v(r.associations, "associations");
        v(r.quotes, "quotes");
        v(r.legacyContacts, "legacyContacts");
    }
    friend bool operator==(const CompanyMergeCounts&, const CompanyMergeCounts&) = default;
};

// The answer of a merge of companies: the surviving company and what moved to it.
struct CompanyMergeResult {
    Company target;
    QString auditId;
    CompanyMergeCounts relinked;
    std::optional<QString> mergeId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.target, "target");
        v(r.auditId, "auditId");
        v(r.relinked, "relinked");
        v(r.mergeId, "mergeId");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyContactAssociation)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyListItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyListFigures)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyStats)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyOverview)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyMergeCounts)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyMergeResult)
