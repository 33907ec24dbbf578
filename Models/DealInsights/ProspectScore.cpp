#include "Models/DealInsights/ProspectScore.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

qint64 PciDimensions::average() const
{
    // Five 64-bit values sum to at most 5 * 2^63 in magnitude, well inside
    // 128 bits, and the mean of them always fits 64 bits again.
    const __int128 sum = static_cast<__int128>(easyToMeet) + easyToInterest + easyToConvince + canAfford + easyToAmaze;
    return static_cast<qint64>(sum / 5);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::PciDimensions)
TALVO_DEFINE_JSON_CODEC(talvo::models::PciResult)
