#pragma once

// The duplicate-merge card: two contacts or two companies side by side (the
// target remains, the source is merged into it), why they look alike and the
// fields whose values differ; and the service's report once a merge is
// undone. Nothing in them fails on a missing or malformed field; only a value
// that is not an object fails, which the enclosing field or list absorbs.

#include "Models/Common/RecordHash.h"
#include "Models/Contacts/ContactDuplicates.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class MergeEntity { contact, company, unknown };

inline const EnumTable<MergeEntity>& enumTable(MergeEntity)
{
    using E = MergeEntity;
    static const auto table = EnumTable<E>::withUnknown(
        E::unknown, {{E::contact, "contact"}, {E::company, "company"}, {E::unknown, "unknown"}});
    return table;
}

enum class MergeUndoOutcome { undone, alreadyUndone, unknown };

inline const EnumTable<MergeUndoOutcome>& enumTable(MergeUndoOutcome)
{
    using O = MergeUndoOutcome;
    static const auto table = EnumTable<O>::withUnknown(
        O::unknown, {{O::undone, "undone"}, {O::alreadyUndone, "already_undone"}, {O::unknown, "unknown"}});
    return table;
}

struct ReviewMergeSide {
    QString id;
    // The name when the service sent no label.
    QString label;
    std::optional<QString> name;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> company;
    std::optional<QString> role;
    std::optional<QString> city;
    std::optional<Date> createdAt;
    qint64 history = 0;
    std::optional<QString> ownerName;

    QString displayName() const;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.id, "id", text);
        v(r.label, "label", text);
        v(r.name, "name", text);
        v(r.email, "email", text);
        v(r.phone, "phone", text);
        v(r.company, "company", text);
        v(r.role, "role", text);
        v(r.city, "city", text);
        v(r.createdAt, "createdAt", Field::lenient);
        v(r.history, "history", Field::lenient | IntegerCoding::truncated);
        v(r.ownerName, "ownerName", text);
    }
    friend bool operator==(const ReviewMergeSide&, const ReviewMergeSide&) = default;
};

struct ReviewMergeConflict {
    QString field;
    // The field's key when the service sent no label.
    QString label;
    QString target;
    QString source;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.field, "field", text);
        v(r.label, "label", text);
        v(r.target, "target", text);
        v(r.source, "source", text);
    }
    friend bool operator==(const ReviewMergeConflict&, const ReviewMergeConflict&) = default;
};

struct ReviewMergeCard {
    MergeEntity entity = MergeEntity::unknown;
    ReviewMergeSide target;
    ReviewMergeSide source;
    QString reason;
    QString detail;
    bool needsCheck = false;
    bool canSwap = true;
    // Only fields with a key whose two values differ.
    QList<ReviewMergeConflict> conflicts;
    // A pair at least.
    qint64 clusterSize = 2;
    std::optional<QString> mergeId;

    // Both sides name a record and the two records differ.
    bool isUsable() const;
    DuplicateReason duplicateReason() const;
    // Both sides have a name and the names differ beyond case, accents,
    // punctuation and word order.
    bool namesDiffer() const;
    // Target and source exchanged, in the card and in every conflict.
    ReviewMergeCard swapped() const;

    // A name folded for comparison: lower case, no accents, its words sorted.
    static QString nameKey(const QString& name);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.entity, "entity");
        v(r.target, "target");
        v(r.source, "source");
        v(r.reason, "reason");
        v(r.detail, "detail");
        v(r.needsCheck, "needsCheck");
        v(r.canSwap, "canSwap");
        v(r.conflicts, "conflicts");
        v(r.clusterSize, "clusterSize");
        v(r.mergeId, "mergeId");
    }
    friend bool operator==(const ReviewMergeCard&, const ReviewMergeCard&) = default;
};

struct MergeUndoResult {
    MergeUndoOutcome outcome = MergeUndoOutcome::unknown;
    QString mergeId;
    MergeEntity entity = MergeEntity::unknown;
    std::optional<QString> restoredId;
    std::optional<QString> targetId;
    QMap<QString, qint64> reverted;
    QMap<QString, qint64> notReverted;
    QStringList keptFields;
    // Trimmed; blank warnings are left out.
    QStringList warnings;
    std::optional<QString> suggestionId;
    std::optional<QString> auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.outcome, "outcome", Field::lenient);
        v(r.mergeId, "mergeId", text);
        v(r.entity, "entity", Field::lenient);
        v(r.restoredId, "restoredId", text);
        v(r.targetId, "targetId", text);
        v(r.reverted, "reverted", Field::lenient);
        v(r.notReverted, "notReverted", Field::lenient);
        v(r.keptFields, "keptFields", Field::lenient | ListCoding::lossy);
        v(r.warnings, "warnings", text | ListCoding::lossy);
        v(r.suggestionId, "suggestionId", text);
        v(r.auditId, "auditId", text);
    }
    friend bool operator==(const MergeUndoResult&, const MergeUndoResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewMergeSide)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewMergeConflict)
TALVO_DECLARE_JSON_CODEC(talvo::models::ReviewMergeCard)
TALVO_DECLARE_JSON_CODEC(talvo::models::MergeUndoResult)
