#pragma once

// One meeting the meeting detector found: a calendar event, or a running
// conferencing app. Two values are the same meeting when their `id`s are
// equal; as values they are equal only when every field is.

#include "Models/Meeting/SpeakerRoster.h"
#include "Support/Coding/Enum.h"
#include "Support/Date.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace talvo::capture {

// Wire texts "calendar" and "runningApp".
enum class DetectedMeetingOrigin { calendar, runningApp };

inline const EnumTable<DetectedMeetingOrigin>& enumTable(DetectedMeetingOrigin)
{
    static const auto table = EnumTable<DetectedMeetingOrigin>::strict({
        {DetectedMeetingOrigin::calendar, "calendar"},
        {DetectedMeetingOrigin::runningApp, "runningApp"},
    });
    return table;
}

struct DetectedMeeting {
    using Origin = DetectedMeetingOrigin;

    // Calendar: "<event identifier>:<start in seconds since 1970>", so that
    // the occurrences of a recurring event differ; running app:
    // "app:<application identifier>", the same at every look.
    QString id;
    QString title;
    // For a running app, when it was found.
    Date startDate;
    // Always absent for a running app.
    std::optional<Date> endDate;
    // In the calendar's order; empty for a running app.
    QList<meeting::MeetingAttendee> attendees;
    std::optional<QUrl> conferenceURL;
    Origin origin = Origin::calendar;
    std::optional<QString> calendarName;

    // A meeting is offered this long before it starts.
    static constexpr double imminenceSeconds = 300;

    // The id of a calendar event; a missing event identifier is replaced by a
    // fresh random one, so such an event gets a new id at every query.
    static QString calendarId(const std::optional<QString>& eventIdentifier, Date start);
    static QString runningAppId(const QString& bundleIdentifier);
    // The start written as the shortest decimal that reads back to the same
    // number, always with a fraction ("1714557600.0").
    static QString secondsText(double seconds);

    // The application identifier of a running-app meeting; absent for a
    // calendar meeting whatever its id.
    std::optional<QString> runningAppBundleID() const;
    QStringList attendeeNames() const;
    // Starts within five minutes of `now` (or has started) and has not ended;
    // without an end it never ends.
    bool isActiveOrImminent(Date now) const;
    // What the speaker roster reads of the meeting.
    meeting::RosterMeeting rosterMeeting() const;

    friend bool operator==(const DetectedMeeting&, const DetectedMeeting&) = default;
};

} // namespace talvo::capture
