#pragma once

// The Drive family: the user's Google Drive files as the CRM service lists
// them, importing one as an e-mail attachment, checking and widening its
// sharing for a recipient; a deal's documents; upload addresses for inbox and
// chat attachments; stopping a chat's answer and listing chats. Identifiers go
// into paths as one segment each, as the e-mail draft routes place them. Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Chat/ChatListQuery.h"
#include "Models/Chat/Chats.h"
#include "Models/Transcripts/TranscriptUpload.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/FollowUps.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// One Drive file; only "id" is required, every other key falls back.
struct DriveFile {
    QString id;
    QString name;
    QString mimeType = QStringLiteral("application/octet-stream");
    std::optional<qint64> size;       // fraction dropped; text or beyond 64 bits: none
    std::optional<Date> modifiedTime; // milliseconds only; a text date gives none
    std::optional<QString> webViewLink;
    bool isGoogleDoc = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name", Field::lenient | Field::optional);
        v(r.mimeType, "mimeType", Field::lenient | Field::optional);
        v(r.size, "size", Field::lenient | IntegerCoding::truncated);
        v(r.modifiedTime, "modifiedTime", Field::lenient | DateCoding::millis);
        v(r.webViewLink, "webViewLink", Field::lenient);
        v(r.isGoogleDoc, "isGoogleDoc", Field::lenient | Field::optional);
    }
    friend bool operator==(const DriveFile&, const DriveFile&) = default;
};

// One page of the listing. The files are read as a whole: one file without a
// usable "id" empties the page's list, the other keys stay.
struct DriveFilesResponse {
    bool connected = false;
    bool needsReconsent = false;
    std::optional<QString> account;
    QList<DriveFile> files;
    std::optional<QString> nextPageToken;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.connected, "connected", Field::lenient | Field::optional);
        v(r.needsReconsent, "needsReconsent", Field::lenient | Field::optional);
        v(r.account, "account", Field::lenient);
        v(r.files, "files", Field::lenient | Field::optional);
        v(r.nextPageToken, "nextPageToken", Field::lenient);
    }
    friend bool operator==(const DriveFilesResponse&, const DriveFilesResponse&) = default;
};

struct DriveAccessResponse {
    bool recipientHasAccess = false;
    bool anyoneWithLink = false;
    std::optional<QString> webViewLink;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.recipientHasAccess, "recipientHasAccess", Field::lenient | Field::optional);
        v(r.anyoneWithLink, "anyoneWithLink", Field::lenient | Field::optional);
        v(r.webViewLink, "webViewLink", Field::lenient);
    }
    friend bool operator==(const DriveAccessResponse&, const DriveAccessResponse&) = default;
};

struct DriveShareBody {
    enum class Mode { user, anyone };

    QString mode;
    std::optional<QString> email;
    std::optional<QString> draftId;

    DriveShareBody() = default;
    DriveShareBody(Mode mode, std::optional<QString> email, std::optional<QString> draftId);
    // The mode of a text; none for any text but "user" and "anyone".
    static std::optional<Mode> modeFromText(const QString& text);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mode, "mode");
        v(r.email, "email");
        v(r.draftId, "draftId");
    }
};

// Lenient: a missing or unreadable "ok" counts as shared.
struct DriveShareResponse {
    bool ok = true;
    std::optional<QString> webViewLink;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient | Field::optional);
        v(r.webViewLink, "webViewLink", Field::lenient);
    }
    friend bool operator==(const DriveShareResponse&, const DriveShareResponse&) = default;
};

// A document filed on a deal; "id" and "r2Key" required.
struct DealDocument {
    QString id;
    QString source = QStringLiteral("interaction");
    QString fileName;
    QString contentType = QStringLiteral("application/octet-stream");
    qint64 size = 0; // fraction dropped; text or beyond 64 bits: 0
    QString r2Key;
    std::optional<Date> at; // milliseconds only
    std::optional<QString> label;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.source, "source", Field::lenient | Field::optional);
        v(r.fileName, "fileName", Field::lenient | Field::optional);
        v(r.contentType, "contentType", Field::lenient | Field::optional);
        v(r.size, "size", Field::lenient | Field::optional | IntegerCoding::truncated);
        v(r.r2Key, "r2Key");
        v(r.at, "at", Field::lenient | DateCoding::millis);
        v(r.label, "label", Field::lenient);
    }
    friend bool operator==(const DealDocument&, const DealDocument&) = default;
};

// Documents that do not decode are skipped; the others keep their order.
struct DealDocumentsResponse {
    QList<DealDocument> documents;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.documents, "documents", Field::lenient | Field::optional | ListCoding::lossy);
    }
};

struct ChatDocumentUploadBody {
    QString chatId;
    QString filename;
    std::optional<QString> contentType;
    qint64 size = 0;
    std::optional<QString> source;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.chatId, "chatId");
        v(r.filename, "filename");
        v(r.contentType, "contentType");
        v(r.size, "size");
        v(r.source, "source");
    }
};

struct ChatDocumentUploadURL {
    QString uploadUrl;
    QString r2Key;
    QString url;
    QString contentType = QStringLiteral("application/octet-stream");
    std::optional<qint64> maxBytes; // fraction dropped; text or beyond 64 bits: none

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.uploadUrl, "uploadUrl");
        v(r.r2Key, "r2Key");
        v(r.url, "url");
        v(r.contentType, "contentType", Field::lenient | Field::optional);
        v(r.maxBytes, "maxBytes", Field::lenient | IntegerCoding::truncated);
    }
    friend bool operator==(const ChatDocumentUploadURL&, const ChatDocumentUploadURL&) = default;
};

struct ChatStopResponse {
    bool stopped = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.stopped, "stopped", Field::lenient | Field::optional);
    }
};

class DriveEndpoints {
public:
    explicit DriveEndpoints(APIClient& client) : client_(client) {}

    // "q" only when not empty; "pageToken" whenever given, even empty.
    QCoro::Task<DriveFilesResponse> listDriveFiles(std::optional<QString> query, std::optional<QString> pageToken);
    // Posts "{}"; waits up to 120 s. The attachment is strict: all four keys.
    QCoro::Task<EmailDraftAttachmentRef> importDriveFile(QString id, QUuid idempotencyKey);
    QCoro::Task<DriveAccessResponse> driveFileAccess(QString id, QString email);
    QCoro::Task<DriveShareResponse> shareDriveFile(QString id, DriveShareBody body, QUuid idempotencyKey);
    QCoro::Task<QList<DealDocument>> dealDocuments(QString dealId);
    QCoro::Task<models::TranscriptUploadUrlResponse> conversationAttachmentUploadURL(QString filename,
                                                                                     QString contentType);
    QCoro::Task<ChatDocumentUploadURL> chatAttachmentUploadURL(QString chatId, QString filename,
                                                               std::optional<QString> contentType, qint64 size,
                                                               std::optional<QString> source);
    // Posts "{}" with a new "Idempotency-Key" on every call.
    QCoro::Task<bool> stopChat(QString id);
    QCoro::Task<models::ChatListResponse> listChats(models::ChatListQuery query);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::DriveFile)
TALVO_DECLARE_JSON_CODEC(talvo::net::DriveFilesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::DriveAccessResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::DriveShareBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::DriveShareResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::DealDocument)
TALVO_DECLARE_JSON_CODEC(talvo::net::DealDocumentsResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::ChatDocumentUploadBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::ChatDocumentUploadURL)
TALVO_DECLARE_JSON_CODEC(talvo::net::ChatStopResponse)
