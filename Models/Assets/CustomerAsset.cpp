/*
 * Derives display values and contract states from one asset's fields, reading blank text and
 * revenue of 0 or less as absent.
 */
#include "Models/Assets/CustomerAsset.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString CustomerAsset::displayName() const
{
    const QString trimmed = name.trimmed();
    // A name of spaces only counts as empty and gives way to the product name, which is returned
    // untrimmed; without either the result is an empty string.
    if (!trimmed.isEmpty())
        return trimmed;
    return productName.value_or(QString());
}

std::optional<QString> CustomerAsset::trimmedSerialNumber() const
{
    if (!serialNumber)
        return std::nullopt;
    const QString trimmed = serialNumber->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<qint64> CustomerAsset::mrrCentsIfPositive() const
{
    if (mrrCents && *mrrCents > 0)
        return mrrCents;
    return std::nullopt;
}

bool CustomerAsset::isOpenEndedRentalOrLoan() const
{
    const bool lentOrRented = ownership == AssetOwnership::rental || ownership == AssetOwnership::loan;
    // Open-ended is judged by the lack of an end date alone, so an asset with an end date already
    // past does not qualify.
    return kind == AssetKind::item && !endDate && status != AssetStatus::terminated && lentOrRented;
}

bool CustomerAsset::isRollingMonthly() const
{
    return kind == AssetKind::subscription && !endDate && recurrence == AssetRecurrence::monthly
        && renewalMode == AssetRenewalMode::automatic && status != AssetStatus::terminated;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::AssetFlags)
TALVO_DEFINE_JSON_CODEC(talvo::models::AssetDeadline)
TALVO_DEFINE_JSON_CODEC(talvo::models::AssetPlatformPlan)
TALVO_DEFINE_JSON_CODEC(talvo::models::CustomerAsset)
