/*
 * Defines the JSON codecs for the request bodies and answers declared in the header, one line for
 * each declaration. Keys, date coding and null handling are set in each record's `fields`, so wire
 * changes belong there.
 */
#include "Models/Deals/Qualification.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DealAskPatch)
TALVO_DEFINE_JSON_CODEC(talvo::models::ValueMapPatch)
TALVO_DEFINE_JSON_CODEC(talvo::models::WowMomentPatch)
TALVO_DEFINE_JSON_CODEC(talvo::models::ExecuteWowBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReceiveReferenceBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::UseReferenceBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ValueMapMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::WowMomentMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::SalesReferenceMutationResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddStakeholderResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::StakeholderPatchBody)
