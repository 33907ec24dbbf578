/*
 * Covers what a user does around a deal: closing it as lost and reopening it, kickoff, drafts,
 * discovery questions, objections, inbound leads and the sales-lifecycle settings. Simple calls
 * return callRoute's task as it is, while list calls wait for the answer and return only its
 * items. knownCompetitorNames and objectionProposalsQuietly turn a failure into an empty list;
 * elsewhere it reaches the caller, who can pass the APIError to dataReason for the service's
 * reason.
 */
#include "Networking/Endpoints/DealActions.h"

#include "Models/Api/Bodies.h"
#include "Models/Api/Mutations.h"
#include "Networking/Endpoints/AnalyticsMemoryVoice.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/ErrorBodyJson.h"
#include "Support/Coding/WireText.h"

namespace talvo::net {

namespace {

// The answer wraps its payload: the rule and "deal" name the member that callRoute<models::Deal>
// reads. closeDealLost and setDealReopenAt both use this route and differ only in the patch they
// send.
constexpr Route dealActionPatchRoute{Method::patch, "api/deals/{}", AnswerRule::member, "deal"};
constexpr Route dealActionReopenRoute{Method::post, "api/deals/{}/reopen"};
constexpr Route dealActionKickoffRoute{Method::post, "api/deals/{}/kickoff"};
constexpr Route dealActionReachoutRoute{Method::post, "api/deals/{}/lost-reachout"};
constexpr Route dealActionInboundLeadsRoute{Method::get, "api/inbound-leads/unanswered"};
constexpr Route dealActionQualifierRoute{Method::post, "api/inbound-leads/{}/qualifier-draft"};
constexpr Route dealActionRootCauseRoute{Method::get, "api/analytics/revenue-root-cause"};
constexpr Route dealActionQuestionsRoute{Method::get, "api/deals/{}/discovery-questions"};
// Same path as the list route above, with POST to add; changing a question needs its id as a
// second hole.
constexpr Route dealActionQuestionAddRoute{Method::post, "api/deals/{}/discovery-questions"};
constexpr Route dealActionQuestionPatchRoute{Method::patch, "api/deals/{}/discovery-questions/{}"};
constexpr Route dealActionObjectionLogRoute{Method::get, "api/objections/log"};
// any2xx goes together with callRoute<void> in logObjection: success is all that counts and no
// answer is decoded. The debrief route is used the same way.
constexpr Route dealActionObjectionLogAddRoute{Method::post, "api/objections/log", AnswerRule::any2xx};
constexpr Route dealActionDebriefRoute{Method::post, "api/deals/{}/call-debrief", AnswerRule::any2xx};
constexpr Route dealActionProposalsRoute{Method::get, "api/objections/proposals"};
constexpr Route dealActionLifecycleRoute{Method::get, "api/settings/sales-lifecycle"};
constexpr Route dealActionLifecyclePatchRoute{Method::patch, "api/settings/sales-lifecycle"};

} // namespace

// Digs a text out of a failed call's body, giving up with nullopt at the first step that does not
// fit. A body of {"data": {"reason": "stale"}} yields "stale"; a body that is not an object, or
// has no "data" object, yields nothing.
std::optional<QString> dataReason(const APIError& error)
{
    // Only an http failure is looked into; any other kind ends here, before its body is read.
    if (error.kind() != APIError::Kind::http)
        return std::nullopt;
    const QByteArray body = error.body().toUtf8();
    const std::optional<boost::json::object> object = errorbody::object(body);
    if (!object)
        return std::nullopt;
    // The pointer refers into `object`, so that local must stay alive until the reason has been
    // read.
    const boost::json::object* data = errorbody::objectMember(*object, "data");
    if (!data)
        return std::nullopt;
    return errorbody::textMember(*data, "reason");
}

// The closure goes out as a patch of the deal. ifMatch carries the version the caller expects, and
// an absent one adds no version header.
QCoro::Task<models::Deal> DealActionEndpoints::closeDealLost(QString id, models::DealLostClosurePatch patch,
                                                             std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    return callRoute<models::Deal>(
        client_, dealActionPatchRoute,
        {.holes = {id}, .body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(ifMatch)});
}

QCoro::Task<models::Deal> DealActionEndpoints::setDealReopenAt(QString id, std::optional<Date> reopenAt,
                                                               std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    // An absent date still sends a PATCH; how the absence is written is decided by the codec of
    // DealReopenAtPatch, not here.
    const models::DealReopenAtPatch patch{reopenAt};
    return callRoute<models::Deal>(
        client_, dealActionPatchRoute,
        {.holes = {id}, .body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(ifMatch)});
}

QCoro::Task<models::DealReopenResult> DealActionEndpoints::reopenDeal(QString id, models::DealReopenAction action,
                                                                      QUuid idempotencyKey)
{
    const ReopenBody body{action};
    return callRoute<models::DealReopenResult>(
        client_, dealActionReopenRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// There is nothing to say beyond the id, but a body is still sent, encoded from EmptyObjectBody.
QCoro::Task<models::DealKickoffResult> DealActionEndpoints::requestDealKickoff(QString id, QUuid idempotencyKey)
{
    return callRoute<models::DealKickoffResult>(
        client_, dealActionKickoffRoute,
        {.holes = {id}, .body = encodeJson(models::EmptyObjectBody{}), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::FollowUpDraft>
DealActionEndpoints::lostDealReachoutDraft(QString dealId, std::optional<models::FollowUpChannel> channel,
                                           bool regenerate, QUuid idempotencyKey)
{
    // The same body type serves inboundQualifierDraft, so a change to it affects both kinds of
    // draft.
    const ServerDraftBody body(channel, regenerate);
    return callRoute<models::FollowUpDraft>(
        client_, dealActionReachoutRoute,
        {.holes = {dealId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// Lists the competitor documents through a second endpoints object on the same client and derives
// the names from their paths. A caller cannot tell "none known" from "could not be read", so the
// result suits suggestions rather than checks.
QCoro::Task<QStringList> DealActionEndpoints::knownCompetitorNames()
{
    AnalyticsMemoryVoiceEndpoints memory(client_);
    // Declared before the try so that the loop can run after it: the catch covers only the
    // request, and an exception while names are derived would still reach the caller.
    QList<models::MemoryDocumentMeta> documents;
    try {
        QCoro::Task<QList<models::MemoryDocumentMeta>> listed =
            memory.listMemoryDocuments(models::MemoryScope::competitors, false);
        documents = co_await listed;
    } catch (...) {
        co_return QStringList{};
    }
    QStringList names;
    // Paths that yield no name are skipped; the service's order is kept and duplicates are not
    // removed. Three documents of which one has no name give two entries.
    for (const models::MemoryDocumentMeta& document : documents) {
        if (std::optional<QString> name = models::LostClosureRules::competitorName(document.path))
            names.append(*name);
    }
    co_return names;
}

// Unwraps the list from its answer type. In contrast to knownCompetitorNames, a failure is thrown
// from the co_await.
QCoro::Task<QList<models::UnansweredInboundLead>> DealActionEndpoints::unansweredInboundLeads()
{
    QCoro::Task<models::UnansweredInboundLeadsResponse> read =
        callRoute<models::UnansweredInboundLeadsResponse>(client_, dealActionInboundLeadsRoute, {});
    co_return (co_await read).items;
}

QCoro::Task<models::FollowUpDraft>
DealActionEndpoints::inboundQualifierDraft(QString inboundLeadId, std::optional<models::FollowUpChannel> channel,
                                           bool regenerate, QUuid idempotencyKey)
{
    const ServerDraftBody body(channel, regenerate);
    return callRoute<models::FollowUpDraft>(
        client_, dealActionQualifierRoute,
        {.holes = {inboundLeadId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::RevenueRootCauseReport> DealActionEndpoints::revenueRootCause(qint64 days, QString tz)
{
    // Both parameters are sent on every call: 30 days and "UTC" ask with days=30 and tz=UTC.
    return callRoute<models::RevenueRootCauseReport>(
        client_, dealActionRootCauseRoute,
        {.query = Query().integer(QStringLiteral("days"), days).text(QStringLiteral("tz"), tz)});
}

QCoro::Task<QList<models::DiscoveryQuestion>>
DealActionEndpoints::discoveryQuestions(QString dealId, std::optional<models::DiscoveryQuestionStatus> status)
{
    Query query;
    // Without a status no filter is sent, so the choice of questions is left to the service.
    if (status)
        query.text(QStringLiteral("status"), wireString(*status));
    QCoro::Task<models::DiscoveryQuestionList> read = callRoute<models::DiscoveryQuestionList>(
        client_, dealActionQuestionsRoute, {.holes = {dealId}, .query = query});
    co_return (co_await read).items;
}

QCoro::Task<models::DiscoveryQuestionMutation> DealActionEndpoints::addDiscoveryQuestion(QString dealId, QString text,
                                                                                         QUuid idempotencyKey)
{
    const DiscoveryQuestionCreateBody body{std::move(text)};
    return callRoute<models::DiscoveryQuestionMutation>(
        client_, dealActionQuestionAddRoute,
        {.holes = {dealId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// Holes are the deal first and the question second. The version and the key are separate headers:
// one guards against changing a newer state, the other marks a repeated request.
QCoro::Task<models::DiscoveryQuestionMutation>
DealActionEndpoints::patchDiscoveryQuestion(QString dealId, QString questionId, models::DiscoveryQuestionPatch patch,
                                            std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    return callRoute<models::DiscoveryQuestionMutation>(
        client_, dealActionQuestionPatchRoute,
        {.holes = {dealId, questionId},
         .body = encodeJson(patch),
         .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(ifMatch)});
}

QCoro::Task<QList<models::ObjectionLogEntry>> DealActionEndpoints::objectionLog(std::optional<QString> dealId,
                                                                                qint64 days, qint64 limit)
{
    Query query;
    // days and limit are sent on every call, while dealId is an optional passed whole and appears
    // only when given. Leaving it out asks for the log without tying it to one deal.
    query.integer(QStringLiteral("days"), days)
        .integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("dealId"), dealId);
    QCoro::Task<models::ObjectionLogList> read =
        callRoute<models::ObjectionLogList>(client_, dealActionObjectionLogRoute, {.query = query});
    co_return (co_await read).items;
}

QCoro::Task<> DealActionEndpoints::logObjection(models::ObjectionLogCreateBody body, QUuid idempotencyKey)
{
    return callRoute<void>(client_, dealActionObjectionLogAddRoute,
                           {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// Completes without a value, so awaiting it tells only whether the call succeeded; a failure
// arrives as an exception.
QCoro::Task<> DealActionEndpoints::closeManualDebrief(QString dealId, models::ManualDebriefBody body,
                                                      QUuid idempotencyKey)
{
    return callRoute<void>(
        client_, dealActionDebriefRoute,
        {.holes = {dealId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// Unlike objectionLog, the deal is required and a failure is not reported: the caller gets an
// empty list, the same as when there are no proposals.
QCoro::Task<QList<models::ObjectionProposal>> DealActionEndpoints::objectionProposalsQuietly(QString dealId)
{
    Query query;
    query.text(QStringLiteral("dealId"), dealId);
    // The await has to stay inside the try, since that is where a failed request is rethrown. The
    // empty handler then falls through to the last co_return.
    try {
        QCoro::Task<models::ObjectionProposalList> read =
            callRoute<models::ObjectionProposalList>(client_, dealActionProposalsRoute, {.query = query});
        const models::ObjectionProposalList answer = co_await read;
        co_return answer.items;
    } catch (...) {
    }
    co_return QList<models::ObjectionProposal>{};
}

QCoro::Task<models::SalesLifecycleSettings> DealActionEndpoints::salesLifecycleSettings()
{
    return callRoute<models::SalesLifecycleSettings>(client_, dealActionLifecycleRoute, {});
}

// Answers with the same settings type as the read, so the result can replace the caller's copy.
QCoro::Task<models::SalesLifecycleSettings> DealActionEndpoints::updateSalesLifecycle(models::SalesLifecyclePatch patch)
{
    return callRoute<models::SalesLifecycleSettings>(client_, dealActionLifecyclePatchRoute,
                                                     {.body = encodeJson(patch)});
}

} // namespace talvo::net

// Codecs for the body structs whose encoding belongs to this family; the models used above are not
// listed here.
TALVO_DEFINE_JSON_CODEC(talvo::net::ServerDraftBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReopenBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::DiscoveryQuestionCreateBody)
