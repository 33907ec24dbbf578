#pragma once

// Whether an e-mail draft may be sent and what blocks it, the attachment
// limits, byte-size labels, where warning excerpts stand in the text, the
// offered send times, the route of a scheduled send, idempotency scopes and
// the countdown before a send. Pure functions of their arguments.

#include "Models/Email/EmailDraft.h"

#include <QLocale>
#include <QMap>
#include <QTimeZone>
#include <QUuid>

#include <functional>
#include <variant>

namespace talvo::models {

namespace EmailDraftRules {

// ---------------------------------------------------------------- send gate

struct TooManyFiles {
    qint64 max = 0;
    friend bool operator==(const TooManyFiles&, const TooManyFiles&) = default;
};
struct TotalTooLarge {
    qint64 maxBytes = 0;
    friend bool operator==(const TotalTooLarge&, const TotalTooLarge&) = default;
};
struct FileTooLarge {
    QString fileName;
    qint64 maxBytes = 0;
    friend bool operator==(const FileTooLarge&, const FileTooLarge&) = default;
};
using AttachmentViolation = std::variant<TooManyFiles, TotalTooLarge, FileTooLarge>;

struct SendBlocker {
    enum class Kind {
        notEditable,
        limit,
        blockingWarning,
        offline,
        noSender,
        noRecipientEmail,
        uploading,
        attachmentProblem,
        permissionPending,
    };
    Kind kind = Kind::offline;
    EmailDraftStatus status = EmailDraftStatus::unknown;                    // notEditable only
    std::optional<AttachmentViolation> violation;                           // limit only
    EmailDraftWarning::Code warningCode = EmailDraftWarning::Code::unknown; // blockingWarning only

    static SendBlocker of(Kind kind) { return SendBlocker{kind, {}, {}, {}}; }
    friend bool operator==(const SendBlocker&, const SendBlocker&) = default;
};

struct SendGate {
    // `readyAnyway`: every blocking warning is one the user may override.
    enum class Kind { blocked, ready, readyAnyway };
    Kind kind = Kind::ready;
    std::optional<SendBlocker> blocker; // blocked only

    bool canSend() const { return kind != Kind::blocked; }
    friend bool operator==(const SendGate&, const SendGate&) = default;
};

// `attachments`, when given, replaces the draft's own list.
SendGate sendGate(const EmailDraftWidgetData& draft, const std::optional<QList<EmailDraftAttachment>>& attachments,
                  bool isOnline);
std::optional<AttachmentViolation> attachmentViolation(const QList<EmailDraftAttachment>& attachments,
                                                       const EmailDraftLimits& limits);
bool canAddFile(qint64 size, const QList<EmailDraftAttachment>& attachments, const EmailDraftLimits& limits);
// The bytes of the file attachments; nothing when the sum has no 64-bit form.
std::optional<qint64> totalFileBytes(const QList<EmailDraftAttachment>& attachments);
// "2,5 MB", "10 MB", "1 KB": one fraction digit between 0.95 and 10 MB, in the locale's form.
QString byteSizeLabel(qint64 bytes, const QLocale& locale);

struct TextRange {
    qsizetype start = 0; // UTF-16 positions in the searched text
    qsizetype length = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};
// The first place of each warning's excerpt in the text, ignoring letter case and accents.
QList<TextRange> excerptRanges(const QString& text, const QList<EmailDraftWarning>& warnings);

// ---------------------------------------------------------------- schedule

struct ScheduleChoice {
    enum class Kind { suggested, tomorrowMorning, mondayMorning, inTwoHours };
    Kind kind = Kind::suggested;
    Date at;
    std::optional<QString> reason; // suggested only

    // The kind's name, "|", the seconds since 1970 in their shortest exact form.
    QString id() const;
    friend bool operator==(const ScheduleChoice&, const ScheduleChoice&) = default;
};

const EnumTable<ScheduleChoice::Kind>& enumTable(ScheduleChoice::Kind);

enum class ScheduleRoute { mailbox, resend, resendInsteadOfMailbox, unavailable };

inline constexpr double sendCountdownSeconds = 5;

QList<ScheduleChoice> scheduleChoices(Date now, const std::optional<EmailDraftSuggestedTime>& suggested,
                                      const QTimeZone& zone);
ScheduleRoute scheduleRoute(const EmailDraftWidgetData& draft);

QString sendKeyScope(const QString& draftId, qint64 version);
QString confirmKeyScope(const QString& draftId, qint64 version);
QString scheduleKeyScope(const QString& draftId, qint64 version, EmailDraftSchedule::Via via, Date at);

} // namespace EmailDraftRules

// One idempotency key per scope until it is rotated; keys are upper-case UUID texts.
struct EmailDraftIdempotencyKeys {
    QMap<QString, QString> keys;

    QString key(const QString& scope, const std::function<QUuid()>& makeUUID);
    QString rotateKey(const QString& scope, const std::function<QUuid()>& makeUUID);
    void reset() { keys.clear(); }
};

struct EmailDraftSendCountdown {
    QString draftId;
    qint64 version = 0;
    Date startedAt;
    double duration = EmailDraftRules::sendCountdownSeconds;

    Date endsAt() const { return startedAt.addingSeconds(duration); }
    // Whole seconds left, rounded up; 0 once over.
    int remainingSeconds(Date now) const;
    // 0 to 1; 1 for a countdown without length.
    double progress(Date now) const;
    bool isExpired(Date now) const { return !(now < endsAt()); }
    friend bool operator==(const EmailDraftSendCountdown&, const EmailDraftSendCountdown&) = default;
};

} // namespace talvo::models
