/*
 * Turns calendar events and running applications into DetectedMeeting values and picks the one to
 * offer or record. Calendar queries go through meetings(), which filters events, converts them
 * with meeting() and sorts them; upcomingMeetings() narrows that to a window around the clock's
 * time, and currentMeeting() and suggestion() choose from the result. Running applications are
 * consulted only when suggestion() finds no calendar meeting. The detector keeps no list between
 * calls, only the cache of links found in event texts.
 */
#include "MeetingCapture/Detection/MeetingDetector.h"

#include "Support/Log.h"

#include <algorithm>

namespace talvo::capture {

TALVO_LOG_CATEGORY(lcMeetingDetector, "MeetingDetector")

namespace {

using platform::CalendarAuthorization;
using platform::CalendarEvent;

// These Italian texts go into titles and roles. An app without a name gives "Riunione su
// Videochiamata".
const QString untitledMeeting = QStringLiteral("Riunione");
const QString appMeetingPrefix = QStringLiteral("Riunione su ");
const QString unnamedApp = QStringLiteral("Videochiamata");
const QString organizerRole = QStringLiteral("organizzatore");

// Upcoming meetings reach back half an hour, so that one under way is seen.
constexpr double lookBackSeconds = 1800;
// How far ahead the meeting under way and the suggestion look.
constexpr double suggestionHorizonSeconds = 3600;

} // namespace

const QSet<QString>& MeetingDetector::conferencingBundleIDs()
{
    // Identifiers are matched whole and with case, so a variant of an app needs its own entry.
    static const QSet<QString> identifiers{
        QStringLiteral("us.zoom.xos"),
        QStringLiteral("com.microsoft.teams"),
        QStringLiteral("com.microsoft.teams2"),
        QStringLiteral("com.cisco.webexmeetingsapp"),
        QStringLiteral("com.webex.meetingmanager"),
        QStringLiteral("com.apple.FaceTime"),
        QStringLiteral("com.google.Chrome.app.kjgfgldnnfoeklkmfkjfagphfepbbdan"),
    };
    return identifiers;
}

MeetingDetector::MeetingDetector(platform::CalendarStore& calendar, const platform::RunningApplications& applications,
                                 const Clock& clock)
    : calendar_(calendar), applications_(applications), clock_(clock)
{
}

bool MeetingDetector::hasCalendarAccess() const
{
    return calendar_.authorizationStatus() == CalendarAuthorization::fullAccess;
}

bool MeetingDetector::isCalendarAccessDenied() const
{
    switch (calendar_.authorizationStatus()) {
    case CalendarAuthorization::restricted:
    case CalendarAuthorization::denied:
    case CalendarAuthorization::writeOnly:
        return true;
    case CalendarAuthorization::notDetermined:
    case CalendarAuthorization::fullAccess:
        return false;
    }
    return false;
}

QCoro::Task<bool> MeetingDetector::requestCalendarAccess()
{
    const CalendarAuthorization status = calendar_.authorizationStatus();
    if (status == CalendarAuthorization::fullAccess)
        co_return true;
    if (status != CalendarAuthorization::notDetermined)
        co_return false;
    // An exception from the request, thrown at once or while awaiting, is logged and becomes a
    // plain refusal, so callers need not catch it.
    try {
        co_return co_await calendar_.requestFullAccess();
    } catch (const std::exception& error) {
        qCWarning(lcMeetingDetector) << "Richiesta di accesso ai calendari non riuscita:" << error.what();
    }
    co_return false;
}

QList<DetectedMeeting> MeetingDetector::meetings(Date start, Date end)
{
    QList<DetectedMeeting> found;
    // Access is read again at each query, so a permission granted or withdrawn takes effect at the
    // next call without any reset here.
    if (!hasCalendarAccess() || !(end > start))
        return found;
    const QList<CalendarEvent> events = calendar_.events(start, end);
    for (const CalendarEvent& event : events) {
        // Dropped before conversion, so their texts are neither searched nor put in the link
        // cache.
        if (event.isAllDay || event.status == platform::CalendarEventStatus::cancelled)
            continue;
        if (auto detected = meeting(event))
            found.append(std::move(*detected));
    }
    // suggestion() takes the first match as the earliest, so it depends on this order.
    std::stable_sort(found.begin(), found.end(),
                     [](const DetectedMeeting& a, const DetectedMeeting& b) { return a.startDate < b.startDate; });
    return found;
}

QList<DetectedMeeting> MeetingDetector::upcomingMeetings(double horizonSeconds)
{
    const Date now = clock_.now();
    // At 10:00 with a horizon of 3600 the window is 9:30 to 11:00. The filter below then removes
    // what has ended by 10:00, and events without an end.
    QList<DetectedMeeting> found = meetings(now.addingSeconds(-lookBackSeconds), now.addingSeconds(horizonSeconds));
    found.removeIf([&](const DetectedMeeting& meeting) { return !meeting.endDate || !(*meeting.endDate > now); });
    return found;
}

std::optional<DetectedMeeting> MeetingDetector::currentMeeting(Date at)
{
    std::optional<DetectedMeeting> under;
    // The candidates come from the window around the clock's time, not around `at`, which only
    // filters them. A meeting already over by the clock is not found even if `at` falls inside it.
    const QList<DetectedMeeting> upcoming = upcomingMeetings(suggestionHorizonSeconds);
    for (const DetectedMeeting& meeting : upcoming) {
        // The start is included and the end is not: with meetings from 10:00 to 11:00 and 11:00 to
        // 12:00, 11:00 belongs to the second alone and is no overlap.
        if (meeting.origin != DetectedMeeting::Origin::calendar || meeting.startDate > at || !meeting.endDate
            || !(*meeting.endDate > at))
            continue;
        // Overlapping meetings are never guessed between.
        if (under)
            return std::nullopt;
        // The scan goes on after a hit, because a later entry may overlap this one.
        under = meeting;
    }
    return under;
}

std::optional<DetectedMeeting> MeetingDetector::suggestion()
{
    const QList<DetectedMeeting> upcoming = upcomingMeetings(suggestionHorizonSeconds);
    for (const DetectedMeeting& meeting : upcoming) {
        const Date now = clock_.now();
        if (meeting.startDate <= now.addingSeconds(DetectedMeeting::imminenceSeconds) && meeting.endDate
            && *meeting.endDate > now)
            return meeting;
    }

    const QStringList running = runningConferencingApps();
    if (running.isEmpty())
        return std::nullopt;
    const QString& bundleIdentifier = running.first();
    // Stays in use when the app has no name, or has quit between the two readings of the
    // application list.
    QString name = unnamedApp;
    const QList<platform::RunningApplication> applications = applications_.runningApplications();
    for (const platform::RunningApplication& application : applications) {
        if (application.bundleIdentifier != bundleIdentifier)
            continue;
        if (application.localizedName && !application.localizedName->isEmpty())
            name = *application.localizedName;
        break;
    }
    DetectedMeeting meeting;
    meeting.id = DetectedMeeting::runningAppId(bundleIdentifier);
    meeting.title = appMeetingPrefix + name;
    // The start is the moment of this call and the end stays absent. Two suggestions for the same
    // app therefore share an id but can differ as values, so compare ids to recognise the same
    // meeting.
    meeting.startDate = clock_.now();
    meeting.origin = DetectedMeeting::Origin::runningApp;
    return meeting;
}

QStringList MeetingDetector::runningConferencingApps() const
{
    QStringList running;
    const QList<platform::RunningApplication> applications = applications_.runningApplications();
    for (const platform::RunningApplication& application : applications) {
        if (application.bundleIdentifier && conferencingBundleIDs().contains(*application.bundleIdentifier))
            running.append(*application.bundleIdentifier);
    }
    return running;
}

std::optional<QString> MeetingDetector::recordingTitle(const QString& requested,
                                                       const std::optional<DetectedMeeting>& meeting)
{
    // A title of spaces alone counts as blank and falls through to the meeting's.
    const QString trimmed = requested.trimmed();
    if (!trimmed.isEmpty())
        return trimmed;
    if (meeting && meeting->origin == DetectedMeeting::Origin::calendar) {
        const QString title = meeting->title.trimmed();
        if (!title.isEmpty())
            return title;
    }
    return std::nullopt;
}

std::optional<DetectedMeeting> MeetingDetector::meeting(const CalendarEvent& event)
{
    const std::optional<QUrl> link = conferenceURL(event);
    // Counts the participants as the calendar lists them, before attendees() drops those without
    // name and address. A meeting can thus qualify with two participants and still end up with
    // fewer attendees.
    const bool enoughParticipants = event.participants && event.participants->size() >= 2;
    if (!link && !enoughParticipants)
        return std::nullopt;
    DetectedMeeting meeting;
    meeting.id = DetectedMeeting::calendarId(event.identifier, event.startDate);
    // Replaces only an absent title; an empty one is kept as it is.
    meeting.title = event.title.value_or(untitledMeeting);
    meeting.startDate = event.startDate;
    meeting.endDate = event.endDate;
    meeting.attendees = attendees(event);
    meeting.conferenceURL = link;
    meeting.origin = DetectedMeeting::Origin::calendar;
    meeting.calendarName = event.calendarTitle;
    return meeting;
}

QList<meeting::MeetingAttendee> MeetingDetector::attendees(const CalendarEvent& event)
{
    QList<meeting::MeetingAttendee> list;
    if (!event.participants)
        return list;
    // Both sides are normalized before they are compared, so the organizer is recognised by
    // address and not by name. Without an organizer address nobody gets the role.
    const std::optional<QString> organizer = meeting::MeetingAttendee::normalizedEmail(event.organizerUrl);
    for (const platform::CalendarParticipant& participant : *event.participants) {
        const std::optional<QString> email = meeting::MeetingAttendee::normalizedEmail(participant.url);
        // A blank name gives way to the address. A participant with neither is left out, having
        // nothing to be shown by.
        std::optional<QString> name = participant.name ? meeting::nonEmptyTrimmed(*participant.name) : std::nullopt;
        if (!name)
            name = email;
        if (!name)
            continue;
        std::optional<QString> role;
        if (email && organizer && *email == *organizer)
            role = organizerRole;
        list.append(meeting::MeetingAttendee(*name, email, participant.isCurrentUser, role,
                                             meeting::MeetingAttendee::Source::calendar));
    }
    return list;
}

std::optional<QUrl> MeetingDetector::conferenceURL(const CalendarEvent& event)
{
    // A URL that is not a conference link does not end the search; the texts are still tried.
    if (event.url && ConferenceLink::isConferenceURL(*event.url))
        return event.url;
    for (const std::optional<QString>& text : {event.location, event.notes}) {
        if (!text)
            continue;
        // Goes through the cache, so reading the same events again does not repeat the pattern
        // search. This is why the method, and meeting() with it, cannot be const.
        if (auto found = conferenceLinks_.link(*text))
            return found;
    }
    return std::nullopt;
}

} // namespace talvo::capture
