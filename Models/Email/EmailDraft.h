#pragma once

// The client's copy of one e-mail draft that the CRM service keeps for the
// user, with its recipients, sender, versions, warnings, attachments, limits,
// schedule and outcome. Decoding is lenient throughout: every field falls back
// on its own and lists drop the entries they cannot read; only a draft without
// a draft id fails ("bozza senza draftId"). Plain values, safe on any thread.

#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// ---------------------------------------------------------------- attachments and limits

struct EmailDraftAttachment {
    // Where the attachment came from; a text the client does not know reads as `unknown`.
    enum class Source { file, photo, drive, deal, chat, unknown };
    // How it travels: "link" is a link to the drive file; anything else reads as `file`.
    enum class Mode { file, link };
    // Who may open a link. Strict: a text that is no case gives no permission.
    enum class Permission { user, anyone, none };
    // Upload state: missing reads as `ready`, anything unknown (null included) as `error`.
    enum class State { uploading, ready, tooBig, error };

    QString id;
    Source source = Source::unknown;
    QString fileName;
    qint64 size = 0;
    QString contentType = QStringLiteral("application/octet-stream");
    std::optional<QString> r2Key;
    std::optional<QString> driveFileId;
    std::optional<QString> webViewLink;
    Mode mode = Mode::file;
    std::optional<Permission> permission;
    State state = State::ready;

    bool isFile() const { return mode == Mode::file; }

    // Hand-written writer in EmailDraft.cpp: "permission" is written for a link only.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::required | Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.fileName, "fileName", Field::lenient);
        v(r.size, "size", Field::lenient | IntegerCoding::truncated);
        v(r.contentType, "contentType", Field::lenient);
        v(r.r2Key, "r2Key", Field::lenient | Field::blankIsAbsent);
        v(r.driveFileId, "driveFileId", Field::lenient | Field::blankIsAbsent);
        v(r.webViewLink, "webViewLink", Field::lenient | Field::blankIsAbsent);
        v(r.mode, "mode", Field::lenient);
        v(r.permission, "permission", Field::lenient | Field::writeNull);
        v(r.state, "state", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);

    friend bool operator==(const EmailDraftAttachment&, const EmailDraftAttachment&) = default;
};

const EnumTable<EmailDraftAttachment::Source>& enumTable(EmailDraftAttachment::Source);
const EnumTable<EmailDraftAttachment::Mode>& enumTable(EmailDraftAttachment::Mode);
const EnumTable<EmailDraftAttachment::Permission>& enumTable(EmailDraftAttachment::Permission);
const EnumTable<EmailDraftAttachment::State>& enumTable(EmailDraftAttachment::State);

struct EmailDraftLimits {
    qint64 maxTotalBytes = 15'728'640; // 15 MiB over all file attachments
    qint64 maxFiles = 10;
    std::optional<qint64> maxFileBytes; // absent: no limit per file

    static EmailDraftLimits defaultLimits() { return {}; }
    // A limit that is missing or unreadable keeps its default; a fraction is dropped.
    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options wholeOrDefault = Field::optional | Field::lenient | IntegerCoding::truncated;
        v(r.maxTotalBytes, "maxTotalBytes", wholeOrDefault);
        v(r.maxFiles, "maxFiles", wholeOrDefault);
        v(r.maxFileBytes, "maxFileBytes", wholeOrDefault);
    }
    friend bool operator==(const EmailDraftLimits&, const EmailDraftLimits&) = default;
};

// ---------------------------------------------------------------- versions and warnings

struct EmailDraftVersion {
    // Who wrote a version; `orvel` is the assistant. Any other text reads as `unknown`.
    enum class Author { orvel, user, unknown };

    qint64 version = 0;
    std::optional<Date> createdAt;
    Author by = Author::unknown;
    std::optional<QString> tone;
    std::optional<QString> instruction;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.version, "version");
        v(r.createdAt, "createdAt", Field::lenient | DateCoding::millisOrZonedIsoSeconds);
        v(r.by, "by", Field::lenient);
        v(r.tone, "tone", Field::lenient | Field::blankIsAbsent);
        v(r.instruction, "instruction", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const EmailDraftVersion&, const EmailDraftVersion&) = default;
};

const EnumTable<EmailDraftVersion::Author>& enumTable(EmailDraftVersion::Author);

struct EmailDraftWarning {
    enum class Code {
        noAttachment,
        mentionsAttachment,
        priceMissing,
        priceMentioned,
        pastDate,
        missingRecipientEmail,
        unverifiedClaim,
        attachmentTooBig,
        attachmentPending,
        drivePermissionPending,
        unknown,
    };

