#pragma once

// The bodies of the goal calls: a mission's progress and the activity
// streak's pause, with the pause's answer.

#include "Models/Goals/MomentumStreak.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct MissionProgressBody {
    std::optional<QString> missionId;
    std::optional<QString> journeyKey;
    std::optional<QString> evidence;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.missionId, "missionId");
        v(r.journeyKey, "journeyKey");
        v(r.evidence, "evidence");
    }
    friend bool operator==(const MissionProgressBody&, const MissionProgressBody&) = default;
};

// Pauses the streak until a moment, or sends null for no pause. The moment
// goes out as whole milliseconds since 1970, rounded half away from zero.
struct StreakPauseBody {
    std::optional<Date> pausedUntil;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pausedUntil, "pausedUntil", DateCoding::millis | Field::writeNull);
    }
    friend bool operator==(const StreakPauseBody&, const StreakPauseBody&) = default;
};

struct StreakPauseResponse {
    MomentumStreak streak; // the empty streak when missing or unreadable

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.streak, "streak", Field::lenient);
    }
    friend bool operator==(const StreakPauseResponse&, const StreakPauseResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MissionProgressBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::StreakPauseBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::StreakPauseResponse)
