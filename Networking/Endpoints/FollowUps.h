/*
 * Declares the records and the endpoint class through which follow-up messages are written, sent,
 * scheduled, confirmed and planned. A caller fills a request record, by hand, through fromDraft or
 * through a converting constructor, and passes it to a FollowUpEndpoints method, which gives back
 * a task holding the answer. Request and answer records list their JSON keys once, in a fields
 * template, and the codec declarations at the end of the header cover those same records. The
 * calls share nothing but the client reference, so ids, versions and idempotency keys travel from
 * one call to the next in the caller's hands.
 */
#pragma once

// The follow-up family, everything under "/api/follow-up/": the context,
// templates, written messages, sending now or later, reminders, messages sent
// elsewhere and the next-step cadence (plan, postpone, close) of a contact or
// deal; and the sending of an e-mail draft (send, schedule, rewrite, confirm,
// send-time suggestion), whose bodies are built from the draft itself.
// Stateless: every call is one request. Main thread, like the client.

#include "Models/Email/EmailDraft.h"
#include "Models/FollowUps/FollowUpContext.h"
#include "Models/FollowUps/FollowUpDraft.h"
#include "Models/FollowUps/FollowUpNextStep.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Coding/Record.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

// ---------------------------------------------------------------- e-mail draft sending

// A stored file attached to an outgoing e-mail; all four keys required both ways.
struct EmailDraftAttachmentRef {
    // The type itself does not check that the key is filled: emailDraftAttachmentRefs keeps out
    // attachments without one, so a reference built by hand has to respect that rule too.
    QString r2Key;
    QString fileName;
    QString contentType;
    qint64 size = 0;

    // One list serves both directions: r is deduced, so the same lines read from a const record
    // and write into a mutable one. The quoted text is the JSON key. Renaming a member leaves the
    // JSON alone; changing the text changes what is exchanged with the service.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.r2Key, "r2Key");
        v(r.fileName, "fileName");
        v(r.contentType, "contentType");
        v(r.size, "size");
    }
    // Compares all four members, so two references to the same stored file with different names or
    // sizes are not equal.
    friend bool operator==(const EmailDraftAttachmentRef&, const EmailDraftAttachmentRef&) = default;
};

// The ready file attachments of a draft that have a storage key; none when no
// attachment qualifies (the key is then left out, not sent empty).
std::optional<QList<EmailDraftAttachmentRef>> emailDraftAttachmentRefs(const models::EmailDraftWidgetData& draft);

// Sends a stored draft now. The members are copies, so an edit made to the draft after the body
// was built does not reach it. An optional without a value drops its key; contactId, subject,
// body, draftId and version are plain members and are written every time, even when empty or zero.
struct EmailDraftSendBody {
    QString contactId;
    std::optional<QString> dealId;
    std::optional<QString> to;
    QString subject;
    QString body;
    std::optional<QString> mailboxId;
    // No list and an empty list differ: without a value the key is dropped, while a list that is
    // present but empty still counts as a value. The same holds for attachments.
    std::optional<QList<models::EmailDraftCc>> cc;
    std::optional<QList<EmailDraftAttachmentRef>> attachments;
    // Three states: true, false and not given. An explicit false is a value and is sent, so it
    // must not be used to mean "no preference".
    std::optional<bool> preferMailbox;
    std::optional<QString> todoId;
    QString draftId;
    // Travels with draftId to say which state of the draft this text belongs to. A body filled by
    // hand sends 0 unless it sets the number.
    qint64 version = 0;

    // The mailbox and its preference come from a mailbox sender only; a
    // given preference wins.
    static EmailDraftSendBody fromDraft(const models::EmailDraftWidgetData& draft, std::optional<bool> preferMailbox);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.to, "to");
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.mailboxId, "mailboxId");
        v(r.cc, "cc");
        v(r.attachments, "attachments");
        v(r.preferMailbox, "preferMailbox");
        v(r.todoId, "todoId");
        v(r.draftId, "draftId");
        v(r.version, "version");
    }
};

