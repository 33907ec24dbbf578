#include "Networking/Endpoints/Conversations.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/Endpoints/Transcripts.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route conversationListRoute{Method::get, "api/conversations"};
constexpr Route conversationRoute{Method::get, "api/conversations/{}"};
// A reply goes out through the user's mailbox before the service answers.
constexpr Route conversationReplyRoute{Method::post, "api/conversations/{}/reply", AnswerRule::whole, nullptr,
                                       std::chrono::seconds(120)};
constexpr Route conversationForwardRoute{Method::post, "api/conversations/{}/forward"};
constexpr Route conversationDraftRoute{Method::post, "api/conversations/{}/draft"};
constexpr Route conversationCountsRoute{Method::get, "api/conversations/counts"};
constexpr Route conversationComposeDraftRoute{Method::post, "api/conversations/compose-draft"};
constexpr Route conversationPatchRoute{Method::patch, "api/conversations/{}"};
constexpr Route conversationMarkReadRoute{Method::post, "api/conversations/mark-read"};
constexpr Route conversationFollowUpRoute{Method::post, "api/conversations/{}/follow-up"};
constexpr Route conversationQuoteRoute{Method::post, "api/conversations/{}/quote"};
constexpr Route conversationShareRoute{Method::post, "api/conversations/{}/shares"};
constexpr Route conversationUnshareRoute{Method::delete_, "api/conversations/{}/shares/{}"};
constexpr Route conversationMeetingRoute{Method::post, "api/conversations/{}/meeting"};
constexpr Route conversationDiscardRoute{Method::delete_, "api/conversations/{}/messages/{}"};
constexpr Route conversationUploadUrlRoute{Method::post, "api/conversations/attachments/upload-url"};

APIRequest::Headers conversationKeyHeaders(const QUuid& key, std::optional<qint64> expectedUpdatedAt = std::nullopt)
{
    APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(key).toUtf8()}};
    if (expectedUpdatedAt)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*expectedUpdatedAt)});
    return headers;
}

} // namespace

QCoro::Task<models::ConversationListResponse>
ConversationEndpoints::listConversations(std::optional<models::ConversationStatus> status,
                                         std::optional<models::ConversationChannel> channel,
                                         std::optional<QString> contactId, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    if (status)
        query.text(QStringLiteral("status"), wireString(*status));
    if (channel)
        query.text(QStringLiteral("channel"), wireString(*channel));
    query.text(QStringLiteral("contactId"), contactId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationListRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ConversationListResponse>(conversationListRoute, co_await sent);
}

QCoro::Task<models::ConversationThreadResponse> ConversationEndpoints::conversation(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::ConversationThreadResponse>(conversationRoute, co_await sent);
}

QCoro::Task<models::ConversationReplyResponse>
ConversationEndpoints::replyToConversation(QString id, std::optional<QString> body, std::optional<QString> messageId,
                                           std::optional<QList<models::InteractionAttachment>> attachments,
                                           std::optional<QStringList> cc, std::optional<QStringList> expectedTo,
                                           QUuid idempotencyKey)
{
    models::ConversationReplyBody reply;
    reply.body = std::move(body);
    reply.messageId = std::move(messageId);
    reply.attachments = std::move(attachments);
    reply.cc = std::move(cc);
    reply.expectedTo = std::move(expectedTo);
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationReplyRoute,
                                             {{id}, {}, encodeJson(reply), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ConversationReplyResponse>(conversationReplyRoute, co_await sent);
}

QCoro::Task<models::ConversationForwardResponse>
ConversationEndpoints::forwardConversation(QString id, QString messageId, QStringList to, std::optional<QString> note,
                                           std::optional<bool> includeAttachments, QUuid idempotencyKey)
{
    models::ConversationForwardBody forward;
    forward.messageId = std::move(messageId);
    forward.to = std::move(to);
    forward.note = std::move(note);
    forward.includeAttachments = includeAttachments;
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationForwardRoute,
                                             {{id}, {}, encodeJson(forward), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ConversationForwardResponse>(conversationForwardRoute, co_await sent);
}

QCoro::Task<models::ConversationDraftResponse>
ConversationEndpoints::draftConversationReply(QString id, std::optional<QString> intent, std::optional<QString> tone,
                                              std::optional<QString> instructions, QUuid idempotencyKey)
{
    models::ConversationDraftBody draft;
    draft.instructions = std::move(instructions);
    draft.intent = std::move(intent);
    draft.tone = std::move(tone);
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationDraftRoute,
                                             {{id}, {}, encodeJson(draft), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ConversationDraftResponse>(conversationDraftRoute, co_await sent);
}

QCoro::Task<models::ConversationCountsResponse>
ConversationEndpoints::conversationCounts(std::optional<QString> category,
                                          std::optional<models::ConversationChannel> channel)
{
    Query query;
    query.nonEmpty(QStringLiteral("category"), category);
    if (channel)
        query.text(QStringLiteral("channel"), wireString(*channel));
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationCountsRoute, {{}, query, {}, {}});
    co_return readAnswer<models::ConversationCountsResponse>(conversationCountsRoute, co_await sent);
}

QCoro::Task<models::ConversationComposeDraftResponse>
ConversationEndpoints::composeConversationDraft(models::ConversationComposeDraftBody body)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationComposeDraftRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ConversationComposeDraftResponse>(conversationComposeDraftRoute, co_await sent);
}

QCoro::Task<models::ConversationMutationResponse>
ConversationEndpoints::updateConversation(QString id, models::ConversationPatch patch, QUuid idempotencyKey,
                                          std::optional<qint64> expectedUpdatedAt)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, conversationPatchRoute,
                  {{id}, {}, encodeJson(patch), conversationKeyHeaders(idempotencyKey, expectedUpdatedAt)});
    co_return readAnswer<models::ConversationMutationResponse>(conversationPatchRoute, co_await sent);
}

