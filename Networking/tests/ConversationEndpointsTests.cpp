/*
 * Pins the requests ConversationEndpoints makes, how it reads the answers, how long it waits and
 * which identifiers it refuses. The main table runs coroutines that reduce each answer to a
 * QString and compares that, or the APIError kind, with the row. Small helpers above the fixture
 * hold calls and replies that several rows need, and one of them also feeds the timeout test. A
 * recurring theme is the difference between an absent option, which is left out of the request,
 * and an empty, zero or false one, which is mostly sent.
 */
#include "Networking/Endpoints/Conversations.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Models/tests/KeyEdits.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kApiConversation;
using talvo::models::testing::kApiMessage;
using talvo::testing::FakeReply;
using ConversationsRow = EndpointRow<ConversationEndpoints>;

// Builds a distinct, repeatable key per call: n is written in decimal, padded with zeros to two
// digits, so 7 ends in 07 and 14 in 14. Keep n between 0 and 99; three digits would make the last
// group 13 characters long and fromString would return a null QUuid.
QUuid conversationsKey(int n)
{
    return QUuid::fromString(QStringLiteral("{7f000000-0000-4000-8000-0000000000%1}").arg(n, 2, 10, QLatin1Char('0')));
}

// A task with the id t-1, used as the item of the follow-up answer. The line break lies between
// members, so the JSON stays valid.
const QByteArray conversationsTaskJson = R"({"id":"t-1","workspaceId":"ws-1","title":"Rispondere a Giulia",
    "sourceType":"conversation","createdAt":1741180800000,"updatedAt":1741180800000})";

// Reply and forward are answered with the same shape, so their rows share this text. The message
// inside is the models' own sample, which the rows recognise by msg-1.
QByteArray conversationsSentAnswer() { return R"({"ok":true,"message":)" + kApiMessage + "}"; }

// The parameters are taken by value because a coroutine keeps its own copies of those in its
// frame; references could outlive the caller's arguments once the call suspends. The limit is
// fixed at 25, which is why the list rows all expect limit=25.
QCoro::Task<QString> conversationsListed(ConversationEndpoints& e, std::optional<models::ConversationStatus> status,
                                         std::optional<models::ConversationChannel> channel,
                                         std::optional<QString> contactId)
{
    // The contact is moved from the frame's own copy, which is not used again afterwards.
    QCoro::Task<models::ConversationListResponse> listed =
        e.listConversations(status, channel, std::move(contactId), 25);
    co_return QString::number((co_await listed).conversations.size());
}

// Reduces the counts to needsReply, so the first row's 3 cannot be confused with its draftsReady
// of 1 or unread of 5. An empty category is dropped from the query, unlike the empty contactId of
// the list call, which is sent as an empty value.
QCoro::Task<QString> conversationsCounted(ConversationEndpoints& e, std::optional<QString> category,
                                          std::optional<models::ConversationChannel> channel)
{
    QCoro::Task<models::ConversationCountsResponse> counted = e.conversationCounts(std::move(category), channel);
    co_return QString::number((co_await counted).needsReply);
}

