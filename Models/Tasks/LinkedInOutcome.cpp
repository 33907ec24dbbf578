#include "Models/Tasks/LinkedInOutcome.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString outcomeDetail(LinkedInOutcome outcome)
{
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
    switch (outcome) {
    case LinkedInOutcome::replied:
        return QStringLiteral("arrowshape.turn.up.left.fill");
    case LinkedInOutcome::sent:
        return QStringLiteral("paperplane.fill");
    case LinkedInOutcome::noResponse:
        break;
    }
    return QStringLiteral("xmark.circle");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::LinkedInOutcomeResponse)
