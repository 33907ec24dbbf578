#include "Networking/Endpoints/Sequences.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route sequencesSummariesRoute{Method::get, "api/communications/sequences"};
constexpr Route sequencesTemplateCreateRoute{Method::post, "api/email-templates", AnswerRule::member, "template"};
constexpr Route sequencesTemplateRoute{Method::get, "api/email-templates/{}"};
constexpr Route sequencesTemplateUpdateRoute{Method::patch, "api/email-templates/{}", AnswerRule::member, "template"};
constexpr Route sequencesCreateRoute{Method::post, "api/email-sequences", AnswerRule::member, "sequence"};
constexpr Route sequencesDefinitionRoute{Method::get, "api/email-sequences/{}"};
constexpr Route sequencesPatchRoute{Method::post, "api/email-sequences/{}/patch", AnswerRule::member, "sequence"};
constexpr Route sequencesCommunicationsRoute{Method::get, "api/communications/items"};
constexpr Route sequencesCommunicationRoute{Method::get, "api/communications/items/{}"};
constexpr Route sequencesPeopleRoute{Method::get, "api/communications/items/{}/people"};
constexpr Route sequencesResultsRoute{Method::get, "api/communications/items/{}/results"};
constexpr Route sequencesPauseRoute{Method::post, "api/communications/items/{}/pause"};
constexpr Route sequencesResumeRoute{Method::post, "api/communications/items/{}/resume"};
constexpr Route sequencesProposalsRoute{Method::get, "api/communications/proposals"};
constexpr Route sequencesAcceptRoute{Method::post, "api/communications/proposals/{}/accept"};
constexpr Route sequencesSnoozeRoute{Method::post, "api/communications/proposals/{}/snooze", AnswerRule::member,
                                     "proposal"};
constexpr Route sequencesDismissRoute{Method::post, "api/communications/proposals/{}/dismiss", AnswerRule::member,
                                      "proposal"};

qint64 sequencesVersion(Date updatedAt)
{
    return wireMilliseconds(updatedAt.milliseconds(), MillisecondRounding::halfAwayFromZero);
}

} // namespace

SequenceCreateBody SequenceCreateBody::make(QString name, QString description, QList<models::SequenceDraftStep> steps,
                                            bool aiDrafts)
{
    return {std::move(name), std::move(description), std::move(steps), QStringLiteral("task"),
            aiDrafts ? QStringLiteral("ai") : QStringLiteral("standard")};
}

QCoro::Task<QList<models::CrmSequenceSummary>> SequenceEndpoints::listSequenceSummaries()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesSummariesRoute, {});
    co_return readAnswer<models::CrmSequenceSummariesResponse>(sequencesSummariesRoute, co_await sent).sequences;
}

QCoro::Task<QString> SequenceEndpoints::createOutreachTemplate(QString name, QString subject, QString body,
                                                               QUuid idempotencyKey)
{
    const EmailTemplateCreateBody sentBody{std::move(name), std::move(subject), std::move(body),
                                           QStringLiteral("cold")};
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesTemplateCreateRoute,
                                             {{}, {}, encodeJson(sentBody), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<SequenceCreatedRef>(sequencesTemplateCreateRoute, co_await sent).id;
}

QCoro::Task<models::EmailTemplateText> SequenceEndpoints::getEmailTemplate(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesTemplateRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::EmailTemplateText>(sequencesTemplateRoute, co_await sent);
}

QCoro::Task<models::EmailTemplateText> SequenceEndpoints::updateEmailTemplate(QString id, QString subject, QString body,
                                                                              Date expectedUpdatedAt,
                                                                              std::optional<QString> forSequenceId,
                                                                              std::optional<QString> forStepId,
                                                                              QUuid idempotencyKey)
{
    APIRequest::Headers headers = idempotencyHeaders(idempotencyKey).items();
    headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(sequencesVersion(expectedUpdatedAt))});
    const EmailTemplateUpdateBody sentBody{std::move(subject), std::move(body), std::move(forSequenceId),
                                           std::move(forStepId)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesTemplateUpdateRoute, {{id}, {}, encodeJson(sentBody), headers});
    co_return readAnswer<models::EmailTemplateText>(sequencesTemplateUpdateRoute, co_await sent);
}

