#pragma once

// The deal family: deals (list, page, read, create, change under a version
// guard, company cleared, delete, owner), the deal sheet's reads (the deal
// list with its extras and count, the overview, the timeline), contact
// delete and owner, the assistant's own changes to a record ("AI additions":
// list, undo, seen), and the business metrics. Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Contacts/Contact.h"
#include "Models/Deals/BusinessMetrics.h"
#include "Models/Deals/Deal.h"
#include "Models/Deals/DealList.h"
#include "Models/Deals/DealListRows.h"
#include "Models/Deals/DealOverview.h"
#include "Models/Deals/DealStatus.h"
#include "Models/Deals/DealTimeline.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

// The assistant's own changes to a CRM record. Strict on purpose: a member
// missing or of the wrong type fails the whole answer.

struct AiAdditionItem {
    QString id;
    QString kind;   // the service's kind of addition, kept as text
    QString status; // kept as text

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.kind, "kind");
        v(r.status, "status");
    }
    friend bool operator==(const AiAdditionItem&, const AiAdditionItem&) = default;
};

// Answer of GET "/api/<entity type>s/<id>/ai-additions".
struct AiAdditionsPage {
    QList<AiAdditionItem> items; // one bad item fails the page

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items");
    }
    friend bool operator==(const AiAdditionsPage&, const AiAdditionsPage&) = default;
};

// Answer of POST "/api/ai-additions/<id>/undo".
struct AiAdditionUndoResult {
    QString id;
    QString status;
    std::optional<bool> taught; // absent or null: no value

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.status, "status");
        v(r.taught, "taught");
    }
    friend bool operator==(const AiAdditionUndoResult&, const AiAdditionUndoResult&) = default;
};

// Body of the undo; the note is written even when empty.
struct AiAdditionUndoBody {
    QString note;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.note, "note");
    }
};

// Body of POST "/api/ai-additions/seen".
struct AiAdditionSeenBody {
    QStringList ids;
    bool confirm = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ids, "ids");
        v(r.confirm, "confirm");
    }
};

// Body of both owner assignments: no owner is written as null (unassigned).
struct AssignOwnerBody {
    std::optional<QString> ownerId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ownerId, "ownerId", Field::writeNull);
    }
};

// Body that unlinks a deal's company: exactly {"companyId":null}.
struct ClearCompanyBody {
    std::optional<QString> companyId; // always none

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.companyId, "companyId", Field::writeNull);
    }
};

class DealEndpoints {
public:
    explicit DealEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::BusinessMetricsResponse> businessMetrics(QStringList ids, QString scope);
    // Strict: one bad deal fails the list. A custom status sends its own text.
    QCoro::Task<QList<models::Deal>> listDeals(qint64 limit, std::optional<models::DealStatus> status);
    QCoro::Task<models::DealListPage> dealListPage(qint64 limit);
    QCoro::Task<models::Deal> deal(QString id);

    // The deal list with priority, quote and progress extras. "sort" is always
    // sent, even empty; "pipeline" and "cursor" only when not empty; "active"
    // and "mine" as "1" only when set.
    QCoro::Task<models::DealListExtrasPage> dealList(std::optional<QString> pipeline, bool mine, bool active,
                                                     QString sort, qint64 limit, std::optional<QString> cursor);
    // The number of active deals: the first page of one, whose total is read.
    QCoro::Task<models::MazzoDealCountResponse> dealCount(std::optional<QString> pipeline, bool mine);
    QCoro::Task<models::DealOverviewMazzo> dealOverview(QString id);
    QCoro::Task<models::MazzoDealTimelineResponse> dealTimeline(QString id, qint64 limit);
    // The deal sheet's short timeline: lightweight, compact events.
    QCoro::Task<models::MazzoDealTimelineResponse> dealTimelineForSheet(QString id, qint64 limit);

    // "/api/<entity type>s/<id>/ai-additions": the type is one segment too.
    QCoro::Task<AiAdditionsPage> aiAdditions(QString entityType, QString entityId);
    // Each call makes its own "Idempotency-Key".
    QCoro::Task<AiAdditionUndoResult> undoAiAddition(QString id, QString note);
    QCoro::Task<> markAiAdditionsSeen(AiAdditionSeenBody body);

    // The deal writes answer the deal of the mutation answer; its audit id is dropped.
    QCoro::Task<models::Deal> createDeal(models::DealInsert insert);
    QCoro::Task<models::Deal> createDealFromChat(models::DealInsert insert);
    QCoro::Task<models::Deal> createDeal(models::DealInsert insert, QUuid idempotencyKey);
    QCoro::Task<models::Deal> updateDeal(QString id, models::DealPatch patch);
    // "X-CRM-If-Match" only when a version is given.
    QCoro::Task<models::Deal> updateDeal(QString id, models::DealPatch patch, QUuid idempotencyKey,
                                         std::optional<qint64> expectedUpdatedAt);
    QCoro::Task<models::Deal> clearDealCompany(QString id, QUuid idempotencyKey);
    // Any 2xx answer is success, whatever its body.
    QCoro::Task<> deleteDeal(QString id);
    QCoro::Task<> deleteContact(QString id);
    QCoro::Task<models::Contact> assignContactOwner(QString contactId, std::optional<QString> ownerId);
    QCoro::Task<models::Deal> assignDealOwner(QString dealId, std::optional<QString> ownerId);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionItem)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionsPage)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionUndoResult)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionUndoBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::AiAdditionSeenBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::AssignOwnerBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ClearCompanyBody)
