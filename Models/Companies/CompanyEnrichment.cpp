/*
 * Passes an enrichment answer's provider and cost to the shared outcome rule, and defines the
 * codecs of the proposal records.
 */
#include "Models/Companies/CompanyEnrichment.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

// The cost goes on still optional: replaced by 0 here, a missing cost would look like a known one.
std::optional<TessorEnrichmentOutcome> CompanyEnrichmentResponse::tessorOutcome() const
{
    // A company enrichment never names an e-mail provider.
    return EnrichmentOutcomeRules::tessorOutcome(provider, std::nullopt, spentUsd);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyEnrichmentFinancials)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyEnrichment)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyEnrichmentSources)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyAiSuggestions)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyEnrichmentResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyDuplicateHint)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyRegistryEnrichResponse)
