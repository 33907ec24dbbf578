/*
 * Defines the JSON codecs declared in the header for its records; a record declared there, nested
 * ones such as KeyResult included, needs its matching line here.
 */
#include "Models/Deals/NextActions.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DealNextAction)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactStat)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendEmailBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendEmailResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::CalendarSyncSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::DriveSyncSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateObjectiveBody::KeyResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateObjectiveBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::ArchiveObjectiveBody)
