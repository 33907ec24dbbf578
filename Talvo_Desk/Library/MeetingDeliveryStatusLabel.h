#pragma once

// The small symbol-and-text label of where a meeting stands towards the CRM:
// on this computer only, being sent, delivered, or failed (drawn in the
// danger colour). The library rows show it, and so does the tray's list of
// recent meetings. Texts follow the interface's language.

#include "MeetingLibrary/StoredMeeting.h"

#include <QString>

namespace talvo::desk::MeetingDeliveryStatusLabel {

QString symbolName(library::DeliveryState state);
QString text(library::DeliveryState state);
// The label takes the danger colour.
inline bool isFailure(library::DeliveryState state) { return state == library::DeliveryState::failed; }

} // namespace talvo::desk::MeetingDeliveryStatusLabel