struct EmailDraftScheduleBody {
    QString contactId;
    std::optional<QString> dealId;
    std::optional<QString> to;
    QString subject;
    QString body;
    // Carries no date coding flag, so it goes out in the codec's default form. The answer's
    // "scheduledAt" is read as milliseconds; the two formats are set separately and changing one
    // does not change the other.
    Date scheduledAt;
    std::optional<QList<models::EmailDraftCc>> cc;
    std::optional<QList<EmailDraftAttachmentRef>> attachments;
    QString draftId;
    qint64 version = 0;
    // A plain text, so a direct assignment is not checked. Going through fromDraft limits the
    // choice to the values of the Via enum.
    QString via; // "mailbox" or "resend"

    // The time and the transport are arguments because they are the caller's choice at the moment
    // of scheduling; the message itself is taken from the draft.
    static EmailDraftScheduleBody fromDraft(const models::EmailDraftWidgetData& draft, Date scheduledAt,
                                            models::EmailDraftSchedule::Via via);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.to, "to");
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.scheduledAt, "scheduledAt");
        v(r.cc, "cc");
        v(r.attachments, "attachments");
        v(r.draftId, "draftId");
        v(r.version, "version");
        v(r.via, "via");
    }
};

// Reports that a draft was sent, rather than asking for it to be sent. Hence there is no
// recipient, subject, attachment or version, and the body text may be left out.
struct EmailDraftConfirmSentBody {
    QString contactId;
    std::optional<QString> dealId;
    // The initializer supplies the channel, so code that builds this record without naming the
    // member still sends "email".
    QString channel = QStringLiteral("email");
    std::optional<QString> body;
    std::optional<QString> actionItemId;
    QString draftId;

    static EmailDraftConfirmSentBody fromDraft(const models::EmailDraftWidgetData& draft);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.channel, "channel");
        v(r.body, "body");
        v(r.actionItemId, "actionItemId");
        v(r.draftId, "draftId");
    }
};

// Asks for a rewrite of a stored draft. The current text is not part of the request: draftId and
// version point to it, and only the wished tone and instruction are sent. Either may be missing,
// and its key is then dropped.
struct EmailDraftReviseBody {
    QString contactId;
    std::optional<QString> dealId;
    QString channel = QStringLiteral("email"); // always e-mail
    std::optional<QString> tone;
    std::optional<QString> instruction;
    QString draftId;
    qint64 version = 0;

    // Declaring the constructor below removes the implicit default one, so it is brought back here
    // for code that creates an empty record first and fills it afterwards.
    EmailDraftReviseBody() = default;
    // Has no channel parameter, which keeps the channel out of the caller's hands. dealId, tone
    // and instruction have the same type and stand next to each other, so swapped arguments still
    // compile; check the order at the call.
    EmailDraftReviseBody(QString contactId, std::optional<QString> dealId, std::optional<QString> tone,
                         std::optional<QString> instruction, QString draftId, qint64 version);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.channel, "channel");
        v(r.tone, "tone");
        v(r.instruction, "instruction");
        v(r.draftId, "draftId");
        v(r.version, "version");
    }
};

// Lenient throughout: an unreadable "ok" counts as sent; only an answer that
// is not an object fails.
struct EmailDraftSendResponse {
    bool ok = true;
    std::optional<QString> interactionId;
    std::optional<QString> outreachEmailId;
    std::optional<QString> from;
    std::optional<QString> transport;
    bool todoCompleted = false;
    // Without a readable draft this is empty and the rest of the answer still stands. That matters
    // because the e-mail may already be gone: a decoding error here would make a finished send
    // look like a failed one and invite a second.
    std::optional<models::EmailDraftWidgetData> emailDraft;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient | Field::optional);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.outreachEmailId, "outreachEmailId", Field::lenient);
        v(r.from, "from", Field::lenient);
        v(r.transport, "transport", Field::lenient);
        v(r.todoCompleted, "todoCompleted", Field::lenient | Field::optional);
        v(r.emailDraft, "emailDraft", Field::lenient);
    }
};

// The "id" inside the answer's "scheduled" object.
struct EmailDraftScheduledRef {
    std::optional<QString> id;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
    }
};

