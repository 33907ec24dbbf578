/*
 * Builds and sends the follow-up requests, in two sets that partly share paths: one for e-mail
 * drafts, one for follow-ups on a given channel. A draft turns into a request body through a
 * fromDraft function, which copies the fields that request needs; the caller then passes the body
 * with an idempotency key to the matching endpoint method. Each endpoint method gives callRoute a
 * Route with the holes, query, body and headers it needs. Two of them await the answer to take one
 * field out of it; the others return the task as it is.
 */
#include "Networking/Endpoints/FollowUps.h"

#include "Networking/Endpoints/EmailDrafts.h"
#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

// Sending an e-mail draft.
constexpr Route followUpEmailSendRoute{Method::post, "api/follow-up/send", AnswerRule::whole, nullptr, 90s};
constexpr Route followUpEmailScheduleRoute{Method::post, "api/follow-up/schedule"};
// Same method and path as followUpDraftRoute, but another exchange: this one sends a draft's id
// and version with an instruction and reads a ReviseEmailDraftResponse, so the two routes can't be
// merged without mixing up their answer types.
constexpr Route followUpEmailReviseRoute{Method::post, "api/follow-up/draft", AnswerRule::whole, nullptr, 90s};
// Goes with callRoute<void>: the caller learns that the request succeeded and gets no content,
// whereas followUpConfirmSentRoute on the same path decodes a FollowUpConfirmSentResult.
constexpr Route followUpEmailConfirmRoute{Method::post, "api/follow-up/confirm-sent", AnswerRule::any2xx};
constexpr Route followUpSendTimeRoute{Method::get, "api/follow-up/send-time-suggestion"};

// Follow-ups.
constexpr Route followUpContextRoute{Method::get, "api/follow-up/context"};
constexpr Route followUpTemplatesRoute{Method::get, "api/follow-up/templates"};
constexpr Route followUpDraftRoute{Method::post, "api/follow-up/draft"};
constexpr Route followUpSendRoute{Method::post, "api/follow-up/send"};
constexpr Route followUpScheduleRoute{Method::post, "api/follow-up/schedule"};
constexpr Route followUpScheduledRoute{Method::get, "api/follow-up/scheduled"};
// The path has one hole, filled from the holes list of the call. Naming the fields leaves the
// answer rule at its default, where the cancel route below sets its own.
constexpr Route followUpRescheduleRoute{
    .method = Method::patch, .path = "api/follow-up/scheduled/{}", .segments = emailDraftSegments};
constexpr Route followUpCancelRoute{.method = Method::delete_,
                                    .path = "api/follow-up/scheduled/{}",
                                    .answer = AnswerRule::any2xx,
                                    .segments = emailDraftSegments};
constexpr Route followUpReminderRoute{Method::post, "api/follow-up/reminder"};
constexpr Route followUpConfirmSentRoute{Method::post, "api/follow-up/confirm-sent"};
constexpr Route followUpTemplatePatchRoute{Method::patch, "api/follow-up/templates/{}"};
constexpr Route followUpNextRoute{Method::get, "api/follow-up/next"};
constexpr Route followUpPlanRoute{Method::post, "api/follow-up/plan"};
// The hole here and in the close route takes an action item's id, not the id of a scheduled
// follow-up that the scheduled/{} routes take. Both are plain strings to the compiler, so a mix-up
// would not be caught.
constexpr Route followUpPostponeRoute{Method::patch, "api/follow-up/{}"};
constexpr Route followUpCloseRoute{Method::post, "api/follow-up/{}/close"};

// Gives the wire text of an enum value as a QString. The length is passed along because a
// string_view need not end in a zero, and fromLatin1 copies the characters, so the result doesn't
// depend on the view. Latin-1 is enough as long as the wire texts stay within it.
template <class E>
QString followUpWire(E value)
{
    const std::string_view text = wireText(value);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

bool followUpSenderIsMailbox(const models::EmailDraftWidgetData& draft)
{
    return draft.from.kind == models::EmailDraftFrom::Kind::mailbox;
}

// An empty copy list becomes no value at all, so the bodies built from a draft never hold an empty
// list; emailDraftAttachmentRefs follows the same rule.
std::optional<QList<models::EmailDraftCc>> followUpCopies(const models::EmailDraftWidgetData& draft)
{
    return draft.cc.isEmpty() ? std::nullopt : std::optional(draft.cc);
}

} // namespace

