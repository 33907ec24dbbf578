#pragma once

// The seller's calendar as the daily briefing shows it: timed events, and
// all-day entries (a holiday, a fair over several days, a deal's deadline,
// entries the service judges to be noise) with the reads an agenda offers over
// them. Every list of all-day entries, and the events of the next busy day,
// keep what can be read and leave out the rest.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// A timed event, possibly matched to a deal. Read strictly.
struct BriefingCalendarEvent {
    QString id;
    QString title;
    QString start; // as the service sends it; not parsed here
    QString end;
    QStringList attendees;
    QString link;
    std::optional<QString> matchedDealId;
    std::optional<QString> matchedDealTitle;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
        v(r.start, "start");
        v(r.end, "end");
        v(r.attendees, "attendees");
        v(r.link, "link");
        v(r.matchedDealId, "matchedDealId");
        v(r.matchedDealTitle, "matchedDealTitle");
    }
    friend bool operator==(const BriefingCalendarEvent&, const BriefingCalendarEvent&) = default;
};

// What an all-day entry is. Never fails: any other text, or a value that is
// not a text, is `unknown`.
enum class BriefingAllDayKind { noise, holiday, multiDay, dealDeadline, other, unknown };

inline const EnumTable<BriefingAllDayKind>& enumTable(BriefingAllDayKind)
{
    static const auto table =
        EnumTable<BriefingAllDayKind>::withUnknown(BriefingAllDayKind::unknown,
                                                   {
                                                       {BriefingAllDayKind::noise, "noise"},
                                                       {BriefingAllDayKind::holiday, "holiday"},
                                                       {BriefingAllDayKind::multiDay, "multi_day"},
                                                       {BriefingAllDayKind::dealDeadline, "deal_deadline"},
                                                       {BriefingAllDayKind::other, "other"},
                                                       {BriefingAllDayKind::unknown, "unknown"},
                                                   });
    return table;
}

// One all-day entry, read field by field with fallbacks: only a missing or
// empty title refuses it (a title of spaces is kept as sent).
struct BriefingAllDayEntry {
    BriefingAllDayKind kind = BriefingAllDayKind::unknown;
    QString title;
    std::optional<QString> dealId; // the deal of a deadline
    std::optional<qint64> day;     // day `day` of `of`, inside an entry over several days
    std::optional<qint64> of;
    std::optional<bool> isFair;
    bool listed = true; // shown in the agenda list; without a readable value, all but noise are
    std::optional<bool> quietDay;

    bool isLinkedDealDeadline() const;

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind", Field::lenient);
        v(r.title, "title", Field::lenient | Field::emptyIsAbsent);
        v(r.dealId, "dealId", Field::lenient);
        v(r.day, "day", Field::lenient);
        v(r.of, "of", Field::lenient);
        v(r.isFair, "isFair", Field::lenient);
        v(r.listed, "listed", Field::lenient);
        v(r.quietDay, "quietDay", Field::lenient);
    }
    friend bool operator==(const BriefingAllDayEntry&, const BriefingAllDayEntry&) = default;
};

// Today's all-day entries. Never fails: anything but an object, or an
// "allDay" that is not a list, gives no entries.
struct BriefingAgenda {
    QList<BriefingAllDayEntry> allDay;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    QList<BriefingAllDayEntry> listedEntries() const;
    // Entries of kind `other` that are not listed: the agenda says how many it hides.
    qint64 hiddenOtherCount() const;
    // A holiday, or an entry that makes the day a quiet one.
    bool isQuietDay() const;
    std::optional<BriefingAllDayEntry> fairEntry() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.allDay, "allDay", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const BriefingAgenda&, const BriefingAgenda&) = default;
};

struct BriefingTomorrowAgenda {
    std::optional<QString> date; // as the service sends it
    QList<BriefingAllDayEntry> allDay;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.date, "date", Field::lenient);
        v(r.allDay, "allDay", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const BriefingTomorrowAgenda&, const BriefingTomorrowAgenda&) = default;
};

// The next day that has anything in the calendar.
struct BriefingNextBusyDay {
    QString date; // as the service sends it
    QList<BriefingCalendarEvent> events;
    QList<BriefingAllDayEntry> allDay;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.date, "date");
        v(r.events, "events", Field::lenient | ListCoding::lossy);
        v(r.allDay, "allDay", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const BriefingNextBusyDay&, const BriefingNextBusyDay&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingCalendarEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingAllDayEntry)
TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingAgenda)
TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingTomorrowAgenda)
TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingNextBusyDay)
