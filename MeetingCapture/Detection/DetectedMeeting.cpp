/*
 * Builds the ids of detected meetings, takes the application identifier back out of one, and
 * derives small facts from a single meeting. runningAppId and runningAppBundleID share one prefix,
 * so what the first writes the second can read.
 */
#include "MeetingCapture/Detection/DetectedMeeting.h"

#include <QUuid>

#include <charconv>
#include <cmath>

namespace talvo::capture {

namespace {

const QLatin1String appPrefix("app:");

} // namespace

QString DetectedMeeting::secondsText(double seconds)
{
    // Fixed notation has no exponent: the largest double alone takes 309 digits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    // Infinity and NaN have no decimal digits, so they leave here before a fraction could be added
    // to them.
    if (result.ec != std::errc() || !std::isfinite(seconds))
        return QString::number(seconds, 'g', 17);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(u'.'))
        text += QLatin1String(".0");
    return text;
}

QString DetectedMeeting::calendarId(const std::optional<QString>& eventIdentifier, Date start)
{
    const QString identifier =
        eventIdentifier ? *eventIdentifier : QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return identifier + u':' + secondsText(start.secondsSince1970);
}

QString DetectedMeeting::runningAppId(const QString& bundleIdentifier) { return appPrefix + bundleIdentifier; }

std::optional<QString> DetectedMeeting::runningAppBundleID() const
{
    // The origin is tested too, since a calendar's event identifier could itself begin with the
    // prefix.
    if (origin != Origin::runningApp || !id.startsWith(appPrefix))
        return std::nullopt;
    return id.mid(appPrefix.size());
}

QStringList DetectedMeeting::attendeeNames() const
{
    QStringList names;
    names.reserve(attendees.size());
    for (const meeting::MeetingAttendee& attendee : attendees)
        names.append(attendee.name);
    return names;
}

bool DetectedMeeting::isActiveOrImminent(Date now) const
{
    // At 10:00 a meeting starting at 10:05 counts, one starting at 10:06 does not.
    return startDate <= now.addingSeconds(imminenceSeconds) && (!endDate || *endDate > now);
}

meeting::RosterMeeting DetectedMeeting::rosterMeeting() const { return {attendees, origin == Origin::calendar}; }

} // namespace talvo::capture
