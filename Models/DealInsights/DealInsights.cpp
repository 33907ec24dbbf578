#include "Models/DealInsights/DealInsights.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::AskObjective)
TALVO_DEFINE_JSON_CODEC(talvo::models::AskCompetitor)
TALVO_DEFINE_JSON_CODEC(talvo::models::ValueMap)
TALVO_DEFINE_JSON_CODEC(talvo::models::WowMoment)
TALVO_DEFINE_JSON_CODEC(talvo::models::SalesReference)
