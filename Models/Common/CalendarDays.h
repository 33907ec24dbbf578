#pragma once

// Calendar steps in a given time zone, shared by the e-mail and follow-up
// rules: days are calendar days of that zone, never multiples of 86,400
// seconds, so a week across a change of summer time keeps its local hours.

#include "Support/Date.h"

#include <QDate>
#include <QTimeZone>

#include <optional>

namespace talvo::models::calendardays {

// The local date of an instant in the zone.
QDate localDate(Date instant, const QTimeZone& zone);
// `hour`:`minute`:00 of a local date; a time that the zone skips moves to the
// next time that exists, a time it repeats takes its first occurrence.
std::optional<Date> atTime(QDate day, int hour, int minute, const QTimeZone& zone);
// The instant `days` calendar days after `instant`, at the same local time.
std::optional<Date> addingDays(Date instant, int days, const QTimeZone& zone);
// 1 for Sunday through 7 for Saturday.
int weekdayNumber(QDate day);

// When a message may be scheduled to go out: from two minutes after now to 30
// calendar days later, the same for e-mail drafts and follow-ups.
inline constexpr double minimumLeadSeconds = 120;
inline constexpr int windowDays = 30;

struct Window {
    Date lower;
    Date upper;
    bool contains(Date date) const { return !(date < lower) && !(upper < date); }
    friend bool operator==(const Window&, const Window&) = default;
};

Window schedulingWindow(Date now, const QTimeZone& zone);

} // namespace talvo::models::calendardays
