#include "Models/Today/InboxNotification.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::InboxNotificationPayload)
TALVO_DEFINE_JSON_CODEC(talvo::models::InboxNotification)
