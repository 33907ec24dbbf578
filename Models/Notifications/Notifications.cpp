/*
 * Defines the JSON codecs of the notification records in one translation unit. Each line is the
 * counterpart of a TALVO_DECLARE_JSON_CODEC in the header, so a new record needs an entry in both
 * places.
 */
#include "Models/Notifications/Notifications.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::RegisterTokenBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::RegisterTokenResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::UnregisterTokenBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::UnregisterTokenResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::NotificationPreferencesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::UpdateNotificationPreferenceBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::UpdateNotificationPreferenceResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::NotificationInboxResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::MarkNotificationReadResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::MarkAllNotificationsReadResponse)
