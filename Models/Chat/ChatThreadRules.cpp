/*
 * Stateless rules for a chat thread, each answered from its arguments alone.
 */
#include "Models/Chat/ChatThreadRules.h"

#include <algorithm>

namespace talvo::models {

namespace ChatThreadOpening {

bool shouldOpen(const std::optional<QString>& text, bool blockerA, bool blockerB)
{
    // Text of nothing but whitespace counts as absent, so " " does not stop the opening by itself.
    if (text && !text->trimmed().isEmpty())
        return false;
    return !blockerA && !blockerB;
}

std::chrono::milliseconds delay(bool isShort)
{
    return isShort ? std::chrono::milliseconds(250) : std::chrono::milliseconds(480);
}

} // namespace ChatThreadOpening

namespace ChatTierSelection {

std::optional<QString> tierIdToSend(const std::optional<QString>& selected, const QList<ChatTierOption>& tiers)
{
    if (tiers.size() < 2 || !selected)
        return std::nullopt;
    const bool listed =
        std::any_of(tiers.cbegin(), tiers.cend(), [&](const ChatTierOption& tier) { return tier.id == *selected; });
    if (!listed)
        return std::nullopt;
    // With tiers a and b and default a, selecting a gives nothing and b gives b. If no default is
    // found, a listed selection is returned as it is.
    const auto fallback = ChatModelsResponse::defaultTier(tiers);
    if (fallback && fallback->id == *selected)
        return std::nullopt;
    return selected;
}

} // namespace ChatTierSelection

} // namespace talvo::models
