/*
 * Defines the values that pass between the service's JSON and the next-step card, together with
 * the day functions that the card's decisions are built on. Each struct that travels as JSON names
 * its members once in a static `fields` template, and the codec declarations at the end of the
 * header cover these structs. A decoded FollowUpNextStep goes into the functions of
 * FollowUpNextStepRules, which read its state, item and zone and return new values instead of
 * changing it. The bodies carry a user's choice out, and the results bring back the item id that
 * an undo may need. A new member has to be added to `fields` by hand, while the defaulted equality
 * picks it up by itself.
 */
#pragma once

// The follow-up channels and intents, and the next step of one contact or
// deal as the service sends it: the open follow-up item, the days offered for
// planning and the latest contact; the bodies and results of the card's plan,
// postpone and close actions; day strings ("yyyy-MM-dd", read as 12:00 UTC)
// and the day arithmetic on them. Plain values, safe on any thread.

#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

// Kept apart from FollowUpInteractionChannel, which also has meeting and call: a follow-up goes
// out on a written channel, while a past contact may have been spoken.
enum class FollowUpChannel { email, whatsapp, linkedin, unknown };
enum class FollowUpIntent { afterEvent, gentleNudge, callProposal, sendMaterial, unknown };
// Picks the branch in cap, applying, rescheduleRoute and undoStep. Planned and due count as open;
// in waiting, a new plan starts the next attempt instead of moving the item. A new state needs its
// own case in cap, whose switch has no default.
enum class FollowUpNextStepState { none, planned, due, waiting, unknown };
// The rules only ask whether the source is `user`: undoStep hands such an intent on to the new
// plan and leaves out one from any other source.
enum class FollowUpIntentSource { zef, rule, user, unknown };
enum class FollowUpInteractionChannel { email, whatsapp, linkedin, meeting, call, unknown };
enum class FollowUpInteractionDirection { inbound, outbound, unknown };
enum class FollowUpCloseReason { done, replied, dropped, unknown };

// The parameters are unnamed because only their type counts: it selects the overload for the enum
// in hand. The tables come back by reference, so callers share them and don't own them.
const EnumTable<FollowUpChannel>& enumTable(FollowUpChannel);
const EnumTable<FollowUpIntent>& enumTable(FollowUpIntent);
const EnumTable<FollowUpNextStepState>& enumTable(FollowUpNextStepState);
const EnumTable<FollowUpIntentSource>& enumTable(FollowUpIntentSource);
const EnumTable<FollowUpInteractionChannel>& enumTable(FollowUpInteractionChannel);
const EnumTable<FollowUpInteractionDirection>& enumTable(FollowUpInteractionDirection);
const EnumTable<FollowUpCloseReason>& enumTable(FollowUpCloseReason);

// "Email", "WhatsApp", "LinkedIn"; the unknown channel reads "Other" or "Altro".
QString channelLabel(FollowUpChannel channel, bool english);
// The name of the channel's icon: "envelope", "message", "link", "circle".
QString channelSystemImage(FollowUpChannel channel);

// The most recent contact with the person on one channel.
struct FollowUpLastContact {
    FollowUpChannel channel = FollowUpChannel::unknown;
    std::optional<Date> at;
    std::optional<qint64> daysAgo;
    std::optional<QString> interactionId;
    std::optional<QString> address;

    // `auto& r` binds to a const record as well as to a mutable one, so one list can serve reading
    // and writing, and the visitor decides what happens to each member. The strings are the JSON
    // keys: a member can be renamed freely, but a changed string breaks the exchange with the
    // service.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel", Field::lenient | Field::optional);
        v(r.at, "at", Field::lenient);
        v(r.daysAgo, "daysAgo", Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.address, "address", Field::lenient);
    }
    friend bool operator==(const FollowUpLastContact&, const FollowUpLastContact&) = default;
};

// A missing subject and an empty one stay distinct because the subject is an optional. The body
// has no such difference: no text is simply an empty string.
struct FollowUpDraftPreview {
    std::optional<QString> subject;
    QString body;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subject, "subject", Field::lenient);
        v(r.body, "body", Field::lenient | Field::optional);
    }
    friend bool operator==(const FollowUpDraftPreview&, const FollowUpDraftPreview&) = default;
};

