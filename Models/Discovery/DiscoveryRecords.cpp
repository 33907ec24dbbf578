#include "Models/Discovery/DiscoveryRecords.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryMedalUnlock)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryDecisionOutcome)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryApplyOverrides)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryFollowupSendOverrides)
