#include "Models/Deals/DealProgress.h"

#include "Models/Deals/TolerantEnumCoding.h"

TALVO_DEFINE_TOLERANT_ENUM_CODEC(talvo::models::DealProgressState)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealProgress)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealLastDone)
