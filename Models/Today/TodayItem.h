/*
 * Defines the today item with its nested action, draft and quote-view records, and the enums and
 * wire tables they use. A decoder walks each record's `fields` list, falling back member by
 * member, and afterDecode then enforces what the list cannot express. Clients afterwards ask the
 * item's const methods rather than testing members themselves, because the meaning of many
 * optional members depends on `kind`. The tables are inline functions, so all source files that
 * include this share one copy of each.
 */
#pragma once

// One entry of the today page: a suggested move with what produced it, when it
// is due, what it concerns and the main action the client offers for it. Only
// `id` and a usable `title` are required, so that the payload's lenient list
// drops a broken entry and keeps the page.

#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

// A forward declaration is enough here because the zone is only passed by reference; code that
// uses one needs the full QTimeZone header.
class QTimeZone;

namespace talvo::models {

// The kind decides which other members matter to TodayItem's methods. A new case needs a row in
// the table below and a branch in isDisplayable; opensComposer and canComplete answer false for it
// until it is listed there.
enum class TodayItemKind {
    actionItem,
    dealNba,
    aiReview,
    quoteFollowup,
    draftReady,
    quoteOpened,
    communicationProposal,
    unknown
};

inline const EnumTable<TodayItemKind>& enumTable(TodayItemKind)
{
    using K = TodayItemKind;
    // Text without a row reads as `unknown`, which isDisplayable hides. An entry of a kind this
    // client does not know therefore decodes without trouble but is not shown.
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {{K::actionItem, "action_item"},
                                                         {K::dealNba, "deal_nba"},
                                                         {K::aiReview, "ai_review"},
                                                         {K::quoteFollowup, "quote_followup"},
                                                         {K::draftReady, "draft_ready"},
                                                         {K::quoteOpened, "quote_opened"},
                                                         {K::communicationProposal, "communication_proposal"},
                                                         {K::unknown, "unknown"}});
    return table;
}

// What produced the item. Of these cases TodayItem's methods consult only `sequence`, in
// isSequenceEmailStep. `aiReview` shares its name and wire text with an item kind, but the two are
// separate types with separate tables.
enum class TodayOriginKind { aiMove, manual, transcript, sequence, assigned, aiReview, deadline, unknown };

inline const EnumTable<TodayOriginKind>& enumTable(TodayOriginKind)
{
    using O = TodayOriginKind;
    static const auto table = EnumTable<O>::withUnknown(O::unknown,
                                                        {{O::aiMove, "ai_move"},
                                                         {O::manual, "manual"},
                                                         {O::transcript, "transcript"},
                                                         {O::sequence, "sequence"},
                                                         {O::assigned, "assigned"},
                                                         {O::aiReview, "ai_review"},
                                                         {O::deadline, "deadline"},
                                                         {O::unknown, "unknown"}});
    return table;
}

// `none` is a value the service can send, while `unknown` also stands for a missing or unlisted
// kind. TodayItem's methods act on `call` and `draftMessage` only.
enum class TodayPrimaryActionKind {
    draftMessage,
    call,
    openDeal,
    openContact,
    openLinkedin,
    openCommunication,
    none,
    unknown
};

inline const EnumTable<TodayPrimaryActionKind>& enumTable(TodayPrimaryActionKind)
{
    using A = TodayPrimaryActionKind;
    static const auto table = EnumTable<A>::withUnknown(A::unknown,
                                                        {{A::draftMessage, "draft_message"},
                                                         {A::call, "call"},
                                                         {A::openDeal, "open_deal"},
                                                         {A::openContact, "open_contact"},
                                                         {A::openLinkedin, "open_linkedin"},
                                                         {A::openCommunication, "open_communication"},
                                                         {A::none, "none"},
                                                         {A::unknown, "unknown"}});
    return table;
}

// The kind does not guarantee its data: a `call` may arrive without a phone and still decode. Code
// acting on it has to check the member it needs, as prefersCall does with the phone.
struct TodayPrimaryAction {
    TodayPrimaryActionKind kind = TodayPrimaryActionKind::unknown;
    std::optional<QString> label;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> channel; // "email" for e-mail
    std::optional<QString> profileUrl;
    std::optional<QString> phone;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Members that are not std::optional keep their initializer when the key is missing, so an
        // action without a kind stays `unknown` instead of failing.
        v(r.kind, "kind", Field::optional | Field::lenient);
        v(r.label, "label", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.channel, "channel", Field::lenient);
        v(r.profileUrl, "profileUrl", Field::lenient);
        v(r.phone, "phone", Field::lenient);
    }
    friend bool operator==(const TodayPrimaryAction&, const TodayPrimaryAction&) = default;
};

// A draft without a body still decodes, with an empty one. It is isDisplayable that then hides a
// draftReady item, not the decoder.
struct TodayDraft {
    // Stays "email" when the service names no channel.
    QString channel = QStringLiteral("email");
    std::optional<QString> subject;
    QString body;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel", Field::optional | Field::lenient);
        v(r.subject, "subject", Field::lenient);
        v(r.body, "body", Field::optional | Field::lenient);
    }
    friend bool operator==(const TodayDraft&, const TodayDraft&) = default;
};

struct TodayQuoteViews {
    qint64 total = 0;          // never below 0
    qint64 sinceYesterday = 0; // never below 0
    std::optional<Date> lastAt;

