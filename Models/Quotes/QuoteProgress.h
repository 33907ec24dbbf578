#pragma once

// Where a quote stands on its way (prepared, sent, viewed, decided) and the
// next move to suggest, derived on the client from its status text and how
// often its recipient viewed it. The service sends the same move ready-made
// in the quote list; these rules compute it where only the status is known.

#include "Models/Deals/DealQuoteSummary.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <array>

namespace talvo::models {

// A text outside the table fails: there is no fallback case.
enum class QuoteStepState { done, current, todo };

inline const EnumTable<QuoteStepState>& enumTable(QuoteStepState)
{
    static const auto table = EnumTable<QuoteStepState>::strict({
        {QuoteStepState::done, "done"},
        {QuoteStepState::current, "current"},
        {QuoteStepState::todo, "todo"},
    });
    return table;
}

namespace QuoteMoment {

// Status texts are compared whole and exactly: "Draft" is not "draft".
// The view count matters only for "sent"; the flags only for the statuses that need them. Never `unknown`.
QuoteMomentKind kind(const QString& status, qint64 viewCount, bool dealAlreadyWon, bool newVersionPossible);

// The four steps prepared, sent, viewed, decided, in this order.
std::array<QuoteStepState, 4> steps(const QString& status, qint64 viewCount);

} // namespace QuoteMoment

} // namespace talvo::models