// ---------------------------------------------------------------- bodies

std::optional<QList<EmailDraftAttachmentRef>> emailDraftAttachmentRefs(const models::EmailDraftWidgetData& draft)
{
    QList<EmailDraftAttachmentRef> refs;
    for (const models::EmailDraftAttachment& attachment : draft.attachments) {
        // An attachment is taken when it is a file, is ready and has a storage key; the others are
        // skipped without an error. With one ready file, one file that is not ready yet and one
        // ready file without a key, the result holds one entry. A caller that must not lose
        // attachments has to check their states before it builds the body. The key test also
        // guards the dereference below.
        if (attachment.mode != models::EmailDraftAttachment::Mode::file
            || attachment.state != models::EmailDraftAttachment::State::ready || !attachment.r2Key)
            continue;
        refs.append({*attachment.r2Key, attachment.fileName, attachment.contentType, attachment.size});
    }
    if (refs.isEmpty())
        return std::nullopt;
    return refs;
}

// Copies the draft into the body of an immediate send. The choice of sender is spread over two
// fields, mailboxId and preferMailbox, which both follow from whether the draft's sender is a
// mailbox.
EmailDraftSendBody EmailDraftSendBody::fromDraft(const models::EmailDraftWidgetData& draft,
                                                 std::optional<bool> preferMailbox)
{
    const bool mailbox = followUpSenderIsMailbox(draft);
    EmailDraftSendBody body;
    body.contactId = draft.to.contactId;
    body.dealId = draft.dealId;
    body.to = draft.to.email;
    body.subject = draft.subject;
    body.body = draft.body;
    // A mailbox id left in a draft whose sender is of another kind is dropped here, so it can't
    // contradict the sender.
    body.mailboxId = mailbox ? draft.from.mailboxId : std::nullopt;
    body.cc = followUpCopies(draft);
    body.attachments = emailDraftAttachmentRefs(draft);
    // The test is whether the caller gave a value, not whether that value is true. An explicit
    // false therefore stays false even for a mailbox sender; without a value, a mailbox sender
    // gives true and another sender gives none.
    body.preferMailbox = preferMailbox ? preferMailbox : (mailbox ? std::optional(true) : std::nullopt);
    body.todoId = draft.todoId;
    // Draft id and version are taken from the same draft, so together they name the state the user
    // was looking at; don't fill one from elsewhere.
    body.draftId = draft.draftId;
    body.version = draft.version;
    return body;
}

// Unlike the send body, this one gets no mailbox id, preference or to-do id from the draft: the
// way of sending is the via argument, and it comes from the caller, not from the draft's sender.
EmailDraftScheduleBody EmailDraftScheduleBody::fromDraft(const models::EmailDraftWidgetData& draft, Date scheduledAt,
                                                         models::EmailDraftSchedule::Via via)
{
    EmailDraftScheduleBody body;
    body.contactId = draft.to.contactId;
    body.dealId = draft.dealId;
    body.to = draft.to.email;
    body.subject = draft.subject;
    body.body = draft.body;
    body.scheduledAt = scheduledAt;
    body.cc = followUpCopies(draft);
    body.attachments = emailDraftAttachmentRefs(draft);
    body.draftId = draft.draftId;
    body.version = draft.version;
    // Every value other than resend is written as "mailbox", so a further enumerator would go out
    // as "mailbox" until it gets a case of its own.
    body.via = via == models::EmailDraftSchedule::Via::resend ? QStringLiteral("resend") : QStringLiteral("mailbox");
    return body;
}