// Lenient throughout; "scheduledAt" only as a number of milliseconds (a
// text gives no date).
struct EmailDraftScheduleResponse {
    std::optional<models::EmailDraftWidgetData> emailDraft;
    std::optional<EmailDraftScheduledRef> scheduled;
    std::optional<Date> scheduledAt;

    // Folds two kinds of absence into one: no "scheduled" object, and an object without a readable
    // "id". {"scheduled": {"id": "a1"}} gives "a1"; {"scheduled": {}} and {} both give no value.
    std::optional<QString> resendScheduledId() const { return scheduled ? scheduled->id : std::nullopt; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.emailDraft, "emailDraft", Field::lenient);
        v(r.scheduled, "scheduled", Field::lenient);
        v(r.scheduledAt, "scheduledAt", Field::lenient | DateCoding::millis);
    }
};

// Wrapper around the rewritten draft. The lenient flag turns an unreadable draft into no value,
// which is how reviseEmailDraft can return an empty optional instead of failing.
struct ReviseEmailDraftResponse {
    std::optional<models::EmailDraftWidgetData> emailDraft;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.emailDraft, "emailDraft", Field::lenient);
    }
};

// Wrapper that stays inside the endpoint: sendTimeSuggestion hands its caller the optional
// suggestion itself.
struct SendTimeSuggestionResponse {
    std::optional<models::EmailDraftSuggestedTime> suggested;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.suggested, "suggested", Field::lenient);
    }
};

// ---------------------------------------------------------------- follow-up bodies

// A written follow-up message. The unknown intent and no intent send no
// "intentKey"; the unknown channel is sent as "unknown".
struct FollowUpDraftBody {
    // Both identifiers are optional, unlike in the e-mail draft bodies, where the contact is a
    // plain member. The type does not insist on either, so choosing the contact, the deal or both
    // is up to the caller.
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    QString channel;
    // Optional where channel is not, which is why an unknown intent can vanish from the request
    // while an unknown channel still needs a text.
    std::optional<QString> intentKey;
    std::optional<QString> templateId;
    std::optional<QString> tone;
    std::optional<QString> instruction;
    // Again three states: leaving it unset drops the key, which is not the same request as sending
    // false.
    std::optional<bool> reuse;

    FollowUpDraftBody() = default;
    // Takes the channel, intent and tone as enums and stores them as the texts the service
    // expects. Setting the members directly skips that translation, including the special
    // treatment of unknown values.
    FollowUpDraftBody(std::optional<QString> contactId, std::optional<QString> dealId, models::FollowUpChannel channel,
                      std::optional<models::FollowUpIntent> intent, std::optional<QString> templateId,
                      std::optional<models::FollowUpTone> tone, std::optional<QString> instruction,
                      std::optional<bool> reuse);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.channel, "channel");
        v(r.intentKey, "intentKey");
        v(r.templateId, "templateId");
        v(r.tone, "tone");
        v(r.instruction, "instruction");
        v(r.reuse, "reuse");
    }
};

// Sends a text that stands on its own: there is no draft id or version, so nothing ties it to a
// stored draft as in EmailDraftSendBody. The record is an aggregate whose first three members
// share a type; naming them when initializing avoids putting a deal id where the contact belongs.
struct FollowUpSendBody {
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> to;
    QString subject;
    QString body;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.to, "to");
        v(r.subject, "subject");
        v(r.body, "body");
    }
};

struct FollowUpScheduleBody {
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> to;
    QString subject;
    QString body;
    // A plain member, so it is written even if nobody set it; fill it before encoding.
    Date scheduledAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.to, "to");
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.scheduledAt, "scheduledAt");
    }
};

// A partial change: only members with a value are written. Setting just scheduledAt moves the
// message and mentions neither subject nor body. An empty text is a value and is sent as such, so
// leave a member unset to keep what the service has.
struct FollowUpReschedulePatch {
    std::optional<Date> scheduledAt;
    std::optional<QString> subject;
    std::optional<QString> body;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.scheduledAt, "scheduledAt");
        v(r.subject, "subject");
        v(r.body, "body");
    }
};

