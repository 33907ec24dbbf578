/*
 * Turns each Drive, deal document, upload and chat call into one HTTP request through the shared
 * client. A constexpr Route row fixes the method, path and answer handling, and the endpoint
 * method supplies what varies: identifiers for the {} holes, query items, a JSON body and headers.
 * callRoute joins the two and decodes the answer into the record named as its template argument.
 * dealDocuments and stopChat await that task themselves because they return a single member of the
 * record; the others hand it straight back.
 */
#include "Networking/Endpoints/Drive.h"

#include "Networking/Endpoints/EmailDrafts.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/Endpoints/Transcripts.h"

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route driveFilesRoute{Method::get, "api/google/drive/files"};
// The result sits one level down, as {"attachment": {...}}, so the member rule decodes that inner
// object instead of the whole answer. The segment rule keeps an identifier inside its hole: "a/b"
// goes out as "a%2Fb" and adds no path level.
constexpr Route driveImportRoute{.method = Method::post,
                                 .path = "api/google/drive/files/{}/import",
                                 .answer = AnswerRule::member,
                                 .member = "attachment",
                                 .timeout = 120s,
                                 .segments = emailDraftSegments};
constexpr Route driveAccessRoute{
    .method = Method::get, .path = "api/google/drive/files/{}/access", .segments = emailDraftSegments};
constexpr Route driveShareRoute{
    .method = Method::post, .path = "api/google/drive/files/{}/share", .segments = emailDraftSegments};
constexpr Route driveDealDocumentsRoute{
    .method = Method::get, .path = "api/deals/{}/documents", .segments = emailDraftSegments};
constexpr Route driveConversationUploadRoute{Method::post, "api/conversations/attachments/upload-url"};
constexpr Route driveChatUploadRoute{Method::post, "api/chats/attachments/upload-url"};
constexpr Route driveChatStopRoute{.method = Method::post, .path = "api/chats/{}/stop", .segments = emailDraftSegments};
constexpr Route driveChatListRoute{Method::get, "api/chats"};

} // namespace

// The parameters hide the members of the same name, so inside the parentheses mode, email and
// draftId are the arguments. An email is passed on for Mode::anyone too, not dropped.
DriveShareBody::DriveShareBody(Mode mode, std::optional<QString> email, std::optional<QString> draftId)
    : mode(mode == Mode::user ? QStringLiteral("user") : QStringLiteral("anyone"))
    , email(std::move(email))
    , draftId(std::move(draftId))
{
}

// Inverse of the constructor's mapping, so the two must change together when a mode is added. The
// comparison is exact: "anyone" gives Mode::anyone, "Anyone" gives none.
std::optional<DriveShareBody::Mode> DriveShareBody::modeFromText(const QString& text)
{
    if (text == QLatin1String("user"))
        return Mode::user;
    if (text == QLatin1String("anyone"))
        return Mode::anyone;
    return std::nullopt;
}

QCoro::Task<DriveFilesResponse> DriveEndpoints::listDriveFiles(std::optional<QString> query,
                                                               std::optional<QString> pageToken)
{
    Query items;
    // With an empty query and the token "abc" the request carries pageToken=abc and no q.
    items.nonEmpty(QStringLiteral("q"), query).text(QStringLiteral("pageToken"), pageToken);
    return callRoute<DriveFilesResponse>(client_, driveFilesRoute, {.query = items});
}

QCoro::Task<EmailDraftAttachmentRef> DriveEndpoints::importDriveFile(QString id, QUuid idempotencyKey)
{
    return callRoute<EmailDraftAttachmentRef>(
        client_, driveImportRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<DriveAccessResponse> DriveEndpoints::driveFileAccess(QString id, QString email)
{
    return callRoute<DriveAccessResponse>(client_, driveAccessRoute,
                                          {.holes = {id}, .query = Query().text(QStringLiteral("email"), email)});
}

// The caller supplies the key, so a repeat after a lost answer can carry the same one; a key made
// here would make each attempt look like a new share.
QCoro::Task<DriveShareResponse> DriveEndpoints::shareDriveFile(QString id, DriveShareBody body, QUuid idempotencyKey)
{
    return callRoute<DriveShareResponse>(
        client_, driveShareRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QList<DealDocument>> DriveEndpoints::dealDocuments(QString dealId)
{
    // The task is a named local of this coroutine, so it lives until the list has been taken out
    // of its record. An answer without a readable "documents" gives an empty list, not an error.
    QCoro::Task<DealDocumentsResponse> read =
        callRoute<DealDocumentsResponse>(client_, driveDealDocumentsRoute, {.holes = {dealId}});
    co_return (co_await read).documents;
}

QCoro::Task<models::TranscriptUploadUrlResponse> DriveEndpoints::conversationAttachmentUploadURL(QString filename,
                                                                                                 QString contentType)
{
    // Both values are texts, so swapping them would still compile and send each under the other's
    // key.
    const TranscriptUploadUrlBody body{std::move(filename), std::move(contentType)};
    return callRoute<models::TranscriptUploadUrlResponse>(client_, driveConversationUploadRoute,
                                                          {.body = encodeJson(body)});
}

QCoro::Task<ChatDocumentUploadURL> DriveEndpoints::chatAttachmentUploadURL(QString chatId, QString filename,
                                                                           std::optional<QString> contentType,
                                                                           qint64 size, std::optional<QString> source)
{
    // Filled by position, in the member order of ChatDocumentUploadBody; a reordering there must
    // be followed here.
    const ChatDocumentUploadBody body{std::move(chatId), std::move(filename), std::move(contentType), size,
                                      std::move(source)};
    return callRoute<ChatDocumentUploadURL>(client_, driveChatUploadRoute, {.body = encodeJson(body)});
}

// A false result covers two cases: the service said so, or its answer held no readable "stopped".
QCoro::Task<bool> DriveEndpoints::stopChat(QString id)
{
    QCoro::Task<ChatStopResponse> read = callRoute<ChatStopResponse>(
        client_, driveChatStopRoute,
        {.holes = {id}, .body = emptyJsonObject(), .headers = idempotencyHeaders(QUuid::createUuid())});
    co_return (co_await read).stopped;
}

QCoro::Task<models::ChatListResponse> DriveEndpoints::listChats(models::ChatListQuery query)
{
    Query items;
    // Kept in a local so that cbegin() and cend() belong to the same map; two calls of
    // queryParameters() could return two separate ones. QMap iterates in ascending key order, so
    // equal parameters are added in the same order each time.
    const QMap<QString, QString> parameters = query.queryParameters();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        items.text(it.key(), it.value());
    return callRoute<models::ChatListResponse>(client_, driveChatListRoute, {.query = items});
}

} // namespace talvo::net

// Each definition pairs with a TALVO_DECLARE_JSON_CODEC line in the header; a record added there
// needs both. The names are fully qualified because the namespace is closed by now.
TALVO_DEFINE_JSON_CODEC(talvo::net::DriveFile)
TALVO_DEFINE_JSON_CODEC(talvo::net::DriveFilesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::DriveAccessResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::DriveShareBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::DriveShareResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::DealDocument)
TALVO_DEFINE_JSON_CODEC(talvo::net::DealDocumentsResponse)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatDocumentUploadBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatDocumentUploadURL)
TALVO_DEFINE_JSON_CODEC(talvo::net::ChatStopResponse)