// Takes just what is needed to record a message as sent: no address, subject, copies or
// attachments are copied.
EmailDraftConfirmSentBody EmailDraftConfirmSentBody::fromDraft(const models::EmailDraftWidgetData& draft)
{
    EmailDraftConfirmSentBody body;
    body.contactId = draft.to.contactId;
    body.dealId = draft.dealId;
    body.body = draft.body;
    body.actionItemId = draft.todoId;
    body.draftId = draft.draftId;
    return body;
}

EmailDraftReviseBody::EmailDraftReviseBody(QString contactId, std::optional<QString> dealId,
                                           std::optional<QString> tone, std::optional<QString> instruction,
                                           QString draftId, qint64 version)
    : contactId(std::move(contactId))
    , dealId(std::move(dealId))
    , tone(std::move(tone))
    , instruction(std::move(instruction))
    , draftId(std::move(draftId))
    , version(version)
{
}

// Turns the enums into their wire texts at construction, so the body holds strings and encoding
// needs no knowledge of the enums. Intent and tone are optional and are converted in the
// constructor's body, where a value can be tested first.
FollowUpDraftBody::FollowUpDraftBody(std::optional<QString> contactId, std::optional<QString> dealId,
                                     models::FollowUpChannel channel, std::optional<models::FollowUpIntent> intent,
                                     std::optional<QString> templateId, std::optional<models::FollowUpTone> tone,
                                     std::optional<QString> instruction, std::optional<bool> reuse)
    : contactId(std::move(contactId))
    , dealId(std::move(dealId))
    , channel(followUpWire(channel))
    , templateId(std::move(templateId))
    , instruction(std::move(instruction))
    , reuse(reuse)
{
    // An unknown intent is treated like none: intentKey keeps its initial value and the service is
    // not sent a made-up key.
    if (intent && *intent != models::FollowUpIntent::unknown)
        intentKey = followUpWire(*intent);
    // The parameter hides the member of the same name, hence this->tone. For the same reason the
    // other names mean the parameters here, and those moved from above must not be read any more.
    if (tone)
        this->tone = followUpWire(*tone);
}

// The channel is converted to its wire text here, while dueAt stays a Date and is left to the
// codec; the confirm body below treats its optional occurredAt the same way.
FollowUpReminderBody::FollowUpReminderBody(std::optional<QString> contactId, std::optional<QString> dealId,
                                           models::FollowUpChannel channel, std::optional<QString> subject,
                                           QString body, Date dueAt)
    : contactId(std::move(contactId))
    , dealId(std::move(dealId))
    , channel(followUpWire(channel))
    , subject(std::move(subject))
    , body(std::move(body))
    , dueAt(dueAt)
{
}

FollowUpConfirmSentBody::FollowUpConfirmSentBody(std::optional<QString> contactId, std::optional<QString> dealId,
                                                 models::FollowUpChannel channel, std::optional<QString> body,
                                                 std::optional<QString> actionItemId, std::optional<Date> occurredAt)
    : contactId(std::move(contactId))
    , dealId(std::move(dealId))
    , channel(followUpWire(channel))
    , body(std::move(body))
    , actionItemId(std::move(actionItemId))
    , occurredAt(occurredAt)
{
}

// ---------------------------------------------------------------- e-mail draft sending

