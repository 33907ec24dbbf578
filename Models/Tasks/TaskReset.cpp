/*
 * Answers two questions about a bulk result from its skip list and defines the JSON codecs of the
 * header's record types.
 */
#include "Models/Tasks/TaskReset.h"

#include "Support/Coding/Json.h"

#include <QSet>

namespace talvo::models {

bool BacklogBulkResult::hitCap() const
{
    for (const BacklogSkip& skip : skipped)
        if (skip.reason == BacklogSkipReason::capReached)
            return true;
    return false;
}

QStringList BacklogBulkResult::movedIds(const QStringList& requested) const
{
    // A set, so that each requested id is looked up without walking the skip list. With a, b, a
    // requested and b skipped, the result is a, a; an id the answer doesn't mention counts as
    // moved.
    QSet<QString> skippedIds;
    for (const BacklogSkip& skip : skipped)
        skippedIds.insert(skip.id);
    QStringList moved;
    for (const QString& id : requested)
        if (!skippedIds.contains(id))
            moved.append(id);
    return moved;
}

} // namespace talvo::models

// These definitions pair with the declarations at the end of the header, so a new record needs a
// line in both lists.
TALVO_DEFINE_JSON_CODEC(talvo::models::TaskResetStamp)
TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogCounts)
TALVO_DEFINE_JSON_CODEC(talvo::models::TaskResetExclusions)
TALVO_DEFINE_JSON_CODEC(talvo::models::TaskResetSignal)
TALVO_DEFINE_JSON_CODEC(talvo::models::TaskResetPreview)
TALVO_DEFINE_JSON_CODEC(talvo::models::TaskResetRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::TaskResetResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::TaskResetUndoResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogListResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogMoveRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogPullRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogCloseStaleRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogSkip)
TALVO_DEFINE_JSON_CODEC(talvo::models::BacklogBulkResult)
