/*
 * Offers the call outcomes with their labels and symbols, drawn from the enum's table.
 */
#include "Models/Cards/CallOutcome.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/WireText.h"

namespace talvo::models::CallOutcomes {

QList<CallOutcome> choices() { return casesWithoutUnknown<CallOutcome>(); }

// Qualified, since a bare `label` would also find this function.
QString label(CallOutcome outcome) { return models::label(outcome); }

QString symbol(CallOutcome outcome) { return QString::fromUtf8(enumTable(outcome).icon(outcome)); }

} // namespace talvo::models::CallOutcomes
