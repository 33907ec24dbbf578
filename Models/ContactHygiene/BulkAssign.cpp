/*
 * Plans a bulk owner change before it is sent and works out its result afterwards. The role checks
 * and batches() come before the request, and batches() turns the selection into lists of unique
 * contact ids. Once the service has answered, outcome() sets its skips against the items as they
 * were before the change, so previous owners have to be recorded before sending. The
 * BulkAssignOutcome it returns carries the skips that dominantSkipReason() later counts.
 */
#include "Models/ContactHygiene/BulkAssign.h"

#include "Models/Account/PhoneDialCodes.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QSet>

#include <algorithm>
#include <map>

namespace talvo::models {

size_t qHash(const BulkAssignItem& item, size_t seed) noexcept
{
    // The hash of the id seeds the hash of the owner, so both fields that equality compares take
    // part.
    return hashing::hashValue(item.previousOwnerId, hashing::hashValue(item.id, seed));
}

size_t qHash(const BulkAssignUndoGroup& group, size_t seed) noexcept
{
    return hashing::hashValue(group.ids, hashing::hashValue(group.previousOwnerId, seed));
}

std::optional<ContactBulkAssignSkipReason> BulkAssignOutcome::dominantSkipReason() const
{
    // Keyed by wire text: ties go to the text that sorts first.
    std::map<QString, std::pair<ContactBulkAssignSkipReason, qint64>> counts;
    for (const ContactBulkAssignSkip& skip : skipped) {
        auto& entry = counts[wireString(skip.reason)];
        entry.first = skip.reason;
        ++entry.second;
    }
    std::optional<ContactBulkAssignSkipReason> best;
    qint64 bestCount = 0;
    for (const auto& [text, entry] : counts) {
        // The strict comparison keeps the earlier entry on a tie: with two "not_found" and two
        // "forbidden", "forbidden" is visited first and the later 2 > 2 fails. Without skips the
        // result stays empty.
        if (entry.second > bestCount) {
            best = entry.first;
            bestCount = entry.second;
        }
    }
    return best;
}

namespace BulkAssignPlanner {

bool canBulkAssign(const std::optional<QString>& role)
{
    // An absent role is refused, and the role texts must match exactly, case included.
    return role
        && (*role == QLatin1String("owner") || *role == QLatin1String("admin") || *role == QLatin1String("member"));
}

bool canReassign(const std::optional<QString>& role, const std::optional<QString>& currentUserId,
                 const std::optional<QString>& ownerId)
{
    return OwnerAssignPolicy::canAssign(role, currentUserId, ownerId);
}

// The threshold itself counts as large: 5 is, 4 is not.
bool isLargeSelection(qint64 count) { return count >= largeSelectionThreshold; }

QList<QStringList> batches(const QStringList& contactIds, qsizetype size)
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString& id : contactIds)
        if (!seen.contains(id)) {
            seen.insert(id);
            unique.append(id);
        }
    // A step of zero would never advance the loop below, so such sizes are answered here.
    if (size <= 0)
        return {unique};
    QList<QStringList> out;
    // mid() stops at the end of the list, so 450 ids with a size of 200 give batches of 200, 200
    // and 50.
    for (qsizetype start = 0; start < unique.size(); start += size)
        out.append(unique.mid(start, size));
    return out;
}

BulkAssignOutcome outcome(const QList<BulkAssignItem>& items, const std::optional<QString>& newOwnerId,
                          const QList<ContactBulkAssignSkip>& skipped)
{
    QSet<QString> skippedIds;
    for (const ContactBulkAssignSkip& skip : skipped)
        skippedIds.insert(skip.id);

    BulkAssignOutcome result;
    result.requested = items.size();
    result.skipped = skipped;
    for (const BulkAssignItem& item : items) {
        if (skippedIds.contains(item.id))
            continue;
        // An item counts as assigned when no skip names it, even if it already had the new owner.
        result.assignedIds.append(item.id);
        // Nothing to undo where the owner did not change.
        if (item.previousOwnerId == newOwnerId)
            continue;
        // Two absent owners compare equal, so contacts that had no owner share one group.
        auto group =
            std::find_if(result.undoGroups.begin(), result.undoGroups.end(),
                         [&](const BulkAssignUndoGroup& g) { return g.previousOwnerId == item.previousOwnerId; });
        if (group == result.undoGroups.end()) {
            result.undoGroups.append({item.previousOwnerId, {}});
            // append() may move the list's storage, so the iterator is taken anew.
            group = result.undoGroups.end() - 1;
        }
        group->ids.append(item.id);
    }
    return result;
}

} // namespace BulkAssignPlanner

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactBulkAssignRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactBulkAssignSkip)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactBulkAssignResponse)
