/*
 * Defines the codecs of the enrichment provider records and turns provider words into names fit
 * for display, starting with the label fallback applied after decoding.
 */
#include "Models/Account/Enrichment.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::EnrichmentProvider)
TALVO_DEFINE_JSON_CODEC(talvo::models::EnrichmentProvidersResponse)

namespace talvo::models {

void EnrichmentProvider::afterDecode()
{
    // Only an unreadable label is null; an empty one is the service's.
    if (label.isNull())
        label = id;
}

bool EnrichmentProviderNames::isAuto(const QString& provider) { return provider == autoProvider(); }

QString EnrichmentProviderNames::displayName(const QString& provider)
{
    static const struct {
        const char* word;
        const char* name;
    } known[] = {{"apollo", "Apollo"}, {"hunter", "Hunter"}, {"clay", "Clay"}, {"auto", "Automatico"}};
    // The match is case-sensitive and covers the whole word.
    for (const auto& entry : known)
        if (provider == QLatin1String(entry.word))
            return QString::fromLatin1(entry.name);
    if (provider.isEmpty())
        return provider;
    // Cutting by grapheme keeps a surrogate pair or combining accent whole; "acme" becomes "Acme",
    // and the rest keeps its case.
    const QString first = firstGraphemes(provider, 1);
    return first.toUpper() + provider.mid(first.size());
}

} // namespace talvo::models
