#pragma once

// The goals side of the goals page: the journey, its missions with progress
// and expiry, the experience profile and the endowment. Read leniently: only a
// mission's `id` is required, and a mission without one is dropped by its list.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Models/Goals/Objective.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

namespace talvo::models {

enum class MissionJourneyKind { firstSteps, event, daily, unknown };

inline const EnumTable<MissionJourneyKind>& enumTable(MissionJourneyKind)
{
    using K = MissionJourneyKind;
    static const auto table = EnumTable<K>::withUnknown(
        K::unknown,
        {{K::firstSteps, "first-steps"}, {K::event, "event"}, {K::daily, "daily"}, {K::unknown, "unknown"}});
    return table;
}

enum class MissionPhase { pre, during, post, unknown };

inline const EnumTable<MissionPhase>& enumTable(MissionPhase)
{
    using P = MissionPhase;
    static const auto table = EnumTable<P>::withUnknown(
        P::unknown, {{P::pre, "pre"}, {P::during, "during"}, {P::post, "post"}, {P::unknown, "unknown"}});
    return table;
}

enum class MissionStatus { active, completed, dismissed, unknown };

inline const EnumTable<MissionStatus>& enumTable(MissionStatus)
{
    using S = MissionStatus;
    static const auto table = EnumTable<S>::withUnknown(
        S::unknown,
        {{S::active, "active"}, {S::completed, "completed"}, {S::dismissed, "dismissed"}, {S::unknown, "unknown"}});
    return table;
}

struct MomentumEndowment {
    qint64 daysSinceSignup = 0;
    qint64 deals = 0;
    qint64 contacts = 0;
    qint64 streak = 0;
    qint64 aiActions = 0;

    // Nothing built up yet; the days since signing up play no part.
    bool isEmpty() const { return deals <= 0 && contacts <= 0 && streak <= 0 && aiActions <= 0; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.daysSinceSignup, "daysSinceSignup", Field::lenient);
        v(r.deals, "deals", Field::lenient);
        v(r.contacts, "contacts", Field::lenient);
        v(r.streak, "streak", Field::lenient);
        v(r.aiActions, "aiActions", Field::lenient);
    }
    friend bool operator==(const MomentumEndowment&, const MomentumEndowment&) = default;
};

struct MomentumProfile {
    qint64 xp = 0;
    qint64 level = 1;
    qint64 currentFloor = 0;
    qint64 nextLevelAt = 0;
    double levelProgress = 0.0;
    std::optional<Date> levelReachedAt;

    // XP still missing to the next level, never below 0, held at the 64-bit limit.
    qint64 xpToNextLevel() const { return std::max<qint64>(goals::saturatingSubtract(nextLevelAt, xp), 0); }
    double clampedLevelProgress() const
    {
        return levelProgress <= 0.0 ? 0.0 : (levelProgress < 1.0 ? levelProgress : 1.0);
    }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.xp, "xp", Field::lenient);
        v(r.level, "level", Field::lenient);
        v(r.currentFloor, "currentFloor", Field::lenient);
        v(r.nextLevelAt, "nextLevelAt", Field::lenient);
        v(r.levelProgress, "levelProgress", Field::lenient);
        v(r.levelReachedAt, "levelReachedAt", goals::serviceDate);
    }
    friend bool operator==(const MomentumProfile&, const MomentumProfile&) = default;
};

struct GoalJourney {
    QString key;
    MissionJourneyKind kind = MissionJourneyKind::unknown;
    std::optional<QString> slug;
    std::optional<QString> eventName;
    std::optional<Date> eventDate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.key, "key", Field::lenient);
        v(r.kind, "kind", Field::lenient);
        v(r.slug, "slug", Field::lenient);
        v(r.eventName, "eventName", Field::lenient);
        v(r.eventDate, "eventDate", goals::serviceDate);
    }
    friend bool operator==(const GoalJourney&, const GoalJourney&) = default;
};

struct GoalMission {
    QString id;
    MissionJourneyKind journey = MissionJourneyKind::unknown;
    std::optional<MissionPhase> phase;
    std::optional<QString> title;
    std::optional<QString> missionDescription;
    std::optional<KeyResultKind> objectiveKind;
    std::optional<qint64> target;
    qint64 xpReward = 0;
    std::optional<QString> ctaDeepLink;
    qint64 priority = 0;
    bool isOptional = false;
    MissionStatus status = MissionStatus::active;
    qint64 progress = 0;
    std::optional<Date> completedAt;
    std::optional<Date> expiresAt;

    bool isCompleted() const { return status == MissionStatus::completed; }
    // Trimmed; none when blank or when it holds "{" or "%" (an unfilled template).
    std::optional<QString> displayTitle() const;
    std::optional<QString> displayDescription() const;
    std::optional<KeyResultKind> knownObjectiveKind() const;
    bool hasKnownObjectiveKind() const { return knownObjectiveKind().has_value(); }
    QString journeyKey() const;
    // The template of a daily mission's id, "daily.<day>.<template>.t<n>".
    std::optional<QString> dailyTemplateKey() const { return dailyTemplateKey(id); }
    static std::optional<QString> dailyTemplateKey(const QString& missionId);
    // Lapses after `now` and no later than the coming midnight in `zone`.
    bool expiresToday(Date now, const QTimeZone& zone) const;
    // progress / target within 0 to 1; none without a target above 0.
    std::optional<double> progressFraction() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.journey, "journey", Field::lenient);
        v(r.phase, "phase", Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.target, "target", Field::lenient);
        v(r.xpReward, "xpReward", Field::lenient);
        v(r.ctaDeepLink, "ctaDeepLink", Field::lenient);
        v(r.priority, "priority", Field::lenient);
        v(r.missionDescription, "description", Field::lenient);
        v(r.objectiveKind, "objectiveKind", Field::lenient);
        v(r.isOptional, "optional", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.progress, "progress", Field::lenient);
        v(r.completedAt, "completedAt", goals::serviceDate);
        v(r.expiresAt, "expiresAt", goals::serviceDate);
    }
    friend bool operator==(const GoalMission&, const GoalMission&) = default;
};

struct GoalsState {
    std::optional<GoalJourney> journey;
    QList<GoalMission> missions;

    // The missions that make up the journey: neither optional nor daily.
    QList<GoalMission> coreMissions() const;
    qint64 completedCoreCount() const;
    bool isJourneyComplete() const;
    // The active daily mission of lowest priority not yet expired at `moment`.
    std::optional<GoalMission> dailyMission(Date moment) const;
    // Active missions outside the daily track, by priority, at most `limit`.
    QList<GoalMission> activeMissions(qint64 limit) const;
    // The first open journey mission, by priority, whose id passes `test`.
    std::optional<GoalMission> nextMission(const std::function<bool(const QString&)>& test) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.journey, "journey", Field::lenient);
        v(r.missions, "missions", goals::lossyArray);
    }
    friend bool operator==(const GoalsState&, const GoalsState&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumEndowment)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumProfile)
TALVO_DECLARE_JSON_CODEC(talvo::models::GoalJourney)
TALVO_DECLARE_JSON_CODEC(talvo::models::GoalMission)
TALVO_DECLARE_JSON_CODEC(talvo::models::GoalsState)