// Not a coroutine: it hands back the endpoint's own task. That lets the table await it for a
// message id, while the timeout test takes the same call with its original result type. The five
// nullopt values stand for text, message id, attachments, cc and expected recipients, in that
// order.
QCoro::Task<models::ConversationReplyResponse> conversationsBareReply(ConversationEndpoints& e)
{
    return e.replyToConversation(QStringLiteral("conv-1"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                 std::nullopt, conversationsKey(1));
}

// The brackets make an empty list visible: no shares gives [], one share gives [m-4], and two
// would be joined by a comma inside the brackets.
QString conversationsShareIds(const models::ConversationSharesResponse& answer)
{
    QStringList ids;
    for (const auto& share : answer.shares)
        ids.append(share.memberId);
    return QStringLiteral("[") + ids.join(QLatin1Char(',')) + QStringLiteral("]");
}

class ConversationEndpointsTable : public EndpointTableTest<ConversationEndpoints> {
protected:
    // Needs the base fixture's client, which exists by the time this member is initialised.
    ConversationEndpoints conversations{client};
};

// Each row names headers that must be present or absent, not their values. Designated initialisers
// have to keep EndpointRow's field order, for example present before absent before body, or the
// table does not compile.
TEST_F(ConversationEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ConversationsRow> rows{
        {.name = "list without filters: only limit",
         .call =
             [](ConversationEndpoints& e) { return conversationsListed(e, std::nullopt, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, R"({"conversations":[)" + kApiConversation + R"(],"needsReplyCount":1})"),
         .method = "GET",
         .path = "/api/conversations",
         .query = {{"limit", "25"}},
         .result = QStringLiteral("1")},
        {.name = "list with status and channel unknown and an empty contact",
         .call =
             [](ConversationEndpoints& e) {
                 // Only nullopt removes a filter. The enum value unknown is a value like the
                 // others and goes out as the word unknown, and a null QString inside an engaged
                 // optional goes out as an empty contactId.
                 return conversationsListed(e, models::ConversationStatus::unknown,
                                            models::ConversationChannel::unknown, QString());
             },
         .reply = FakeReply::json(200, R"({"conversations":[],"needsReplyCount":0})"),
         .method = "GET",
         .path = "/api/conversations",
         .query = {{"limit", "25"}, {"status", "unknown"}, {"channel", "unknown"}, {"contactId", ""}},
         .result = QStringLiteral("0")},
        {.name = "list with closed, whatsapp and a contact",
         .call =
             [](ConversationEndpoints& e) {
                 // Enum values travel as their lower-case names, here closed and whatsapp.
                 return conversationsListed(e, models::ConversationStatus::closed,
                                            models::ConversationChannel::whatsapp, QStringLiteral("c-7"));
             },
         .reply = FakeReply::json(200, R"({"conversations":[],"needsReplyCount":0})"),
         .method = "GET",
         .path = "/api/conversations",
         .query = {{"limit", "25"}, {"status", "closed"}, {"channel", "whatsapp"}, {"contactId", "c-7"}},
         .result = QStringLiteral("0")},
        {.name = "one thread, id with / space é % ?",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The id asked for and the id in the reply differ on purpose of the check: the path
             // carries the encoded a/b cé%?, while the result comes from the reply's conv-1.
             const models::ConversationThreadResponse thread = co_await e.conversation(QStringLiteral("a/b c\u00e9%?"));
             // Id and message count are joined so that one string covers both halves of the
             // answer: "conv-1 1".
             co_return thread.conversation.id + QLatin1Char(' ') + QString::number(thread.messages.size());
         },
         .reply =
             FakeReply::json(200, R"({"conversation":)" + kApiConversation + R"(,"messages":[)" + kApiMessage + "]}"),
         .method = "GET",
         .path = "/api/conversations/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("conv-1 1")},
        {.name = "reply with every option absent: {} and the key",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // With all options absent the body is still a JSON object, {}, and not an empty
             // request body.
             co_return (co_await conversationsBareReply(e)).message.id;
         },
         .reply = FakeReply::json(200, conversationsSentAnswer()),
         .method = "POST",
         .path = "/api/conversations/conv-1/reply",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("msg-1")},
        {.name = "reply with every option",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The parentheses make a list holding one string. cc and expectedTo have the same
             // type, so the two addresses differ to make a swapped argument show up in the body.
             const QStringList cc(QStringLiteral("cc@ferretti.it"));
             const QStringList expectedTo(QStringLiteral("giulia@ferretti.it"));
             // The task is kept in a variable, so the temporaries built for this call are
             // destroyed before the await below. The empty attachment list is an engaged optional
             // and is sent as "attachments":[], unlike the missing member in the bare reply.
             QCoro::Task<models::ConversationReplyResponse> replied =
                 e.replyToConversation(QStringLiteral("conv-2"), QStringLiteral("Grazie"), QStringLiteral("msg-1"),
                                       QList<models::InteractionAttachment>(), cc, expectedTo, conversationsKey(2));
             co_return (co_await replied).ok ? QStringLiteral("sent") : QStringLiteral("not sent");
         },
         .reply = FakeReply::json(200, conversationsSentAnswer()),
         .method = "POST",
         .path = "/api/conversations/conv-2/reply",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"body":"Grazie","messageId":"msg-1","attachments":[],"cc":["cc@ferretti.it"],
                        "expectedTo":["giulia@ferretti.it"]})"),
         .result = QStringLiteral("sent")},
        {.name = "forward",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The nullopt after the recipients is left out of the body, but the false after it is
             // kept as "includeAttachments":false. Testing the flag's value in place of its
             // presence would lose that.
             const QStringList to(QStringLiteral("capo@talvo.it"));
             QCoro::Task<models::ConversationForwardResponse> forwarded = e.forwardConversation(
                 QStringLiteral("conv-1"), QStringLiteral("msg-1"), to, std::nullopt, false, conversationsKey(3));
             co_return (co_await forwarded).message.id;
         },
         .reply = FakeReply::json(200, conversationsSentAnswer()),
         .method = "POST",
         .path = "/api/conversations/conv-1/forward",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"messageId":"msg-1","to":["capo@talvo.it"],"includeAttachments":false})"),
         .result = QStringLiteral("msg-1")},
        {.name = "reply draft with only a tone",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // Of the three options only the middle one is set, so the body {"tone":"cordiale"}
             // also shows that the neighbouring ones are not written as null.
             co_return (co_await e.draftConversationReply(QStringLiteral("conv-1"), std::nullopt,
                                                          QStringLiteral("cordiale"), std::nullopt,
                                                          conversationsKey(4)))
                 .message.id;
         },
         .reply = FakeReply::json(200, R"({"message":)" + kApiMessage + "}"),
         .method = "POST",
         .path = "/api/conversations/conv-1/draft",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"tone":"cordiale"})"),
         .result = QStringLiteral("msg-1")},
        {.name = "counts with an empty category and no channel: no query",
         .call = [](ConversationEndpoints& e) { return conversationsCounted(e, QString(), std::nullopt); },
         .reply = FakeReply::json(200, R"({"needsReply":3,"draftsReady":1,"unread":5})"),
         .method = "GET",
         .path = "/api/conversations/counts",
         .result = QStringLiteral("3")},
        {.name = "counts with a category and whatsapp",
         .call =
             [](ConversationEndpoints& e) {
                 // Both filters are set here, the counterpart to the row above in which an empty
                 // category and a missing channel produce no query.
                 return conversationsCounted(e, QStringLiteral("primary"), models::ConversationChannel::whatsapp);
             },
         .reply = FakeReply::json(200, R"({"needsReply":0,"draftsReady":0,"unread":0})"),
         .method = "GET",
         .path = "/api/conversations/counts",
         .query = {{"category", "primary"}, {"channel", "whatsapp"}},
         .result = QStringLiteral("0")},
        {.name = "compose draft: the caller's record, no key",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The record is filled in by the caller and sent as it stands; members not set here
             // do not appear in the expected body. This call takes no key, hence the check that
             // the header is absent.
             models::ConversationComposeDraftBody body;
             body.channel = QStringLiteral("email");
             body.instruction = QStringLiteral("Proponi una call");
             body.contactId = QStringLiteral("c-7");
             co_return (co_await e.composeConversationDraft(body)).body;
         },
         .reply = FakeReply::json(200, R"({"channel":"email","subject":"Call","body":"Buongiorno"})"),
         .method = "POST",
         .path = "/api/conversations/compose-draft",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"channel":"email","instruction":"Proponi una call","contactId":"c-7"})"),
         .result = QStringLiteral("Buongiorno")},
        {.name = "patch without a version: the key only",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The key and the version are independent: without a version the X-CRM-If-Match
             // header must not be sent at all, while the idempotency key still is. The patch
             // writes only the member that was set.
             models::ConversationPatch patch;
             patch.status = models::ConversationStatus::closed;
             co_return (
                 co_await e.updateConversation(QStringLiteral("conv-1"), patch, conversationsKey(5), std::nullopt))
                 .conversation.id;
         },
         .reply = FakeReply::json(200, R"({"conversation":)" + kApiConversation + R"(,"auditId":"a-1"})"),
         .method = "PATCH",
         .path = "/api/conversations/conv-1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray(R"({"status":"closed"})"),
         .result = QStringLiteral("conv-1")},
        {.name = "patch with version 0 sends If-Match",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // Zero is a real version. The header depends on whether the optional holds a value,
             // not on the value being non-zero. The reply also omits the auditId that the previous
             // row had and still decodes.
             co_return (co_await e.updateConversation(QStringLiteral("conv-2"), models::ConversationPatch{},
                                                      conversationsKey(6), 0))
                 .conversation.id;
         },
         .reply = FakeReply::json(200, R"({"conversation":)" + kApiConversation + "}"),
         .method = "PATCH",
         .path = "/api/conversations/conv-2",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("conv-1")},
        {.name = "mark read returns only the count, 0 included",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             models::ConversationMarkReadBody filter;
             filter.channel = QStringLiteral("email");
             // The endpoint unwraps the answer itself and returns the number, not a response
             // record. A count of 0 is a success and must not be taken for a missing value.
             co_return QString::number(co_await e.markConversationsRead(filter, conversationsKey(7)));
         },
         .reply = FakeReply::json(200, R"({"marked":0})"),
         .method = "POST",
         .path = "/api/conversations/mark-read",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"channel":"email"})"),
         .result = QStringLiteral("0")},
        {.name = "mark read answer without marked is decoding",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // An answer without marked throws a decoding error even though it says ok; falling
             // back to 0 would look the same as the valid answer in the row above. The {} argument
             // is an unset filter and is sent as an empty object.
             co_return QString::number(co_await e.markConversationsRead({}, conversationsKey(8)));
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/conversations/mark-read",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "follow-up task",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The title is sent and the nullopt after it is left out. The created task is found
             // under item in the answer, next to the auditId.
             co_return (co_await e.createConversationFollowUp(QStringLiteral("conv-1"), QStringLiteral("Richiamare"),
                                                              std::nullopt, conversationsKey(9)))
                 .item.id;
         },
         .reply = FakeReply::json(201, R"({"item":)" + conversationsTaskJson + R"(,"auditId":"a-2"})"),
         .method = "POST",
         .path = "/api/conversations/conv-1/follow-up",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"title":"Richiamare"})"),
         .result = QStringLiteral("t-1")},
        {.name = "quote without lines keeps the empty list",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The empty braces are the line items, which are written as [] although there are
             // none. The two nullopt values between the currency and the deal id leave no trace in
             // the body.
             co_return (co_await e.createConversationQuote(QStringLiteral("conv-1"), {}, QStringLiteral("Offerta"),
                                                           QStringLiteral("EUR"), std::nullopt, std::nullopt,
                                                           QStringLiteral("deal-7"), conversationsKey(10)))
                 .quoteNumber;
         },
         .reply = FakeReply::json(201, R"({"quoteId":"q-1","quoteNumber":"2026/14"})"),
         .method = "POST",
         .path = "/api/conversations/conv-1/quote",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"lineItems":[],"title":"Offerta","currency":"EUR","dealId":"deal-7"})"),
         .result = QStringLiteral("2026/14")},
        {.name = "share",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The member to add goes in the body here, whereas unshare puts the member's id in
             // the path.
             co_return conversationsShareIds(
                 co_await e.shareConversation(QStringLiteral("conv-1"), QStringLiteral("m-4"), conversationsKey(11)));
         },
         .reply = FakeReply::json(200, R"({"shares":[{"memberId":"m-4","name":"Marco"}]})"),
         .method = "POST",
         .path = "/api/conversations/conv-1/shares",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"memberId":"m-4"})"),
         .result = QStringLiteral("[m-4]")},
        {.name = "unshare: two segments, an empty share list is an answer",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // Each id is encoded on its own before the path is joined: conv/1 becomes conv%2F1
             // and m 4 becomes m%204, while the slashes around shares remain separators. Removing
             // the last share answers with an empty list, which is a success.
             co_return conversationsShareIds(
                 co_await e.unshareConversation(QStringLiteral("conv/1"), QStringLiteral("m 4")));
         },
         .reply = FakeReply::json(200, R"({"shares":[]})"),
         .method = "DELETE",
         .path = "/api/conversations/conv%2F1/shares/m%204",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("[]")},
        {.name = "meeting: the caller's request",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             models::ScheduleConversationMeetingRequest request;
             // The start time is a string and reaches the body unchanged, with no conversion
             // between time zones.
             request.startTime = QStringLiteral("2025-03-05T09:30:00Z");
             request.durationMinutes = 30;
             // meetUrl is optional; value_or turns a missing one into an empty string, which then
             // fails the comparison without reading an empty optional.
             co_return (co_await e.scheduleConversationMeeting(QStringLiteral("conv-1"), request, conversationsKey(12)))
                 .meetUrl.value_or(QString());
         },
         .reply = FakeReply::json(200, R"({"ok":true,"meetUrl":"https://meet.example/abc","confirmationSent":false})"),
         .method = "POST",
         .path = "/api/conversations/conv-1/meeting",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"startTime":"2025-03-05T09:30:00Z","durationMinutes":30})"),
         .result = QStringLiteral("https://meet.example/abc")},
        {.name = "discard a message, its id with ?",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The question mark must be sent as %3F. Left bare it would begin the query, and the
             // DELETE would address msg in place of msg?1.
             co_return (co_await e.discardConversationMessage(QStringLiteral("conv-1"), QStringLiteral("msg?1")))
                 .message.id;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"message":)" + kApiMessage + "}"),
         .method = "DELETE",
         .path = "/api/conversations/conv-1/messages/msg%3F1",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("msg-1")},
        {.name = "attachment upload address, no key",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // Here attachments stands where other calls put a conversation id; the path is fixed
             // and the file's name and type go in the body.
             co_return (co_await e.inboxAttachmentUploadURL(QStringLiteral("foto.jpg"), QStringLiteral("image/jpeg")))
                 .uploadUrl;
         },
         .reply = FakeReply::json(200, R"({"uploadUrl":"https://storage.example/u/2","r2Key":"inbox/2"})"),
         .method = "POST",
         .path = "/api/conversations/attachments/upload-url",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"filename":"foto.jpg","contentType":"image/jpeg"})"),
         .result = QStringLiteral("https://storage.example/u/2")},
        {.name = "404 is notFound",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // A 404 throws before there is a thread to read, so the member access after the await
             // is not reached.
             co_return (co_await e.conversation(QStringLiteral("conv-404"))).conversation.id;
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/conversations/conv-404",
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The version is in the range of a millisecond timestamp and does not fit in 32 bits,
             // so the parameter has to be a 64-bit type. The 409 that answers it is reported as
             // the general http kind, not as notFound.
             co_return (co_await e.updateConversation(QStringLiteral("conv-3"), models::ConversationPatch{},
                                                      conversationsKey(13), 1741180800000))
                 .conversation.id;
         },
         .reply = FakeReply::json(409, R"({"error":"stale"})"),
         .method = "PATCH",
         .path = "/api/conversations/conv-3",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](ConversationEndpoints& e) { return conversationsCounted(e, std::nullopt, std::nullopt); },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/conversations/counts",
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call =
             [](ConversationEndpoints& e) { return conversationsListed(e, std::nullopt, std::nullopt, std::nullopt); },
         .reply = FakeReply::json(200, R"({"conversations":[)"),
         .method = "GET",
         .path = "/api/conversations",
         .query = {{"limit", "25"}},
         .error = APIError::Kind::decoding},
    };
    // The last two rows both answer with status 200 and still fail in different ways: an HTML page
    // is unexpectedResponse, while JSON that breaks off inside an array is decoding.
    for (const ConversationsRow& row : rows)
        runRow(conversations, row);
}

