#pragma once

// The meeting slot a contact proposes in a reply, in Italian words (a weekday,
// tomorrow, a date, an hour), dated in the Rome time zone, and the message
// that confirms the call to the contact.

#include "Support/Coding/Record.h"

#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

// The service sends one inside a conversation thread ("suggestedMeeting").
// "startAt" is milliseconds or an ISO 8601 text with its zone; a text without
// a zone is refused, never guessed as UTC.
struct MeetingSlotSuggestion {
    Date startAt;
    bool hasTime = true; // false: only a day was found, the time is the default 10:00

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.startAt, "startAt");
        v(r.hasTime, "hasTime");
    }
    friend bool operator==(const MeetingSlotSuggestion&, const MeetingSlotSuggestion&) = default;
};

struct MeetingSlot {
    struct Day {
        int year = 0;
        int month = 0;
        int day = 0;
        friend bool operator==(const Day&, const Day&) = default;
    };
    struct TodayParts {
        Day day;
        int weekday = 0; // 0 Sunday to 6 Saturday
    };
    struct Time {
        int hour = 0;
        int minute = 0;
        friend bool operator==(const Time&, const Time&) = default;
    };

    // Europe/Rome; the system's zone where the time-zone database lacks it.
    static const QTimeZone& timeZone();
    static constexpr const char* meetLinkPlaceholder = "[link Meet]";

    static std::optional<MeetingSlotSuggestion> suggestion(const std::optional<QString>& text, Date now);
    // The reply before its quoted history.
    static QString stripQuotedReply(const QString& text);
    // Lenient as calendar arithmetic: a day past the month's end carries into the next month.
    static std::optional<Date> date(int year, int month, int day, int hour, int minute);
    // The next working day at 10:00.
    static Date defaultSlot(Date now);
    static QString slotText(Date slot, bool english);
    static QString confirmationText(const std::optional<QString>& name, Date slot, bool english);

    static TodayParts todayParts(Date now);
    static Day addingDays(int count, Day day);
    static std::optional<Day> findDate(const QString& lowered, Date now);
    static std::optional<Time> findTime(const QString& lowered);
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MeetingSlotSuggestion)