// One attempt in a series of follow-ups. The member defaults matter beyond decoding: applying
// starts from a fresh item for a first plan, which is then attempt 1 of 2 with nothing sent, an
// unknown channel and an empty id.
struct FollowUpNextStepItem {
    QString actionItemId;
    std::optional<Date> dueDate;
    // The due day the rules work with: cap, applying and undoStep use this string and not
    // `dueDate`, so the result doesn't depend on the time of day.
    std::optional<QString> dueDay;
    // cap shows the larger of this count and the days it works out from `dueDay`, so an old count
    // must go back to 0 when the day of an open item moves.
    qint64 overdueDays = 0; // never below 0
    FollowUpChannel channel = FollowUpChannel::unknown;
    // Counts from 1. The next attempt after a sent follow-up is `sentCount` + 1, so with one
    // message sent it is 2.
    qint64 attempt = 1;
    qint64 maxAttempts = 2;
    qint64 sentCount = 0;                    // never below 0
    std::optional<FollowUpIntent> intentKey; // an unknown intent reads as none
    std::optional<QString> intentReason;
    FollowUpIntentSource intentSource = FollowUpIntentSource::unknown;
    std::optional<FollowUpDraftPreview> draftPreview;
    std::optional<Date> lastSentAt;
    std::optional<Date> nextDueDate;
    // The rules look at this only while the step is waiting: an exhausted item is rescheduled
    // through a new plan, and closing it offers no undo.
    bool exhausted = false;
    std::optional<Date> updatedAt;

    // A copy with the given fields replaced; `dueDay` given as an empty
    // optional inside the optional clears the day.
    FollowUpNextStepItem updating(std::optional<std::optional<QString>> dueDay = std::nullopt,
                                  std::optional<qint64> overdueDays = std::nullopt,
                                  std::optional<FollowUpChannel> channel = std::nullopt,
                                  std::optional<qint64> attempt = std::nullopt) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lenient = Field::lenient | Field::optional;
        v(r.actionItemId, "actionItemId", lenient);
        v(r.dueDate, "dueDate", lenient);
        v(r.dueDay, "dueDay", lenient);
        v(r.overdueDays, "overdueDays", lenient);
        v(r.channel, "channel", lenient);
        v(r.attempt, "attempt", lenient);
        v(r.maxAttempts, "maxAttempts", lenient);
        v(r.sentCount, "sentCount", lenient);
        v(r.intentKey, "intentKey", lenient);
        v(r.intentReason, "intentReason", lenient);
        v(r.intentSource, "intentSource", lenient);
        v(r.draftPreview, "draftPreview", lenient);
        v(r.lastSentAt, "lastSentAt", lenient);
        v(r.nextDueDate, "nextDueDate", lenient);
        v(r.exhausted, "exhausted", lenient);
        v(r.updatedAt, "updatedAt", lenient);
    }
    // Values set in code, as applying does, don't pass through here, so such code has to keep the
    // ranges noted at the members itself.
    void afterDecode();
    friend bool operator==(const FollowUpNextStepItem&, const FollowUpNextStepItem&) = default;
};

// One day offered for planning. The list from the service may hold invalid or repeated days;
// normalizedSuggestions removes them, and callers that need unique days go through it.
struct FollowUpSuggestedDueDate {
    // chipLabel only asks for `later`, the kind that may read as a number of weeks; the other
    // kinds are labelled by their distance from today.
    enum class Kind { tomorrow, recommended, later, unknown };

    QString date;
    Kind kind = Kind::unknown;
    bool recommended = false;
    // Used for the chip only when the distance between today and `date` can't be worked out.
    QString label;

    // Unique only within a normalized list, where each day occurs once. The reference points into
    // this struct and must not outlive it.
    const QString& id() const { return date; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lenient = Field::lenient | Field::optional;
        v(r.date, "date", lenient);
        v(r.kind, "kind", lenient);
        v(r.recommended, "recommended", lenient);
        v(r.label, "label", lenient);
    }
    friend bool operator==(const FollowUpSuggestedDueDate&, const FollowUpSuggestedDueDate&) = default;
};

// Declared after the struct because the enum is nested in it. Argument-dependent lookup still
// finds the overload, since the enum belongs to this namespace.
const EnumTable<FollowUpSuggestedDueDate::Kind>& enumTable(FollowUpSuggestedDueDate::Kind);

