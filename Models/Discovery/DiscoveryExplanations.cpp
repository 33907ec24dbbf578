/*
 * Picks the icon for an effect and works out its before and after values, from the stored pair
 * when it is usable or else from the effect's text.
 */
#include "Models/Discovery/DiscoveryExplanations.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryEffect)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryEvidence)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryTaskPreview)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoverySimilarContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryLinkAlternative)

namespace talvo::models {

namespace discovery {

// A kind whose table row has no icon gets "sparkles".
QString iconName(DiscoveryEffectKind kind)
{
    const char* icon = enumTable(kind).icon(kind);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("sparkles");
}

} // namespace discovery

namespace {

// The two sides of `text` around exactly one `separator`, both non-blank once trimmed.
std::optional<std::pair<QString, QString>> discoveryEffectSides(const QString& text, const QString& separator)
{
    // "Lead → Won" gives two parts; "A → B → C" gives three and is refused, as no single arrow
    // divides old from new.
    const QStringList parts = text.split(separator);
    if (parts.size() != 2)
        return std::nullopt;
    const QString before = parts[0].trimmed();
    const QString after = parts[1].trimmed();
    if (before.isEmpty() || after.isEmpty())
        return std::nullopt;
    return std::pair{before, after};
}

} // namespace

// The stored pair may have an empty `before`, for a value set for the first time, but not an empty
// `after`. Only updates go on to have their text searched.
std::optional<std::pair<QString, QString>> DiscoveryEffect::beforeAfter() const
{
    if (before && after && !after->isEmpty())
        return std::pair{*before, *after};
    if (kind != DiscoveryEffectKind::update)
        return std::nullopt;
    // The spaces belong to the separator, so "A->B" is not split.
    if (auto arrow = discoveryEffectSides(text, QStringLiteral(" \u2192 ")))
        return arrow;
    return discoveryEffectSides(text, QStringLiteral(" -> "));
}

} // namespace talvo::models
