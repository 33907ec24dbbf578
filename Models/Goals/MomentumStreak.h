#pragma once

// The user's momentum as the goals page shows it: the activity streak with its
// week strip, shields and pause, the week's score, the milestones reached and
// the weekly receipt. Read leniently: every field that cannot be read takes its
// default, and only a value that is not an object fails; the lines of the score,
// the milestones and the receipt are strict and their lists drop a bad one.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>
#include <utility>

namespace talvo::models {

// "shield" and "off" are older texts of `shield` and `off`, still accepted.
enum class MomentumDayState { done, shield, paused, today, off, future, unknown };

inline const EnumTable<MomentumDayState>& enumTable(MomentumDayState)
{
    using S = MomentumDayState;
    // The first text of a case is the one written.
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::done, "done"},
                                                            {S::shield, "shielded"},
                                                            {S::paused, "paused"},
                                                            {S::today, "today"},
                                                            {S::off, "missed"},
                                                            {S::future, "future"},
                                                            {S::unknown, "unknown"},
                                                            {S::shield, "shield"},
                                                            {S::off, "off"},
                                                        });
    return table;
}

// The lenient reading of a day state: a wire text or an older text gives its
// case, anything else `unknown`.
MomentumDayState parseMomentumDayState(const QString& text);
// The strict lookup: only the seven wire texts.
std::optional<MomentumDayState> momentumDayStateFromWire(const QString& text);

enum class MomentumScoreCategory { actionItem, nba, review, reviewZero, interaction, overdueCleared, unknown };

inline const EnumTable<MomentumScoreCategory>& enumTable(MomentumScoreCategory)
{
    using C = MomentumScoreCategory;
    static const auto table = EnumTable<C>::withUnknown(C::unknown,
                                                        {
                                                            {C::actionItem, "action_item"},
                                                            {C::nba, "nba"},
                                                            {C::review, "review"},
                                                            {C::reviewZero, "review_zero"},
                                                            {C::interaction, "interaction"},
                                                            {C::overdueCleared, "overdue_cleared"},
                                                            {C::unknown, "unknown"},
                                                        });
    return table;
}

enum class MomentumMilestoneId {
    streak5,
    streak20,
    streak50,
    weeklyScore80,
    zeroQueueWeek,
    dealWon,
    onboardingComplete,
    eventCompleted,
    level5,
    unknown
};

inline const EnumTable<MomentumMilestoneId>& enumTable(MomentumMilestoneId)
{
    using M = MomentumMilestoneId;
    static const auto table = EnumTable<M>::withUnknown(M::unknown,
                                                        {
                                                            {M::streak5, "streak_5"},
                                                            {M::streak20, "streak_20"},
                                                            {M::streak50, "streak_50"},
                                                            {M::weeklyScore80, "weekly_score_80"},
                                                            {M::zeroQueueWeek, "zero_queue_week"},
                                                            {M::dealWon, "deal_won"},
                                                            {M::onboardingComplete, "onboarding_complete"},
                                                            {M::eventCompleted, "event_completed"},
                                                            {M::level5, "level_5"},
                                                            {M::unknown, "unknown"},
                                                        });
    return table;
}

enum class MomentumReceiptKind { discoveryApplied, brief, nba, transcriptApplied, unknown };

inline const EnumTable<MomentumReceiptKind>& enumTable(MomentumReceiptKind)
{
    using K = MomentumReceiptKind;
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {
                                                            {K::discoveryApplied, "discovery_applied"},
                                                            {K::brief, "brief"},
                                                            {K::nba, "nba"},
                                                            {K::transcriptApplied, "transcript_applied"},
                                                            {K::unknown, "unknown"},
                                                        });
    return table;
}

// One day of the streak's week strip: an object, or a bare day state (see
// MomentumStreak.cpp). Always written as an object.
struct MomentumStreakDay {
    QString day; // as the service writes it; also read from "date"
    std::optional<qint64> weekday;
    MomentumDayState state = MomentumDayState::unknown;

    // `day`, else the state's wire text, else "w" and the weekday.
    QString id() const;
    bool isCovered() const { return state == MomentumDayState::done || state == MomentumDayState::shield; }
    bool isWeekend() const { return weekday && *weekday >= 6; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.day, "day", Field::lenient);
        v(r.weekday, "weekday", Field::lenient);
        v(r.state, "state", Field::lenient);
    }
    friend bool operator==(const MomentumStreakDay&, const MomentumStreakDay&) = default;
};

// One day saved by a shield: a bare day text, or an object.
struct MomentumShieldUse {
    QString day;
    std::optional<Date> usedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.day, "day", Field::lenient);
        v(r.usedAt, "usedAt", goals::serviceDate);
    }
    friend bool operator==(const MomentumShieldUse&, const MomentumShieldUse&) = default;
};

