/*
 * Defines the codecs of the search and sync types and adds up the per-source counts of a sync
 * response, saturating instead of overflowing.
 */
#include "Models/Search/Search.h"

#include "Support/Coding/Json.h"

#include <limits>

TALVO_DEFINE_JSON_CODEC(talvo::models::SearchHit)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptSourceSyncResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptSourceSyncFailure)
TALVO_DEFINE_JSON_CODEC(talvo::models::TranscriptSourcesSyncResponse)

namespace talvo::models {

namespace {

// The counts come from the service: a sum that no 64-bit integer holds stops at the largest one.
qint64 saturatingSyncSum(qint64 total, qint64 value)
{
    qint64 sum = 0;
    // Overflow needs two operands of the same sign, so the sign of value alone tells which limit
    // was passed: maximum plus 1 stays at the maximum.
    if (__builtin_add_overflow(total, value, &sum))
        return value < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return sum;
}

} // namespace

qint64 TranscriptSourcesSyncResponse::importedCount() const
{
    qint64 total = 0;
    for (const auto& result : synced)
        total = saturatingSyncSum(total, result.imported);
    return total;
}

qint64 TranscriptSourcesSyncResponse::skippedCount() const
{
    qint64 total = 0;
    for (const auto& result : synced)
        total = saturatingSyncSum(total, result.skipped);
    return total;
}

qint64 TranscriptSourcesSyncResponse::errorCount() const
{
    // Each failed source counts as one error: 2 failed sources plus synced ones with 3 and 1
    // errors give 6.
    qint64 total = failed.size();
    for (const auto& result : synced)
        total = saturatingSyncSum(total, result.errors);
    return total;
}

} // namespace talvo::models
