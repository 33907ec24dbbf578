#pragma once

// The change feed and the two synchronisation requests. The feed is one
// page of every record of the chosen kinds changed since a moment, with
// markers of the deleted ones; the client keeps no paging state. Main
// thread, like the client.

#include "Models/Companies/Company.h"
#include "Models/Companies/CompanyLinks.h"
#include "Models/Contacts/Contact.h"
#include "Models/DealInsights/DealInsights.h"
#include "Models/Deals/Deal.h"
#include "Models/Inbox/Conversation.h"
#include "Models/Integrations/Integrations.h"
#include "Models/Interactions/Interaction.h"
#include "Models/Tasks/ActionItem.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::net {

// The marker of one deleted record.
struct SyncTombstone {
    QString entityType;
    QString entityId;
    Date deletedAt; // milliseconds or ISO 8601 text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entityType, "entityType");
        v(r.entityId, "entityId");
        v(r.deletedAt, "deletedAt", DateCoding::millisOrIso);
    }
    friend bool operator==(const SyncTombstone&, const SyncTombstone&) = default;
};

// One page of the change feed. An absent list (a kind the page does not
// carry) differs from an empty one (a kind without changes); one element that
// does not decode fails the page.
struct SyncChangesResponse {
    qint64 serverTime = 0;
    std::optional<qint64> maxUpdatedAt;
    std::optional<bool> hasMore;
    std::optional<QMap<QString, qint64>> cursors;
    std::optional<QList<models::Deal>> deals;
    std::optional<QList<models::Contact>> contacts;
    std::optional<QList<models::Interaction>> interactions;
    std::optional<QList<models::ActionItem>> actionItems;
    std::optional<QList<models::ValueMap>> valueMaps;
    std::optional<QList<models::WowMoment>> wowMoments;
    std::optional<QList<models::SalesReference>> salesReferences;
    std::optional<QList<models::Conversation>> conversations;
    std::optional<QList<models::Company>> companies;
    std::optional<QList<models::CompanyContact>> companyContacts;
    QList<SyncTombstone> tombstones; // required, may be empty

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.serverTime, "serverTime");
        v(r.maxUpdatedAt, "maxUpdatedAt");
        v(r.hasMore, "hasMore");
        v(r.cursors, "cursors");
        v(r.deals, "deals");
        v(r.contacts, "contacts");
        v(r.interactions, "interactions");
        v(r.actionItems, "actionItems");
        v(r.valueMaps, "valueMaps");
        v(r.wowMoments, "wowMoments");
        v(r.salesReferences, "salesReferences");
        v(r.conversations, "conversations");
        v(r.companies, "companies");
        v(r.companyContacts, "companyContacts");
        v(r.tombstones, "tombstones");
    }
};

struct PassiveRefreshResponse {
    bool triggered = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.triggered, "triggered");
    }
    friend bool operator==(const PassiveRefreshResponse&, const PassiveRefreshResponse&) = default;
};

class SyncEndpoints {
public:
    explicit SyncEndpoints(APIClient& client) : client_(client) {}

    // "since" in milliseconds truncated toward zero ("1.9 ms" is 1, "-1.5 ms"
    // is -1); a moment that has no 64-bit millisecond value fails with
    // invalidURL before anything is sent. "entities" joined with "," and
    // sent even when empty.
    QCoro::Task<SyncChangesResponse> syncChanges(Date since, QStringList entities);
    QCoro::Task<PassiveRefreshResponse> passiveRefresh();
    QCoro::Task<models::SyncNowSummary> syncNow();

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::SyncTombstone)
TALVO_DECLARE_JSON_CODEC(talvo::net::SyncChangesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::PassiveRefreshResponse)
