/*
 * Turns a meeting's link text into a usable address and defines the meeting codecs.
 */
#include "Models/Today/UpcomingMeeting.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

std::optional<QUrl> UpcomingCalendarMeeting::externalURL() const
{
    if (!externalUrl || externalUrl->isEmpty())
        return std::nullopt;
    // Strict mode rejects malformed text that the default tolerant mode would try to repair.
    const QUrl url(*externalUrl, QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::UpcomingCalendarMeeting::Attendee)
TALVO_DEFINE_JSON_CODEC(talvo::models::UpcomingCalendarMeeting)
