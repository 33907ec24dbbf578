#include "Networking/Endpoints/Drive.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/Endpoints/Transcripts.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route driveFilesRoute{Method::get, "api/google/drive/files"};
constexpr Route driveImportRoute{Method::post, "api/google/drive/files/{}/import", AnswerRule::member, "attachment",
                                 120s};
constexpr Route driveAccessRoute{Method::get, "api/google/drive/files/{}/access"};
constexpr Route driveShareRoute{Method::post, "api/google/drive/files/{}/share"};
constexpr Route driveDealDocumentsRoute{Method::get, "api/deals/{}/documents"};
constexpr Route driveConversationUploadRoute{Method::post, "api/conversations/attachments/upload-url"};
constexpr Route driveChatUploadRoute{Method::post, "api/chats/attachments/upload-url"};
constexpr Route driveChatStopRoute{Method::post, "api/chats/{}/stop"};
constexpr Route driveChatListRoute{Method::get, "api/chats"};

} // namespace

DriveShareBody::DriveShareBody(Mode mode, std::optional<QString> email, std::optional<QString> draftId)
    : mode(mode == Mode::user ? QStringLiteral("user") : QStringLiteral("anyone"))
    , email(std::move(email))
    , draftId(std::move(draftId))
{
}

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
    items.nonEmpty(QStringLiteral("q"), query).text(QStringLiteral("pageToken"), pageToken);
    QCoro::Task<QByteArray> sent = sendRoute(client_, driveFilesRoute, {{}, items, {}, {}});
    co_return readAnswer<DriveFilesResponse>(driveFilesRoute, co_await sent);
}

QCoro::Task<EmailDraftAttachmentRef> DriveEndpoints::importDriveFile(QString id, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, driveImportRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<EmailDraftAttachmentRef>(driveImportRoute, co_await sent);
}

QCoro::Task<DriveAccessResponse> DriveEndpoints::driveFileAccess(QString id, QString email)
{
    Query query;
    query.text(QStringLiteral("email"), email);
    QCoro::Task<QByteArray> sent = sendRoute(client_, driveAccessRoute, {{id}, query, {}, {}});
    co_return readAnswer<DriveAccessResponse>(driveAccessRoute, co_await sent);
}

QCoro::Task<DriveShareResponse> DriveEndpoints::shareDriveFile(QString id, DriveShareBody body, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, driveShareRoute, {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<DriveShareResponse>(driveShareRoute, co_await sent);
}

QCoro::Task<QList<DealDocument>> DriveEndpoints::dealDocuments(QString dealId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, driveDealDocumentsRoute, {{dealId}, {}, {}, {}});
    co_return readAnswer<DealDocumentsResponse>(driveDealDocumentsRoute, co_await sent).documents;
}

QCoro::Task<models::TranscriptUploadUrlResponse> DriveEndpoints::conversationAttachmentUploadURL(QString filename,
                                                                                                 QString contentType)
{
    const TranscriptUploadUrlBody body{std::move(filename), std::move(contentType)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, driveConversationUploadRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::TranscriptUploadUrlResponse>(driveConversationUploadRoute, co_await sent);
}

QCoro::Task<ChatDocumentUploadURL> DriveEndpoints::chatAttachmentUploadURL(QString chatId, QString filename,
                                                                           std::optional<QString> contentType,
                                                                           qint64 size, std::optional<QString> source)
{
    const ChatDocumentUploadBody body{std::move(chatId), std::move(filename), std::move(contentType), size,
                                      std::move(source)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, driveChatUploadRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<ChatDocumentUploadURL>(driveChatUploadRoute, co_await sent);
}

QCoro::Task<bool> DriveEndpoints::stopChat(QString id)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, driveChatStopRoute, {{id}, {}, emptyJsonObject(), idempotencyHeaders(QUuid::createUuid())});
    co_return readAnswer<ChatStopResponse>(driveChatStopRoute, co_await sent).stopped;
}

QCoro::Task<models::ChatListResponse> DriveEndpoints::listChats(models::ChatListQuery query)
{
    Query items;
    const QMap<QString, QString> parameters = query.queryParameters();
    for (auto it = parameters.cbegin(); it != parameters.cend(); ++it)
        items.text(it.key(), it.value());
    QCoro::Task<QByteArray> sent = sendRoute(client_, driveChatListRoute, {{}, items, {}, {}});
    co_return readAnswer<models::ChatListResponse>(driveChatListRoute, co_await sent);
}

} // namespace talvo::net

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
