/*
 * Builds the request that schedules a meeting, from ready-made time texts or from dates. The date
 * constructor turns both dates into text and hands over to the text constructor, so the fields are
 * filled in one place.
 */
#include "Models/Calendar/CreateMeeting.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString CreateMeetingRequest::isoTimestamp(Date date) { return date.iso8601(false); }

// The time texts are stored unchecked, so the caller must already have them in isoTimestamp form.
// In the initialisers the bare names in parentheses mean the parameters, which are moved from
// afterwards.
CreateMeetingRequest::CreateMeetingRequest(QString title, QString contactId, std::optional<QString> dealId,
                                           QString startTime, QString endTime, std::optional<QString> description,
                                           bool conference, std::optional<QStringList> attendeeContactIds)
    : title(std::move(title))
    , contactId(std::move(contactId))
    , attendeeContactIds(std::move(attendeeContactIds))
    , dealId(std::move(dealId))
    , startTime(std::move(startTime))
    , endTime(std::move(endTime))
    , description(std::move(description))
    , conference(conference)
{
}

// Both bounds go through isoTimestamp, so they reach the request in the same format.
CreateMeetingRequest::CreateMeetingRequest(QString title, QString contactId, std::optional<QString> dealId, Date start,
                                           Date end, std::optional<QString> description, bool conference,
                                           std::optional<QStringList> attendeeContactIds)
    : CreateMeetingRequest(std::move(title), std::move(contactId), std::move(dealId), isoTimestamp(start),
                           isoTimestamp(end), std::move(description), conference, std::move(attendeeContactIds))
{
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CreateMeetingRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::CreateMeetingResponse)