// A reminder to write, not a scheduled sending: there is no recipient, and the time is a due time.
// The subject may be missing, whereas body and dueAt are written every time.
struct FollowUpReminderBody {
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    QString channel;
    std::optional<QString> subject;
    QString body;
    Date dueAt;

    FollowUpReminderBody() = default;
    // Converts the channel enum to its text; the other arguments correspond to members of the same
    // type.
    FollowUpReminderBody(std::optional<QString> contactId, std::optional<QString> dealId,
                         models::FollowUpChannel channel, std::optional<QString> subject, QString body, Date dueAt);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.channel, "channel");
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.dueAt, "dueAt");
    }
};

// The general form of EmailDraftConfirmSentBody: for any channel, with an optional contact and a
// time of sending, but without a draft id.
struct FollowUpConfirmSentBody {
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    QString channel;
    std::optional<QString> body;
    std::optional<QString> actionItemId;
    // Without a value no time is sent, and this record does not put the current time in its place.
    std::optional<Date> occurredAt;

    FollowUpConfirmSentBody() = default;
    FollowUpConfirmSentBody(std::optional<QString> contactId, std::optional<QString> dealId,
                            models::FollowUpChannel channel, std::optional<QString> body,
                            std::optional<QString> actionItemId, std::optional<Date> occurredAt);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.channel, "channel");
        v(r.body, "body");
        v(r.actionItemId, "actionItemId");
        v(r.occurredAt, "occurredAt");
    }
};

// Follows the same rule as FollowUpReschedulePatch: unset members are not mentioned. A sortOrder
// of 0 is a value and is sent. The expected version is not part of the body;
// updateFollowUpTemplate takes it separately as ifMatch.
struct FollowUpTemplatePatch {
    std::optional<QString> name;
    std::optional<QString> subject;
    std::optional<QString> body;
    std::optional<qint64> sortOrder;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.sortOrder, "sortOrder");
    }
};

// Answer of a template change: the template is required.
struct FollowUpTemplateMutationResponse {
    // The member cannot be called template, a C++ keyword, so its name and its JSON key differ. It
    // is neither optional nor lenient: an answer without a readable template fails as a whole.
    models::FollowUpTemplate followUpTemplate; // "template"
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.followUpTemplate, "template");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const FollowUpTemplateMutationResponse&, const FollowUpTemplateMutationResponse&) = default;
};

// Holds the client by reference and does not own it, so the client must outlive this object and
// the tasks it has started. Bodies, ids and keys are taken by value, leaving callers free to
// change or drop their own copies. A repeated attempt at the same action should carry the same
// idempotency key; a new action needs a new one.
class FollowUpEndpoints {
public:
    explicit FollowUpEndpoints(APIClient& client) : client_(client) {}

    // -- e-mail drafts. Keys are the texts the draft rules build.
    // Waits up to 90 s.
    QCoro::Task<EmailDraftSendResponse> sendFollowUpEmail(EmailDraftSendBody body, QString idempotencyKey);
    // Like the immediate send, this takes a text key, whereas reviseEmailDraft and the general
    // follow-up calls take a QUuid.
    QCoro::Task<EmailDraftScheduleResponse> scheduleFollowUpEmail(EmailDraftScheduleBody body, QString idempotencyKey);
    // Waits up to 90 s; no draft when the answer has no readable one.
    QCoro::Task<std::optional<models::EmailDraftWidgetData>> reviseEmailDraft(EmailDraftReviseBody body,
                                                                              QUuid idempotencyKey);
    // Any 2xx answer is success, whatever its body.
    QCoro::Task<> confirmEmailSent(EmailDraftConfirmSentBody body, QString idempotencyKey);
    // No value means either that there is no suggestion or that it could not be read; the caller
    // cannot tell the two apart.
    QCoro::Task<std::optional<models::EmailDraftSuggestedTime>> sendTimeSuggestion(QString contactId);

