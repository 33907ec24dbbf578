/*
 * Reads a proposed follow-up from either of two JSON shapes, decides what the user may do with it,
 * and reads the answer to sending it. The wire records take the raw keys; fromNested() and
 * fromPayload() copy them into Parts, which the constructor tidies. The action, edit mode and
 * subject rules are computed from those parts at each call, with editMode() resting on
 * primaryAction() and that on isPending(). followupSendOverrides() then compares the user's edits
 * with the stored follow-up.
 */
#include "Models/Discovery/DiscoveryFollowup.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::FollowupTemplateRef)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoverySnoozeResult)

namespace talvo::models {

namespace {

// The nested "followup" object. Every key is lenient.
struct DiscoveryFollowupNestedWire {
    std::optional<QString> body;
    std::optional<FollowupProposalChannel> channel;
    std::optional<QString> subject;
    std::optional<QString> contactId;
    std::optional<QString> contactName;
    std::optional<QString> recipient;
    std::optional<FollowupTemplateRef> templateRef;
    // Kept optional through to the follow-up: a missing flag stays distinct from false and is
    // later taken as sendable.
    std::optional<bool> sendable;
    std::optional<QString> blockedReason;
    std::optional<QString> profileUrl;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.body, "body", Field::lenient);
        v(r.channel, "channel", Field::lenient);
        v(r.subject, "subject", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.recipient, "recipient", Field::lenient);
        // The member cannot carry the key's name, because `template` is a C++ keyword.
        v(r.templateRef, "template", Field::lenient);
        v(r.sendable, "sendable", Field::lenient);
        v(r.blockedReason, "blockedReason", Field::lenient);
        v(r.profileUrl, "profileUrl", Field::lenient);
    }
};

// The follow-up's keys beside the other keys of a suggestion's payload. The
// two dates are bare numbers of milliseconds; a date text is not read.
struct DiscoveryFollowupFlatWire {
    std::optional<QString> followupDraft;
    std::optional<FollowupProposalChannel> followupChannel;
    std::optional<QString> followupSubject;
    std::optional<QString> followupContactId;
    std::optional<QString> followupRecipient;
    std::optional<FollowupTemplateRef> followupTemplate;
    std::optional<bool> sendable;
    std::optional<QString> blockedReason;
    // This key has no "followup" prefix, unlike the other contact fields. When it is absent,
    // fromPayload() uses the caller's fallback name.
    std::optional<QString> contactName;
    std::optional<FollowupSendOutcome> outcome;
    std::optional<double> sentAt;
    std::optional<double> snoozedUntil;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.followupDraft, "followupDraft", Field::lenient);
        v(r.followupChannel, "followupChannel", Field::lenient);
        v(r.followupSubject, "followupSubject", Field::lenient);
        v(r.followupContactId, "followupContactId", Field::lenient);
        v(r.followupRecipient, "followupRecipient", Field::lenient);
        v(r.followupTemplate, "followupTemplate", Field::lenient);
        v(r.sendable, "sendable", Field::lenient);
        v(r.blockedReason, "blockedReason", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.outcome, "outcome", Field::lenient);
        v(r.sentAt, "sentAt", Field::lenient);
        v(r.snoozedUntil, "snoozedUntil", Field::lenient);
    }
};

// The raw answer to a send. read() needs `outcome` or `handoff` to accept it; the other fields are
// extras.
struct DiscoveryFollowupSendResultWire {
    std::optional<FollowupSendOutcome> outcome;
    std::optional<QString> handoff;
    std::optional<FollowupProposalChannel> channelUsed;
    std::optional<QString> text;
    std::optional<QString> profileUrl;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // A blank `handoff` counts as absent and so cannot make an answer valid by itself. `text`
        // is left out of this trimming and keeps its spaces and line breaks.
        constexpr Options trimmed = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.outcome, "outcome", Field::lenient);
        v(r.handoff, "handoff", trimmed);
        v(r.channelUsed, "channelUsed", Field::lenient);
        v(r.text, "text", Field::lenient);
        v(r.profileUrl, "profileUrl", trimmed);
    }
};

