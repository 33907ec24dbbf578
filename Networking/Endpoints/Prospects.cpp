#include "Networking/Endpoints/Prospects.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route prospectListRoute{Method::get, "api/prospects"};
constexpr Route prospectEnrollRoute{Method::post, "api/prospects/enroll", AnswerRule::any2xx};
constexpr Route prospectPauseRoute{Method::post, "api/prospects/pause"};
constexpr Route prospectResumeRoute{Method::post, "api/prospects/resume"};
constexpr Route prospectUnenrollRoute{Method::post, "api/prospects/unenroll"};
constexpr Route outreachQueueRoute{Method::get, "api/outreach-queue", AnswerRule::lenientList};
constexpr Route emailSequencesRoute{Method::get, "api/email-sequences"};

} // namespace

QCoro::Task<QList<models::Contact>> ProspectEndpoints::listProspects(std::optional<QString> entity, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("entity"), entity);
    QCoro::Task<QByteArray> sent = sendRoute(client_, prospectListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Contact>>(prospectListRoute, co_await sent);
}

QCoro::Task<> ProspectEndpoints::enrollProspect(QString contactId, QString sequenceId)
{
    const ProspectEnrollBody body{std::move(contactId), std::move(sequenceId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, prospectEnrollRoute, {{}, {}, encodeJson(body), {}});
    readAnswer<EmptyResponse>(prospectEnrollRoute, co_await sent);
}

QCoro::Task<OutreachContactMutationResult>
ProspectEndpoints::pauseProspect(QString contactId, std::optional<QString> reason, QUuid idempotencyKey)
{
    const ProspectOutreachBody body{std::move(contactId), std::move(reason)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, prospectPauseRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<OutreachContactMutationResult>(prospectPauseRoute, co_await sent);
}

QCoro::Task<OutreachContactMutationResult> ProspectEndpoints::resumeProspect(QString contactId, QUuid idempotencyKey)
{
    const ProspectOutreachBody body{std::move(contactId), std::nullopt};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, prospectResumeRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<OutreachContactMutationResult>(prospectResumeRoute, co_await sent);
}

QCoro::Task<OutreachContactMutationResult>
ProspectEndpoints::unenrollProspect(QString contactId, std::optional<QString> reason, QUuid idempotencyKey)
{
    const ProspectOutreachBody body{std::move(contactId), std::move(reason)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, prospectUnenrollRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<OutreachContactMutationResult>(prospectUnenrollRoute, co_await sent);
}

QCoro::Task<QList<models::OutreachQueueEntry>> ProspectEndpoints::outreachQueue(std::optional<QString> channel,
                                                                                qint64 dueWithinDays, qint64 limit,
                                                                                bool render,
                                                                                std::optional<QString> scope)
{
    Query query;
    query.integer(QStringLiteral("dueWithinDays"), dueWithinDays)
        .integer(QStringLiteral("limit"), limit)
        .boolean(QStringLiteral("render"), render)
        .text(QStringLiteral("channel"), channel)
        .text(QStringLiteral("scope"), scope);
    QCoro::Task<QByteArray> sent = sendRoute(client_, outreachQueueRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::OutreachQueueEntry>>(outreachQueueRoute, co_await sent);
}

QCoro::Task<QList<models::EmailSequence>> ProspectEndpoints::emailSequences(std::optional<QString> entity)
{
    Query query;
    query.boolean(QStringLiteral("activeOnly"), true).text(QStringLiteral("entity"), entity);
    QCoro::Task<QByteArray> sent = sendRoute(client_, emailSequencesRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::EmailSequence>>(emailSequencesRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ProspectEnrollBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ProspectOutreachBody)
