/*
 * Holds the route rows and calls for e-mail templates, sequences, communications and proposals.
 * Calls whose result is the decoded answer itself return the task of callRoute directly; those
 * that unwrap a member of the decoded answer or first compute a version are coroutines that await
 * a named task. Every call that changes something takes its idempotency key from the caller, so a
 * retry is recognisable only if the caller passes the same key again. The JSON codecs of the
 * request bodies are defined at the end.
 */
#include "Networking/Endpoints/Sequences.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

// Rows without a rule decode the whole answer; rows with AnswerRule::member decode only the named
// member. The result type given to callRoute has to match that choice, so changing a row's rule
// means changing the type at its call too.
constexpr Route sequencesSummariesRoute{Method::get, "api/communications/sequences"};
constexpr Route sequencesTemplateCreateRoute{Method::post, "api/email-templates", AnswerRule::member, "template"};
constexpr Route sequencesTemplateRoute{Method::get, "api/email-templates/{}"};
// Same path as the read above, but the updated template is taken from the "template" member, while
// the read decodes the whole answer as the template.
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
// Snoozing and dismissing answer with a "proposal" member, unlike accepting, whose whole answer is
// decoded as an acceptance.
constexpr Route sequencesSnoozeRoute{Method::post, "api/communications/proposals/{}/snooze", AnswerRule::member,
                                     "proposal"};
constexpr Route sequencesDismissRoute{Method::post, "api/communications/proposals/{}/dismiss", AnswerRule::member,
                                      "proposal"};

// The version guard shared by template updates and sequence patches. Rounding is half away from
// zero, so 1700000000000.5 becomes 1700000000001, where truncation would give 1700000000000 and so
// a different version. Throws invalidURL for a date that has no such value.
qint64 sequencesVersion(Date updatedAt)
{
    return wireMilliseconds(updatedAt.milliseconds(), MillisecondRounding::halfAwayFromZero);
}

} // namespace

SequenceCreateBody SequenceCreateBody::make(QString name, QString description, QList<models::SequenceDraftStep> steps,
                                            bool aiDrafts)
{
    // Filled by position in the order the struct declares its fields: name, description, steps,
    // sendMode, draftMode. Several are QStrings, so reordering the struct would still compile here
    // while sending values under the wrong names.
    return {std::move(name), std::move(description), std::move(steps), QStringLiteral("task"),
            aiDrafts ? QStringLiteral("ai") : QStringLiteral("standard")};
}

QCoro::Task<QList<models::CrmSequenceSummary>> SequenceEndpoints::listSequenceSummaries()
{
    QCoro::Task<models::CrmSequenceSummariesResponse> read =
        callRoute<models::CrmSequenceSummariesResponse>(client_, sequencesSummariesRoute, {});
    // The row decodes the whole answer object, and only its list is handed on.
    co_return (co_await read).sequences;
}

QCoro::Task<QString> SequenceEndpoints::createOutreachTemplate(QString name, QString subject, QString body,
                                                               QUuid idempotencyKey)
{
    // Also filled by position: name, subject, body, category. The arguments are moved out and must
    // not be read after this line.
    const EmailTemplateCreateBody sentBody{std::move(name), std::move(subject), std::move(body),
                                           QStringLiteral("cold")};
    QCoro::Task<SequenceCreatedRef> read =
        callRoute<SequenceCreatedRef>(client_, sequencesTemplateCreateRoute,
                                      {.body = encodeJson(sentBody), .headers = idempotencyHeaders(idempotencyKey)});
    // The "template" member is decoded as a SequenceCreatedRef, which reads only the id; the
    // caller gets that text and not the template.
    co_return (co_await read).id;
}

QCoro::Task<models::EmailTemplateText> SequenceEndpoints::getEmailTemplate(QString id)
{
    return callRoute<models::EmailTemplateText>(client_, sequencesTemplateRoute, {.holes = {id}});
}

QCoro::Task<models::EmailTemplateText> SequenceEndpoints::updateEmailTemplate(QString id, QString subject, QString body,
                                                                              Date expectedUpdatedAt,
                                                                              std::optional<QString> forSequenceId,
                                                                              std::optional<QString> forStepId,
                                                                              QUuid idempotencyKey)
{
    // Computed before the request is built, so a refused date sends nothing. Because the function
    // is a coroutine, the error arrives through the task.
    const qint64 version = sequencesVersion(expectedUpdatedAt);
    const EmailTemplateUpdateBody sentBody{std::move(subject), std::move(body), std::move(forSequenceId),
                                           std::move(forStepId)};
    // Two headers go out, in this order: "Idempotency-Key", then "X-CRM-If-Match" with the version
    // as decimal digits. The version is always present here, so crmIfMatch always adds its header.
    QCoro::Task<models::EmailTemplateText> read =
        callRoute<models::EmailTemplateText>(client_, sequencesTemplateUpdateRoute,
                                             {.holes = {id},
                                              .body = encodeJson(sentBody),
                                              .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(version)});
    co_return co_await read;
}

