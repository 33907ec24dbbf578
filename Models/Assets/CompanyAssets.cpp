/*
 * Looks up one asset by id in list order and decides whether the monthly revenue figure may be
 * shown, beside the JSON codecs of the asset answer.
 */
#include "Models/Assets/CompanyAssets.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

std::optional<CustomerAsset> CompanyAssets::asset(const QString& id) const
{
    for (const CustomerAsset& candidate : assets) {
        if (candidate.id == id)
            return candidate;
    }
    return std::nullopt;
}

std::optional<qint64> CompanyAssets::visibleMrrCents() const
{
    // Hidden prices win over any figure, and a total of 0 is treated like none.
    if (pricesHidden || !summary.mrrCents || *summary.mrrCents <= 0)
        return std::nullopt;
    return summary.mrrCents;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::AssetLocation)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyAssets::NextDeadline)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyAssets::Summary)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyAssets)
