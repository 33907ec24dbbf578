#pragma once

// Giving many contacts one new owner at once: the body and answer of the
// service's bulk assignment, and the rules around it (who may assign, how a
// selection is cut into batches, what the answer achieved and how to undo it).

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class ContactBulkAssignSkipReason { forbidden, notFound, outOfScope, unknown };

inline const EnumTable<ContactBulkAssignSkipReason>& enumTable(ContactBulkAssignSkipReason)
{
    using R = ContactBulkAssignSkipReason;
    static const auto table = EnumTable<R>::withUnknown(R::unknown,
                                                        {
                                                            {R::forbidden, "forbidden"},
                                                            {R::notFound, "not_found"},
                                                            {R::outOfScope, "out_of_scope"},
                                                            {R::unknown, "unknown"},
                                                        });
    return table;
}

struct ContactBulkAssignRequest {
    QStringList contactIds;
    // Absent leaves the contacts without an owner: sent as an explicit null.
    std::optional<QString> ownerId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactIds, "contactIds");
        v(r.ownerId, "ownerId", Field::writeNull);
    }
    friend bool operator==(const ContactBulkAssignRequest&, const ContactBulkAssignRequest&) = default;
};

struct ContactBulkAssignSkip {
    QString id;
    ContactBulkAssignSkipReason reason = ContactBulkAssignSkipReason::unknown;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.reason, "reason");
    }
    friend bool operator==(const ContactBulkAssignSkip&, const ContactBulkAssignSkip&) = default;
};

struct ContactBulkAssignResponse {
    qint64 assigned = 0;
    // Empty when any entry is unreadable.
    QList<ContactBulkAssignSkip> skipped;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.assigned, "assigned", Field::optional | Field::lenient);
        v(r.skipped, "skipped", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
    }
    friend bool operator==(const ContactBulkAssignResponse&, const ContactBulkAssignResponse&) = default;
};

// One contact of a selection as it was before the assignment.
struct BulkAssignItem {
    QString id;
    std::optional<QString> previousOwnerId;

    friend bool operator==(const BulkAssignItem&, const BulkAssignItem&) = default;
};

// The contacts that go back to one previous owner on undo.
struct BulkAssignUndoGroup {
    std::optional<QString> previousOwnerId;
    QStringList ids;

    friend bool operator==(const BulkAssignUndoGroup&, const BulkAssignUndoGroup&) = default;
};

struct BulkAssignOutcome {
    qint64 requested = 0;
    QStringList assignedIds;
    QList<ContactBulkAssignSkip> skipped;
    QList<BulkAssignUndoGroup> undoGroups;

    qint64 assignedCount() const { return assignedIds.size(); }
    bool hasSkips() const { return !skipped.isEmpty(); }
    // The most frequent reason; a tie goes to the reason listed first.
    std::optional<ContactBulkAssignSkipReason> dominantSkipReason() const;

    friend bool operator==(const BulkAssignOutcome&, const BulkAssignOutcome&) = default;
};

// Skips hash over their fields like every coded record.
size_t qHash(const BulkAssignItem& item, size_t seed = 0) noexcept;
size_t qHash(const BulkAssignUndoGroup& group, size_t seed = 0) noexcept;

namespace BulkAssignPlanner {

inline constexpr qsizetype maxBatchSize = 200;
inline constexpr qint64 largeSelectionThreshold = 5;

bool canBulkAssign(const std::optional<QString>& role);
// Owners and admins reassign any contact; members only unowned ones or their own.
bool canReassign(const std::optional<QString>& role, const std::optional<QString>& currentUserId,
                 const std::optional<QString>& ownerId);
bool isLargeSelection(qint64 count);
// Unique identifiers (first occurrence kept) in slices of `size`; a size below
// 1 gives one batch of all of them.
QList<QStringList> batches(const QStringList& contactIds, qsizetype size = maxBatchSize);
BulkAssignOutcome outcome(const QList<BulkAssignItem>& items, const std::optional<QString>& newOwnerId,
                          const QList<ContactBulkAssignSkip>& skipped);

} // namespace BulkAssignPlanner

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ContactBulkAssignRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactBulkAssignSkip)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactBulkAssignResponse)
