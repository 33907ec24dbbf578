#pragma once

// What the goals and momentum records share: how they read the service's
// lists and dates, and the arithmetic that must not overflow on extreme
// values from the service.

#include "Support/Coding/Options.h"
#include "Support/Date.h"

#include <QDate>
#include <QtGlobal>

#include <limits>
#include <optional>

class QTimeZone;

namespace talvo::models::goals {

// The lenient list of the domain records: bad elements are dropped silently,
// and a value that is not a list leaves the record's default (the empty list).
inline constexpr Options lossyArray = Field::lenient | ListCoding::lossy;

// A date of the service, milliseconds or ISO 8601 with its zone; anything
// else leaves the field at its default.
inline constexpr Options serviceDate = Field::lenient | DateCoding::millisOrZonedIso;

// The calendar day that holds `moment` in `zone`.
QDate dayIn(Date moment, const QTimeZone& zone);

// Whole calendar days in `zone` from the day of `from` to the day of `to`
// (negative when `to` lies on an earlier day); none when either has no day.
std::optional<qint64> calendarDaysBetween(Date from, Date to, const QTimeZone& zone);

// a + b and a - b held at the 64-bit limits instead of wrapping.
inline qint64 saturatingAdd(qint64 a, qint64 b)
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

inline qint64 saturatingSubtract(qint64 a, qint64 b)
{
    qint64 difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// done / target within 0 to 1; a target of 0 or less gives 0.
inline double clampedRatio(qint64 done, qint64 target)
{
    if (target <= 0)
        return 0.0;
    const double ratio = static_cast<double>(done) / static_cast<double>(target);
    return ratio < 0.0 ? 0.0 : (ratio > 1.0 ? 1.0 : ratio);
}

} // namespace talvo::models::goals
