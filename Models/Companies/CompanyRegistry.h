#pragma once

// The answers of a search in the company registry, the chief executive's
// contact tied to a company from the registry data, a company's timeline and
// its outreach counts.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// One company found in the registry.
struct RegistryCompany {
    QString companyName;
    std::optional<QString> vatNumber;
    std::optional<QString> fiscalCode;
    std::optional<QString> sdiCode;
    std::optional<QString> address;
    std::optional<QString> postalCode;
    std::optional<QString> city;
    std::optional<QString> province;
    std::optional<QString> ceoName;

    // What tells hits apart: the VAT number, else the fiscal code, else the
    // name. Presence counts, not content: an empty VAT number is still used.
    QString id() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.companyName, "companyName");
        v(r.vatNumber, "vatNumber");
        v(r.fiscalCode, "fiscalCode");
        v(r.sdiCode, "sdiCode");
        v(r.address, "address");
        v(r.postalCode, "postalCode");
        v(r.city, "city");
        v(r.province, "province");
        v(r.ceoName, "ceoName");
    }
    friend bool operator==(const RegistryCompany&, const RegistryCompany&) = default;
};

// `configured` tells whether the service has a registry to search; the hits are taken as sent either way.
struct RegistrySearchResponse {
    bool configured = false;
    QList<RegistryCompany> results;
    // Sent under the key "fields", a name the coding list already takes.
    std::optional<QStringList> searchedFields;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.configured, "configured");
        v(r.results, "results");
        v(r.searchedFields, "fields");
    }
    friend bool operator==(const RegistrySearchResponse&, const RegistrySearchResponse&) = default;
};

// The chief executive's contact; `created` when the service made it for this answer.
struct RegistryCeoContact {
    QString id;
    QString contactName;
    bool created = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.contactName, "contactName");
        v(r.created, "created");
    }
    friend bool operator==(const RegistryCeoContact&, const RegistryCeoContact&) = default;
};

// One entry of a company's timeline. Kind, type and direction are the service's free texts.
struct CompanyTimelineEvent {
    QString id;
    QString kind = QStringLiteral("interaction");
    QString type;
    std::optional<QString> direction;
    std::optional<QString> summary;
    QString notes;
    Date occurredAt;
    std::optional<QString> contactId;
    std::optional<QString> contactName;
    std::optional<QString> dealId;
    std::optional<QString> dealTitle;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.kind, "kind", Field::optional);
        v(r.type, "type");
        v(r.direction, "direction");
        v(r.summary, "summary");
        v(r.notes, "notes", Field::optional);
        v(r.occurredAt, "occurredAt");
        v(r.contactId, "contactId");
        v(r.contactName, "contactName");
        v(r.dealId, "dealId");
        v(r.dealTitle, "dealTitle");
    }
    friend bool operator==(const CompanyTimelineEvent&, const CompanyTimelineEvent&) = default;
};

struct CompanyOutreachBuckets {
    qint64 hot = 0;
    qint64 active = 0;
    qint64 cold = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.hot, "hot");
        v(r.active, "active");
        v(r.cold, "cold");
    }
    friend bool operator==(const CompanyOutreachBuckets&, const CompanyOutreachBuckets&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::RegistryCompany)
TALVO_DECLARE_JSON_CODEC(talvo::models::RegistrySearchResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::RegistryCeoContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyTimelineEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::CompanyOutreachBuckets)