// The days whose shield use the page has announced, so that each is announced
// once. Owned by the page; never coded.
struct StreakShieldLedger {
    QSet<QString> announcedDays;

    // The uses still to announce, in order, each day once; they are marked announced.
    QList<MomentumShieldUse> takeUnannounced(const QList<MomentumShieldUse>& uses);

    friend bool operator==(const StreakShieldLedger&, const StreakShieldLedger&) = default;
};

struct MomentumStreak {
    qint64 current = 0;
    bool todayDone = false;
    QList<MomentumStreakDay> weekDays;
    std::optional<qint64> shields;
    QStringList shieldsUsed; // the days a shield covered
    std::optional<Date> pausedUntil;
    std::optional<qint64> nextShieldIn;

    // A pause that ends exactly at `moment` still counts.
    bool isPaused(Date moment) const { return pausedUntil && *pausedUntil >= moment; }
    bool hasKnownDays() const;
    // Whole calendar days in `zone` from the day of `from` to the day of `until`;
    // 0 for none, the same day or a past date.
    static qint64 daysLeft(std::optional<Date> until, Date from, const QTimeZone& zone);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.current, "current", Field::lenient);
        v(r.todayDone, "todayDone", Field::lenient);
        v(r.weekDays, "weekDays", goals::lossyArray);
        v(r.shields, "shields", Field::lenient);
        v(r.shieldsUsed, "shieldsUsed", Field::encodeOnly);
        v(r.pausedUntil, "pausedUntil", goals::serviceDate);
        v(r.nextShieldIn, "nextShieldIn", Field::lenient);
    }
    // The used shields arrive as day texts, objects with "day" and "usedAt",
    // or a mixture; see MomentumStreak.cpp.
    friend bool operator==(const MomentumStreak&, const MomentumStreak&) = default;
};

struct MomentumScoreBreakdown {
    MomentumScoreCategory category = MomentumScoreCategory::unknown;
    qint64 count = 0;
    qint64 points = 0;
    qint64 cap = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.category, "category");
        v(r.count, "count");
        v(r.points, "points");
        v(r.cap, "cap");
    }
    friend bool operator==(const MomentumScoreBreakdown&, const MomentumScoreBreakdown&) = default;
};

struct MomentumScore {
    qint64 value = 0;
    QString weekStart;
    QList<MomentumScoreBreakdown> breakdown;

    // The score to show (never below 0) and the fill of its gauge (0 to 1, full at 100).
    static std::pair<qint64, double> gauge(qint64 score);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.value, "value", Field::lenient);
        v(r.weekStart, "weekStart", Field::lenient);
        v(r.breakdown, "breakdown", goals::lossyArray);
    }
    friend bool operator==(const MomentumScore&, const MomentumScore&) = default;
};

struct MomentumMilestone {
    MomentumMilestoneId id = MomentumMilestoneId::unknown;
    Date occurredAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.occurredAt, "occurredAt", DateCoding::millisOrZonedIso);
    }
    friend bool operator==(const MomentumMilestone&, const MomentumMilestone&) = default;
};

struct MomentumReceiptItem {
    MomentumReceiptKind kind = MomentumReceiptKind::unknown;
    qint64 count = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind");
        v(r.count, "count");
    }
    friend bool operator==(const MomentumReceiptItem&, const MomentumReceiptItem&) = default;
};

struct MomentumReceiptCumulative {
    qint64 actions = 0;
    qint64 hoursSavedTenths = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.actions, "actions");
        v(r.hoursSavedTenths, "hoursSavedTenths");
    }
    friend bool operator==(const MomentumReceiptCumulative&, const MomentumReceiptCumulative&) = default;
};

struct MomentumReceipt {
    QString isoWeek;
    QList<MomentumReceiptItem> items;
    qint64 hoursSavedTenths = 0;
    std::optional<MomentumReceiptCumulative> cumulative;

    // The sum of the lines' counts, held at the 64-bit limits.
    qint64 totalActions() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.isoWeek, "isoWeek", Field::lenient);
        v(r.items, "items", goals::lossyArray);
        v(r.hoursSavedTenths, "hoursSavedTenths", Field::lenient);
        v(r.cumulative, "cumulative", Field::lenient);
    }
    friend bool operator==(const MomentumReceipt&, const MomentumReceipt&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumStreakDay)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumShieldUse)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumStreak)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumScoreBreakdown)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumScore)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumMilestone)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumReceiptItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumReceiptCumulative)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumReceipt)
