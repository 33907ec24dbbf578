#pragma once

// Which meeting, if any, is going on now: calendar events that carry a
// conference link or list at least two participants, and the conferencing
// apps that run. Shared by the meeting watcher, the shell's record action
// and the calendar agenda. Main thread only.

#include "MeetingCapture/Detection/ConferenceLink.h"
#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "Platform/Calendar/CalendarStore.h"
#include "Platform/RunningApps/RunningApplications.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QSet>

namespace talvo::capture {

class MeetingDetector {
public:
    // The seven application identifiers of the conferencing apps.
    static const QSet<QString>& conferencingBundleIDs();

    MeetingDetector(platform::CalendarStore& calendar, const platform::RunningApplications& applications,
                    const Clock& clock);
    MeetingDetector(const MeetingDetector&) = delete;
    MeetingDetector& operator=(const MeetingDetector&) = delete;

    bool hasCalendarAccess() const;
    // Restricted, denied or write-only; not when not yet asked.
    bool isCalendarAccessDenied() const;
    // Asks only when not yet asked; a failed question answers false.
    QCoro::Task<bool> requestCalendarAccess();

    // The calendar meetings of [start, end), by start; equal starts keep the
    // calendar's order. Empty without access or for an empty window.
    QList<DetectedMeeting> meetings(Date start, Date end);
    // From half an hour ago to `horizonSeconds` ahead, only those still to end.
    QList<DetectedMeeting> upcomingMeetings(double horizonSeconds);
    // The one calendar meeting under way at `at`; nothing when none or when
    // several overlap.
    std::optional<DetectedMeeting> currentMeeting(Date at);
    // The meeting to offer for recording now: the earliest calendar meeting
    // that has begun or begins within five minutes, else the first running
    // conferencing app.
    std::optional<DetectedMeeting> suggestion();
    // Identifiers of the running conferencing apps, in the system's order,
    // repeated for an app that runs twice.
    QStringList runningConferencingApps() const;

    // The requested title trimmed, else a calendar meeting's trimmed title;
    // nothing when both are blank. An app meeting's title is never used.
    static std::optional<QString> recordingTitle(const QString& requested,
                                                 const std::optional<DetectedMeeting>& meeting);

    // The event as a meeting, or nothing when it carries no conference link
    // and lists fewer than two participants.
    std::optional<DetectedMeeting> meeting(const platform::CalendarEvent& event);
    // The event's participants as attendees, in the calendar's order.
    static QList<meeting::MeetingAttendee> attendees(const platform::CalendarEvent& event);
    // The event's URL when it is a conference link, else the first one in its
    // location, then in its notes.
    std::optional<QUrl> conferenceURL(const platform::CalendarEvent& event);

    const ConferenceLinkCache& linkCache() const { return conferenceLinks_; }
    // The store it reads; its changed() says the meetings may read differently.
    platform::CalendarStore& calendar() const { return calendar_; }

private:
    platform::CalendarStore& calendar_;
    const platform::RunningApplications& applications_;
    const Clock& clock_;
    ConferenceLinkCache conferenceLinks_;
};

} // namespace talvo::capture