    // Raises negative counts to 0, which is what keeps the rule on the two members above for
    // decoded values.
    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.total, "total", Field::optional | Field::lenient);
        v(r.sinceYesterday, "sinceYesterday", Field::optional | Field::lenient);
        v(r.lastAt, "lastAt", goals::serviceDate);
    }
    friend bool operator==(const TodayQuoteViews&, const TodayQuoteViews&) = default;
};

// An empty optional means that the member was missing or could not be read; the two look alike
// afterwards. For example, id "ai:42" with kind actionItem and no actionItemId resolves to action
// item "42", can be completed and does not open the composer.
struct TodayItem {
    QString id; // "ai:" and an action-item id marks an item built from an action item
    TodayItemKind kind = TodayItemKind::unknown;
    TodayOriginKind originKind = TodayOriginKind::unknown;
    QString title; // as received; never blank
    std::optional<QString> reason;
    std::optional<Date> dueDate;
    bool isHot = false;
    std::optional<QString> dealId;
    std::optional<QString> dealTitle;
    // Read independently of the currency, so an amount can be present without one.
    std::optional<double> dealValue;
    std::optional<QString> currency;
    std::optional<QString> contactId;
    std::optional<QString> contactName;
    // When not empty, takes precedence over the id carried after "ai:" in `id`.
    std::optional<QString> actionItemId;
    std::optional<KeyResultKind> keyResultKind;
    std::optional<QString> keyResultId;
    std::optional<qint64> estimatedSeconds;
    std::optional<QString> deepLink;
    std::optional<TodayPrimaryAction> primaryAction;
    std::optional<Date> snoozeUntil;
    std::optional<qint64> objectiveGap;
    std::optional<QString> quoteId;
    std::optional<Date> quoteValidUntil;
    std::optional<TodayQuoteViews> quoteViews;
    std::optional<QString> suggestionId;
    std::optional<TodayDraft> draft;
    std::optional<QString> communicationProposalId;
    std::optional<qint64> audienceCount;
    std::optional<QString> fact;

    // Throws "TodayItem senza titolo: riga scartata" for a blank title.
    void afterDecode();

    // Requires a known kind, a title that is not blank and the kind's own data: quoteId for both
    // quote kinds, suggestionId plus a draft with a body that is not blank for draftReady, and
    // communicationProposalId for a proposal. Due and snooze dates play no part.
    bool isDisplayable() const;
    // True for a proposal item whose proposal id is present and not empty.
    bool hasCommunicationProposal() const;
    // True only for an opened quote whose main action is a call with a phone that is not blank.
    bool prefersCall() const;
    // Never true together with prefersCall: an opened quote opens the composer exactly when it
    // does not prefer a call.
    bool opensComposer() const;
    std::optional<QString> resolvedActionItemId() const;
    // Needs all of these at once: an action item from a sequence, an id that resolves, a contact,
    // and a main action that drafts a message by e-mail.
    bool isSequenceEmailStep() const;
    bool canComplete() const;
    // Calendar days in `zone` from the day of `now` to the day of `dueDate`; negative for a past day.
    std::optional<qint64> daysUntilDue(Date now, const QTimeZone& zone) const;
    // Due on an earlier day than `now`'s; an item due earlier today is not overdue.
    bool isOverdue(Date now, const QTimeZone& zone) const;

    // A new member has to be added here by hand to be decoded, whereas the defaulted comparison
    // below picks it up by itself.
    template <class V>
    static void fields(V& v, auto& r)
    {
        // The one member read without any option, so an entry lacking it fails to decode.
        v(r.id, "id");
        v(r.kind, "kind", Field::optional | Field::lenient);
        v(r.originKind, "originKind", Field::optional | Field::lenient);
        // Lenient although a title is required: a missing or unreadable one stays empty, and
        // afterDecode then rejects it with the same error as a blank one.
        v(r.title, "title", Field::optional | Field::lenient);
        v(r.reason, "reason", Field::lenient);
        v(r.dueDate, "dueDate", goals::serviceDate);
        v(r.isHot, "isHot", Field::optional | Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.dealTitle, "dealTitle", Field::lenient);
        v(r.dealValue, "dealValue", Field::lenient);
        v(r.currency, "currency", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.actionItemId, "actionItemId", Field::lenient);
        v(r.keyResultKind, "keyResultKind", Field::lenient);
        v(r.keyResultId, "keyResultId", Field::lenient);
        v(r.estimatedSeconds, "estimatedSeconds", Field::lenient);
        v(r.deepLink, "deepLink", Field::lenient);
        v(r.primaryAction, "primaryAction", Field::lenient);
        v(r.snoozeUntil, "snoozeUntil", goals::serviceDate);
        v(r.objectiveGap, "objectiveGap", Field::lenient);
        v(r.quoteId, "quoteId", Field::lenient);
        v(r.quoteValidUntil, "quoteValidUntil", goals::serviceDate);
        v(r.quoteViews, "quoteViews", Field::lenient);
        v(r.suggestionId, "suggestionId", Field::lenient);
        v(r.draft, "draft", Field::lenient);
        v(r.communicationProposalId, "communicationProposalId", Field::lenient);
        v(r.audienceCount, "audienceCount", Field::lenient);
        v(r.fact, "fact", Field::lenient);
    }
    friend bool operator==(const TodayItem&, const TodayItem&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TodayPrimaryAction)
TALVO_DECLARE_JSON_CODEC(talvo::models::TodayDraft)
TALVO_DECLARE_JSON_CODEC(talvo::models::TodayQuoteViews)
TALVO_DECLARE_JSON_CODEC(talvo::models::TodayItem)
