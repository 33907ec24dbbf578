#include "Networking/Endpoints/Pipelines.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

#include <QTextBoundaryFinder>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route pipelineCreateRoute{Method::post, "api/pipelines"};
constexpr Route pipelinePatchRoute{Method::patch, "api/pipelines/{}"};
constexpr Route pipelineArchiveRoute{Method::delete_, "api/pipelines/{}", AnswerRule::raw};
constexpr Route stageCreateRoute{Method::post, "api/pipelines/stages"};
constexpr Route stagePatchRoute{Method::patch, "api/pipelines/stages/{}"};
constexpr Route stageArchiveRoute{Method::delete_, "api/pipelines/stages/{}", AnswerRule::raw};
constexpr Route dealMoveCompleteRoute{Method::post, "api/deals/{}/complete-move"};
constexpr Route actionItemMoveCompleteRoute{Method::post, "api/action-items/{}/complete"};
constexpr Route needsReplyCountRoute{Method::get, "api/conversations/needs-reply-count"};
constexpr Route objectivePlanRoute{Method::patch, "api/objectives/{}"};

APIRequest::Headers pipelineKeyHeader(const QString& key)
{
    return {{QByteArrayLiteral("Idempotency-Key"), key.toUtf8()}};
}

// The archive answer: nothing at all is the service's "done"; anything else
// must still be the envelope.
template <class Envelope>
void readPipelineArchiveAnswer(const Route& route, const QByteArray& bytes)
{
    const QByteArray answer = readAnswer<QByteArray>(route, bytes);
    if (!answer.trimmed().isEmpty())
        decodeAnswer<Envelope>(answer);
}

} // namespace

QString graphemePrefix(const QString& text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype counted = 0;
    while (counted < limit) {
        if (finder.toNextBoundary() < 0)
            return text;
        ++counted;
    }
    return text.left(finder.position());
}

MoveCompletionBody::MoveCompletionBody(std::optional<MoveTaskType> taskType, std::optional<bool> contacted,
                                       std::optional<QString> summary, std::optional<MoveCallOutcome> outcome)
    : contacted(contacted)
{
    if (taskType)
        this->taskType = wireString(*taskType);
    if (summary)
        this->summary = graphemePrefix(*summary, summaryLimit);
    if (outcome)
        this->outcome = wireString(*outcome);
}

QCoro::Task<models::WorkspacePipeline> PipelineEndpoints::createPipeline(models::PipelineCreateBody body,
                                                                         QString idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, pipelineCreateRoute, {{}, {}, encodeJson(body), pipelineKeyHeader(idempotencyKey)});
    const auto envelope = readAnswer<models::PipelineMutationEnvelope>(pipelineCreateRoute, co_await sent);
    if (!envelope.pipeline)
        throw APIError::unexpectedResponse();
    co_return *envelope.pipeline;
}

QCoro::Task<models::PipelineMutationEnvelope> PipelineEndpoints::updatePipeline(QString id,
                                                                                models::PipelinePatchBody body)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, pipelinePatchRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::PipelineMutationEnvelope>(pipelinePatchRoute, co_await sent);
}

QCoro::Task<> PipelineEndpoints::archivePipeline(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, pipelineArchiveRoute, {{id}, {}, {}, {}});
    readPipelineArchiveAnswer<models::PipelineMutationEnvelope>(pipelineArchiveRoute, co_await sent);
}

QCoro::Task<models::WorkspacePipelineStage> PipelineEndpoints::createPipelineStage(models::PipelineStageCreateBody body,
                                                                                   QString idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, stageCreateRoute, {{}, {}, encodeJson(body), pipelineKeyHeader(idempotencyKey)});
    const auto envelope = readAnswer<models::PipelineStageMutationEnvelope>(stageCreateRoute, co_await sent);
    if (!envelope.stage)
        throw APIError::unexpectedResponse();
    co_return *envelope.stage;
}

QCoro::Task<models::PipelineStageMutationEnvelope>
PipelineEndpoints::updatePipelineStage(QString id, models::PipelineStagePatchBody body)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, stagePatchRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::PipelineStageMutationEnvelope>(stagePatchRoute, co_await sent);
}

QCoro::Task<> PipelineEndpoints::archivePipelineStage(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, stageArchiveRoute, {{id}, {}, {}, {}});
    readPipelineArchiveAnswer<models::PipelineStageMutationEnvelope>(stageArchiveRoute, co_await sent);
}

QCoro::Task<CompleteMoveResponse>
PipelineEndpoints::completeDealMove(QString dealId, std::optional<MoveTaskType> taskType, std::optional<bool> contacted,
                                    std::optional<QString> summary, std::optional<MoveCallOutcome> outcome,
                                    QUuid idempotencyKey)
{
    const MoveCompletionBody body(taskType, contacted, std::move(summary), outcome);
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealMoveCompleteRoute,
                  {{dealId}, {}, encodeJson(body), pipelineKeyHeader(idempotencyText(idempotencyKey))});
    co_return readAnswer<CompleteMoveResponse>(dealMoveCompleteRoute, co_await sent);
}

QCoro::Task<CompleteActionItemResponse> PipelineEndpoints::completeActionItem(QString id, bool contacted,
                                                                              std::optional<QString> summary,
                                                                              std::optional<MoveCallOutcome> outcome,
                                                                              QUuid idempotencyKey)
{
    const MoveCompletionBody body(std::nullopt, contacted, std::move(summary), outcome);
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, actionItemMoveCompleteRoute,
                  {{id}, {}, encodeJson(body), pipelineKeyHeader(idempotencyText(idempotencyKey))});
    co_return readAnswer<CompleteActionItemResponse>(actionItemMoveCompleteRoute, co_await sent);
}

QCoro::Task<NeedsReplyCountResponse> PipelineEndpoints::conversationsNeedsReplyCount(std::optional<QString> category)
{
    Query query;
    query.nonEmpty(QStringLiteral("category"), category);
    QCoro::Task<QByteArray> sent = sendRoute(client_, needsReplyCountRoute, {{}, query, {}, {}});
    co_return readAnswer<NeedsReplyCountResponse>(needsReplyCountRoute, co_await sent);
}

QCoro::Task<models::ObjectivesResponse>
PipelineEndpoints::updateObjectivePlan(QString id, std::optional<QString> periodEnd, std::optional<qint64> targetValue,
                                       std::optional<QList<ObjectiveKeyResultPatch>> keyResults,
                                       std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    const ObjectivePlanPatch body{std::move(periodEnd), targetValue, std::move(keyResults)};
    APIRequest::Headers headers = pipelineKeyHeader(idempotencyText(idempotencyKey));
    if (ifMatch)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*ifMatch)});
    QCoro::Task<QByteArray> sent = sendRoute(client_, objectivePlanRoute, {{id}, {}, encodeJson(body), headers});
    co_return readAnswer<models::ObjectivesResponse>(objectivePlanRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::MoveCompletionBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompleteMoveResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompleteActionItemResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::NeedsReplyCountResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ObjectiveKeyResultPatch)
TALVO_DEFINE_JSON_CODEC(talvo::net::ObjectivePlanPatch)
