/*
 * Defines the JSON codecs of the analytics and pipeline records; which fields they carry is set by
 * the header's `fields` lists.
 */
#include "Models/Deals/DealAnalytics.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::AnalyticsHealthRow)
TALVO_DEFINE_JSON_CODEC(talvo::models::AnalyticsMonthlyRow)
TALVO_DEFINE_JSON_CODEC(talvo::models::MonthlyOpportunity)
TALVO_DEFINE_JSON_CODEC(talvo::models::AnalyticsResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::PipelineRow)
TALVO_DEFINE_JSON_CODEC(talvo::models::PipelineSummaryResponse)