// "  Anna " becomes "Anna", and a text of spaces becomes none, so callers need to test only for
// presence.
std::optional<QString> discoveryFollowupTrimmed(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Trims just for the test; the body itself is stored as it came.
bool discoveryFollowupHasBody(const std::optional<QString>& body) { return body && !body->trimmed().isEmpty(); }

// A missing time stays missing instead of turning into the date at zero milliseconds.
std::optional<Date> discoveryFollowupMillis(std::optional<double> ms)
{
    if (!ms)
        return std::nullopt;
    return Date::fromMilliseconds(*ms);
}

} // namespace

// A missing channel is `unknown` here, whereas the two readers below take a missing channel as
// email.
FollowupProposalChannel followupChannelFromWire(const std::optional<QString>& wire)
{
    if (!wire)
        return FollowupProposalChannel::unknown;
    return caseFromWire<FollowupProposalChannel>(*wire).value_or(FollowupProposalChannel::unknown);
}

// Both readers and blocked() build through here, so the optional texts are either trimmed and
// non-empty or absent. needsSubject() relies on this to treat a blank subject as missing. The body
// is left untouched.
DiscoveryFollowup::DiscoveryFollowup(Parts parts) : parts_(std::move(parts))
{
    parts_.subject = discoveryFollowupTrimmed(parts_.subject);
    parts_.contactId = discoveryFollowupTrimmed(parts_.contactId);
    parts_.contactName = discoveryFollowupTrimmed(parts_.contactName);
    parts_.recipient = discoveryFollowupTrimmed(parts_.recipient);
    parts_.blockedReason = discoveryFollowupTrimmed(parts_.blockedReason);
    parts_.profileUrl = discoveryFollowupTrimmed(parts_.profileUrl);
    // A template without a name counts as no template: editMode() then offers the body alone, and
    // followupSendOverrides() ignores template values.
    if (parts_.templateRef && parts_.templateRef->name.isEmpty())
        parts_.templateRef.reset();
}

// Gives nothing when the value is not an object or the body is blank. This shape carries no
// outcome or dates, so the result is pending.
std::optional<DiscoveryFollowup> DiscoveryFollowup::fromNested(const json::value& followup)
{
    if (!followup.is_object())
        return std::nullopt;
    DiscoveryFollowupNestedWire wire;
    DecodeContext ctx;
    talvo::detail::decodeRecord(followup, wire, ctx);
    if (!discoveryFollowupHasBody(wire.body))
        return std::nullopt;
    Parts parts;
    // A follow-up that names no channel is taken as an email.
    parts.channel = wire.channel.value_or(FollowupProposalChannel::email);
    parts.subject = wire.subject;
    parts.body = *wire.body;
    parts.contactId = wire.contactId;
    parts.contactName = wire.contactName;
    parts.recipient = wire.recipient;
    parts.templateRef = wire.templateRef;
    parts.sendable = wire.sendable;
    parts.blockedReason = wire.blockedReason;
    parts.profileUrl = wire.profileUrl;
    return DiscoveryFollowup(std::move(parts));
}

// The flat counterpart of fromNested(), with the same refusal of a blank text. It also carries the
// outcome and dates, so it can describe a follow-up already dealt with; the profile address stays
// empty.
std::optional<DiscoveryFollowup> DiscoveryFollowup::fromPayload(const json::value& payload,
                                                                const std::optional<QString>& fallbackContactName)
{
    if (!payload.is_object())
        return std::nullopt;
    DiscoveryFollowupFlatWire wire;
    DecodeContext ctx;
    talvo::detail::decodeRecord(payload, wire, ctx);
    if (!discoveryFollowupHasBody(wire.followupDraft))
        return std::nullopt;
    Parts parts;
    parts.channel = wire.followupChannel.value_or(FollowupProposalChannel::email);
    parts.subject = wire.followupSubject;
    parts.body = *wire.followupDraft;
    parts.contactId = wire.followupContactId;
    // The payload's own name comes first. Whichever is taken, the constructor trims it.
    parts.contactName = wire.contactName ? wire.contactName : fallbackContactName;
    parts.recipient = wire.followupRecipient;
    parts.templateRef = wire.followupTemplate;
    parts.sendable = wire.sendable;
    parts.blockedReason = wire.blockedReason;
    parts.outcome = wire.outcome;
    parts.sentAt = discoveryFollowupMillis(wire.sentAt);
    parts.snoozedUntil = discoveryFollowupMillis(wire.snoozedUntil);
    return DiscoveryFollowup(std::move(parts));
}

