/*
 * Small lookups over the suggestion-type table, and the opted-in types as one query value.
 */
#include "Models/Discovery/DiscoveryKinds.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/WireText.h"

#include <QStringList>

namespace talvo::models::discovery {

QString label(DiscoverySuggestionType type) { return models::label(type); }

QString iconName(DiscoverySuggestionType type)
{
    // The table's `unknown` row names no symbol, so a null icon becomes the light bulb.
    const char* icon = enumTable(type).icon(type);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("lightbulb.fill");
}

bool isMerge(DiscoverySuggestionType type)
{
    return type == DiscoverySuggestionType::mergeContacts || type == DiscoverySuggestionType::mergeCompanies;
}

QList<DiscoverySuggestionType> acceptedOptInTypes() { return {DiscoverySuggestionType::prepareQuote}; }

QString acceptQueryValue()
{
    // With the single type listed above, the result is "prepare_quote", without a comma.
    QStringList wires;
    for (const auto type : acceptedOptInTypes())
        wires.append(wireString(type));
    return wires.join(QLatin1Char(','));
}

} // namespace talvo::models::discovery