QCoro::Task<QString> SequenceEndpoints::createOutreachSequence(QString name, QString description,
                                                               QList<models::SequenceDraftStep> steps, bool aiDrafts,
                                                               QUuid idempotencyKey)
{
    const SequenceCreateBody body =
        SequenceCreateBody::make(std::move(name), std::move(description), std::move(steps), aiDrafts);
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesCreateRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<SequenceCreatedRef>(sequencesCreateRoute, co_await sent).id;
}

QCoro::Task<models::SequenceDefinition> SequenceEndpoints::getSequenceDefinition(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesDefinitionRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::SequenceDefinition>(sequencesDefinitionRoute, co_await sent);
}

QCoro::Task<models::SequenceDefinition>
SequenceEndpoints::patchSequence(QString id, Date expectedUpdatedAt, QList<models::SequencePatchOperation> operations,
                                 QUuid idempotencyKey)
{
    const SequencePatchBody body{sequencesVersion(expectedUpdatedAt), std::move(operations)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesPatchRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::SequenceDefinition>(sequencesPatchRoute, co_await sent);
}

QCoro::Task<QList<models::Communication>> SequenceEndpoints::listCommunications(std::optional<QString> kind,
                                                                                std::optional<QString> lifecycle,
                                                                                std::optional<QString> q,
                                                                                bool includeArchived)
{
    Query query;
    query.text(QStringLiteral("kind"), kind)
        .text(QStringLiteral("lifecycle"), lifecycle)
        .nonEmpty(QStringLiteral("q"), q);
    if (includeArchived)
        query.text(QStringLiteral("includeArchived"), QStringLiteral("1"));
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesCommunicationsRoute, {{}, query, {}, {}});
    co_return readAnswer<models::CommunicationListResponse>(sequencesCommunicationsRoute, co_await sent).items;
}

QCoro::Task<models::Communication> SequenceEndpoints::getCommunication(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesCommunicationRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::Communication>(sequencesCommunicationRoute, co_await sent);
}

QCoro::Task<models::CommunicationPeoplePage>
SequenceEndpoints::listCommunicationPeople(QString id, std::optional<QString> state, std::optional<qint64> step,
                                           std::optional<QString> q, std::optional<QString> cursor, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("state"), state)
        .integer(QStringLiteral("step"), step)
        .nonEmpty(QStringLiteral("q"), q)
        .text(QStringLiteral("cursor"), cursor);
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesPeopleRoute, {{id}, query, {}, {}});
    co_return readAnswer<models::CommunicationPeoplePage>(sequencesPeopleRoute, co_await sent);
}

QCoro::Task<models::CommunicationResults> SequenceEndpoints::getCommunicationResults(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesResultsRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::CommunicationResults>(sequencesResultsRoute, co_await sent);
}

QCoro::Task<models::Communication> SequenceEndpoints::pauseCommunication(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesPauseRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::Communication>(sequencesPauseRoute, co_await sent);
}

QCoro::Task<models::Communication> SequenceEndpoints::resumeCommunication(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesResumeRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::Communication>(sequencesResumeRoute, co_await sent);
}

QCoro::Task<QList<models::CommunicationProposal>> SequenceEndpoints::listCommunicationProposals(bool includeSnoozed)
{
    Query query;
    if (includeSnoozed)
        query.text(QStringLiteral("include"), QStringLiteral("snoozed"));
    QCoro::Task<QByteArray> sent = sendRoute(client_, sequencesProposalsRoute, {{}, query, {}, {}});
    co_return readAnswer<models::CommunicationProposalListResponse>(sequencesProposalsRoute, co_await sent).proposals;
}

QCoro::Task<models::CommunicationProposalAcceptance>
SequenceEndpoints::acceptCommunicationProposal(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesAcceptRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CommunicationProposalAcceptance>(sequencesAcceptRoute, co_await sent);
}

QCoro::Task<models::CommunicationProposal> SequenceEndpoints::snoozeCommunicationProposal(QString id,
                                                                                          QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesSnoozeRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CommunicationProposal>(sequencesSnoozeRoute, co_await sent);
}

QCoro::Task<models::CommunicationProposal> SequenceEndpoints::dismissCommunicationProposal(QString id,
                                                                                           QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, sequencesDismissRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CommunicationProposal>(sequencesDismissRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::EmailTemplateCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailTemplateUpdateBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SequenceCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SequencePatchBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SequenceCreatedRef)
