/*
 * Turns inbox actions into single requests and hands back the decoded answers. Ids fill the {}
 * holes of a route from the table below, filters become a Query, and the remaining arguments go
 * into a body struct that is encoded as JSON. callRoute sends the result over client_, the only
 * state; it is a reference, so the APIClient must outlive this object. Where a method takes an
 * idempotency key, the caller chooses it and so decides whether a repeat counts as the same
 * action. Apart from markConversationsRead, which waits to unwrap a number, the methods return
 * callRoute's task as it is.
 */
#include "Networking/Endpoints/Conversations.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/Endpoints/Transcripts.h"
#include "Support/Coding/WireText.h"

namespace talvo::net {

namespace {

// A route is a method and a path pattern, optionally followed by an answer rule, a member name and
// a wait. Holes are matched by position, so a pattern with two {} needs two entries in .holes, in
// path order.
constexpr Route conversationListRoute{Method::get, "api/conversations"};
// Shares its path with conversationPatchRoute; only the method separates reading a thread from
// changing it.
constexpr Route conversationRoute{Method::get, "api/conversations/{}"};
// A reply goes out through the user's mailbox before the service answers.
constexpr Route conversationReplyRoute{Method::post, "api/conversations/{}/reply", AnswerRule::whole, nullptr,
                                       std::chrono::seconds(120)};
// Leaves out the trailing arguments and so keeps Route's default wait, unlike the reply with its
// 120 seconds.
constexpr Route conversationForwardRoute{Method::post, "api/conversations/{}/forward"};
constexpr Route conversationDraftRoute{Method::post, "api/conversations/{}/draft"};
// The last segment is fixed text and not a conversation id, so the call passes no holes. The
// compose-draft, mark-read and upload-url routes work the same way.
constexpr Route conversationCountsRoute{Method::get, "api/conversations/counts"};
constexpr Route conversationComposeDraftRoute{Method::post, "api/conversations/compose-draft"};
constexpr Route conversationPatchRoute{Method::patch, "api/conversations/{}"};
constexpr Route conversationMarkReadRoute{Method::post, "api/conversations/mark-read"};
constexpr Route conversationFollowUpRoute{Method::post, "api/conversations/{}/follow-up"};
constexpr Route conversationQuoteRoute{Method::post, "api/conversations/{}/quote"};
constexpr Route conversationShareRoute{Method::post, "api/conversations/{}/shares"};
// The underscore in delete_ is needed because delete is a C++ keyword.
constexpr Route conversationUnshareRoute{Method::delete_, "api/conversations/{}/shares/{}"};
constexpr Route conversationMeetingRoute{Method::post, "api/conversations/{}/meeting"};
constexpr Route conversationDiscardRoute{Method::delete_, "api/conversations/{}/messages/{}"};
constexpr Route conversationUploadUrlRoute{Method::post, "api/conversations/attachments/upload-url"};

} // namespace

// Filters combine: each one given adds its own parameter to the query. A call with limit 50 and
// status, channel and contactId absent asks with limit=50 alone.
QCoro::Task<models::ConversationListResponse>
ConversationEndpoints::listConversations(std::optional<models::ConversationStatus> status,
                                         std::optional<models::ConversationChannel> channel,
                                         std::optional<QString> contactId, qint64 limit)
{
    Query query;
    // The limit is sent on every call, as the caller gave it; no range is checked here.
    query.integer(QStringLiteral("limit"), limit);
    // The enum must be turned into its wire text first, and an absent optional cannot be
    // dereferenced, hence the test before wireString. The channel below follows the same pattern.
    if (status)
        query.text(QStringLiteral("status"), wireString(*status));
    if (channel)
        query.text(QStringLiteral("channel"), wireString(*channel));
    // Needs no test of its own: the optional is passed whole, and an absent one adds nothing.
    query.text(QStringLiteral("contactId"), contactId);
    return callRoute<models::ConversationListResponse>(client_, conversationListRoute, {.query = query});
}

QCoro::Task<models::ConversationThreadResponse> ConversationEndpoints::conversation(QString id)
{
    return callRoute<models::ConversationThreadResponse>(client_, conversationRoute, {.holes = {id}});
}

// Collects the arguments into one body struct, with the conversation id in the path only. With
// every optional absent the encoded body has no members, and the request still goes out.
QCoro::Task<models::ConversationReplyResponse>
ConversationEndpoints::replyToConversation(QString id, std::optional<QString> body, std::optional<QString> messageId,
                                           std::optional<QList<models::InteractionAttachment>> attachments,
                                           std::optional<QStringList> cc, std::optional<QStringList> expectedTo,
                                           QUuid idempotencyKey)
{
    // Filled by field name, so the order of fields in the model does not matter here.
    models::ConversationReplyBody reply;
    reply.body = std::move(body);
    reply.messageId = std::move(messageId);
    reply.attachments = std::move(attachments);
    reply.cc = std::move(cc);
    reply.expectedTo = std::move(expectedTo);
    // encodeJson runs while the arguments are being built, so the request carries finished bytes
    // and does not depend on the local struct after the return.
    return callRoute<models::ConversationReplyResponse>(
        client_, conversationReplyRoute,
        {.holes = {id}, .body = encodeJson(reply), .headers = idempotencyHeaders(idempotencyKey)});
}

// Unlike a reply, a forward must name the message and its recipients: both are plain parameters.
// An empty recipient list is not stopped here.
QCoro::Task<models::ConversationForwardResponse>
ConversationEndpoints::forwardConversation(QString id, QString messageId, QStringList to, std::optional<QString> note,
                                           std::optional<bool> includeAttachments, QUuid idempotencyKey)
{
    models::ConversationForwardBody forward;
    forward.messageId = std::move(messageId);
    forward.to = std::move(to);
    forward.note = std::move(note);
    // Kept as an optional so that "not stated" stays distinct from an explicit false.
    forward.includeAttachments = includeAttachments;
    return callRoute<models::ConversationForwardResponse>(
        client_, conversationForwardRoute,
        {.holes = {id}, .body = encodeJson(forward), .headers = idempotencyHeaders(idempotencyKey)});
}

// intent, tone and instructions have the same type and stand side by side, so the compiler does
// not notice two of them swapped at a call; keep to the declared order.
QCoro::Task<models::ConversationDraftResponse>
ConversationEndpoints::draftConversationReply(QString id, std::optional<QString> intent, std::optional<QString> tone,
                                              std::optional<QString> instructions, QUuid idempotencyKey)
{
    models::ConversationDraftBody draft;
    draft.instructions = std::move(instructions);
    draft.intent = std::move(intent);
    draft.tone = std::move(tone);
    return callRoute<models::ConversationDraftResponse>(
        client_, conversationDraftRoute,
        {.holes = {id}, .body = encodeJson(draft), .headers = idempotencyHeaders(idempotencyKey)});
}

// The two filters treat absence alike but are added differently: the channel is an enum and needs
// its wire text, while the category is already text.
QCoro::Task<models::ConversationCountsResponse>
ConversationEndpoints::conversationCounts(std::optional<QString> category,
                                          std::optional<models::ConversationChannel> channel)
{
    Query query;
    // nonEmpty, not text: an empty category is dropped here, whereas listConversations sends an
    // empty contactId. Using text would turn "no category" into a filter on the empty one.
    query.nonEmpty(QStringLiteral("category"), category);
    if (channel)
        query.text(QStringLiteral("channel"), wireString(*channel));
    return callRoute<models::ConversationCountsResponse>(client_, conversationCountsRoute, {.query = query});
}

// Starts a new outbound message, so there is no conversation id for the path; whatever the service
// needs to know has to be in the body the caller built.
QCoro::Task<models::ConversationComposeDraftResponse>
ConversationEndpoints::composeConversationDraft(models::ConversationComposeDraftBody body)
{
    return callRoute<models::ConversationComposeDraftResponse>(client_, conversationComposeDraftRoute,
                                                               {.body = encodeJson(body)});
}

// The patch says what to change and expectedUpdatedAt which version the caller last saw. The
// version travels as a header, added to the same header set as the key, and not inside the patch.
QCoro::Task<models::ConversationMutationResponse>
ConversationEndpoints::updateConversation(QString id, models::ConversationPatch patch, QUuid idempotencyKey,
                                          std::optional<qint64> expectedUpdatedAt)
{
    return callRoute<models::ConversationMutationResponse>(
        client_, conversationPatchRoute,
        {.holes = {id},
         .body = encodeJson(patch),
         .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(expectedUpdatedAt)});
}

// A coroutine, because it has to wait for the answer before it can take the count out of it. A
// failed request leaves through the co_await as an exception, so a returned 0 comes from the
// service and does not stand for an error.
QCoro::Task<qint64> ConversationEndpoints::markConversationsRead(models::ConversationMarkReadBody filter,
                                                                 QUuid idempotencyKey)
{
    QCoro::Task<models::ConversationMarkReadResponse> read = callRoute<models::ConversationMarkReadResponse>(
        client_, conversationMarkReadRoute,
        {.body = encodeJson(filter), .headers = idempotencyHeaders(idempotencyKey)});
    co_return (co_await read).marked;
}

// The answer is the action-item mutation that the daily-moves calls also return, since the
// follow-up is a task and not part of the thread. Title and due date may both be absent; the date
// is passed on as text without being parsed.
QCoro::Task<models::ActionItemMutationResponse>
ConversationEndpoints::createConversationFollowUp(QString id, std::optional<QString> title,
                                                  std::optional<QString> dueDate, QUuid idempotencyKey)
{
    models::ConversationFollowUpBody followUp;
    followUp.title = std::move(title);
    followUp.dueDate = std::move(dueDate);
    return callRoute<models::ActionItemMutationResponse>(
        client_, conversationFollowUpRoute,
        {.holes = {id}, .body = encodeJson(followUp), .headers = idempotencyHeaders(idempotencyKey)});
}

// Only the line items are required by the signature. The five optional texts share one type, so
// their order at the call matters; assigning them by name keeps each in its own field.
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
    return callRoute<models::ConversationQuoteResponse>(
        client_, conversationQuoteRoute,
        {.holes = {id}, .body = encodeJson(quote), .headers = idempotencyHeaders(idempotencyKey)});
}

