/*
 * Defines the JSON codecs of a briefing deal and its nested records.
 */
#include "Models/Briefing/BriefingDeal.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingSignals)
TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingNba)
TALVO_DEFINE_JSON_CODEC(talvo::models::BriefingDeal)
