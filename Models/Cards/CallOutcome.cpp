#include "Models/Cards/CallOutcome.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/WireEnum.h"

namespace talvo::models::CallOutcomes {

QList<CallOutcome> choices()
{
    QList<CallOutcome> picks = allCases<CallOutcome>();
    picks.removeAll(CallOutcome::unknown);
    return picks;
}

QString label(CallOutcome outcome) { return models::label(outcome); }

QString symbol(CallOutcome outcome)
{
    char32_t scalar = 0x2754;
    switch (outcome) {
    case CallOutcome::noAnswer:
        scalar = 0x1F4F5;
        break;
    case CallOutcome::busy:
        scalar = 0x1F4DE;
        break;
    case CallOutcome::voicemail:
        scalar = 0x1F399;
        break;
    case CallOutcome::notInterested:
        scalar = 0x1F6AB;
        break;
    case CallOutcome::interested:
        scalar = 0x2705;
        break;
    case CallOutcome::unknown:
        break;
    }
    return QString::fromUcs4(&scalar, 1);
}

} // namespace talvo::models::CallOutcomes
