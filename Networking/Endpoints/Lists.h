#pragma once

// The list family: CRM lists and their members, the field catalogue of list
// conditions, previews, creation and definition changes under a version
// guard, archiving, member removal, enrolment of a list in a sequence, bulk
// runs of one outreach action over many records, and the list's
// auto-enrolment. Stateless: every call is one request. Main thread, like
// the client.

#include "Models/Contacts/Contact.h"
#include "Models/Lists/CrmList.h"
#include "Models/Lists/ListCatalog.h"
#include "Models/Lists/ListDefinition.h"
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

// Body of POST "/api/lists". The source travels as "__source".
struct ListCreateBody {
    QString name;
    models::CrmListEntityType entityType = models::CrmListEntityType::unknown;
    models::CrmListKind kind = models::CrmListKind::unknown;
    std::optional<models::ListDefinition> definition;
    std::optional<QString> source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.entityType, "entityType");
        v(r.kind, "kind");
        v(r.definition, "definition");
        v(r.source, "__source");
    }
};

// Body of PATCH "/api/lists/<id>".
struct ListDefinitionBody {
    models::ListDefinition definition;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.definition, "definition");
    }
};

// Body of POST "/api/lists/preview".
struct ListPreviewBody {
    models::CrmListEntityType entityType = models::CrmListEntityType::unknown;
    models::ListDefinition definition;
    std::optional<QString> source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entityType, "entityType");
        v(r.definition, "definition");
        v(r.source, "__source");
    }
};

// Body of DELETE "/api/lists/<id>/members": the ids always, [] included.
struct ListMemberRemovalBody {
    QStringList memberIds;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.memberIds, "memberIds");
    }
};

struct ListEnrollAction {
    QString type = QStringLiteral("enroll");
    QString sequenceId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.sequenceId, "sequenceId");
    }
};

// Body of the enrolment of a list in a sequence ("/api/lists/<id>/bulk").
struct ListEnrollBody {
    ListEnrollAction action;
    std::optional<QStringList> memberIds; // none: the whole list

    // An empty choice of members is no choice: the key is left out.
    static ListEnrollBody make(QString sequenceId, std::optional<QStringList> memberIds);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action, "action");
        v(r.memberIds, "memberIds");
    }
};

// The action of a bulk run over many records.
struct ListBulkActionBody {
    QString type;
    std::optional<QString> sequenceId;
    std::optional<QString> tag;
    std::optional<QString> reason;

    static ListBulkActionBody enroll(QString sequenceId);
    static ListBulkActionBody addTag(QString tag);
    static ListBulkActionBody pauseOutreach(std::optional<QString> reason = std::nullopt);
    static const ListBulkActionBody resumeOutreach;
    static ListBulkActionBody unenroll(std::optional<QString> reason = std::nullopt);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.sequenceId, "sequenceId");
        v(r.tag, "tag");
        v(r.reason, "reason");
    }
    friend bool operator==(const ListBulkActionBody&, const ListBulkActionBody&) = default;
};

// Body of POST "/api/lists/bulk": the entity type is the caller's text.
struct ListBulkRequestBody {
    QString entityType;
    QStringList ids; // written also when empty
    ListBulkActionBody action;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entityType, "entityType");
        v(r.ids, "ids");
        v(r.action, "action");
    }
};

// The outcome for one record of a run. A failure is data, not an error.
struct ListBulkItemResult {
    bool ok = false;
    QString id;
    std::optional<QString> action;
    std::optional<QString> error;
    std::optional<bool> skipped;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok");
        v(r.id, "id");
        v(r.action, "action");
        v(r.error, "error");
        v(r.skipped, "skipped");
    }
    friend bool operator==(const ListBulkItemResult&, const ListBulkItemResult&) = default;
};

// Answer of a bulk run. Strict: the counts and the per-record results are
// the caller's account of what happened, so a partial answer fails whole.
struct ListBulkRunResponse {
    QString entityType;
    QString action;
    qint64 processed = 0;
    qint64 succeeded = 0;
    qint64 failed = 0;
    qint64 skipped = 0;
    QStringList remaining;
    bool stoppedForBudget = false;
    bool stoppedForRateLimit = false;
    QList<ListBulkItemResult> results;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entityType, "entityType");
        v(r.action, "action");
        v(r.processed, "processed");
        v(r.succeeded, "succeeded");
        v(r.failed, "failed");
        v(r.skipped, "skipped");
        v(r.remaining, "remaining");
        v(r.stoppedForBudget, "stoppedForBudget");
        v(r.stoppedForRateLimit, "stoppedForRateLimit");
        v(r.results, "results");
    }
    friend bool operator==(const ListBulkRunResponse&, const ListBulkRunResponse&) = default;
};

// Answer of pausing, resuming or ending the outreach of one contact. Every
// field lenient: only a value that is not an object fails.
struct OutreachContactMutationResult {
    std::optional<models::Contact> contact;
    std::optional<qint64> cancelledEnrollments;
    std::optional<qint64> archivedTasks;
    std::optional<QString> materializedTaskId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contact, "contact", Field::lenient);
        v(r.cancelledEnrollments, "cancelledEnrollments", Field::lenient);
        v(r.archivedTasks, "archivedTasks", Field::lenient);
        v(r.materializedTaskId, "materializedTaskId", Field::lenient);
    }
    friend bool operator==(const OutreachContactMutationResult&, const OutreachContactMutationResult&) = default;
};

