#pragma once

// The e-mail draft family: read a draft, save an edit against its version,
// restore an earlier version, check a draft for warnings and cancel its
// scheduled sending; the route table that the follow-up sending and Drive
// families share with it; and the failure record that a caller builds from a
// refused draft, sending or Drive request. Stateless: every call is one
// request. Main thread, like the client.
//
// Identifiers of these routes have their own path text (`EmailDraftRoutes`):
// only letters, marks and digits of any script and "-", "_" stay as they are;
// everything else, "." and "~" included, is the percent-encoding of its UTF-8
// bytes. On the wire that text is what the client's segment rule sends: a
// letter outside ASCII is its UTF-8 escape, the only form HTTP carries, and
// "%2E" and "%7E" go out as "." and "~", since URLs always carry unreserved
// characters decoded (the two forms are one URL). An empty identifier, "."
// and ".." are refused before sending: the first would address the
// collection, the others are dot segments to a server that normalises paths.

#include "Models/Email/EmailDraft.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <exception>
#include <optional>

namespace talvo::net {

namespace EmailDraftRoutes {

// The identifier as it stands in the path text (letters of any script kept).
QString segment(const QString& id);

QString draft(const QString& id);
QString revert(const QString& id);
QString schedule(const QString& id);
inline constexpr const char* warnings = "/api/email-drafts/warnings";
inline constexpr const char* followUpSend = "/api/follow-up/send";
inline constexpr const char* followUpSchedule = "/api/follow-up/schedule";
inline constexpr const char* followUpDraft = "/api/follow-up/draft";
inline constexpr const char* followUpConfirmSent = "/api/follow-up/confirm-sent";
inline constexpr const char* sendTimeSuggestion = "/api/follow-up/send-time-suggestion";
QString scheduledFollowUp(const QString& id);
QString dealDocuments(const QString& id);
inline constexpr const char* driveFiles = "/api/google/drive/files";
QString driveFileImport(const QString& id);
QString driveFileAccess(const QString& id);
QString driveFileShare(const QString& id);
inline constexpr const char* conversationAttachmentUploadURL = "/api/conversations/attachments/upload-url";
QString chatStop(const QString& id);
inline constexpr const char* chatAttachmentUploadURL = "/api/chats/attachments/upload-url";

} // namespace EmailDraftRoutes

// The segment rule of the rows whose holes these routes' identifiers fill:
// their wire form keeps only ASCII letters, digits and "-._~".
inline constexpr SegmentRule emailDraftSegments = SegmentRule::unreservedOnly;

// Body of the draft edit. "version" is always written; `to` and `mailboxId`
// are three-state (absent: key left out, null: cleared, value: set).
struct EmailDraftPatchBody {
    qint64 version = 0;
    std::optional<QString> subject;
    std::optional<QString> body;
    Patch<QString> to;
    std::optional<bool> saveEmailOnContact;
    std::optional<QList<models::EmailDraftCc>> cc;
    Patch<QString> mailboxId;
    std::optional<QList<models::EmailDraftAttachment>> attachments;

    // A copy on another version, with the given contact-saving choice.
    EmailDraftPatchBody withVersion(qint64 newVersion, std::optional<bool> saveOnContact) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.version, "version");
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.to, "to");
        v(r.saveEmailOnContact, "saveEmailOnContact");
        v(r.cc, "cc");
        v(r.mailboxId, "mailboxId");
        v(r.attachments, "attachments");
    }
    friend bool operator==(const EmailDraftPatchBody&, const EmailDraftPatchBody&) = default;
};

// Body of the warnings check.
struct EmailDraftWarningsBody {
    QString subject;
    QString body;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> to;
    std::optional<QList<models::EmailDraftAttachment>> attachments;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.to, "to");
        v(r.attachments, "attachments");
    }
};

// Body of the revert.
struct EmailDraftRevertBody {
    qint64 toVersion = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.toVersion, "toVersion");
    }
};

// Answer of the cancel: a missing, null or unreadable draft is no draft;
// only an answer that is not an object fails.
struct EmailDraftOptionalEnvelope {
    std::optional<models::EmailDraftWidgetData> emailDraft;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.emailDraft, "emailDraft", Field::lenient);
    }
};

// What a refused draft, sending or Drive request says: the status, the
// service's code and message, and the draft version and draft it holds now.
struct EmailDraftFailureInfo {
    int status = 0;
    std::optional<QString> code;
    std::optional<QString> message;
    std::optional<qint64> currentVersion;
    std::optional<models::EmailDraftWidgetData> emailDraft;

    // Reads an error body for a status; never fails: an unreadable body
    // leaves everything but the status absent.
    static EmailDraftFailureInfo parse(int status, const QString& body);
    // Only refusals give a record: a forbidden answer (with or without a
    // code), a 404 and any other failing status. Nothing for other errors.
    static std::optional<EmailDraftFailureInfo> fromError(const std::exception& error);
    static std::optional<EmailDraftFailureInfo> fromError(const std::exception_ptr& error);

    // Codes compare as exact text; each is false without a code.
    bool isVersionConflict() const;
    bool isIdempotencyConflict() const;
    bool isAlreadySentOrSending() const;
    bool isSendUncertain() const;
    bool needsDriveReconsent() const;
    bool isDriveNotConnected() const;
    bool isDriveShareNotAllowed() const;

    friend bool operator==(const EmailDraftFailureInfo&, const EmailDraftFailureInfo&) = default;
};

class EmailDraftEndpoints {
public:
    explicit EmailDraftEndpoints(APIClient& client) : client_(client) {}

    // A draft without a usable "emailDraft" fails with decoding.
    QCoro::Task<models::EmailDraftWidgetData> emailDraft(QString id);
    QCoro::Task<models::EmailDraftWidgetData> updateEmailDraft(QString id, EmailDraftPatchBody patch,
                                                               QUuid idempotencyKey);
    // Strict: one warning that does not decode fails the answer.
    QCoro::Task<QList<models::EmailDraftWarning>> emailDraftWarnings(EmailDraftWarningsBody body);
    QCoro::Task<models::EmailDraftWidgetData> revertEmailDraft(QString id, qint64 toVersion, QUuid idempotencyKey);
    // DELETE carrying "{}"; the draft of the answer, when it has a readable one.
    QCoro::Task<std::optional<models::EmailDraftWidgetData>> unscheduleEmailDraft(QString id, QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftPatchBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftWarningsBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftRevertBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftOptionalEnvelope)
