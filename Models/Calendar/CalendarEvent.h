#pragma once

// Calendar events as the CRM service lists them: from the user's Google and
// Outlook calendars and from bookings, in one list, each tied to the CRM
// records it concerns.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QUrl;

namespace talvo::models {

// Only "outlook" and "booking" are themselves; every other text, "google"
// included, reads as `google`. A value that is not a text is an error.
enum class CalendarSource { google, outlook, booking };

inline const EnumTable<CalendarSource>& enumTable(CalendarSource)
{
    static const auto table = EnumTable<CalendarSource>::withFallback(CalendarSource::google,
                                                                      {
                                                                          {CalendarSource::google, "google"},
                                                                          {CalendarSource::outlook, "outlook"},
                                                                          {CalendarSource::booking, "booking"},
                                                                      });
    return table;
}

inline bool isNotOutlook(CalendarSource source) { return source != CalendarSource::outlook; }

struct CalendarEvent {
    QString id;
    CalendarSource source = CalendarSource::google;
    QString title;
    Date startAt;
    Date endAt;
    bool allDay = false;
    std::optional<QString> url;     // the event itself
    std::optional<QString> meetUrl; // its online meeting
    std::optional<QString> location;
    QStringList attendees;
    std::optional<QString> contactId;
    std::optional<QString> contactName;
    std::optional<QString> dealId;
    std::optional<QString> dealTitle;
    std::optional<QString> interactionId;
    std::optional<QString> bookingId;
    std::optional<QString> status; // free text of the service
    std::optional<QString> memberId;

    // Seconds from start to end; 0 when the end comes first.
    double duration() const;
    bool hasEnded(Date now) const { return endAt < now; }
    // Start inclusive, end exclusive.
    bool contains(Date moment) const { return startAt <= moment && moment < endAt; }
    // Over at `moment` with nothing recorded for it; an all-day event never asks for one.
    bool endedWithoutInteraction(Date moment) const;
    // The address of `meetUrl` / `url`: none when missing, empty or not an address.
    std::optional<QUrl> meetURL() const;
    std::optional<QUrl> eventURL() const;
    CalendarEvent withId(QString newId) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.source, "source");
        v(r.title, "title");
        v(r.startAt, "startAt");
        v(r.endAt, "endAt");
        v(r.allDay, "allDay", Field::optional | Field::lenient);
        v(r.url, "url", Field::lenient);
        v(r.meetUrl, "meetUrl", Field::lenient);
        v(r.location, "location", Field::lenient);
        v(r.attendees, "attendees", Field::optional | Field::lenient | ListCoding::strict);
        v(r.contactId, "contactId", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.dealTitle, "dealTitle", Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.bookingId, "bookingId", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.memberId, "memberId", Field::lenient);
    }
    friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

// One bad event fails the whole answer.
struct CalendarEventsResponse {
    QList<CalendarEvent> events;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.events, "events", ListCoding::strict);
    }
    friend bool operator==(const CalendarEventsResponse&, const CalendarEventsResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CalendarEvent)
TALVO_DECLARE_JSON_CODEC(talvo::models::CalendarEventsResponse)
