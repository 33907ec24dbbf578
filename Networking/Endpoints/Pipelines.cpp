/*
 * Sends the pipeline, stage, move, reply-count and objective requests, each through callRoute with
 * a route constant. Answers are handled in three ways: updates, completions, the count and the
 * plan change return the decoded answer as it is; the creates unwrap the record and throw when it
 * is missing; the archives take raw bytes and accept an empty answer. Both completions build a
 * MoveCompletionBody, whose constructor turns enum cases into wire text and shortens the summary
 * with graphemePrefix.
 */
#include "Networking/Endpoints/Pipelines.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

#include <QTextBoundaryFinder>

namespace talvo::net {

namespace {

constexpr Route pipelineCreateRoute{Method::post, "api/pipelines"};
constexpr Route pipelinePatchRoute{Method::patch, "api/pipelines/{}"};
// Raw, so that readPipelineArchiveAnswer sees the bytes itself and can accept an empty answer,
// which is not valid JSON.
constexpr Route pipelineArchiveRoute{Method::delete_, "api/pipelines/{}", AnswerRule::raw};
constexpr Route stageCreateRoute{Method::post, "api/pipelines/stages"};
constexpr Route stagePatchRoute{Method::patch, "api/pipelines/stages/{}"};
constexpr Route stageArchiveRoute{Method::delete_, "api/pipelines/stages/{}", AnswerRule::raw};
constexpr Route dealMoveCompleteRoute{Method::post, "api/deals/{}/complete-move"};
constexpr Route actionItemMoveCompleteRoute{Method::post, "api/action-items/{}/complete"};
constexpr Route needsReplyCountRoute{Method::get, "api/conversations/needs-reply-count"};
constexpr Route objectivePlanRoute{Method::patch, "api/objectives/{}"};

// The archive answer: nothing at all is the service's "done"; anything else
// must still be the envelope.
template <class Envelope>
void readPipelineArchiveAnswer(const QByteArray& answer)
{
    // White space alone, such as a single line break, counts as empty. The decoded envelope is
    // dropped: the call is there only so that an answer of another shape fails.
    if (!answer.trimmed().isEmpty())
        decodeAnswer<Envelope>(answer);
}

} // namespace

// Steps from one grapheme boundary to the next until `limit` clusters are counted. "abc" with
// limit 2 stops at position 2 and gives "ab"; with limit 5 the finder runs out after 3 and the
// text comes back whole. A limit of zero or less skips the loop and gives an empty text.
QString graphemePrefix(const QString& text, qsizetype limit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype counted = 0;
    while (counted < limit) {
        if (finder.toNextBoundary() < 0)
            return text;
        ++counted;
    }
    // Cuts at the finder's position, not at `limit`, because left() counts UTF-16 units. A
    // thumbs-up with a skin tone is one cluster of four units, so limit 1 must keep four or the
    // character would be torn.
    return text.left(finder.position());
}

MoveCompletionBody::MoveCompletionBody(std::optional<MoveTaskType> taskType, std::optional<bool> contacted,
                                       std::optional<QString> summary, std::optional<MoveCallOutcome> outcome)
    : contacted(contacted)
{
    // The parameters hide the members of the same name, so `this->` is required. For the summary,
    // leaving it out would still compile, but the cut text would land in the parameter and the
    // member would stay empty.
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
    QCoro::Task<models::PipelineMutationEnvelope> read = callRoute<models::PipelineMutationEnvelope>(
        client_, pipelineCreateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    const models::PipelineMutationEnvelope envelope = co_await read;
    // The envelope can decode without its record, and dereferencing an empty optional is
    // undefined, so this check has to come before the return.
    if (!envelope.pipeline)
        throw APIError::unexpectedResponse();
    co_return *envelope.pipeline;
}

QCoro::Task<models::PipelineMutationEnvelope> PipelineEndpoints::updatePipeline(QString id,
                                                                                models::PipelinePatchBody body)
{
    return callRoute<models::PipelineMutationEnvelope>(client_, pipelinePatchRoute,
                                                       {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<> PipelineEndpoints::archivePipeline(QString id)
{
    // A failed request throws at the co_await below, before the bytes are read as an archive
    // answer.
    QCoro::Task<QByteArray> read = callRoute<QByteArray>(client_, pipelineArchiveRoute, {.holes = {id}});
    readPipelineArchiveAnswer<models::PipelineMutationEnvelope>(co_await read);
}

QCoro::Task<models::WorkspacePipelineStage> PipelineEndpoints::createPipelineStage(models::PipelineStageCreateBody body,
                                                                                   QString idempotencyKey)
{
    QCoro::Task<models::PipelineStageMutationEnvelope> read = callRoute<models::PipelineStageMutationEnvelope>(
        client_, stageCreateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    const models::PipelineStageMutationEnvelope envelope = co_await read;
    // Same rule as in createPipeline: a create without its record is an error, while
    // updatePipelineStage returns such an envelope to the caller.
    if (!envelope.stage)
        throw APIError::unexpectedResponse();
    co_return *envelope.stage;
}

QCoro::Task<models::PipelineStageMutationEnvelope>
PipelineEndpoints::updatePipelineStage(QString id, models::PipelineStagePatchBody body)
{
    return callRoute<models::PipelineStageMutationEnvelope>(client_, stagePatchRoute,
                                                            {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<> PipelineEndpoints::archivePipelineStage(QString id)
{
    QCoro::Task<QByteArray> read = callRoute<QByteArray>(client_, stageArchiveRoute, {.holes = {id}});
    readPipelineArchiveAnswer<models::PipelineStageMutationEnvelope>(co_await read);
}

QCoro::Task<CompleteMoveResponse>
PipelineEndpoints::completeDealMove(QString dealId, std::optional<MoveTaskType> taskType, std::optional<bool> contacted,
                                    std::optional<QString> summary, std::optional<MoveCallOutcome> outcome,
                                    QUuid idempotencyKey)
{
    // A call with contacted true, no summary and noAnswer becomes taskType "call", contacted true
    // and outcome "no_answer", with no summary key.
    const MoveCompletionBody body(taskType, contacted, std::move(summary), outcome);
    return callRoute<CompleteMoveResponse>(
        client_, dealMoveCompleteRoute,
        {.holes = {dealId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<CompleteActionItemResponse> PipelineEndpoints::completeActionItem(QString id, bool contacted,
                                                                              std::optional<QString> summary,
                                                                              std::optional<MoveCallOutcome> outcome,
                                                                              QUuid idempotencyKey)
{
    // The empty task type keeps its key out of the body. `contacted` is a plain bool here, so its
    // optional is set in both cases and false is sent too.
    const MoveCompletionBody body(std::nullopt, contacted, std::move(summary), outcome);
    return callRoute<CompleteActionItemResponse>(
        client_, actionItemMoveCompleteRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<NeedsReplyCountResponse> PipelineEndpoints::conversationsNeedsReplyCount(std::optional<QString> category)
{
    // No category and an empty one lead to the same request, without a query item.
    return callRoute<NeedsReplyCountResponse>(client_, needsReplyCountRoute,
                                              {.query = Query().nonEmpty(QStringLiteral("category"), category)});
}

QCoro::Task<models::ObjectivesResponse>
PipelineEndpoints::updateObjectivePlan(QString id, std::optional<QString> periodEnd, std::optional<qint64> targetValue,
                                       std::optional<QList<ObjectiveKeyResultPatch>> keyResults,
                                       std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    // An absent keyResults and an empty list differ: the first leaves the key out, the second
    // sends a list with no entries.
    const ObjectivePlanPatch body{std::move(periodEnd), targetValue, std::move(keyResults)};
    // The two headers answer different questions: the idempotency key marks repeats of one
    // request, while ifMatch names the version of the plan that the change is based on.
    return callRoute<models::ObjectivesResponse>(
        client_, objectivePlanRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(ifMatch)});
}

} // namespace talvo::net

// ObjectiveKeyResultPatch is not sent on its own, but it needs a codec as the element type of
// ObjectivePlanPatch's list.
TALVO_DEFINE_JSON_CODEC(talvo::net::MoveCompletionBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompleteMoveResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompleteActionItemResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::NeedsReplyCountResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ObjectiveKeyResultPatch)
TALVO_DEFINE_JSON_CODEC(talvo::net::ObjectivePlanPatch)
