#include "Networking/Endpoints/FollowUps.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

// Sending an e-mail draft.
constexpr Route followUpEmailSendRoute{Method::post, "api/follow-up/send", AnswerRule::whole, nullptr, 90s};
constexpr Route followUpEmailScheduleRoute{Method::post, "api/follow-up/schedule"};
constexpr Route followUpEmailReviseRoute{Method::post, "api/follow-up/draft", AnswerRule::whole, nullptr, 90s};
constexpr Route followUpEmailConfirmRoute{Method::post, "api/follow-up/confirm-sent", AnswerRule::any2xx};
constexpr Route followUpSendTimeRoute{Method::get, "api/follow-up/send-time-suggestion"};

// Follow-ups.
constexpr Route followUpContextRoute{Method::get, "api/follow-up/context"};
constexpr Route followUpTemplatesRoute{Method::get, "api/follow-up/templates"};
constexpr Route followUpDraftRoute{Method::post, "api/follow-up/draft"};
constexpr Route followUpSendRoute{Method::post, "api/follow-up/send"};
constexpr Route followUpScheduleRoute{Method::post, "api/follow-up/schedule"};
constexpr Route followUpScheduledRoute{Method::get, "api/follow-up/scheduled"};
constexpr Route followUpRescheduleRoute{Method::patch, "api/follow-up/scheduled/{}"};
constexpr Route followUpCancelRoute{Method::delete_, "api/follow-up/scheduled/{}", AnswerRule::any2xx};
constexpr Route followUpReminderRoute{Method::post, "api/follow-up/reminder"};
constexpr Route followUpConfirmSentRoute{Method::post, "api/follow-up/confirm-sent"};
constexpr Route followUpTemplatePatchRoute{Method::patch, "api/follow-up/templates/{}"};
constexpr Route followUpNextRoute{Method::get, "api/follow-up/next"};
constexpr Route followUpPlanRoute{Method::post, "api/follow-up/plan"};
constexpr Route followUpPostponeRoute{Method::patch, "api/follow-up/{}"};
constexpr Route followUpCloseRoute{Method::post, "api/follow-up/{}/close"};

template <class E>
QString followUpWire(E value)
{
    const std::string_view text = wireText(value);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

APIRequest::Headers followUpKeyHeader(const QString& key)
{
    return {{QByteArrayLiteral("Idempotency-Key"), key.toUtf8()}};
}

APIRequest::Headers followUpKeyHeader(const QUuid& key) { return followUpKeyHeader(idempotencyText(key)); }

APIRequest::Headers followUpGuardedHeaders(const QUuid& key, std::optional<qint64> ifMatch)
{
    APIRequest::Headers headers = followUpKeyHeader(key);
    if (ifMatch)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*ifMatch)});
    return headers;
}

bool followUpSenderIsMailbox(const models::EmailDraftWidgetData& draft)
{
    return draft.from.kind == models::EmailDraftFrom::Kind::mailbox;
}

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
        if (attachment.mode != models::EmailDraftAttachment::Mode::file
            || attachment.state != models::EmailDraftAttachment::State::ready || !attachment.r2Key)
            continue;
        refs.append({*attachment.r2Key, attachment.fileName, attachment.contentType, attachment.size});
    }
    if (refs.isEmpty())
        return std::nullopt;
    return refs;
}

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
    body.mailboxId = mailbox ? draft.from.mailboxId : std::nullopt;
    body.cc = followUpCopies(draft);
    body.attachments = emailDraftAttachmentRefs(draft);
    body.preferMailbox = preferMailbox ? preferMailbox : (mailbox ? std::optional(true) : std::nullopt);
    body.todoId = draft.todoId;
    body.draftId = draft.draftId;
    body.version = draft.version;
    return body;
}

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
    body.via = via == models::EmailDraftSchedule::Via::resend ? QStringLiteral("resend") : QStringLiteral("mailbox");
    return body;
}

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
    if (intent && *intent != models::FollowUpIntent::unknown)
        intentKey = followUpWire(*intent);
    if (tone)
        this->tone = followUpWire(*tone);
}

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
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpEmailSendRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<EmailDraftSendResponse>(followUpEmailSendRoute, co_await sent);
}

QCoro::Task<EmailDraftScheduleResponse> FollowUpEndpoints::scheduleFollowUpEmail(EmailDraftScheduleBody body,
                                                                                 QString idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpEmailScheduleRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<EmailDraftScheduleResponse>(followUpEmailScheduleRoute, co_await sent);
}

QCoro::Task<std::optional<models::EmailDraftWidgetData>> FollowUpEndpoints::reviseEmailDraft(EmailDraftReviseBody body,
                                                                                             QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpEmailReviseRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<ReviseEmailDraftResponse>(followUpEmailReviseRoute, co_await sent).emailDraft;
}

QCoro::Task<> FollowUpEndpoints::confirmEmailSent(EmailDraftConfirmSentBody body, QString idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpEmailConfirmRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    readAnswer<EmptyResponse>(followUpEmailConfirmRoute, co_await sent);
}

QCoro::Task<std::optional<models::EmailDraftSuggestedTime>> FollowUpEndpoints::sendTimeSuggestion(QString contactId)
{
    Query query;
    query.text(QStringLiteral("contactId"), contactId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, followUpSendTimeRoute, {{}, query, {}, {}});
    co_return readAnswer<SendTimeSuggestionResponse>(followUpSendTimeRoute, co_await sent).suggested;
}

// ---------------------------------------------------------------- follow-ups