    Code code = Code::unknown;
    // The code exactly as the service sent it, written back unchanged so that
    // a code this client does not know survives a round trip.
    QString rawCode = QStringLiteral("unknown");
    QString text;
    bool blocking = false;
    std::optional<QString> excerpt;

    EmailDraftWarning() = default;
    EmailDraftWarning(Code code, QString text, bool blocking, std::optional<QString> excerpt = std::nullopt);

    // rawCode|text
    QString id() const;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.rawCode, "code", Field::lenient);
        v(r.code, "code", Field::lenient | Field::decodeOnly);
        v(r.text, "text", Field::lenient);
        v(r.blocking, "blocking", Field::lenient);
        v(r.excerpt, "excerpt", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const EmailDraftWarning&, const EmailDraftWarning&) = default;
};

const EnumTable<EmailDraftWarning::Code>& enumTable(EmailDraftWarning::Code);

// ---------------------------------------------------------------- schedule, delivery, failure

struct EmailDraftSuggestedTime {
    Date at;
    QString reason;
    // "suggerimento senza ora" (key "at") without a readable time.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.at, "at", Field::lenient | DateCoding::millisOrZonedIsoSeconds);
        v(r.reason, "reason", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const EmailDraftSuggestedTime&, const EmailDraftSuggestedTime&) = default;
};

struct EmailDraftSchedule {
    // Only the exact text "mailbox" reads as `mailbox` inside a schedule.
    enum class Via { mailbox, resend };

    std::optional<Date> at;
    Via via = Via::resend;
    std::optional<EmailDraftSuggestedTime> suggested;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.at, "at", Field::lenient | DateCoding::millisOrZonedIsoSeconds);
        v(r.via, "via", Field::lenient);
        v(r.suggested, "suggested", Field::lenient);
    }
    friend bool operator==(const EmailDraftSchedule&, const EmailDraftSchedule&) = default;
};

const EnumTable<EmailDraftSchedule::Via>& enumTable(EmailDraftSchedule::Via);

struct EmailDraftCanSchedule {
    bool mailbox = false;
    bool resend = false;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mailbox, "mailbox", Field::lenient);
        v(r.resend, "resend", Field::lenient);
    }
    friend bool operator==(const EmailDraftCanSchedule&, const EmailDraftCanSchedule&) = default;
};

struct EmailDraftSent {
    Date at; // without a readable time: the decode-time clock's now
    std::optional<QString> interactionId;
    std::optional<QString> outreachEmailId;
    std::optional<QString> from;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.at, "at", Field::lenient | DateCoding::millisOrZonedIsoSeconds);
        v(r.interactionId, "interactionId", Field::lenient | Field::blankIsAbsent);
        v(r.outreachEmailId, "outreachEmailId", Field::lenient | Field::blankIsAbsent);
        v(r.from, "from", Field::lenient | Field::blankIsAbsent);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const EmailDraftSent&, const EmailDraftSent&) = default;
};

struct EmailDraftFailure {
    QString code = QStringLiteral("unknown");
    QString message;

    bool isContactReplied() const { return code == QLatin1String("contact_replied"); }
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.code, "code", Field::lenient);
        v(r.message, "message", Field::lenient);
    }
    friend bool operator==(const EmailDraftFailure&, const EmailDraftFailure&) = default;
};

// ---------------------------------------------------------------- the draft

enum class EmailDraftStatus { draft, sending, scheduled, sent, failed, uncertain, unknown };

const EnumTable<EmailDraftStatus>& enumTable(EmailDraftStatus);
// Only a draft or a failed send may be edited (and sent again).
bool isEditable(EmailDraftStatus status);

struct EmailDraftRecipient {
    QString contactId;
    std::optional<QString> name;
    std::optional<QString> email;

    // The name, else the e-mail, else empty.
    QString displayName() const;
    // The first characters of the first two words of the display name, words
    // split at spaces, "@" and ".", each upper-cased.
    QString initials() const;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId", Field::lenient);
        v(r.name, "name", Field::lenient | Field::blankIsAbsent);
        v(r.email, "email", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const EmailDraftRecipient&, const EmailDraftRecipient&) = default;
};

// A copy recipient: the wire sends a bare address text or an object; it is
// always written back as an object.
struct EmailDraftCc {
    QString email;
    std::optional<QString> name;
    // The object form; EmailDraft.cpp reads the bare text.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.email, "email", Field::required | Field::lenient);
        v(r.name, "name", Field::lenient | Field::blankIsAbsent);
    }
    friend bool operator==(const EmailDraftCc&, const EmailDraftCc&) = default;
};

