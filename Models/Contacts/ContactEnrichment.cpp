/*
 * Condenses an enrichment answer into its short outcome, the response method handing its own
 * fields to the free rule, and defines the JSON codecs of the enrichment records.
 */
#include "Models/Contacts/ContactEnrichment.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

std::optional<TessorEnrichmentOutcome>
EnrichmentOutcomeRules::tessorOutcome(const std::optional<QString>& provider,
                                      const std::optional<QString>& emailProvider, std::optional<double> spentUsd)
{
    // An e-mail provider alone yields nothing, while a known cost of 0 without a provider still
    // yields an outcome.
    if (!provider && !spentUsd)
        return std::nullopt;
    return TessorEnrichmentOutcome{provider, emailProvider, spentUsd.value_or(0)};
}

std::optional<TessorEnrichmentOutcome> ContactEnrichmentResponse::tessorOutcome() const
{
    return EnrichmentOutcomeRules::tessorOutcome(provider, emailProvider, spentUsd);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::EnrichmentAttempt)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactEnrichment)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactEnrichmentSources)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactEnrichmentResponse)
