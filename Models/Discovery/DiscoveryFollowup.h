#pragma once

// The follow-up message a discovery suggestion proposes (an e-mail, a
// WhatsApp or LinkedIn message, a call), the rules of what the user can do
// with it and edit, the result of sending it and of snoozing a suggestion.

#include "Models/Common/RecordHash.h"
#include "Models/Discovery/DiscoveryRecords.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class FollowupProposalChannel { email, whatsapp, linkedin, call, unknown };

inline const EnumTable<FollowupProposalChannel>& enumTable(FollowupProposalChannel)
{
    using C = FollowupProposalChannel;
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {{C::email, "email"},
                                                         {C::whatsapp, "whatsapp"},
                                                         {C::linkedin, "linkedin"},
                                                         {C::call, "call"},
                                                         {C::unknown, "unknown"}});
    return table;
}

// A channel from the service's optional text: nothing or an unlisted text is `unknown`.
FollowupProposalChannel followupChannelFromWire(const std::optional<QString>& wire);

enum class FollowupSendOutcome { sentUnedited, sentEdited, handoff, sendUncertain, unknown };

inline const EnumTable<FollowupSendOutcome>& enumTable(FollowupSendOutcome)
{
    using O = FollowupSendOutcome;
    static const auto table = EnumTable<O>::withUnknown(O::unknown,
                                                        {{O::sentUnedited, "sent_unedited"},
                                                         {O::sentEdited, "sent_edited"},
                                                         {O::handoff, "handoff"},
                                                         {O::sendUncertain, "send_uncertain"},
                                                         {O::unknown, "unknown"}});
    return table;
}

enum class FollowupPrimaryAction { send, linkedinHandoff, approve };
enum class FollowupEditMode { subjectAndBody, body, bodyAndTemplateVars };

struct FollowupTemplateRef {
    QString name;
    std::optional<QString> language;
    QStringList vars;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name", Field::lenient);
        v(r.language, "language", Field::lenient);
        v(r.vars, "vars", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const FollowupTemplateRef&, const FollowupTemplateRef&) = default;
};

// A proposed message. Built only through the constructor, which keeps the
// short texts trimmed (a blank one is absent), the body exactly as sent and
// drops a template without a name.
class DiscoveryFollowup {
public:
    struct Parts {
        FollowupProposalChannel channel = FollowupProposalChannel::email;
        std::optional<QString> subject;
        QString body;
        std::optional<QString> contactId;
        std::optional<QString> contactName;
        std::optional<QString> recipient;
        std::optional<FollowupTemplateRef> templateRef;
        // Nothing means the service did not say; the rules read it as true.
        std::optional<bool> sendable;
        std::optional<QString> blockedReason;
        std::optional<QString> profileUrl;
        std::optional<FollowupSendOutcome> outcome;
        std::optional<Date> sentAt;
        std::optional<Date> snoozedUntil;
    };

    explicit DiscoveryFollowup(Parts parts);

    // The proposal of a nested "followup" object; nothing when it is not an
    // object or carries no message body. It never carries an outcome or dates.
    static std::optional<DiscoveryFollowup> fromNested(const boost::json::value& followup);
    // The proposal of the payload's flat keys; nothing without a message body.
    // The payload's own contact name wins over the fallback whenever it was sent.
    static std::optional<DiscoveryFollowup> fromPayload(const boost::json::value& payload,
                                                        const std::optional<QString>& fallbackContactName);

    FollowupProposalChannel channel() const { return parts_.channel; }
    const std::optional<QString>& subject() const { return parts_.subject; }
    const QString& body() const { return parts_.body; }
    const std::optional<QString>& contactId() const { return parts_.contactId; }
    const std::optional<QString>& contactName() const { return parts_.contactName; }
    const std::optional<QString>& recipient() const { return parts_.recipient; }
    const std::optional<FollowupTemplateRef>& templateRef() const { return parts_.templateRef; }
    std::optional<bool> sendable() const { return parts_.sendable; }
    const std::optional<QString>& blockedReason() const { return parts_.blockedReason; }
    const std::optional<QString>& profileUrl() const { return parts_.profileUrl; }
    std::optional<FollowupSendOutcome> outcome() const { return parts_.outcome; }
    std::optional<Date> sentAt() const { return parts_.sentAt; }
    std::optional<Date> snoozedUntil() const { return parts_.snoozedUntil; }

    bool isPending() const;
    bool isClosed() const { return !isPending(); }
    bool needsSubject() const;
    FollowupPrimaryAction primaryAction() const;
    std::optional<FollowupEditMode> editMode() const;

    // A copy that cannot be sent, for the given reason.
    DiscoveryFollowup blocked(const QString& reason) const;

    // Whether a blocked reason is about the missing e-mail subject.
    static bool mentionsSubject(const std::optional<QString>& text);
    static QString missingSubjectReason();

    friend bool operator==(const DiscoveryFollowup& a, const DiscoveryFollowup& b);

private:
    Parts parts_;
};

// What of the user's edits differs from the proposal: an edit equal to the
// proposal, once trimmed, is no edit. Template values count only where the
// proposal has a template.
DiscoveryFollowupSendOverrides followupSendOverrides(const DiscoveryFollowup& followup,
                                                     const std::optional<QString>& subject,
                                                     const std::optional<QString>& body,
                                                     const std::optional<QStringList>& templateVars);

struct DiscoveryFollowupSendResult {
    FollowupSendOutcome outcome = FollowupSendOutcome::unknown;
    std::optional<FollowupProposalChannel> channelUsed;
    std::optional<QString> handoff;
    std::optional<QString> text;
    std::optional<QString> profileUrl;

    // Read from an answer object that may hold it among other keys; nothing
    // when the object has neither an outcome nor a hand-off. Never fails.
    static std::optional<DiscoveryFollowupSendResult> read(const boost::json::value& value);

    bool isHandoff() const;

    friend bool operator==(const DiscoveryFollowupSendResult&, const DiscoveryFollowupSendResult&) = default;
};

struct DiscoverySnoozeResult {
    std::optional<Date> snoozedUntil;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.snoozedUntil, "snoozedUntil", Field::lenient);
    }
    friend bool operator==(const DiscoverySnoozeResult&, const DiscoverySnoozeResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::FollowupTemplateRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySnoozeResult)
