/*
 * Describes review proposals as plain records that one generic visitor can walk in either
 * direction. Each enum has an enumTable overload pairing its values with their wire text and, for
 * most of them, a translation id and an icon name. Each record lists its JSON keys once in a
 * static fields template, where flags on a key say how forgiving the reading is. A
 * ReviewQueueResponse holds the items, and an item nests its source, its targets, its reasons and
 * its options. The codec declarations at the end must cover each nested record too, since the
 * fields of an item visit them.
 */
#pragma once

// The review queue: proposals of the assistant that the user confirms,
// changes or rejects one by one, with their source, the record proposed and
// the one linked now, the reasons and alternative choices, and the answer of
// undoing a decision.

#include "Models/Common/RecordHash.h"
#include "Models/Discovery/DiscoveryExplanations.h"
#include "Models/Discovery/ReviewMergeCard.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// A new kind needs a row in the table below, because that is where its wire text, button text id
// and icon come from. linkContact and contactMatch share button text and icon but have different
// wire texts, so they stay two kinds.
enum class ReviewItemKind {
    linkDeal,
    relinkDeal,
    unlinkDeal,
    linkContact,
    contactMatch,
    newDeal,
    enrichDeal,
    newActionItem,
    mergeContacts,
    mergeCompanies,
    unknown
};

// The unnamed parameter is only a tag: its type picks the overload and its value is ignored. The
// table is a local static, built on the first call and alive until the program ends, so the
// returned reference may be kept.
inline const EnumTable<ReviewItemKind>& enumTable(ReviewItemKind)
{
    using K = ReviewItemKind;
    // A row holds the value, its wire text, a translation id and an icon name. QT_TRID_NOOP only
    // marks the id for extraction and yields it unchanged, so the table stores ids and the text
    // has to be looked up when it is shown. The unknown row has a text id but no icon.
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown,
        {
            {K::linkDeal, "link_deal", QT_TRID_NOOP("models.review.action.confirm"), "link"},
            {K::relinkDeal, "relink_deal", QT_TRID_NOOP("models.review.action.confirm"), "arrow.triangle.swap"},
            {K::unlinkDeal, "unlink_deal", QT_TRID_NOOP("models.review.action.unlink"), "link.badge.plus"},
            {K::linkContact, "link_contact", QT_TRID_NOOP("models.review.action.confirm"),
             "person.crop.circle.badge.questionmark"},
            {K::contactMatch, "contact_match", QT_TRID_NOOP("models.review.action.confirm"),
             "person.crop.circle.badge.questionmark"},
            {K::newDeal, "new_deal", QT_TRID_NOOP("models.review.action.createDeal"), "sparkles"},
            {K::enrichDeal, "enrich_deal", QT_TRID_NOOP("models.review.action.updateDeal"), "arrow.triangle.merge"},
            {K::newActionItem, "new_action_item", QT_TRID_NOOP("models.review.action.createTask"), "checklist"},
            {K::mergeContacts, "merge_contacts", QT_TRID_NOOP("models.review.action.merge"), "person.2.fill"},
            {K::mergeCompanies, "merge_companies", QT_TRID_NOOP("models.review.action.merge"), "building.2.fill"},
            {K::unknown, "unknown", QT_TRID_NOOP("models.review.action.confirm")},
        });
    return table;
}

// Groups have a text id each, unknown included, and no icon.
enum class ReviewGroup { calendar, email, transcript, contacts, deals, unknown };

inline const EnumTable<ReviewGroup>& enumTable(ReviewGroup)
{
    using G = ReviewGroup;
    static const auto table =
        EnumTable<G>::withUnknown(G::unknown,
                                  {
                                      {G::calendar, "calendar", QT_TRID_NOOP("models.review.group.calendar")},
                                      {G::email, "email", QT_TRID_NOOP("models.review.group.email")},
                                      {G::transcript, "transcript", QT_TRID_NOOP("models.review.group.transcript")},
                                      {G::contacts, "contacts", QT_TRID_NOOP("models.review.group.contacts")},
                                      {G::deals, "deals", QT_TRID_NOOP("models.review.group.deals")},
                                      {G::unknown, "unknown", QT_TRID_NOOP("models.review.group.unknown")},
                                  });
    return table;
}

// An e-mail and an e-mail thread are separate sources with their own text and icon; the wire text
// of the second is "email_thread", with an underscore.
enum class ReviewSourceType { calendar, email, emailThread, transcript, interaction, unknown };

