/*
 * Supplies the symbol for a meeting location and the JSON codecs of the booking link records.
 */
#include "Models/Calendar/BookingLink.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString systemImage(BookingLocation location)
{
    const char* icon = enumTable(location).icon(location);
    // Reached for `custom`, whose table row names no icon.
    return icon ? QString::fromUtf8(icon) : QStringLiteral("mappin.and.ellipse");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::BookingLink)
TALVO_DEFINE_JSON_CODEC(talvo::models::BookingLinkResolution)
TALVO_DEFINE_JSON_CODEC(talvo::models::SendBookingLinkResult)
