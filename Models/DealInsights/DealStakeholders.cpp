/*
 * Defines the JSON codecs of the stakeholder row, its joined form and its insert body.
 */
#include "Models/DealInsights/DealStakeholders.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DealContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::StakeholderWithContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealContactInsert)