QCoro::Task<EmailDraftSendResponse> FollowUpEndpoints::sendFollowUpEmail(EmailDraftSendBody body,
                                                                         QString idempotencyKey)
{
    // The key is the caller's own text, where sendFollowUp takes a QUuid. A retry has to repeat
    // the key of the first attempt, above all after an uncertain outcome, or it can't be told from
    // a second send.
    return callRoute<EmailDraftSendResponse>(client_, followUpEmailSendRoute,
                                             {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<EmailDraftScheduleResponse> FollowUpEndpoints::scheduleFollowUpEmail(EmailDraftScheduleBody body,
                                                                                 QString idempotencyKey)
{
    return callRoute<EmailDraftScheduleResponse>(
        client_, followUpEmailScheduleRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// A coroutine, since it takes one field out of the answer: the by-value parameters live in its
// frame, and errors from encoding or from the request reach the caller at the await. The result is
// empty when the answer carries no draft, so the caller has to test it before replacing its own.
QCoro::Task<std::optional<models::EmailDraftWidgetData>> FollowUpEndpoints::reviseEmailDraft(EmailDraftReviseBody body,
                                                                                             QUuid idempotencyKey)
{
    QCoro::Task<ReviseEmailDraftResponse> read = callRoute<ReviseEmailDraftResponse>(
        client_, followUpEmailReviseRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return (co_await read).emailDraft;
}

QCoro::Task<> FollowUpEndpoints::confirmEmailSent(EmailDraftConfirmSentBody body, QString idempotencyKey)
{
    return callRoute<void>(client_, followUpEmailConfirmRoute,
                           {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<std::optional<models::EmailDraftSuggestedTime>> FollowUpEndpoints::sendTimeSuggestion(QString contactId)
{
    Query query;
    // The contact is required here, so its id is added without a test for a missing value, unlike
    // the optional ids below.
    query.text(QStringLiteral("contactId"), contactId);
    QCoro::Task<SendTimeSuggestionResponse> read =
        callRoute<SendTimeSuggestionResponse>(client_, followUpSendTimeRoute, {.query = query});
    co_return (co_await read).suggested;
}

// ---------------------------------------------------------------- follow-ups

QCoro::Task<models::FollowUpContext> FollowUpEndpoints::followUpContext(std::optional<QString> contactId,
                                                                        std::optional<QString> dealId)
{
    return callRoute<models::FollowUpContext>(
        client_, followUpContextRoute,
        {.query = Query().nonEmpty(QStringLiteral("contactId"), contactId).nonEmpty(QStringLiteral("dealId"), dealId)});
}

QCoro::Task<models::FollowUpTemplatesResponse>
FollowUpEndpoints::followUpTemplates(std::optional<QString> verticalId, std::optional<models::FollowUpChannel> channel,
                                     bool includeArchived)
{
    Query query;
    query.nonEmpty(QStringLiteral("verticalId"), verticalId);
    // An unknown channel adds no filter, just like no channel, so its wire text doesn't reach the
    // service as a filter value.
    if (channel && *channel != models::FollowUpChannel::unknown)
        query.text(QStringLiteral("channel"), followUpWire(*channel));
    query.flag(QStringLiteral("includeArchived"), includeArchived);
    return callRoute<models::FollowUpTemplatesResponse>(client_, followUpTemplatesRoute, {.query = query});
}

QCoro::Task<models::FollowUpDraft> FollowUpEndpoints::draftFollowUp(FollowUpDraftBody body, QUuid idempotencyKey)
{
    return callRoute<models::FollowUpDraft>(client_, followUpDraftRoute,
                                            {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::FollowUpSendResult> FollowUpEndpoints::sendFollowUp(FollowUpSendBody body, QUuid idempotencyKey)
{
    return callRoute<models::FollowUpSendResult>(
        client_, followUpSendRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::FollowUpScheduleResult> FollowUpEndpoints::scheduleFollowUp(FollowUpScheduleBody body,
                                                                                QUuid idempotencyKey)
{
    return callRoute<models::FollowUpScheduleResult>(
        client_, followUpScheduleRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<models::ScheduledFollowUp>> FollowUpEndpoints::scheduledFollowUps(std::optional<QString> contactId,
                                                                                    std::optional<QString> dealId)
{
    return callRoute<QList<models::ScheduledFollowUp>>(
        client_, followUpScheduledRoute,
        {.query = Query().nonEmpty(QStringLiteral("contactId"), contactId).nonEmpty(QStringLiteral("dealId"), dealId)});
}

QCoro::Task<models::FollowUpScheduleResult>
FollowUpEndpoints::rescheduleFollowUp(QString id, FollowUpReschedulePatch patch, QUuid idempotencyKey)
{
    // The id travels in the path and the changes in the body; the list must have one entry for the
    // one hole in the route.
    return callRoute<models::FollowUpScheduleResult>(
        client_, followUpRescheduleRoute,
        {.holes = {id}, .body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<> FollowUpEndpoints::cancelScheduledFollowUp(QString id, QUuid idempotencyKey)
{
    // The DELETE carries an empty JSON object as well as the key. As the result is void, success
    // means that the task ends without throwing.
    return callRoute<void>(client_, followUpCancelRoute,
                           {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::FollowUpReminderResult> FollowUpEndpoints::createFollowUpReminder(FollowUpReminderBody body,
                                                                                      QUuid idempotencyKey)
{
    return callRoute<models::FollowUpReminderResult>(
        client_, followUpReminderRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::FollowUpConfirmSentResult> FollowUpEndpoints::confirmFollowUpSent(FollowUpConfirmSentBody body,
                                                                                      QUuid idempotencyKey)
{
    return callRoute<models::FollowUpConfirmSentResult>(
        client_, followUpConfirmSentRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<FollowUpTemplateMutationResponse> FollowUpEndpoints::updateFollowUpTemplate(QString id,
                                                                                        FollowUpTemplatePatch patch,
                                                                                        std::optional<qint64> ifMatch,
                                                                                        QUuid idempotencyKey)
{
    // The key and the ifMatch value are chained onto one headers object. crmIfMatch is called even
    // when the caller gave no ifMatch, so it has to go on accepting an empty optional.
    return callRoute<FollowUpTemplateMutationResponse>(
        client_, followUpTemplatePatchRoute,
        {.holes = {id}, .body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(ifMatch)});
}

QCoro::Task<models::FollowUpNextStep> FollowUpEndpoints::followUpNextStep(std::optional<QString> contactId,
                                                                          std::optional<QString> dealId)
{
    Query query;
    // The contact wins over the deal. With contact "c1" and deal "d1" the query holds contactId=c1
    // alone; with an empty contact id and deal "d1" it holds dealId=d1. The emptiness test
    // matters: without it an empty contact id would take this branch and the deal would be lost.
    if (contactId && !contactId->isEmpty())
        query.text(QStringLiteral("contactId"), *contactId);
    else
        query.nonEmpty(QStringLiteral("dealId"), dealId);
    return callRoute<models::FollowUpNextStep>(client_, followUpNextRoute, {.query = query});
}

QCoro::Task<models::FollowUpPlanResult> FollowUpEndpoints::planFollowUp(models::FollowUpPlanBody body,
                                                                        QUuid idempotencyKey)
{
    return callRoute<models::FollowUpPlanResult>(
        client_, followUpPlanRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::FollowUpPostponeResult> FollowUpEndpoints::postponeFollowUp(QString actionItemId,
                                                                                models::FollowUpPostponeBody body,
                                                                                std::optional<qint64> ifMatch,
                                                                                QUuid idempotencyKey)
{
    // Like the template change, this passes an optional ifMatch with the key; closing, below,
    // takes none.
    return callRoute<models::FollowUpPostponeResult>(
        client_, followUpPostponeRoute,
        {.holes = {actionItemId},
         .body = encodeJson(body),
         .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(ifMatch)});
}

QCoro::Task<models::FollowUpCloseResult>
FollowUpEndpoints::closeFollowUp(QString actionItemId, models::FollowUpCloseBody body, QUuid idempotencyKey)
{
    // The id fills the hole in the middle of the path: "a7" gives "api/follow-up/a7/close".
    return callRoute<models::FollowUpCloseResult>(
        client_, followUpCloseRoute,
        {.holes = {actionItemId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

// Codecs for the bodies encoded and the answers decoded above, as far as the types belong to this
// namespace; the macros stand outside it and so take full names. A new request or answer type of
// this family needs its line here too.
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftAttachmentRef)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftSendBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftScheduleBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftConfirmSentBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftReviseBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftSendResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftScheduledRef)
TALVO_DEFINE_JSON_CODEC(talvo::net::EmailDraftScheduleResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ReviseEmailDraftResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::SendTimeSuggestionResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpDraftBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpSendBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpScheduleBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpReschedulePatch)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpReminderBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpConfirmSentBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpTemplatePatch)
TALVO_DEFINE_JSON_CODEC(talvo::net::FollowUpTemplateMutationResponse)
