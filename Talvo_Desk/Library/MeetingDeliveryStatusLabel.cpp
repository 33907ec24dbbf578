/*
 * Maps each delivery state to a fixed symbol name and to a text looked up again on every call,
 * with nothing kept between calls.
 */
#include "Talvo_Desk/Library/MeetingDeliveryStatusLabel.h"

#include "Support/Texts.h"

namespace talvo::desk::MeetingDeliveryStatusLabel {

using library::DeliveryState;

QString symbolName(DeliveryState state)
{
    // No default case, so a compiler that warns of unhandled enumerators can point here when a
    // state is added.
    switch (state) {
    case DeliveryState::pending:
        return QStringLiteral("laptopcomputer");
    case DeliveryState::sending:
        return QStringLiteral("arrow.up");
    case DeliveryState::delivered:
        return QStringLiteral("checkmark.icloud");
    case DeliveryState::failed:
        return QStringLiteral("exclamationmark.triangle.fill");
    }
    // Reached only by a value outside the cases above, which gets a null string.
    return {};
}

QString text(DeliveryState state)
{
    switch (state) {
    case DeliveryState::pending:
        // The qualifier is needed: inside this namespace a bare text would find the function being
        // defined, which takes a state and not a key.
        return talvo::text("mac.library.row.onlyOnMac");
    case DeliveryState::sending:
        return talvo::text("mac.delivery.state.sending");
    case DeliveryState::delivered:
        return talvo::text("mac.delivery.state.delivered");
    case DeliveryState::failed:
        return talvo::text("mac.delivery.state.failed");
    }
    return {};
}

} // namespace talvo::desk::MeetingDeliveryStatusLabel
