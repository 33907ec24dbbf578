#pragma once

// The user's activity streak, as the streak answers carry it. Read leniently:
// every field that cannot be read takes its default, and only a value that is
// not an object fails.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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

// One day of the streak's week strip: an object, or a bare day state.
struct MomentumStreakDay {
    QString day; // as the service writes it; also read from "date"
    std::optional<qint64> weekday;
    MomentumDayState state = MomentumDayState::unknown;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.day, "day", Field::lenient | alias("date"));
        v(r.weekday, "weekday", Field::lenient);
        v(r.state, "state", Field::lenient);
    }
    friend bool operator==(const MomentumStreakDay&, const MomentumStreakDay&) = default;
};

struct MomentumStreak {
    qint64 current = 0;
    bool todayDone = false;
    QList<MomentumStreakDay> weekDays;
    std::optional<qint64> shields;
    QStringList shieldsUsed; // the days a shield covered
    std::optional<Date> pausedUntil;
    std::optional<qint64> nextShieldIn;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.current, "current", Field::lenient);
        v(r.todayDone, "todayDone", Field::lenient);
        v(r.weekDays, "weekDays", Field::lenient | ListCoding::lossy);
        v(r.shields, "shields", Field::lenient);
        v(r.shieldsUsed, "shieldsUsed", Field::encodeOnly);
        v(r.pausedUntil, "pausedUntil", Field::lenient);
        v(r.nextShieldIn, "nextShieldIn", Field::lenient);
    }
    // The used shields arrive as day texts, objects with "day" and "usedAt",
    // or a mixture; see MomentumStreak.cpp.
    friend bool operator==(const MomentumStreak&, const MomentumStreak&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumStreakDay)
TALVO_DECLARE_JSON_CODEC(talvo::models::MomentumStreak)
