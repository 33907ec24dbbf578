#include "Networking/Endpoints/DealActions.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/AnalyticsMemoryVoice.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/ErrorBodyJson.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route dealActionPatchRoute{Method::patch, "api/deals/{}", AnswerRule::member, "deal"};
constexpr Route dealActionReopenRoute{Method::post, "api/deals/{}/reopen"};
constexpr Route dealActionKickoffRoute{Method::post, "api/deals/{}/kickoff"};
constexpr Route dealActionReachoutRoute{Method::post, "api/deals/{}/lost-reachout"};
constexpr Route dealActionInboundLeadsRoute{Method::get, "api/inbound-leads/unanswered"};
constexpr Route dealActionQualifierRoute{Method::post, "api/inbound-leads/{}/qualifier-draft"};
constexpr Route dealActionRootCauseRoute{Method::get, "api/analytics/revenue-root-cause"};
constexpr Route dealActionQuestionsRoute{Method::get, "api/deals/{}/discovery-questions"};
constexpr Route dealActionQuestionAddRoute{Method::post, "api/deals/{}/discovery-questions"};
constexpr Route dealActionQuestionPatchRoute{Method::patch, "api/deals/{}/discovery-questions/{}"};
constexpr Route dealActionObjectionLogRoute{Method::get, "api/objections/log"};
constexpr Route dealActionObjectionLogAddRoute{Method::post, "api/objections/log", AnswerRule::any2xx};
constexpr Route dealActionDebriefRoute{Method::post, "api/deals/{}/call-debrief", AnswerRule::any2xx};
constexpr Route dealActionProposalsRoute{Method::get, "api/objections/proposals"};
constexpr Route dealActionLifecycleRoute{Method::get, "api/settings/sales-lifecycle"};
constexpr Route dealActionLifecyclePatchRoute{Method::patch, "api/settings/sales-lifecycle"};

APIRequest::Headers dealActionHeaders(const QUuid& key, std::optional<qint64> ifMatch = std::nullopt)
{
    APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(key).toUtf8()}};
    if (ifMatch)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*ifMatch)});
    return headers;
}

} // namespace

std::optional<QString> dataReason(const APIError& error)
{
    if (error.kind() != APIError::Kind::http)
        return std::nullopt;
    const QByteArray body = error.body().toUtf8();
    const std::optional<boost::json::object> object = errorbody::object(body);
    if (!object)
        return std::nullopt;
    const boost::json::object* data = errorbody::objectMember(*object, "data");
    if (!data)
        return std::nullopt;
    return errorbody::textMember(*data, "reason");
}

QCoro::Task<models::Deal> DealActionEndpoints::closeDealLost(QString id, models::DealLostClosurePatch patch,
                                                             std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionPatchRoute,
                                             {{id}, {}, encodeJson(patch), dealActionHeaders(idempotencyKey, ifMatch)});
    co_return readAnswer<models::Deal>(dealActionPatchRoute, co_await sent);
}

QCoro::Task<models::Deal> DealActionEndpoints::setDealReopenAt(QString id, std::optional<Date> reopenAt,
                                                               std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    const models::DealReopenAtPatch patch{reopenAt};
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionPatchRoute,
                                             {{id}, {}, encodeJson(patch), dealActionHeaders(idempotencyKey, ifMatch)});
    co_return readAnswer<models::Deal>(dealActionPatchRoute, co_await sent);
}

QCoro::Task<models::DealReopenResult> DealActionEndpoints::reopenDeal(QString id, models::DealReopenAction action,
                                                                      QUuid idempotencyKey)
{
    const ReopenBody body{action};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealActionReopenRoute, {{id}, {}, encodeJson(body), dealActionHeaders(idempotencyKey)});
    co_return readAnswer<models::DealReopenResult>(dealActionReopenRoute, co_await sent);
}

QCoro::Task<models::DealKickoffResult> DealActionEndpoints::requestDealKickoff(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealActionKickoffRoute,
                  {{id}, {}, encodeJson(models::EmptyObjectBody{}), dealActionHeaders(idempotencyKey)});
    co_return readAnswer<models::DealKickoffResult>(dealActionKickoffRoute, co_await sent);
}

QCoro::Task<models::FollowUpDraft>
DealActionEndpoints::lostDealReachoutDraft(QString dealId, std::optional<models::FollowUpChannel> channel,
                                           bool regenerate, QUuid idempotencyKey)
{
    const ServerDraftBody body(channel, regenerate);
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionReachoutRoute,
                                             {{dealId}, {}, encodeJson(body), dealActionHeaders(idempotencyKey)});
    co_return readAnswer<models::FollowUpDraft>(dealActionReachoutRoute, co_await sent);
}

QCoro::Task<QStringList> DealActionEndpoints::knownCompetitorNames()
{
    AnalyticsMemoryVoiceEndpoints memory(client_);
    QList<models::MemoryDocumentMeta> documents;
    try {
        QCoro::Task<QList<models::MemoryDocumentMeta>> listed =
            memory.listMemoryDocuments(models::MemoryScope::competitors, false);
        documents = co_await listed;
    } catch (...) {
        co_return QStringList{};
    }
    QStringList names;
    for (const models::MemoryDocumentMeta& document : documents) {
        if (std::optional<QString> name = models::LostClosureRules::competitorName(document.path))
            names.append(*name);
    }
    co_return names;
}