QCoro::Task<models::FollowUpContext> FollowUpEndpoints::followUpContext(std::optional<QString> contactId,
                                                                        std::optional<QString> dealId)
{
    Query query;
    query.nonEmpty(QStringLiteral("contactId"), contactId).nonEmpty(QStringLiteral("dealId"), dealId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, followUpContextRoute, {{}, query, {}, {}});
    co_return readAnswer<models::FollowUpContext>(followUpContextRoute, co_await sent);
}

QCoro::Task<models::FollowUpTemplatesResponse>
FollowUpEndpoints::followUpTemplates(std::optional<QString> verticalId, std::optional<models::FollowUpChannel> channel,
                                     bool includeArchived)
{
    Query query;
    query.nonEmpty(QStringLiteral("verticalId"), verticalId);
    if (channel && *channel != models::FollowUpChannel::unknown)
        query.text(QStringLiteral("channel"), followUpWire(*channel));
    query.flag(QStringLiteral("includeArchived"), includeArchived);
    QCoro::Task<QByteArray> sent = sendRoute(client_, followUpTemplatesRoute, {{}, query, {}, {}});
    co_return readAnswer<models::FollowUpTemplatesResponse>(followUpTemplatesRoute, co_await sent);
}

QCoro::Task<models::FollowUpDraft> FollowUpEndpoints::draftFollowUp(FollowUpDraftBody body, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpDraftRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpDraft>(followUpDraftRoute, co_await sent);
}

QCoro::Task<models::FollowUpSendResult> FollowUpEndpoints::sendFollowUp(FollowUpSendBody body, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpSendRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpSendResult>(followUpSendRoute, co_await sent);
}

QCoro::Task<models::FollowUpScheduleResult> FollowUpEndpoints::scheduleFollowUp(FollowUpScheduleBody body,
                                                                                QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpScheduleRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpScheduleResult>(followUpScheduleRoute, co_await sent);
}

QCoro::Task<QList<models::ScheduledFollowUp>> FollowUpEndpoints::scheduledFollowUps(std::optional<QString> contactId,
                                                                                    std::optional<QString> dealId)
{
    Query query;
    query.nonEmpty(QStringLiteral("contactId"), contactId).nonEmpty(QStringLiteral("dealId"), dealId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, followUpScheduledRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::ScheduledFollowUp>>(followUpScheduledRoute, co_await sent);
}

QCoro::Task<models::FollowUpScheduleResult>
FollowUpEndpoints::rescheduleFollowUp(QString id, FollowUpReschedulePatch patch, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpRescheduleRoute, {{id}, {}, encodeJson(patch), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpScheduleResult>(followUpRescheduleRoute, co_await sent);
}

QCoro::Task<> FollowUpEndpoints::cancelScheduledFollowUp(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpCancelRoute, {{id}, {}, emptyJsonObject(), followUpKeyHeader(idempotencyKey)});
    readAnswer<EmptyResponse>(followUpCancelRoute, co_await sent);
}

QCoro::Task<models::FollowUpReminderResult> FollowUpEndpoints::createFollowUpReminder(FollowUpReminderBody body,
                                                                                      QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpReminderRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpReminderResult>(followUpReminderRoute, co_await sent);
}

QCoro::Task<models::FollowUpConfirmSentResult> FollowUpEndpoints::confirmFollowUpSent(FollowUpConfirmSentBody body,
                                                                                      QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpConfirmSentRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpConfirmSentResult>(followUpConfirmSentRoute, co_await sent);
}

QCoro::Task<FollowUpTemplateMutationResponse> FollowUpEndpoints::updateFollowUpTemplate(QString id,
                                                                                        FollowUpTemplatePatch patch,
                                                                                        std::optional<qint64> ifMatch,
                                                                                        QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpTemplatePatchRoute,
                  {{id}, {}, encodeJson(patch), followUpGuardedHeaders(idempotencyKey, ifMatch)});
    co_return readAnswer<FollowUpTemplateMutationResponse>(followUpTemplatePatchRoute, co_await sent);
}

QCoro::Task<models::FollowUpNextStep> FollowUpEndpoints::followUpNextStep(std::optional<QString> contactId,
                                                                          std::optional<QString> dealId)
{
    Query query;
    if (contactId && !contactId->isEmpty())
        query.text(QStringLiteral("contactId"), *contactId);
    else
        query.nonEmpty(QStringLiteral("dealId"), dealId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, followUpNextRoute, {{}, query, {}, {}});
    co_return readAnswer<models::FollowUpNextStep>(followUpNextRoute, co_await sent);
}

QCoro::Task<models::FollowUpPlanResult> FollowUpEndpoints::planFollowUp(models::FollowUpPlanBody body,
                                                                        QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpPlanRoute, {{}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpPlanResult>(followUpPlanRoute, co_await sent);
}

QCoro::Task<models::FollowUpPostponeResult> FollowUpEndpoints::postponeFollowUp(QString actionItemId,
                                                                                models::FollowUpPostponeBody body,
                                                                                std::optional<qint64> ifMatch,
                                                                                QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, followUpPostponeRoute,
                  {{actionItemId}, {}, encodeJson(body), followUpGuardedHeaders(idempotencyKey, ifMatch)});
    co_return readAnswer<models::FollowUpPostponeResult>(followUpPostponeRoute, co_await sent);
}

QCoro::Task<models::FollowUpCloseResult>
FollowUpEndpoints::closeFollowUp(QString actionItemId, models::FollowUpCloseBody body, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, followUpCloseRoute,
                                             {{actionItemId}, {}, encodeJson(body), followUpKeyHeader(idempotencyKey)});
    co_return readAnswer<models::FollowUpCloseResult>(followUpCloseRoute, co_await sent);
}

} // namespace talvo::net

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