// The member to add goes into the body, while unshareConversation puts the member into the path.
// Both answer with the same shares type, so a caller can handle the two results alike.
QCoro::Task<models::ConversationSharesResponse> ConversationEndpoints::shareConversation(QString id, QString memberId,
                                                                                         QUuid idempotencyKey)
{
    const ConversationShareBody share{std::move(memberId)};
    return callRoute<models::ConversationSharesResponse>(
        client_, conversationShareRoute,
        {.holes = {id}, .body = encodeJson(share), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ConversationSharesResponse> ConversationEndpoints::unshareConversation(QString id, QString memberId)
{
    // Path order: conversation first, then member. Ids "c1" and "m2" give
    // api/conversations/c1/shares/m2; swapped they would still compile but address something else.
    return callRoute<models::ConversationSharesResponse>(client_, conversationUnshareRoute, {.holes = {id, memberId}});
}

// The request model is encoded unchanged; this method adds only the conversation in the path and
// the key in the headers.
QCoro::Task<models::ScheduleConversationMeetingResponse>
ConversationEndpoints::scheduleConversationMeeting(QString id, models::ScheduleConversationMeetingRequest request,
                                                   QUuid idempotencyKey)
{
    return callRoute<models::ScheduleConversationMeetingResponse>(
        client_, conversationMeetingRoute,
        {.holes = {id}, .body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ConversationDiscardResponse> ConversationEndpoints::discardConversationMessage(QString id,
                                                                                                   QString messageId)
{
    // As with unsharing, the conversation comes first and the message second, and the path alone
    // says what to delete: no body is sent.
    return callRoute<models::ConversationDiscardResponse>(client_, conversationDiscardRoute,
                                                          {.holes = {id, messageId}});
}

// Uses the transcript upload types for both directions, so a change to those types also changes
// inbox attachments. Only the name and content type are sent, not the file itself.
QCoro::Task<models::TranscriptUploadUrlResponse> ConversationEndpoints::inboxAttachmentUploadURL(QString filename,
                                                                                                 QString contentType)
{
    const TranscriptUploadUrlBody body{std::move(filename), std::move(contentType)};
    return callRoute<models::TranscriptUploadUrlResponse>(client_, conversationUploadUrlRoute,
                                                          {.body = encodeJson(body)});
}

} // namespace talvo::net

// Stands outside the namespace and names the type in full, matching the declare line at the end of
// the header. A new body struct in that header needs the same pair.
TALVO_DEFINE_JSON_CODEC(talvo::net::ConversationShareBody)
