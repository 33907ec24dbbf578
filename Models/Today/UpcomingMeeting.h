#pragma once

// An upcoming calendar meeting that concerns a deal or a contact, as the
// service lists them for one deal and for one contact. `id` and `startAt` are
// required; a broken attendee list empties the list and keeps the meeting.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

struct UpcomingCalendarMeeting {
    struct Attendee {
        QString email;
        std::optional<QString> status; // as the service sends it; another type than text fails

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.email, "email");
            v(r.status, "status");
        }
        friend bool operator==(const Attendee&, const Attendee&) = default;
    };

    QString id;
    QString title = QStringLiteral("Meeting");
    Date startAt;
    std::optional<Date> endAt;
    std::optional<QString> externalUrl;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    QList<Attendee> attendees; // in the service's order

    // `externalUrl` as an address; none when absent or not a valid address.
    std::optional<QUrl> externalURL() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title", Field::optional | Field::lenient);
        v(r.startAt, "startAt", DateCoding::millisOrZonedIso);
        v(r.endAt, "endAt", goals::serviceDate);
        v(r.externalUrl, "externalUrl", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        // Strict: one bad attendee makes the list unreadable, which leaves it empty.
        v(r.attendees, "attendees", Field::optional | Field::lenient);
    }
    friend bool operator==(const UpcomingCalendarMeeting&, const UpcomingCalendarMeeting&) = default;
};

inline size_t qHash(const UpcomingCalendarMeeting::Attendee& attendee, size_t seed = 0) noexcept
{
    return hashing::hashValue(attendee, seed);
}

inline size_t qHash(const UpcomingCalendarMeeting& meeting, size_t seed = 0) noexcept
{
    return hashing::hashValue(meeting, seed);
}

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::UpcomingCalendarMeeting::Attendee)
TALVO_DECLARE_JSON_CODEC(talvo::models::UpcomingCalendarMeeting)
