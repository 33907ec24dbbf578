#pragma once

// Bodies and answers of the discovery calls: scanning for deals, applying,
// dismissing, following up on and snoozing a suggestion, and the pending
// suggestions per contact.

#include "Models/Common/RecordHash.h"
#include "Models/Discovery/DiscoveryRecords.h"
#include "Support/Coding/Record.h"

#include <QMap>
#include <QString>

#include <optional>

namespace talvo::models {

// Pending suggestions per contact. The whole answer is the map, keyed by
// contact id. A count is an integer, a number truncated toward zero or an
// integer text; any other value, and a number outside the 64-bit range, leaves
// its contact out. Only an answer that is not an object fails.
struct DiscoveryPendingByContact {
    QMap<QString, qint64> counts;

    friend bool operator==(const DiscoveryPendingByContact&, const DiscoveryPendingByContact&) = default;
};

struct DiscoveryScanBody {
    qint64 daysBack = 0;
    qint64 maxItems = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.daysBack, "daysBack");
        v(r.maxItems, "maxItems");
    }
    friend bool operator==(const DiscoveryScanBody&, const DiscoveryScanBody&) = default;
};

// "success" reads as true unless the answer holds a boolean false; the outcome
// is read from the same object ("queueZero", "streak", ... beside "success").
// Only "success" is written.
struct DiscoveryDismissResponse {
    bool success = true;
    DiscoveryDecisionOutcome outcome;

    friend bool operator==(const DiscoveryDismissResponse&, const DiscoveryDismissResponse&) = default;
};

struct DiscoveryApplyBody {
    std::optional<DiscoveryApplyOverrides> overrides;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.overrides, "overrides");
    }
    friend bool operator==(const DiscoveryApplyBody&, const DiscoveryApplyBody&) = default;
};

enum class DiscoveryFollowupAction { send, handoffDone };

inline const EnumTable<DiscoveryFollowupAction>& enumTable(DiscoveryFollowupAction)
{
    static const auto table = EnumTable<DiscoveryFollowupAction>::strict(
        {{DiscoveryFollowupAction::send, "send"}, {DiscoveryFollowupAction::handoffDone, "handoff_done"}});
    return table;
}

// Built only through make() or handoffDone(), which decide what of the user's
// edits goes out with the action.
class DiscoveryFollowupSendBody {
public:
    // Empty overrides go out as none. A hand-off sends only the edited message
    // text: the subject and template values stay behind.
    static DiscoveryFollowupSendBody make(DiscoveryFollowupAction action,
                                          std::optional<DiscoveryFollowupSendOverrides> overrides);
    static DiscoveryFollowupSendBody handoffDone(std::optional<QString> editedBody);

    DiscoveryFollowupAction action() const { return action_; }
    const std::optional<DiscoveryFollowupSendOverrides>& overrides() const { return overrides_; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action_, "action");
        v(r.overrides_, "overrides");
    }
    friend bool operator==(const DiscoveryFollowupSendBody&, const DiscoveryFollowupSendBody&) = default;

private:
    DiscoveryFollowupAction action_ = DiscoveryFollowupAction::send;
    std::optional<DiscoveryFollowupSendOverrides> overrides_;
};

// Whole days, from 1 to 30: a value outside is taken to the nearer end.
class DiscoverySnoozeBody {
public:
    explicit DiscoverySnoozeBody(qint64 days);
    qint64 days() const { return days_; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.days_, "days");
    }
    friend bool operator==(const DiscoverySnoozeBody&, const DiscoverySnoozeBody&) = default;

private:
    qint64 days_ = 1;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryPendingByContact)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryScanBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryDismissResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryApplyBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryFollowupSendBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoverySnoozeBody)
