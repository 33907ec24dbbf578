/*
 * Builds the codecs of the two preference records and gives the chooser lists and the composite id
 * their bodies.
 */
#include "Models/Account/NotificationPreferences.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::EffectivePreference)
TALVO_DEFINE_JSON_CODEC(talvo::models::NotificationPreferencePatch)

namespace talvo::models {

QList<NotificationCategory> NotificationCategories::allCases() { return casesWithoutUnknown<NotificationCategory>(); }

QList<NotificationChannel> NotificationChannels::allCases() { return casesWithoutUnknown<NotificationChannel>(); }

QList<NotificationWeekendMode> NotificationWeekendModes::allCases()
{
    return casesWithoutUnknown<NotificationWeekendMode>();
}

// Built from wire texts, so renaming an enumerator leaves ids unchanged; two categories that both
// read as `unknown` share one id per channel.
QString EffectivePreference::id() const { return wireString(category) + QStringLiteral("::") + wireString(channel); }

} // namespace talvo::models
