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

QString symbol(CallOutcome outcome) { return QString::fromUtf8(enumTable(outcome).icon(outcome)); }

} // namespace talvo::models::CallOutcomes
