/*
 * Reads an objective from two sources with different strictness. The assistant's object is
 * repaired with defaults until it is usable, while a target typed by the user is refused when it
 * does not fit. Both go through the same number reader and the same rounding.
 */
#include "Models/Chat/Proposals/ObjectiveChatProposal.h"

#include "Models/Chat/Proposals/ProposalField.h"
#include "Support/Coding/Checked.h"

#include <algorithm>

namespace talvo::models {

ObjectiveChatProposal ObjectiveChatProposal::fromJson(const std::optional<CodableJSON::Object>& json)
{
    const CodableJSON::Object object = json.value_or(CodableJSON::Object());
    ObjectiveChatProposal proposal;
    const QString kind = ProposalField::text(object, QStringLiteral("kind")).value_or(QString());
    // Any other text, or none, keeps the default kind, customers.
    if (kind == QLatin1String("revenue"))
        proposal.kind = ObjectiveKind::revenue;
    else if (kind == QLatin1String("deals_won"))
        proposal.kind = ObjectiveKind::dealsWon;
    std::optional<qint64> target;
    if (const auto number = ProposalField::trimmedNumber(object, QStringLiteral("targetValue")))
        target = roundedInteger<qint64>(*number);
    // The default is applied before the floor: a missing target gives 3, 0 or -5 is raised to 1,
    // and 2.5 rounds to 3.
    proposal.targetValue = std::max<qint64>(target.value_or(3), 1);
    if (ProposalField::text(object, QStringLiteral("period")) == QStringLiteral("month"))
        proposal.period = ObjectivePeriod::month;
    proposal.rationale = ProposalField::text(object, QStringLiteral("rationale"));
    return proposal;
}

std::optional<qint64> ObjectiveChatProposal::targetValueFromText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const auto number = ProposalField::trimmedNumber(CodableJSON::string(*text));
    if (!number)
        return std::nullopt;
    const auto rounded = roundedInteger<qint64>(*number);
    // Tested after rounding, so 0.5 becomes 1 and passes, while 0.4 becomes 0 and gives nothing.
    if (!rounded || *rounded < 1)
        return std::nullopt;
    return rounded;
}

} // namespace talvo::models