struct EmailDraftFrom {
    // `none`: no sender available; any other unreadable text reads as `unknown`.
    enum class Kind { mailbox, resend, none, unknown };

    Kind kind = Kind::none;
    std::optional<QString> mailboxId;
    std::optional<QString> address;
    QString label; // the label, else the address, else empty

    // The sender of a draft that names none.
    static const EmailDraftFrom& empty();
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.mailboxId, "mailboxId", Field::lenient | Field::blankIsAbsent);
        v(r.address, "address", Field::lenient | Field::blankIsAbsent);
        v(r.label, "label", Field::lenient | Field::blankIsAbsent);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const EmailDraftFrom&, const EmailDraftFrom&) = default;
};

const EnumTable<EmailDraftFrom::Kind>& enumTable(EmailDraftFrom::Kind);

struct EmailDraftWidgetData {
    QString draftId;
    qint64 version = 1;
    QList<EmailDraftVersion> versions;
    EmailDraftStatus status = EmailDraftStatus::unknown;
    EmailDraftRecipient to;
    QList<EmailDraftCc> cc;
    EmailDraftFrom from;
    QString subject;
    QString body;
    std::optional<QString> dealId;
    std::optional<QString> dealTitle;
    std::optional<QString> todoId;
    std::optional<QString> chatId;
    QList<EmailDraftWarning> warnings;
    QList<EmailDraftAttachment> attachments;
    EmailDraftLimits limits;
    std::optional<EmailDraftSchedule> schedule;
    EmailDraftCanSchedule canSchedule;
    std::optional<EmailDraftSent> sent;
    std::optional<EmailDraftFailure> failure;
    Date updatedAt;
    std::optional<QString> signature;
    std::optional<QString> signatureFooter;

    // Blank signature texts become absent; everything else is stored as given.
    void normalizeSignature();

    // The draft that the data object of an assistant chat widget of type
    // `emailDraft` holds, given as that object's JSON text; nothing when it is
    // not an object or has no draft id.
    static std::optional<EmailDraftWidgetData> fromWidgetData(const QByteArray& dataObjectJson);

    // The footer line of a signature object's footer text: the part before the
    // first " — ", trimmed of spaces and tabs; nothing when blank.
    static std::optional<QString> signatureFooterText(const std::optional<QString>& text);

    std::optional<qint64> previousVersion() const;
    // The tone of the last history entry of the current version.
    std::optional<QString> currentTone() const;
    // Whether this copy should replace `other`: another draft, a newer
    // version, or the same version changed no earlier.
    bool supersedes(const EmailDraftWidgetData& other) const;
    // A copy marked sent locally; its time of change moves forward by at least a millisecond.
    EmailDraftWidgetData markedSent(Date at) const;

    // The signature is read by EmailDraft.cpp: it arrives as a text or as an object with its footer.
    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lossy = Field::lenient | ListCoding::lossy;
        constexpr Options nonBlank = Field::lenient | Field::blankIsAbsent;
        v(r.draftId, "draftId", Field::lenient);
        v(r.version, "version", Field::lenient | IntegerCoding::truncated);
        v(r.versions, "versions", lossy);
        v(r.status, "status", Field::lenient);
        v(r.to, "to", Field::lenient);
        v(r.cc, "cc", lossy);
        v(r.from, "from", Field::lenient);
        v(r.subject, "subject", Field::lenient);
        v(r.body, "body", Field::lenient);
        v(r.dealId, "dealId", nonBlank);
        v(r.dealTitle, "dealTitle", nonBlank);
        v(r.todoId, "todoId", nonBlank);
        v(r.chatId, "chatId", nonBlank);
        v(r.warnings, "warnings", lossy);
        v(r.attachments, "attachments", lossy);
        v(r.limits, "limits", Field::lenient);
        v(r.schedule, "schedule", Field::lenient);
        v(r.canSchedule, "canSchedule", Field::lenient);
        v(r.sent, "sent", Field::lenient);
        v(r.failure, "failure", Field::lenient);
        v(r.updatedAt, "updatedAt", Field::lenient | DateCoding::millisOrZonedIsoSeconds);
        v(r.signature, "signature", Field::encodeOnly);
        v(r.signatureFooter, "signatureFooter", Field::encodeOnly);
    }
    void afterDecode();
    friend bool operator==(const EmailDraftWidgetData&, const EmailDraftWidgetData&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftAttachment)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftLimits)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftVersion)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftWarning)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftSuggestedTime)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftSchedule)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftCanSchedule)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftSent)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftFailure)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftRecipient)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftCc)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftFrom)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailDraftWidgetData)
