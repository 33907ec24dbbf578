/*
 * Chooses the id of a registry hit and defines the JSON codecs of the registry, timeline and
 * outreach types.
 */
#include "Models/Companies/CompanyRegistry.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString RegistryCompany::id() const
{
    // Hits with neither number share an id when their names are equal.
    if (vatNumber)
        return *vatNumber;
    if (fiscalCode)
        return *fiscalCode;
    return companyName;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::RegistryCompany)
TALVO_DEFINE_JSON_CODEC(talvo::models::RegistrySearchResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::RegistryCeoContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyTimelineEvent)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyOutreachBuckets)