QCoro::Task<qint64> ConversationEndpoints::markConversationsRead(models::ConversationMarkReadBody filter,
                                                                 QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationMarkReadRoute,
                                             {{}, {}, encodeJson(filter), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ConversationMarkReadResponse>(conversationMarkReadRoute, co_await sent).marked;
}

QCoro::Task<models::ActionItemMutationResponse>
ConversationEndpoints::createConversationFollowUp(QString id, std::optional<QString> title,
                                                  std::optional<QString> dueDate, QUuid idempotencyKey)
{
    models::ConversationFollowUpBody followUp;
    followUp.title = std::move(title);
    followUp.dueDate = std::move(dueDate);
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationFollowUpRoute,
                                             {{id}, {}, encodeJson(followUp), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ActionItemMutationResponse>(conversationFollowUpRoute, co_await sent);
}

QCoro::Task<models::ConversationQuoteResponse>
ConversationEndpoints::createConversationQuote(QString id, QList<models::QuoteLineItemInput> lineItems,
                                               std::optional<QString> title, std::optional<QString> currency,
                                               std::optional<QString> validUntil, std::optional<QString> notes,
                                               std::optional<QString> dealId, QUuid idempotencyKey)
{
    models::ConversationQuoteBody quote;
    quote.lineItems = std::move(lineItems);
    quote.title = std::move(title);
    quote.currency = std::move(currency);
    quote.validUntil = std::move(validUntil);
    quote.notes = std::move(notes);
    quote.dealId = std::move(dealId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationQuoteRoute,
                                             {{id}, {}, encodeJson(quote), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ConversationQuoteResponse>(conversationQuoteRoute, co_await sent);
}

QCoro::Task<models::ConversationSharesResponse> ConversationEndpoints::shareConversation(QString id, QString memberId,
                                                                                         QUuid idempotencyKey)
{
    const ConversationShareBody share{std::move(memberId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationShareRoute,
                                             {{id}, {}, encodeJson(share), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ConversationSharesResponse>(conversationShareRoute, co_await sent);
}

QCoro::Task<models::ConversationSharesResponse> ConversationEndpoints::unshareConversation(QString id, QString memberId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationUnshareRoute, {{id, memberId}, {}, {}, {}});
    co_return readAnswer<models::ConversationSharesResponse>(conversationUnshareRoute, co_await sent);
}

QCoro::Task<models::ScheduleConversationMeetingResponse>
ConversationEndpoints::scheduleConversationMeeting(QString id, models::ScheduleConversationMeetingRequest request,
                                                   QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationMeetingRoute,
                                             {{id}, {}, encodeJson(request), conversationKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::ScheduleConversationMeetingResponse>(conversationMeetingRoute, co_await sent);
}

QCoro::Task<models::ConversationDiscardResponse> ConversationEndpoints::discardConversationMessage(QString id,
                                                                                                   QString messageId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationDiscardRoute, {{id, messageId}, {}, {}, {}});
    co_return readAnswer<models::ConversationDiscardResponse>(conversationDiscardRoute, co_await sent);
}

QCoro::Task<models::TranscriptUploadUrlResponse> ConversationEndpoints::inboxAttachmentUploadURL(QString filename,
                                                                                                 QString contentType)
{
    const TranscriptUploadUrlBody body{std::move(filename), std::move(contentType)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, conversationUploadUrlRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::TranscriptUploadUrlResponse>(conversationUploadUrlRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ConversationShareBody)
