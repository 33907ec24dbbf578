#pragma once

// An objective that the assistant proposes to the user: a target number of
// customers, of revenue or of deals won, per month or per quarter.

#include "Models/Chat/CodableJSON.h"
#include "Models/Goals/Objective.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct ObjectiveChatProposal {
    ObjectiveKind kind = ObjectiveKind::customers;
    qint64 targetValue = 3; // at least 1
    ObjectivePeriod period = ObjectivePeriod::quarter;
    std::optional<QString> rationale;

    // Always a proposal: every missing or unreadable field takes its default.
    // A target without a 64-bit whole form after rounding counts as missing.
    static ObjectiveChatProposal fromJson(const std::optional<CodableJSON::Object>& json);
    // A target typed by the user: rounded half away from zero; nothing when
    // it is not a finite number or rounds below 1.
    static std::optional<qint64> targetValueFromText(const std::optional<QString>& text);

    friend bool operator==(const ObjectiveChatProposal&, const ObjectiveChatProposal&) = default;
};

} // namespace talvo::models