// A list's auto-enrolment. Only the list id is required.
struct ListAutoEnrollState {
    QString listId;
    bool enabled = false;
    std::optional<QString> sequenceId;
    std::optional<QString> sequenceName;
    std::optional<QString> ruleId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.listId, "listId");
        v(r.enabled, "enabled", Field::optional | Field::lenient);
        v(r.sequenceId, "sequenceId", Field::lenient);
        v(r.sequenceName, "sequenceName", Field::lenient);
        v(r.ruleId, "ruleId", Field::lenient);
    }
    friend bool operator==(const ListAutoEnrollState&, const ListAutoEnrollState&) = default;
};

// Outcome of enrolling current members at once: any JSON object reads.
struct ListAutoEnrollBulkResult {
    qint64 succeeded = 0;
    qint64 skipped = 0;
    QStringList remaining; // empty when any element is not a text
    bool stoppedForRateLimit = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.succeeded, "succeeded", Field::optional | Field::lenient);
        v(r.skipped, "skipped", Field::optional | Field::lenient);
        v(r.remaining, "remaining", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
        v(r.stoppedForRateLimit, "stoppedForRateLimit", Field::optional | Field::lenient);
    }
    friend bool operator==(const ListAutoEnrollBulkResult&, const ListAutoEnrollBulkResult&) = default;
};

// Body of PUT "/api/lists/<id>/auto-enroll".
struct ListAutoEnrollBody {
    bool enabled = false;
    std::optional<QString> sequenceId;

    // Switching off names no sequence, whatever the caller passed.
    static ListAutoEnrollBody make(bool enabled, std::optional<QString> sequenceId);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.enabled, "enabled");
        v(r.sequenceId, "sequenceId");
    }
};

struct ListAutoEnrollAction {
    QString type = QStringLiteral("enroll");
    QString sequenceId;
    bool skipEnrolled = true;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.sequenceId, "sequenceId");
        v(r.skipEnrolled, "skipEnrolled");
    }
};

// Body of enrolling current members, skipping those already enrolled.
struct ListAutoEnrollBulkBody {
    ListAutoEnrollAction action;
    std::optional<QStringList> memberIds;

    // An empty choice of members is left out, as no choice.
    static ListAutoEnrollBulkBody make(QString sequenceId, std::optional<QStringList> memberIds);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action, "action");
        v(r.memberIds, "memberIds");
    }
};

class ListEndpoints {
public:
    explicit ListEndpoints(APIClient& client) : client_(client) {}

    // Strict: one bad list fails the call. An unknown entity type or kind is
    // no filter; "includeArchived" is "1" when set.
    QCoro::Task<QList<models::CrmList>> listLists(std::optional<models::CrmListEntityType> entityType,
                                                  std::optional<models::CrmListKind> kind, std::optional<QString> query,
                                                  bool includeArchived, qint64 limit);
    QCoro::Task<models::ListDetailResponse> getList(QString id, qint64 limit);
    QCoro::Task<models::ListMembersPage> listMembers(QString listId, std::optional<QString> cursor, qint64 limit);
    // The entity type is always sent, "unknown" included.
    QCoro::Task<models::ListFieldsCatalog> listFields(models::CrmListEntityType entityType);
    QCoro::Task<qint64> previewList(models::CrmListEntityType entityType, models::ListDefinition definition);
    QCoro::Task<models::ListPreviewResult> previewListResult(models::CrmListEntityType entityType,
                                                             models::ListDefinition definition,
                                                             std::optional<QString> source);
    QCoro::Task<models::CrmList> createList(QString name, models::CrmListEntityType entityType,
                                            models::CrmListKind kind, std::optional<models::ListDefinition> definition,
                                            std::optional<QString> source, QUuid idempotencyKey);
    // "If-Match": lastUpdatedAt in milliseconds, halves away from zero. A
    // date without such a value fails with invalidURL before sending.
    QCoro::Task<models::CrmList> updateListDefinition(QString id, models::ListDefinition definition, Date lastUpdatedAt,
                                                      QUuid idempotencyKey);
    // Any 2xx answer that is not an HTML page is success.
    QCoro::Task<> archiveList(QString id);
    QCoro::Task<> removeListMembers(QString listId, QStringList memberIds);
    QCoro::Task<models::ListBulkRunResult> enrollListInSequence(QString listId, QString sequenceId,
                                                                std::optional<QStringList> memberIds,
                                                                QUuid idempotencyKey);

    // One action over many records; waits 120 s. A run stopped early is a
    // normal answer: the caller decides whether to go on.
    QCoro::Task<ListBulkRunResponse> bulkListAction(QString entityType, QStringList ids, ListBulkActionBody action,
                                                    QUuid idempotencyKey);

    QCoro::Task<ListAutoEnrollState> getListAutoEnroll(QString listId);
    QCoro::Task<ListAutoEnrollState> setListAutoEnroll(QString listId, bool enabled, std::optional<QString> sequenceId,
                                                       QUuid idempotencyKey);
    // Waits 120 s.
    QCoro::Task<ListAutoEnrollBulkResult> enrollCurrentListMembers(QString listId, QString sequenceId,
                                                                   std::optional<QStringList> memberIds,
                                                                   QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::ListCreateBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListDefinitionBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListPreviewBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListMemberRemovalBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListEnrollAction)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListEnrollBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListBulkActionBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListBulkRequestBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListBulkItemResult)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListBulkRunResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::OutreachContactMutationResult)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListAutoEnrollState)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListAutoEnrollBulkResult)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListAutoEnrollBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListAutoEnrollAction)
TALVO_DECLARE_JSON_CODEC(talvo::net::ListAutoEnrollBulkBody)