// An outcome read as `unknown` leaves the follow-up open, just like no outcome; any other outcome
// closes it.
bool DiscoveryFollowup::isPending() const { return !parts_.outcome || *parts_.outcome == FollowupSendOutcome::unknown; }

// Finds the Italian or English word anywhere in the text, in any letter case: "Oggetto mancante"
// matches, and a missing text does not.
bool DiscoveryFollowup::mentionsSubject(const std::optional<QString>& text)
{
    if (!text)
        return false;
    const QString lower = text->toLower();
    return lower.contains(QLatin1String("oggetto")) || lower.contains(QLatin1String("subject"));
}

// The wording matters to the logic: mentionsSubject() must find "oggetto" in it. A follow-up
// blocked with this reason therefore still asks for a subject and stays open to sending; a
// rewording without that word would turn it into `approve`.
QString DiscoveryFollowup::missingSubjectReason() { return QStringLiteral("Manca l\u2019oggetto dell\u2019email."); }

// Applies to pending emails only. If the email is sendable, the stored subject decides; if it is
// blocked, the reason decides, even when a subject is stored.
bool DiscoveryFollowup::needsSubject() const
{
    if (parts_.channel != FollowupProposalChannel::email || !isPending())
        return false;
    if (parts_.sendable.value_or(true))
        return !parts_.subject;
    return mentionsSubject(parts_.blockedReason);
}

// `approve` is the answer whenever the message cannot go out from here: already decided, blocked,
// or on a channel with no sending.
FollowupPrimaryAction DiscoveryFollowup::primaryAction() const
{
    if (!isPending())
        return FollowupPrimaryAction::approve;
    const bool sendable = parts_.sendable.value_or(true);
    switch (parts_.channel) {
    case FollowupProposalChannel::email:
        // A block over the subject is one the user can lift by typing it, so sendable = false with
        // "Manca l’oggetto" still gives `send`. With any other reason, or none, it gives
        // `approve`.
        return !sendable && !mentionsSubject(parts_.blockedReason) ? FollowupPrimaryAction::approve
                                                                   : FollowupPrimaryAction::send;
    case FollowupProposalChannel::whatsapp:
        return sendable ? FollowupPrimaryAction::send : FollowupPrimaryAction::approve;
    case FollowupProposalChannel::linkedin:
        // LinkedIn messages are handed over to the user instead of being sent, hence an action of
        // their own.
        return sendable ? FollowupPrimaryAction::linkedinHandoff : FollowupPrimaryAction::approve;
    case FollowupProposalChannel::call:
    case FollowupProposalChannel::unknown:
        break;
    }
    return FollowupPrimaryAction::approve;
}

// Asking primaryAction() first keeps the two in step: what cannot be sent or handed off cannot be
// edited either.
std::optional<FollowupEditMode> DiscoveryFollowup::editMode() const
{
    if (primaryAction() == FollowupPrimaryAction::approve)
        return std::nullopt;
    switch (parts_.channel) {
    case FollowupProposalChannel::email:
        return FollowupEditMode::subjectAndBody;
    case FollowupProposalChannel::whatsapp:
        // Template values can be edited only when a template survived the constructor.
        return parts_.templateRef ? FollowupEditMode::bodyAndTemplateVars : FollowupEditMode::body;
    case FollowupProposalChannel::linkedin:
        return FollowupEditMode::body;
    // These channels have already returned above, since their action is `approve`; they are listed
    // to cover the enumeration.
    case FollowupProposalChannel::call:
    case FollowupProposalChannel::unknown:
        break;
    }
    return std::nullopt;
}

