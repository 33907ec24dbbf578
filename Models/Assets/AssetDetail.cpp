/*
 * Answers questions about one asset movement by comparing its before and after values, and orders
 * an asset's movements for display. A missing side mostly means no statement, not a change.
 */
#include "Models/Assets/AssetDetail.h"

#include "Support/Coding/Json.h"

#include <algorithm>
#include <vector>

namespace talvo::models {

std::optional<qint64> AssetMovement::mrrDeltaCents() const
{
    qint64 delta = 0;
    // The checks for empty values come first, as the subtraction reads both. An overflow gives
    // nothing instead of a wrapped amount.
    if (!mrrBeforeCents || !mrrAfterCents || __builtin_sub_overflow(*mrrAfterCents, *mrrBeforeCents, &delta))
        return std::nullopt;
    return delta;
}

bool AssetMovement::quantityChanged() const
{
    return quantityBefore && quantityAfter && *quantityBefore != *quantityAfter;
}

bool AssetMovement::priceChanged() const
{
    return unitNetCentsBefore && unitNetCentsAfter && *unitNetCentsBefore != *unitNetCentsAfter;
}

bool AssetMovement::endDateChanged() const
{
    if (!endDateAfter)
        return false;
    // An end date that appears where none was counts as a change, unlike a quantity or price with
    // one side missing.
    return !endDateBefore || *endDateBefore != *endDateAfter;
}

bool AssetMovement::isCancellationWithdrawn() const
{
    return statusBefore == AssetStatus::cancelling && statusAfter == AssetStatus::active;
}

QList<AssetMovement> CustomerAssetDetail::sortedMovements() const
{
    std::vector<qsizetype> order(static_cast<std::size_t>(movements.size()));
    for (qsizetype i = 0; i < movements.size(); ++i)
        order[static_cast<std::size_t>(i)] = i;
    // Sorts positions, not records. The position breaks ties because std::sort does not keep equal
    // elements in order: times 10, 12, 12 come out as positions 2, 1, 0.
    std::sort(order.begin(), order.end(), [this](qsizetype a, qsizetype b) {
        const Date& at = movements[a].occurredAt;
        const Date& bt = movements[b].occurredAt;
        if (at != bt)
            return at > bt;
        return a > b;
    });
    QList<AssetMovement> sorted;
    sorted.reserve(movements.size());
    for (qsizetype i : order)
        sorted.append(movements[i]);
    return sorted;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::AssetReference)
TALVO_DEFINE_JSON_CODEC(talvo::models::AssetMovement)
TALVO_DEFINE_JSON_CODEC(talvo::models::CustomerAssetDetail)
