/*
 * Defines the JSON codecs for the overview, its contact and company lines, and the deal count.
 */
#include "Models/Deals/DealOverview.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoOverviewContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoOverviewCompany)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealOverviewMazzo)
TALVO_DEFINE_JSON_CODEC(talvo::models::MazzoDealCountResponse)