inline const EnumTable<ReviewSourceType>& enumTable(ReviewSourceType)
{
    using S = ReviewSourceType;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {
            {S::calendar, "calendar", QT_TRID_NOOP("models.review.source.calendar"), "calendar"},
            {S::email, "email", QT_TRID_NOOP("models.review.source.email"), "envelope.fill"},
            {S::emailThread, "email_thread", QT_TRID_NOOP("models.review.source.emailThread"), "tray.full.fill"},
            {S::transcript, "transcript", QT_TRID_NOOP("models.review.source.transcript"), "waveform"},
            {S::interaction, "interaction", QT_TRID_NOOP("models.review.source.interaction"),
             "bubble.left.and.bubble.right.fill"},
            {S::unknown, "unknown", QT_TRID_NOOP("models.review.source.unknown")},
        });
    return table;
}

// The rows of this table carry wire text alone, so there is no label or icon to ask for.
enum class ReviewTargetKind { deal, contact, unknown };

inline const EnumTable<ReviewTargetKind>& enumTable(ReviewTargetKind)
{
    using K = ReviewTargetKind;
    static const auto table =
        EnumTable<K>::withUnknown(K::unknown, {{K::deal, "deal"}, {K::contact, "contact"}, {K::unknown, "unknown"}});
    return table;
}

namespace review {
// The text of an item's main action button, in the workspace language.
QString actionLabel(ReviewItemKind kind);
QString iconName(ReviewItemKind kind);
bool isMerge(ReviewItemKind kind);
QString label(ReviewGroup group);
// Overloaded on the enum type. ReviewGroup and ReviewSourceType share names such as calendar and
// email, so it is the scoped type of the argument that picks the text.
QString label(ReviewSourceType type);
QString iconName(ReviewSourceType type);
} // namespace review

struct ReviewSourceRef {
    ReviewSourceType type = ReviewSourceType::unknown;
    std::optional<QString> label;
    std::optional<Date> occurredAt;
    std::optional<QString> snippet;
    // Empty when any participant is not text.
    QStringList participants;
    std::optional<QString> origin;
    std::optional<double> durationSeconds;

    // The source's own title (blanks included), else its type's label.
    QString displayLabel() const;
    QString originLabel() const;
    // "45 min" or "2 h 05"; nothing under a minute.
    std::optional<QString> durationText() const;
    QStringList cleanParticipants() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // A plain member has no state of its own for a missing key, so it carries Field::optional
        // and starts from a default. The std::optional members need no such flag.
        v(r.type, "type", Field::optional);
        v(r.label, "label");
        v(r.occurredAt, "occurredAt");
        v(r.snippet, "snippet");
        v(r.participants, "participants", Field::lenient);
        v(r.origin, "origin");
        v(r.durationSeconds, "durationSeconds");
    }
    friend bool operator==(const ReviewSourceRef&, const ReviewSourceRef&) = default;
};

// One shape serves deals and contacts, and both the proposed and the current side of an item.
// Nothing here ties a field to a kind, so code that shows a target must cope with any mix of
// absent fields.
struct ReviewTargetRef {
    ReviewTargetKind kind = ReviewTargetKind::unknown;
    std::optional<QString> id;
    std::optional<QString> label;
    std::optional<QString> company;
    std::optional<QString> stage;
    std::optional<double> value;
    std::optional<QString> email;
    std::optional<QString> contactName;
    // Kept as sent; a blank name is absent.
    std::optional<QString> ownerName;
    // False is also the starting value, so it cannot be told apart from a key that was never sent.
    bool ownedByMe = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::optional);
        v(r.id, "id");
        v(r.label, "label");
        v(r.company, "company");
        v(r.stage, "stage");
        v(r.value, "value");
        v(r.email, "email");
        v(r.contactName, "contactName");
        v(r.ownerName, "ownerName", Field::lenient | Field::blankIsAbsent);
        v(r.ownedByMe, "ownedByMe", Field::lenient);
    }
    friend bool operator==(const ReviewTargetRef&, const ReviewTargetRef&) = default;
};

struct ReviewReason {
    QString code;
    std::optional<QString> detail;
    std::optional<qint64> weight;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.code, "code", Field::optional);
        v(r.detail, "detail");
        v(r.weight, "weight");
    }
    friend bool operator==(const ReviewReason&, const ReviewReason&) = default;
};

// Unlike the code of a reason, id and label carry no flag here: a choice is of no use without
// something to send back and something to show.
struct ReviewOption {
    QString id;
    QString label;
    std::optional<qint64> score;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.label, "label");
        v(r.score, "score");
    }
    friend bool operator==(const ReviewOption&, const ReviewOption&) = default;
};

