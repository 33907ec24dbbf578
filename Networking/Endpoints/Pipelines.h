#pragma once

// The pipeline family: the workspace's pipelines and stages (create, change,
// archive), and four small daily-work writes beside them: completing a
// deal's suggested move, completing an action item with the same record,
// counting the conversations that wait for a reply and changing an
// objective's plan under a version guard. Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Account/PipelineBodies.h"
#include "Models/Deals/WorkspacePipelines.h"
#include "Models/Goals/Objective.h"
#include "Models/Goals/ObjectivesResponse.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// The kind of task a move asks for. Strict: only these texts are cases.
enum class MoveTaskType { call, email, linkedin, whatsapp, generic };

inline const EnumTable<MoveTaskType>& enumTable(MoveTaskType)
{
    using T = MoveTaskType;
    static const auto table = EnumTable<T>::strict({{T::call, "call"},
                                                    {T::email, "email"},
                                                    {T::linkedin, "linkedin"},
                                                    {T::whatsapp, "whatsapp"},
                                                    {T::generic, "generic"}});
    return table;
}

// How a call ended. Strict, like the task type.
enum class MoveCallOutcome { answered, noAnswer };

inline const EnumTable<MoveCallOutcome>& enumTable(MoveCallOutcome)
{
    using O = MoveCallOutcome;
    static const auto table = EnumTable<O>::strict({{O::answered, "answered"}, {O::noAnswer, "no_answer"}});
    return table;
}

// Body of both completions; an absent field leaves its key out.
struct MoveCompletionBody {
    // The longest summary the service keeps, in user-perceived characters.
    static constexpr qsizetype summaryLimit = 240;

    std::optional<QString> taskType;
    std::optional<bool> contacted;
    std::optional<QString> summary;
    std::optional<QString> outcome;

    MoveCompletionBody() = default;
    // Stores the raw values and the summary cut to `summaryLimit` grapheme
    // clusters (an emoji with its modifiers counts as one); white space is kept.
    MoveCompletionBody(std::optional<MoveTaskType> taskType, std::optional<bool> contacted,
                       std::optional<QString> summary, std::optional<MoveCallOutcome> outcome);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.taskType, "taskType");
        v(r.contacted, "contacted");
        v(r.summary, "summary");
        v(r.outcome, "outcome");
    }
    friend bool operator==(const MoveCompletionBody&, const MoveCompletionBody&) = default;
};

// The first `limit` user-perceived characters of a text.
QString graphemePrefix(const QString& text, qsizetype limit);

// Answer of the move completion. Never fails once the answer is an object.
struct CompleteMoveResponse {
    bool ok = true;
    std::optional<QString> completedId;
    std::optional<QString> interactionId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::optional | Field::lenient);
        v(r.completedId, "completedId", Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
    }
    friend bool operator==(const CompleteMoveResponse&, const CompleteMoveResponse&) = default;
};

// Answer of the action-item completion, as lenient.
struct CompleteActionItemResponse {
    bool ok = true;
    std::optional<QString> id;
    std::optional<Date> doneAt;
    bool alreadyDone = false;
    std::optional<QString> interactionId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::optional | Field::lenient);
        v(r.id, "id", Field::lenient);
        v(r.doneAt, "doneAt", Field::lenient);
        v(r.alreadyDone, "alreadyDone", Field::optional | Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
    }
    friend bool operator==(const CompleteActionItemResponse&, const CompleteActionItemResponse&) = default;
};

// The count under "needsReplyCount" when it is there and not null, else the
// one under "count", which is then required.
struct NeedsReplyCountResponse {
    qint64 count = 0;
    std::optional<QString> category;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.count, "needsReplyCount", alias("count"));
        v(r.category, "category", Field::lenient);
    }
    friend bool operator==(const NeedsReplyCountResponse&, const NeedsReplyCountResponse&) = default;
};

// One key result of a plan change; no target count is written as null.
struct ObjectiveKeyResultPatch {
    models::KeyResultKind kind = models::KeyResultKind::unknown;
    std::optional<qint64> targetCount;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind");
        v(r.targetCount, "targetCount", Field::writeNull);
    }
    friend bool operator==(const ObjectiveKeyResultPatch&, const ObjectiveKeyResultPatch&) = default;
};

// Body of the plan change; each key only when its field is present.
struct ObjectivePlanPatch {
    std::optional<QString> periodEnd; // the caller's text
    std::optional<qint64> targetValue;
    std::optional<QList<ObjectiveKeyResultPatch>> keyResults;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.periodEnd, "periodEnd");
        v(r.targetValue, "targetValue");
        v(r.keyResults, "keyResults");
    }
    friend bool operator==(const ObjectivePlanPatch&, const ObjectivePlanPatch&) = default;
};

class PipelineEndpoints {
public:
    explicit PipelineEndpoints(APIClient& client) : client_(client) {}

    // The key text is sent unchanged. An answer without its record is
    // unexpectedResponse.
    QCoro::Task<models::WorkspacePipeline> createPipeline(models::PipelineCreateBody body, QString idempotencyKey);
    // The envelope as decoded, with or without its record.
    QCoro::Task<models::PipelineMutationEnvelope> updatePipeline(QString id, models::PipelinePatchBody body);
    // An empty 2xx answer completes: the service has archived it. Any other
    // answer must decode as the envelope.
    QCoro::Task<> archivePipeline(QString id);
    QCoro::Task<models::WorkspacePipelineStage> createPipelineStage(models::PipelineStageCreateBody body,
                                                                    QString idempotencyKey);
    QCoro::Task<models::PipelineStageMutationEnvelope> updatePipelineStage(QString id,
                                                                           models::PipelineStagePatchBody body);
    QCoro::Task<> archivePipelineStage(QString id);

    QCoro::Task<CompleteMoveResponse> completeDealMove(QString dealId, std::optional<MoveTaskType> taskType,
                                                       std::optional<bool> contacted, std::optional<QString> summary,
                                                       std::optional<MoveCallOutcome> outcome, QUuid idempotencyKey);
    // Never sends "taskType".
    QCoro::Task<CompleteActionItemResponse> completeActionItem(QString id, bool contacted,
                                                               std::optional<QString> summary,
                                                               std::optional<MoveCallOutcome> outcome,
                                                               QUuid idempotencyKey);
    // "category" only when given and not empty, untrimmed.
    QCoro::Task<NeedsReplyCountResponse> conversationsNeedsReplyCount(std::optional<QString> category);
    // "X-CRM-If-Match" after the key, only when a version is given.
    QCoro::Task<models::ObjectivesResponse>
    updateObjectivePlan(QString id, std::optional<QString> periodEnd, std::optional<qint64> targetValue,
                        std::optional<QList<ObjectiveKeyResultPatch>> keyResults, std::optional<qint64> ifMatch,
                        QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::MoveCompletionBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::CompleteMoveResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::CompleteActionItemResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::NeedsReplyCountResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::ObjectiveKeyResultPatch)
TALVO_DECLARE_JSON_CODEC(talvo::net::ObjectivePlanPatch)
