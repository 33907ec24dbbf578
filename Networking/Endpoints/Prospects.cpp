/*
 * Turns prospect and outreach calls into single HTTP requests. A constant Route fixes method, path
 * and answer rule; the method adds a query or an encoded body, and callRoute sends both through
 * the client and decodes the answer into its template type. The methods are plain functions that
 * return callRoute's task rather than awaiting it. Pause, resume and unenrol share one body type
 * and carry the caller's idempotency key; enrolment carries none.
 */
#include "Networking/Endpoints/Prospects.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route prospectListRoute{Method::get, "api/prospects"};
// Pairs with callRoute<void> in enrollProspect, which has no answer type to decode into.
constexpr Route prospectEnrollRoute{Method::post, "api/prospects/enroll", AnswerRule::any2xx};
constexpr Route prospectPauseRoute{Method::post, "api/prospects/pause"};
constexpr Route prospectResumeRoute{Method::post, "api/prospects/resume"};
constexpr Route prospectUnenrollRoute{Method::post, "api/prospects/unenroll"};
// Unlike the prospects list, which keeps the Route's default rule, one malformed entry does not
// cost the caller the whole queue.
constexpr Route outreachQueueRoute{Method::get, "api/outreach-queue", AnswerRule::lenientList};
constexpr Route emailSequencesRoute{Method::get, "api/email-sequences"};

} // namespace

QCoro::Task<QList<models::Contact>> ProspectEndpoints::listProspects(std::optional<QString> entity, qint64 limit)
{
    // The limit goes out as given, with no clamping here. Limit 50 with no entity asks for
    // limit=50 alone.
    return callRoute<QList<models::Contact>>(
        client_, prospectListRoute,
        {.query = Query().integer(QStringLiteral("limit"), limit).text(QStringLiteral("entity"), entity)});
}

QCoro::Task<> ProspectEndpoints::enrollProspect(QString contactId, QString sequenceId)
{
    const ProspectEnrollBody body{std::move(contactId), std::move(sequenceId)};
    return callRoute<void>(client_, prospectEnrollRoute, {.body = encodeJson(body)});
}

QCoro::Task<OutreachContactMutationResult>
ProspectEndpoints::pauseProspect(QString contactId, std::optional<QString> reason, QUuid idempotencyKey)
{
    // Both parameters are moved from, so nothing below may read them. The body is encoded before
    // the method returns, so it need not outlive the call.
    const ProspectOutreachBody body{std::move(contactId), std::move(reason)};
    // No key is made here: a retry counts as the same change only if the caller passes the same
    // QUuid again.
    return callRoute<OutreachContactMutationResult>(
        client_, prospectPauseRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<OutreachContactMutationResult> ProspectEndpoints::resumeProspect(QString contactId, QUuid idempotencyKey)
{
    const ProspectOutreachBody body{std::move(contactId), std::nullopt};
    return callRoute<OutreachContactMutationResult>(
        client_, prospectResumeRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<OutreachContactMutationResult>
ProspectEndpoints::unenrollProspect(QString contactId, std::optional<QString> reason, QUuid idempotencyKey)
{
    const ProspectOutreachBody body{std::move(contactId), std::move(reason)};
    return callRoute<OutreachContactMutationResult>(
        client_, prospectUnenrollRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<models::OutreachQueueEntry>> ProspectEndpoints::outreachQueue(std::optional<QString> channel,
                                                                                qint64 dueWithinDays, qint64 limit,
                                                                                bool render,
                                                                                std::optional<QString> scope)
{
    // The first three items are set on each call; channel and scope are left out when they hold no
    // value.
    return callRoute<QList<models::OutreachQueueEntry>>(
        client_, outreachQueueRoute,
        {.query = Query()
                      .integer(QStringLiteral("dueWithinDays"), dueWithinDays)
                      .integer(QStringLiteral("limit"), limit)
                      .boolean(QStringLiteral("render"), render)
                      .text(QStringLiteral("channel"), channel)
                      .text(QStringLiteral("scope"), scope)});
}

QCoro::Task<QList<models::EmailSequence>> ProspectEndpoints::emailSequences(std::optional<QString> entity)
{
    return callRoute<QList<models::EmailSequence>>(
        client_, emailSequencesRoute,
        {.query = Query().boolean(QStringLiteral("activeOnly"), true).text(QStringLiteral("entity"), entity)});
}

} // namespace talvo::net

// The macros stand outside the namespace and so need full names. A new body type needs this line
// and the matching declaration in the header, which is what lets encodeJson be used above.
TALVO_DEFINE_JSON_CODEC(talvo::net::ProspectEnrollBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ProspectOutreachBody)
