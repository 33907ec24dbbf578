/*
 * Defines the JSON codecs of the connection states, the mail sync body and the sync summaries, one
 * macro line per record.
 */
#include "Models/Integrations/Integrations.h"

#include "Support/Coding/Json.h"

// OutlookMailSyncBody has no line of its own: it is an alias of GmailSyncBody, whose codec covers
// it.
TALVO_DEFINE_JSON_CODEC(talvo::models::IntegrationAccountStatus)
TALVO_DEFINE_JSON_CODEC(talvo::models::GoogleStatus)
TALVO_DEFINE_JSON_CODEC(talvo::models::MicrosoftStatus)
TALVO_DEFINE_JSON_CODEC(talvo::models::GmailSyncBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::GmailSyncDetail)
TALVO_DEFINE_JSON_CODEC(talvo::models::GmailSyncSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::SyncNowSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::GoogleContactsSyncSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::OutlookMailSyncSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::OutlookCalendarSyncSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::OutlookContactsSyncSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::OutlookDriveSyncSummary)
