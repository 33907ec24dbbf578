#include "Models/Account/NotificationPreferences.h"

#include "Models/Common/WireEnum.h"
#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::EffectivePreference)
TALVO_DEFINE_JSON_CODEC(talvo::models::NotificationPreferencePatch)

namespace talvo::models {

namespace {

template <class E>
QList<E> notificationCasesWithoutUnknown()
{
    QList<E> cases = allCases<E>();
    cases.removeAll(E::unknown);
    return cases;
}

} // namespace

QList<NotificationCategory> NotificationCategories::allCases()
{
    return notificationCasesWithoutUnknown<NotificationCategory>();
}

QList<NotificationChannel> NotificationChannels::allCases()
{
    return notificationCasesWithoutUnknown<NotificationChannel>();
}

QList<NotificationWeekendMode> NotificationWeekendModes::allCases()
{
    return notificationCasesWithoutUnknown<NotificationWeekendMode>();
}

QString EffectivePreference::id() const { return wireString(category) + QStringLiteral("::") + wireString(channel); }

} // namespace talvo::models