    // -- follow-ups. Empty identifiers in queries are never sent.
    QCoro::Task<models::FollowUpContext> followUpContext(std::optional<QString> contactId,
                                                         std::optional<QString> dealId);
    // "channel" only for a known channel; "includeArchived" = "true" only when set.
    QCoro::Task<models::FollowUpTemplatesResponse> followUpTemplates(std::optional<QString> verticalId,
                                                                     std::optional<models::FollowUpChannel> channel,
                                                                     bool includeArchived);
    // The idempotency key identifies this request, while the body's reuse member is part of what
    // is asked; one does not replace the other.
    QCoro::Task<models::FollowUpDraft> draftFollowUp(FollowUpDraftBody body, QUuid idempotencyKey);
    QCoro::Task<models::FollowUpSendResult> sendFollowUp(FollowUpSendBody body, QUuid idempotencyKey);
    QCoro::Task<models::FollowUpScheduleResult> scheduleFollowUp(FollowUpScheduleBody body, QUuid idempotencyKey);
    // Strict: one scheduled message that does not decode fails the list.
    QCoro::Task<QList<models::ScheduledFollowUp>> scheduledFollowUps(std::optional<QString> contactId,
                                                                     std::optional<QString> dealId);
    // Gives the same result type as scheduleFollowUp, so a caller can handle a new and a moved
    // message with the same code.
    QCoro::Task<models::FollowUpScheduleResult> rescheduleFollowUp(QString id, FollowUpReschedulePatch patch,
                                                                   QUuid idempotencyKey);
    // DELETE carrying "{}"; any 2xx answer is success.
    QCoro::Task<> cancelScheduledFollowUp(QString id, QUuid idempotencyKey);
    QCoro::Task<models::FollowUpReminderResult> createFollowUpReminder(FollowUpReminderBody body, QUuid idempotencyKey);
    // Returns a decoded result, unlike confirmEmailSent, which looks only at the status.
    QCoro::Task<models::FollowUpConfirmSentResult> confirmFollowUpSent(FollowUpConfirmSentBody body,
                                                                       QUuid idempotencyKey);
    // "X-CRM-If-Match" only when a version is given.
    QCoro::Task<FollowUpTemplateMutationResponse> updateFollowUpTemplate(QString id, FollowUpTemplatePatch patch,
                                                                         std::optional<qint64> ifMatch,
                                                                         QUuid idempotencyKey);
    // The contact when given and not empty, else the deal; never both.
    QCoro::Task<models::FollowUpNextStep> followUpNextStep(std::optional<QString> contactId,
                                                           std::optional<QString> dealId);
    QCoro::Task<models::FollowUpPlanResult> planFollowUp(models::FollowUpPlanBody body, QUuid idempotencyKey);
    // ifMatch is the version the caller last saw. Without it no expected version accompanies the
    // change, so pass it whenever the item was loaded before.
    QCoro::Task<models::FollowUpPostponeResult> postponeFollowUp(QString actionItemId,
                                                                 models::FollowUpPostponeBody body,
                                                                 std::optional<qint64> ifMatch, QUuid idempotencyKey);
    // Has no ifMatch parameter: unlike a postponement, closing passes no expected version beside
    // the body.
    QCoro::Task<models::FollowUpCloseResult> closeFollowUp(QString actionItemId, models::FollowUpCloseBody body,
                                                           QUuid idempotencyKey);

private:
    // A reference member also means that an endpoint object can be copied but not assigned to; a
    // copy uses the same client.
    APIClient& client_;
};

} // namespace talvo::net

// The macro stands outside the namespace and therefore takes fully qualified names. Nested records
// such as EmailDraftAttachmentRef and EmailDraftScheduledRef are listed as well as the bodies and
// answers that contain them.
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftAttachmentRef)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftSendBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftScheduleBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftConfirmSentBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftReviseBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftSendResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftScheduledRef)
TALVO_DECLARE_JSON_CODEC(talvo::net::EmailDraftScheduleResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::ReviseEmailDraftResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::SendTimeSuggestionResponse)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpDraftBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpSendBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpScheduleBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpReschedulePatch)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpReminderBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpConfirmSentBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpTemplatePatch)
TALVO_DECLARE_JSON_CODEC(talvo::net::FollowUpTemplateMutationResponse)
