/*
 * Holds the records a list screen reads: the list itself, its members and one page of them, tied
 * together by the detail response. Each record names its JSON keys in a fields template, which the
 * codecs declared at the end of the header work through. The flags there decide how much damage a
 * reply may have before decoding fails. The entity type links the parts, since a member does not
 * know whether it is a contact or a company and must be told when its texts are built.
 */
#pragma once

// CRM lists of contacts or companies, their members and the pages in which
// the members arrive. Read leniently: the service adds kinds and entity types
// over time, and a definition the client cannot read must not cost it the list.

#include "Models/Lists/ListDefinition.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// The underscore is there because static is a C++ keyword; the text on the wire stays "static".
enum class CrmListKind { dynamic, static_, unknown };

inline const EnumTable<CrmListKind>& enumTable(CrmListKind)
{
    using K = CrmListKind;
    // Built on the first call and shared by reference afterwards. The table names unknown as its
    // fallback, so a kind added by the service later does not fail the whole list. The unnamed
    // parameter only selects the overload for this enum.
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {
                                                            {K::dynamic, "dynamic"},
                                                            {K::static_, "static"},
                                                            {K::unknown, "unknown"},
                                                        });
    return table;
}

// Code that switches on this needs an answer for unknown as well: ListMember handles it like
// contact.
enum class CrmListEntityType { contact, company, unknown };

inline const EnumTable<CrmListEntityType>& enumTable(CrmListEntityType)
{
    using E = CrmListEntityType;
    static const auto table = EnumTable<E>::withUnknown(E::unknown,
                                                        {
                                                            {E::contact, "contact"},
                                                            {E::company, "company"},
                                                            {E::unknown, "unknown"},
                                                        });
    return table;
}

struct CrmList {
    QString id;
    QString name;
    std::optional<QString> description;
    // Starts as unknown, so a reply without the key leaves a defined value instead of a guess
    // between contact and company.
    CrmListEntityType entityType = CrmListEntityType::unknown;
    CrmListKind kind = CrmListKind::unknown;
    std::optional<ListDefinition> definition;
    qint64 memberCount = 0;
    std::optional<Date> lastRefreshedAt;
    std::optional<QString> ownerId;
    bool archived = false;
    Date createdAt;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name");
        v(r.description, "description");
        v(r.entityType, "entityType", Field::optional);
        v(r.kind, "kind", Field::optional);
        v(r.memberCount, "memberCount", Field::optional);
        v(r.lastRefreshedAt, "lastRefreshedAt", Field::lenient);
        v(r.ownerId, "ownerId");
        v(r.archived, "archived", Field::optional);
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
        // The key differs from the member's name. Lenient reading leaves the definition absent
        // when it cannot be read, so an absent definition does not prove that the list has none.
        v(r.definition, "definitionJson", Field::lenient);
    }
    // Compares every member, not just the id: two readings of one list differ once memberCount or
    // updatedAt has changed.
    friend bool operator==(const CrmList&, const CrmList&) = default;
};

// One member of a list, flat: a contact's fields or a company's, as the
// list's entity type says.
struct ListMember {
    QString id;
    // From here to the end all fields are optional, because a contact and a company fill different
    // ones.
    std::optional<QString> contactName;
    std::optional<QString> company;
    std::optional<QString> role;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> avatarUrl;
    std::optional<QString> name;
    std::optional<QString> domain;
    std::optional<QString> city;
    std::optional<QString> industry;
    std::optional<QString> lifecycleStage;
    std::optional<Date> updatedAt;

    // Never empty: "—" when nothing names the member.
    QString displayName(CrmListEntityType entityType) const;
    // The known details joined with " · "; empty when none is known.
    QString subtitle(CrmListEntityType entityType) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.contactName, "contactName");
        v(r.company, "company");
        v(r.role, "role");
        v(r.email, "email");
        v(r.phone, "phone");
        v(r.name, "name");
        v(r.domain, "domain");
        v(r.city, "city");
        v(r.industry, "industry");
        v(r.lifecycleStage, "lifecycleStage");
        v(r.updatedAt, "updatedAt", Field::lenient);
        // An empty address reads as absent, so a present avatarUrl has at least one character.
        v(r.avatarUrl, "avatarUrl", Field::lenient | Field::emptyIsAbsent);
    }
    friend bool operator==(const ListMember&, const ListMember&) = default;
};

// One step through a longer list: total may exceed the number of items held here, and nextCursor
// is the service's marker for going on.
struct ListMembersPage {
    QList<ListMember> items;
    qint64 total = 0; // the items read, when the service gives no total
    std::optional<QString> nextCursor;
    CrmListEntityType entityType = CrmListEntityType::unknown;

    // Relies on items being filled already, since it may take their count as the total: 25 items
    // without a total give 25.
    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::optional);
        v(r.total, "total", Field::optional);
        v(r.nextCursor, "nextCursor");
        v(r.entityType, "entityType", Field::optional);
    }
    friend bool operator==(const ListMembersPage&, const ListMembersPage&) = default;
};

// The list and the page each decode an entityType of their own, so one can be unknown while the
// other is known.
struct ListDetailResponse {
    CrmList list;
    ListMembersPage members;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.list, "list");
        v(r.members, "members");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CrmList)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListMember)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListMembersPage)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListDetailResponse)
