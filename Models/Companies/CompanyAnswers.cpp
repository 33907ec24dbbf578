/*
 * Defines the JSON codecs of the answer records; keys and their order come from each type's
 * `fields`.
 */
#include "Models/Companies/CompanyAnswers.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyAssociationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyDismissResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CompanyProspectingItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactCompanyAssociation)