struct ReviewQueueItem {
    QString id;
    ReviewItemKind kind = ReviewItemKind::unknown;
    ReviewGroup group = ReviewGroup::unknown;
    QString title;
    QString reason;
    // Zero is the default as well as a possible score, so it may mean that no confidence was sent.
    qint64 confidence = 0;
    std::optional<Date> occurredAt;
    Date createdAt;
    std::optional<QString> warning;
    QList<ReviewOption> options;
    std::optional<QString> phase;
    std::optional<QString> targetType;
    std::optional<QString> targetId;
    std::optional<ReviewSourceRef> source;
    std::optional<ReviewTargetRef> proposed;
    std::optional<ReviewTargetRef> current;
    QList<ReviewReason> reasons;
    bool looksInternal = false;
    // Never `unknown`: an unknown label is absent.
    std::optional<DiscoveryConfidenceLabel> confidenceLabel;
    // Without effects whose text is empty.
    QList<DiscoveryEffect> effects;
    std::optional<DiscoveryEvidence> evidence;
    std::optional<DiscoveryTaskPreview> taskPreview;
    // An absent list differs from an empty one here, whereas effects, options and reasons have
    // only the empty list for both.
    std::optional<QList<DiscoverySimilarContact>> similarContacts;
    std::optional<QString> primaryVerb;
    // Only a usable card.
    std::optional<ReviewMergeCard> merge;

    // An absent phase compares unequal to any text, so it gives false. The comparison is exact:
    // "Delivery" with a capital is not this phase.
    bool isDeliveryPhase() const { return phase == QStringLiteral("delivery"); }
    std::optional<ReviewMergeCard> mergeCard() const;
    bool hasEffects() const { return !effects.isEmpty(); }
    QList<DiscoveryEffect> secondaryEffects() const;
    bool hasContext() const;
    // The first two non-empty reason texts.
    QStringList reasonDetails() const;

    // Takes no decoded keys, so it can judge only by the values the fields left behind, not by
    // whether a key was sent.
    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The keys without a flag are the ones an item cannot do without. As the list in
        // ReviewQueueResponse is strict, a bad one costs the whole answer, so adding another
        // unflagged key narrows what can be read.
        v(r.id, "id");
        v(r.kind, "kind");
        v(r.group, "group");
        v(r.title, "title");
        v(r.reason, "reason", Field::optional);
        v(r.confidence, "confidence", Field::optional);
        v(r.occurredAt, "occurredAt");
        v(r.createdAt, "createdAt");
        v(r.warning, "warning");
        v(r.options, "options", Field::optional);
        v(r.phase, "phase");
        v(r.targetType, "targetType");
        v(r.targetId, "targetId");
        v(r.source, "source");
        v(r.proposed, "proposed");
        v(r.current, "current");
        v(r.reasons, "reasons", Field::optional);
        v(r.looksInternal, "looksInternal", Field::optional);
        v(r.confidenceLabel, "confidenceLabel", Field::lenient);
        // Lossy as well as lenient, unlike the participants of a source, where a single bad entry
        // empties the list.
        v(r.effects, "effects", Field::lenient | ListCoding::lossy);
        v(r.evidence, "evidence", Field::lenient);
        v(r.taskPreview, "taskPreview", Field::lenient);
        v(r.similarContacts, "similarContacts", Field::lenient | ListCoding::lossy);
        // Trimmed first and then tested, so "  Unisci " becomes "Unisci" and a text of blanks
        // becomes absent. The owner name of a target has no trim flag and keeps its blanks.
        v(r.primaryVerb, "primaryVerb", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.merge, "merge", Field::lenient);
    }
    friend bool operator==(const ReviewQueueItem&, const ReviewQueueItem&) = default;
};

// Strict: one item that cannot be read fails the whole answer.
struct ReviewQueueResponse {
    QList<ReviewQueueItem> items;
    // Taken from the answer and not checked against the length of items, so the two may differ.
    qint64 total = 0;
    bool vormAvailable = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items");
        v(r.total, "total");
        v(r.vormAvailable, "vormAvailable", Field::optional);
    }
};

// Both keys are lenient, in contrast to the strict queue answer. A false restored therefore does
// not say why: the service may have sent false, or the value may have been unreadable.
struct ReviewUndoResponse {
    bool restored = false;
    std::optional<MergeUndoResult> undo;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.restored, "restored", Field::lenient);
        v(r.undo, "undo", Field::lenient);
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewSourceRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewTargetRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewReason)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewOption)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewQueueItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewQueueResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewUndoResponse)