// Uses the fixture's own network and clock, which are handed to the helper together with a factory
// that starts the call.
TEST_F(ConversationEndpointsTable, ReplyWaitsTwoMinutesOtherCallsOne)
{
    // Passing a lambda and not a finished task matters, since a QCoro::Task begins running as soon
    // as it is created. The factory lets the helper choose when the call starts.
    expectAllowedSeconds(
        crm, network, clock, [&] { return conversationsBareReply(conversations); }, 120);
    expectAllowedSeconds(
        crm, network, clock,
        [&] {
            // Forward is the one sample here for the shorter limit of 60 seconds. Its task has a
            // different result type from the reply's, and the empty recipient list is enough
            // because the answer's content plays no part.
            return conversations.forwardConversation(QStringLiteral("conv-1"), QStringLiteral("msg-1"), {},
                                                     std::nullopt, std::nullopt, conversationsKey(14));
        },
        60);
}

// Covers three calls with a bad id in different positions; the expectation is that nothing is
// sent, not that the server answers with an error.
TEST_F(ConversationEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<ConversationEndpoints>> rows{
        {.name = "empty conversation",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // An empty id would leave /api/conversations/ with nothing after the slash, which is
             // close to the address of the whole list.
             co_return (co_await e.conversation(QString())).conversation.id;
         }},
        {.name = "dot dot member",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // Two dots mean the parent segment: shares/.. would normalise to the conversation
             // itself, and the DELETE would then be aimed at conv-1 and not at one of its shares.
             co_return conversationsShareIds(
                 co_await e.unshareConversation(QStringLiteral("conv-1"), QStringLiteral("..")));
         }},
        {.name = "empty message",
         .call = [](ConversationEndpoints& e) -> QCoro::Task<QString> {
             // The conversation id is valid here, so the refusal must come from the second
             // segment; checking the first one alone is not enough.
             co_return (co_await e.discardConversationMessage(QStringLiteral("conv-1"), QString())).message.id;
         }},
    };
    for (const auto& row : rows)
        runRefused(conversations, row);
}

} // namespace
} // namespace talvo::net::testing
