#include "Models/Calendar/BookingLink.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString systemImage(BookingLocation location)
{
    switch (location) {
    case BookingLocation::googleMeet:
        return QStringLiteral("video");
    case BookingLocation::phone:
        return QStringLiteral("phone");
    case BookingLocation::inPerson:
        return QStringLiteral("person.2");
    case BookingLocation::custom:
        break;
    }
    return QStringLiteral("mappin.and.ellipse");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::BookingLink)
TALVO_DEFINE_JSON_CODEC(talvo::models::BookingLinkResolution)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendBookingLinkResult)
