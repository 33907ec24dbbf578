/*
 * Joins the reason to the local-only text; an empty or already shown reason leaves that text
 * alone, without a leading space.
 */
#include "Talvo_Desk/Common/SignInAvailability.h"

#include "Support/Texts.h"

namespace talvo::desk {

QString signInUnavailableNote(const std::optional<QString>& reason, bool registrationErrorShown)
{
    if (!reason)
        return {};
    const QString localOnly = text("auth.unavailable.localOnly");
    return registrationErrorShown || reason->isEmpty() ? localOnly : *reason + u' ' + localOnly;
}

} // namespace talvo::desk