QCoro::Task<QList<models::UnansweredInboundLead>> DealActionEndpoints::unansweredInboundLeads()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionInboundLeadsRoute, {});
    co_return readAnswer<models::UnansweredInboundLeadsResponse>(dealActionInboundLeadsRoute, co_await sent).items;
}

QCoro::Task<models::FollowUpDraft>
DealActionEndpoints::inboundQualifierDraft(QString inboundLeadId, std::optional<models::FollowUpChannel> channel,
                                           bool regenerate, QUuid idempotencyKey)
{
    const ServerDraftBody body(channel, regenerate);
    QCoro::Task<QByteArray> sent = sendRoute(
        client_, dealActionQualifierRoute, {{inboundLeadId}, {}, encodeJson(body), dealActionHeaders(idempotencyKey)});
    co_return readAnswer<models::FollowUpDraft>(dealActionQualifierRoute, co_await sent);
}

QCoro::Task<models::RevenueRootCauseReport> DealActionEndpoints::revenueRootCause(qint64 days, QString tz)
{
    Query query;
    query.integer(QStringLiteral("days"), days).text(QStringLiteral("tz"), tz);
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionRootCauseRoute, {{}, query, {}, {}});
    co_return readAnswer<models::RevenueRootCauseReport>(dealActionRootCauseRoute, co_await sent);
}

QCoro::Task<QList<models::DiscoveryQuestion>>
DealActionEndpoints::discoveryQuestions(QString dealId, std::optional<models::DiscoveryQuestionStatus> status)
{
    Query query;
    if (status)
        query.text(QStringLiteral("status"), wireString(*status));
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionQuestionsRoute, {{dealId}, query, {}, {}});
    co_return readAnswer<models::DiscoveryQuestionList>(dealActionQuestionsRoute, co_await sent).items;
}

QCoro::Task<models::DiscoveryQuestionMutation> DealActionEndpoints::addDiscoveryQuestion(QString dealId, QString text,
                                                                                         QUuid idempotencyKey)
{
    const DiscoveryQuestionCreateBody body{std::move(text)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionQuestionAddRoute,
                                             {{dealId}, {}, encodeJson(body), dealActionHeaders(idempotencyKey)});
    co_return readAnswer<models::DiscoveryQuestionMutation>(dealActionQuestionAddRoute, co_await sent);
}

QCoro::Task<models::DiscoveryQuestionMutation>
DealActionEndpoints::patchDiscoveryQuestion(QString dealId, QString questionId, models::DiscoveryQuestionPatch patch,
                                            std::optional<qint64> ifMatch, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealActionQuestionPatchRoute,
                  {{dealId, questionId}, {}, encodeJson(patch), dealActionHeaders(idempotencyKey, ifMatch)});
    co_return readAnswer<models::DiscoveryQuestionMutation>(dealActionQuestionPatchRoute, co_await sent);
}

QCoro::Task<QList<models::ObjectionLogEntry>> DealActionEndpoints::objectionLog(std::optional<QString> dealId,
                                                                                qint64 days, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("days"), days)
        .integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("dealId"), dealId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionObjectionLogRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ObjectionLogList>(dealActionObjectionLogRoute, co_await sent).items;
}

QCoro::Task<> DealActionEndpoints::logObjection(models::ObjectionLogCreateBody body, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionObjectionLogAddRoute,
                                             {{}, {}, encodeJson(body), dealActionHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(dealActionObjectionLogAddRoute, co_await sent);
}

QCoro::Task<> DealActionEndpoints::closeManualDebrief(QString dealId, models::ManualDebriefBody body,
                                                      QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, dealActionDebriefRoute, {{dealId}, {}, encodeJson(body), dealActionHeaders(idempotencyKey)});
    readAnswer<EmptyResponse>(dealActionDebriefRoute, co_await sent);
}

QCoro::Task<QList<models::ObjectionProposal>> DealActionEndpoints::objectionProposalsQuietly(QString dealId)
{
    Query query;
    query.text(QStringLiteral("dealId"), dealId);
    try {
        QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionProposalsRoute, {{}, query, {}, {}});
        const QByteArray answer = co_await sent;
        co_return readAnswer<models::ObjectionProposalList>(dealActionProposalsRoute, answer).items;
    } catch (...) {
    }
    co_return QList<models::ObjectionProposal>{};
}

QCoro::Task<models::SalesLifecycleSettings> DealActionEndpoints::salesLifecycleSettings()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionLifecycleRoute, {});
    co_return readAnswer<models::SalesLifecycleSettings>(dealActionLifecycleRoute, co_await sent);
}

QCoro::Task<models::SalesLifecycleSettings> DealActionEndpoints::updateSalesLifecycle(models::SalesLifecyclePatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, dealActionLifecyclePatchRoute, {{}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::SalesLifecycleSettings>(dealActionLifecyclePatchRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ServerDraftBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReopenBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::DiscoveryQuestionCreateBody)
