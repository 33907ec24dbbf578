#pragma once

// What happened to each in-app tip, as the service remembers it per user
// ("/api/tips/state"), the patch that reports changes, and the rule by which
// one update changes a state on this side.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// A status the client does not know reads as `unknown` and is written as
// "active": "unknown" is never sent.
enum class TipStatus { active, dismissed, completed, unknown };

inline const EnumTable<TipStatus>& enumTable(TipStatus)
{
    using S = TipStatus;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::active, "active"}, {S::dismissed, "dismissed"}, {S::completed, "completed"}, {S::unknown, "active"}});
    return table;
}

struct TipStateUpdate {
    QString tipId;
    std::optional<bool> seen;
    std::optional<bool> dismissed;
    std::optional<bool> completed;
    std::optional<bool> ctaClicked;

    // No tip, or no flag that is true.
    bool isEmpty() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tipId, "tipId", Field::lenient);
        v(r.seen, "seen", Field::lenient);
        v(r.dismissed, "dismissed", Field::lenient);
        v(r.completed, "completed", Field::lenient);
        v(r.ctaClicked, "ctaClicked", Field::lenient);
    }
    friend bool operator==(const TipStateUpdate&, const TipStateUpdate&) = default;
};

struct TipState {
    QString tipId;
    TipStatus status = TipStatus::active;
    qint64 seenCount = 0;
    std::optional<Date> firstSeenAt;
    std::optional<Date> dismissedAt;
    std::optional<Date> completedAt;
    std::optional<Date> ctaClickedAt;

    // The state after `update` at `moment`: dates set once, a dismissed tip
    // never becomes completed, a completed or unknown one never changes status.
    TipState applying(const TipStateUpdate& update, Date moment) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.tipId, "tipId", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.seenCount, "seenCount", Field::lenient);
        v(r.firstSeenAt, "firstSeenAt", goals::serviceDate);
        v(r.dismissedAt, "dismissedAt", goals::serviceDate);
        v(r.completedAt, "completedAt", goals::serviceDate);
        v(r.ctaClickedAt, "ctaClickedAt", goals::serviceDate);
    }
    friend bool operator==(const TipState&, const TipState&) = default;
};

struct TipStateReset {
    QString prefix;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.prefix, "prefix");
    }
    friend bool operator==(const TipStateReset&, const TipStateReset&) = default;
};

// The body that reports changes; each part is sent only when set.
struct TipStatePatch {
    std::optional<QList<TipStateUpdate>> updates;
    std::optional<bool> tipsEnabled;
    std::optional<TipStateReset> reset;

    bool isEmpty() const { return (!updates || updates->isEmpty()) && !tipsEnabled && !reset; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.updates, "updates");
        v(r.tipsEnabled, "tipsEnabled");
        v(r.reset, "reset");
    }
    friend bool operator==(const TipStatePatch&, const TipStatePatch&) = default;
};

struct TipStatesResponse {
    QList<TipState> states; // read whole or not at all; states without a tip dropped
    bool tipsEnabled = true;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.states, "states", Field::lenient);
        v(r.tipsEnabled, "tipsEnabled", Field::lenient);
    }
    void afterDecode();
    friend bool operator==(const TipStatesResponse&, const TipStatesResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TipStateUpdate)
TALVO_DECLARE_JSON_CODEC(talvo::models::TipState)
TALVO_DECLARE_JSON_CODEC(talvo::models::TipStateReset)
TALVO_DECLARE_JSON_CODEC(talvo::models::TipStatePatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::TipStatesResponse)
