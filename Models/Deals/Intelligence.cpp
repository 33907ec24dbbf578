/*
 * Defines the JSON codecs of the health, timeline summary, refresh and next-best-action records; a
 * nested record such as TimelineCounts needs its own line besides that of the record holding it.
 */
#include "Models/Deals/Intelligence.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::HealthResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealTimelineResponse::TimelineCounts)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealTimelineResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::RefreshIntelligenceResponse::NbaResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::RefreshIntelligenceResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::BatchRefreshResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::NbaPatchBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::NbaPolicyProposal)
TALVO_DEFINE_JSON_CODEC(talvo::models::NbaPatchResponse)
