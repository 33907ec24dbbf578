/*
 * Gives each LinkedIn outcome its line of detail and its symbol image.
 */
#include "Models/Tasks/LinkedInOutcome.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString outcomeDetail(LinkedInOutcome outcome)
{
    // There is no default label, so compilers that warn about unhandled enum values can point out
    // a new outcome, which would otherwise get the noResponse text.
    switch (outcome) {
    case LinkedInOutcome::replied:
        return ModelLocalization::text(QT_TRID_NOOP("models.linkedinOutcome.replied.detail"));
    case LinkedInOutcome::sent:
        return ModelLocalization::text(QT_TRID_NOOP("models.linkedinOutcome.sent.detail"));
    case LinkedInOutcome::noResponse:
        break;
    }
    return ModelLocalization::text(QT_TRID_NOOP("models.linkedinOutcome.noResponse.detail"));
}

QString systemImage(LinkedInOutcome outcome)
{
    const char* icon = enumTable(outcome).icon(outcome);
    // The noResponse row lists no image and relies on this fallback.
    return icon ? QString::fromUtf8(icon) : QStringLiteral("xmark.circle");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::LinkedInOutcomeResponse)