// Works on a copy and leaves this follow-up as it was. The outcome is carried over, so a decided
// follow-up stays decided, and a blank reason ends up as none.
DiscoveryFollowup DiscoveryFollowup::blocked(const QString& reason) const
{
    Parts parts = parts_;
    parts.sendable = false;
    parts.blockedReason = reason;
    return DiscoveryFollowup(std::move(parts));
}

// Compares member by member, so a field added to Parts must be added here too, or two follow-ups
// differing only in it would be equal.
bool operator==(const DiscoveryFollowup& a, const DiscoveryFollowup& b)
{
    const auto& x = a.parts_;
    const auto& y = b.parts_;
    return x.channel == y.channel && x.subject == y.subject && x.body == y.body && x.contactId == y.contactId
        && x.contactName == y.contactName && x.recipient == y.recipient && x.templateRef == y.templateRef
        && x.sendable == y.sendable && x.blockedReason == y.blockedReason && x.profileUrl == y.profileUrl
        && x.outcome == y.outcome && x.sentAt == y.sentAt && x.snoozedUntil == y.snoozedUntil;
}

// Collects just what the user changed. An absent argument means that field was not offered or
// touched; if nothing differs, the result has no field set.
DiscoveryFollowupSendOverrides followupSendOverrides(const DiscoveryFollowup& followup,
                                                     const std::optional<QString>& subject,
                                                     const std::optional<QString>& body,
                                                     const std::optional<QStringList>& templateVars)
{
    DiscoveryFollowupSendOverrides overrides;
    if (subject) {
        const QString edited = subject->trimmed();
        // The stored subject is already trimmed, so only the edit needs it. A missing subject
        // compares as empty: a blank edit adds nothing then, but clearing "Offerta" sends an empty
        // subject.
        if (edited != followup.subject().value_or(QString()))
            overrides.subject = edited;
    }
    if (body) {
        const QString edited = body->trimmed();
        // The stored body keeps its outer spaces, so both sides are trimmed: "Ciao\n" against
        // "Ciao" is no change.
        if (edited != followup.body().trimmed())
            overrides.body = edited;
    }
    if (templateVars && followup.templateRef()) {
        QStringList edited;
        for (const QString& value : *templateVars)
            edited.append(value.trimmed());
        // The lists are compared whole and sent whole: changing "10" to "12" in ["Anna", "10"]
        // sends both values, which keeps their positions.
        if (edited != followup.templateRef()->vars)
            overrides.templateVars = edited;
    }
    return overrides;
}

std::optional<DiscoveryFollowupSendResult> DiscoveryFollowupSendResult::read(const json::value& value)
{
    if (!value.is_object())
        return std::nullopt;
    DiscoveryFollowupSendResultWire wire;
    DecodeContext ctx;
    talvo::detail::decodeRecord(value, wire, ctx);
    // One of the two is enough; an object with neither says nothing about what happened to the
    // message.
    if (!wire.outcome && !wire.handoff)
        return std::nullopt;
    DiscoveryFollowupSendResult result;
    // An answer with just a `handoff` has the outcome `unknown`, which is why isHandoff() looks at
    // both fields.
    result.outcome = wire.outcome.value_or(FollowupSendOutcome::unknown);
    result.channelUsed = wire.channelUsed;
    result.handoff = wire.handoff;
    result.text = wire.text;
    result.profileUrl = wire.profileUrl;
    return result;
}

// The name must match "linkedin" exactly, in lower case; an absent `handoff` compares unequal,
// leaving the outcome to decide.
bool DiscoveryFollowupSendResult::isHandoff() const
{
    return handoff == QStringLiteral("linkedin") || outcome == FollowupSendOutcome::handoff;
}

} // namespace talvo::models