// The latest contact in either direction, which lastContactLine turns into a replied, last sent or
// touched line.
struct FollowUpNextStepLastContact {
    FollowUpInteractionChannel channel = FollowUpInteractionChannel::unknown;
    // An empty direction compares unequal to both inbound and outbound, so it reads as a plain
    // touch, just like `unknown`.
    std::optional<FollowUpInteractionDirection> direction;
    std::optional<Date> at;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel", Field::lenient | Field::optional);
        v(r.direction, "direction", Field::lenient);
        v(r.at, "at", Field::lenient);
    }
    friend bool operator==(const FollowUpNextStepLastContact&, const FollowUpNextStepLastContact&) = default;
};

struct FollowUpNextStep {
    // The one place for the default zone name, from which `timezone` below takes its initial
    // value.
    static constexpr const char* defaultTimezone = "Europe/Rome";

    // Starts as unknown, not none, so a step that was never filled isn't taken for one without a
    // follow-up. cap shows no counter for either.
    FollowUpNextStepState state = FollowUpNextStepState::unknown;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    // Not tied to the state by the type: a planned or due step may arrive without an item, so
    // every reader has to test it first.
    std::optional<FollowUpNextStepItem> followUp;
    // Kept as received. Filtering and merging happen in normalizedSuggestions, not here.
    QList<FollowUpSuggestedDueDate> suggestedDueDates;
    std::optional<FollowUpNextStepLastContact> lastContact;
    // Held as a name and resolved when needed. Today is worked out in this zone, so devices in
    // different zones agree on the day as long as the name resolves.
    QString timezone = QString::fromLatin1(defaultTimezone);

    // The zone of `timezone`, else Europe/Rome, else the device's zone.
    QTimeZone resolvedTimeZone() const;
    QSet<QString> actionItemIds() const;
    // Takes state and item together so that they change in one step; a close, for instance, passes
    // none with an empty item. The result is a new value, and the step before the action stays
    // available for undoStep.
    FollowUpNextStep replacing(FollowUpNextStepState state, std::optional<FollowUpNextStepItem> followUp) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lenient = Field::lenient | Field::optional;
        v(r.state, "state", lenient);
        v(r.contactId, "contactId", lenient);
        v(r.dealId, "dealId", lenient);
        v(r.followUp, "followUp", lenient);
        v(r.suggestedDueDates, "suggestedDueDates", lenient | ListCoding::wholeOrEmpty);
        v(r.lastContact, "lastContact", lenient);
        v(r.timezone, "timezone", lenient);
    }
    void afterDecode();
    friend bool operator==(const FollowUpNextStep&, const FollowUpNextStep&) = default;
};

struct FollowUpSuggestedIntent {
    FollowUpIntent intentKey = FollowUpIntent::unknown;
    std::optional<QString> reason;
    FollowUpIntentSource source = FollowUpIntentSource::unknown;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.intentKey, "intentKey", Field::lenient | Field::optional);
        v(r.reason, "reason", Field::lenient);
        v(r.source, "source", Field::lenient | Field::optional);
    }
    friend bool operator==(const FollowUpSuggestedIntent&, const FollowUpSuggestedIntent&) = default;
};

// Channel and intent are strings here, not enums, so an absent value is an empty optional and no
// "unknown" has to be sent.
struct FollowUpPlanBody {
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    QString dueDate;
    std::optional<QString> channel;
    std::optional<QString> intentKey;

    // Written out because the constructor below suppresses the implicit default one.
    FollowUpPlanBody() = default;
    // A contact, when given (even empty), stands alone: the deal is dropped.
    // The unknown channel and intent are left out.
    FollowUpPlanBody(std::optional<QString> contactId, std::optional<QString> dealId, QString dueDate,
                     std::optional<FollowUpChannel> channel, std::optional<FollowUpIntent> intent);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId", Field::encodeOnly);
        v(r.dealId, "dealId", Field::encodeOnly);
        v(r.dueDate, "dueDate", Field::encodeOnly);
        v(r.channel, "channel", Field::encodeOnly);
        v(r.intentKey, "intentKey", Field::encodeOnly);
    }
    friend bool operator==(const FollowUpPlanBody&, const FollowUpPlanBody&) = default;
};