QCoro::Task<QString> SequenceEndpoints::createOutreachSequence(QString name, QString description,
                                                               QList<models::SequenceDraftStep> steps, bool aiDrafts,
                                                               QUuid idempotencyKey)
{
    // make turns the aiDrafts flag into the draftMode text, "ai" or "standard", and sets sendMode
    // to "task".
    const SequenceCreateBody body =
        SequenceCreateBody::make(std::move(name), std::move(description), std::move(steps), aiDrafts);
    QCoro::Task<SequenceCreatedRef> read = callRoute<SequenceCreatedRef>(
        client_, sequencesCreateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return (co_await read).id;
}

QCoro::Task<models::SequenceDefinition> SequenceEndpoints::getSequenceDefinition(QString id)
{
    return callRoute<models::SequenceDefinition>(client_, sequencesDefinitionRoute, {.holes = {id}});
}

QCoro::Task<models::SequenceDefinition>
SequenceEndpoints::patchSequence(QString id, Date expectedUpdatedAt, QList<models::SequencePatchOperation> operations,
                                 QUuid idempotencyKey)
{
    // Here the version guard is a field of the body and not a header, unlike updateEmailTemplate.
    // The list is moved in as it stands, so the operations keep the caller's order.
    const SequencePatchBody body{sequencesVersion(expectedUpdatedAt), std::move(operations)};
    QCoro::Task<models::SequenceDefinition> read = callRoute<models::SequenceDefinition>(
        client_, sequencesPatchRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    // The answer's "sequence" member is decoded as the full definition after the patch call, so
    // the caller needs no second request to read it.
    co_return co_await read;
}

QCoro::Task<QList<models::Communication>> SequenceEndpoints::listCommunications(std::optional<QString> kind,
                                                                                std::optional<QString> lifecycle,
                                                                                std::optional<QString> q,
                                                                                bool includeArchived)
{
    Query query;
    // An optional argument selects the overload that skips absent values. A kind that is present
    // but empty is therefore sent as an empty value, whereas an empty q is dropped.
    query.text(QStringLiteral("kind"), kind)
        .text(QStringLiteral("lifecycle"), lifecycle)
        .nonEmpty(QStringLiteral("q"), q);
    // Query::flag would send "true"; this parameter is sent as "1", so the item is added by hand,
    // and nothing is sent when the flag is off.
    if (includeArchived)
        query.text(QStringLiteral("includeArchived"), QStringLiteral("1"));
    QCoro::Task<models::CommunicationListResponse> read =
        callRoute<models::CommunicationListResponse>(client_, sequencesCommunicationsRoute, {.query = query});
    co_return (co_await read).items;
}

QCoro::Task<models::Communication> SequenceEndpoints::getCommunication(QString id)
{
    return callRoute<models::Communication>(client_, sequencesCommunicationRoute, {.holes = {id}});
}

QCoro::Task<models::CommunicationPeoplePage>
SequenceEndpoints::listCommunicationPeople(QString id, std::optional<QString> state, std::optional<qint64> step,
                                           std::optional<QString> q, std::optional<QString> cursor, qint64 limit)
{
    // The limit is always sent and comes first; the rest follow in this order when present. With
    // limit 50, step 0, an empty q and neither state nor cursor, the query holds limit=50 and
    // step=0: a step of zero counts as present.
    return callRoute<models::CommunicationPeoplePage>(client_, sequencesPeopleRoute,
                                                      {.holes = {id},
                                                       .query = Query()
                                                                    .integer(QStringLiteral("limit"), limit)
                                                                    .text(QStringLiteral("state"), state)
                                                                    .integer(QStringLiteral("step"), step)
                                                                    .nonEmpty(QStringLiteral("q"), q)
                                                                    .text(QStringLiteral("cursor"), cursor)});
}

QCoro::Task<models::CommunicationResults> SequenceEndpoints::getCommunicationResults(QString id)
{
    return callRoute<models::CommunicationResults>(client_, sequencesResultsRoute, {.holes = {id}});
}

QCoro::Task<models::Communication> SequenceEndpoints::pauseCommunication(QString id, QUuid idempotencyKey)
{
    // The POST carries "{}" as its body, since a RouteCall without a body would send none. The id
    // and the header text are copied into the call before the function returns, so the task does
    // not refer to the parameters.
    return callRoute<models::Communication>(
        client_, sequencesPauseRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Communication> SequenceEndpoints::resumeCommunication(QString id, QUuid idempotencyKey)
{
    // Built like pauseCommunication and differing only in the row. Pausing and resuming are
    // separate operations, each with the key its caller passes.
    return callRoute<models::Communication>(
        client_, sequencesResumeRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<models::CommunicationProposal>> SequenceEndpoints::listCommunicationProposals(bool includeSnoozed)
{
    Query query;
    // Without the flag the query stays empty; with it the single item include=snoozed goes out.
    if (includeSnoozed)
        query.text(QStringLiteral("include"), QStringLiteral("snoozed"));
    QCoro::Task<models::CommunicationProposalListResponse> read =
        callRoute<models::CommunicationProposalListResponse>(client_, sequencesProposalsRoute, {.query = query});
    co_return (co_await read).proposals;
}

QCoro::Task<models::CommunicationProposalAcceptance>
SequenceEndpoints::acceptCommunicationProposal(QString id, QUuid idempotencyKey)
{
    // The result type is the acceptance and not the proposal, matching a row that decodes the
    // whole answer.
    return callRoute<models::CommunicationProposalAcceptance>(
        client_, sequencesAcceptRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CommunicationProposal> SequenceEndpoints::snoozeCommunicationProposal(QString id,
                                                                                          QUuid idempotencyKey)
{
    // Only the id, an empty object and the key are sent: the call has no parameter for how long to
    // snooze.
    return callRoute<models::CommunicationProposal>(
        client_, sequencesSnoozeRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CommunicationProposal> SequenceEndpoints::dismissCommunicationProposal(QString id,
                                                                                           QUuid idempotencyKey)
{
    return callRoute<models::CommunicationProposal>(
        client_, sequencesDismissRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// These stand outside the namespace with fully qualified names and match, one for one, the
// TALVO_DECLARE_JSON_CODEC lines at the end of the header. A new body type passed to encodeJson
// here needs a line in both places and a fields function that names its members.
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailTemplateCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailTemplateUpdateBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SequenceCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SequencePatchBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SequenceCreatedRef)
