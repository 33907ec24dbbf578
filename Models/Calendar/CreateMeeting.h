#pragma once

// Scheduling a meeting with a contact: the service creates the calendar
// event, optionally with an online conference, records a meeting interaction
// and answers with links to the new event.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct CreateMeetingRequest {
    QString title;
    QString contactId;
    std::optional<QStringList> attendeeContactIds; // further contacts to invite
    std::optional<QString> dealId;
    QString startTime; // isoTimestamp text, not the JSON date convention
    QString endTime;
    std::optional<QString> description;
    bool conference = false; // ask the service for an online conference

    // ISO 8601 in UTC, no fraction, ending in "Z": the form of every time
    // bound the calendar queries send, whatever the device's zone.
    static QString isoTimestamp(Date date);

    CreateMeetingRequest() = default;
    CreateMeetingRequest(QString title, QString contactId, std::optional<QString> dealId, QString startTime,
                         QString endTime, std::optional<QString> description, bool conference,
                         std::optional<QStringList> attendeeContactIds = std::nullopt);
    CreateMeetingRequest(QString title, QString contactId, std::optional<QString> dealId, Date start, Date end,
                         std::optional<QString> description, bool conference,
                         std::optional<QStringList> attendeeContactIds = std::nullopt);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
        v(r.contactId, "contactId");
        v(r.attendeeContactIds, "attendeeContactIds");
        v(r.dealId, "dealId");
        v(r.startTime, "startTime");
        v(r.endTime, "endTime");
        v(r.description, "description");
        v(r.conference, "conference");
    }
    friend bool operator==(const CreateMeetingRequest&, const CreateMeetingRequest&) = default;
};

// Never fails on its fields: an answer that does not say "ok" is a 2xx
// answer and counts as success.
struct CreateMeetingResponse {
    bool ok = true;
    std::optional<QString> interactionId;
    std::optional<QString> auditId;
    std::optional<QString> calendarUrl; // the created event
    std::optional<QString> hangoutLink; // its online conference

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.ok, "ok", Field::optional | Field::lenient);
        v(r.interactionId, "interactionId", Field::lenient);
        v(r.auditId, "auditId", Field::lenient);
        v(r.calendarUrl, "calendarUrl", Field::lenient);
        v(r.hangoutLink, "hangoutLink", Field::lenient);
    }
    friend bool operator==(const CreateMeetingResponse&, const CreateMeetingResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CreateMeetingRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateMeetingResponse)