struct FollowUpPostponeBody {
    QString dueDate;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dueDate, "dueDate", Field::encodeOnly);
    }
    friend bool operator==(const FollowUpPostponeBody&, const FollowUpPostponeBody&) = default;
};

struct FollowUpCloseBody {
    // The initial reason is done here but unknown in FollowUpCloseResult, where a reason counts
    // only if the service named it.
    FollowUpCloseReason reason = FollowUpCloseReason::done;
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.reason, "reason", Field::encodeOnly);
    }
    friend bool operator==(const FollowUpCloseBody&, const FollowUpCloseBody&) = default;
};

struct FollowUpPlanResult {
    bool ok = true;
    QString actionItemId;
    bool created = true;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient | Field::optional);
        // The one key in this list without lenient or optional. The id matters most here: undoStep
        // offers no undo of a plan when it is missing or empty.
        v(r.actionItemId, "actionItemId");
        v(r.created, "created", Field::lenient | Field::optional);
        v(r.auditId, "auditId", Field::lenient);
    }
    friend bool operator==(const FollowUpPlanResult&, const FollowUpPlanResult&) = default;
};

struct FollowUpPostponeResult {
    bool ok = true;
    // May stay empty, since undoStep then falls back to the id of the item that was postponed.
    QString actionItemId;
    std::optional<Date> dueDate;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient | Field::optional);
        v(r.actionItemId, "actionItemId", Field::lenient | Field::optional);
        v(r.dueDate, "dueDate", Field::lenient);
        v(r.auditId, "auditId", Field::lenient);
    }
    friend bool operator==(const FollowUpPostponeResult&, const FollowUpPostponeResult&) = default;
};

struct FollowUpCloseResult {
    bool ok = true;
    QString actionItemId;
    FollowUpCloseReason reason = FollowUpCloseReason::unknown;
    std::optional<QString> interactionId;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::lenient | Field::optional);
        v(r.actionItemId, "actionItemId", Field::lenient | Field::optional);
        v(r.reason, "reason", Field::lenient | Field::optional);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.auditId, "auditId", Field::lenient);
    }
    friend bool operator==(const FollowUpCloseResult&, const FollowUpCloseResult&) = default;
};

// Day strings and the day arithmetic of the next-step card. A day string is
// "yyyy-MM-dd" with fixed widths, read as 12:00 UTC of that day; a day the
// month does not have is refused, never rolled over.
namespace FollowUpNextStepRules {

// Plain numbers taken from a day string, without a zone or a time.
struct DayComponents {
    int year = 0;
    int month = 0;
    int day = 0;
    friend bool operator==(const DayComponents&, const DayComponents&) = default;
};

// An empty result means the string was refused, so callers test it before they use the parts.
std::optional<DayComponents> dayComponents(const QString& day);
std::optional<Date> date(const QString& day);
bool isValidDay(const QString& day);
// The local day of an instant in the zone, as a day string.
QString dayString(Date instant, const QTimeZone& zone);
// The step's current day, in the step's own zone.
QString today(const FollowUpNextStep& step, Date now);
std::optional<QString> addingDays(qint64 days, const QString& day);
// Signed, and positive when `to` is later: from 2025-03-10 to 2025-03-13 is 3, the other way round
// -3. cap and chipLabel rely on this sign, and both handle an empty result.
std::optional<qint64> daysBetween(const QString& from, const QString& to);
// `count` consecutive days from `offset` days after `day`; the list stops
// where the offset would pass the integer range.
QStringList days(const QString& day, qint64 offset, qint64 count);
bool isWeekend(const QString& day);
bool isTomorrowWeekend(const QString& today);
// The later of two valid day strings (they sort as text).
QString laterDay(const QString& a, const QString& b);

} // namespace FollowUpNextStepRules

} // namespace talvo::models

// These stand outside the namespace and therefore use full names. A new struct with a `fields`
// list needs its line here too.
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpLastContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpDraftPreview)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpNextStepItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpSuggestedDueDate)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpNextStepLastContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpNextStep)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpSuggestedIntent)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpPlanBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpPostponeBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpCloseBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpPlanResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpPostponeResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpCloseResult)
