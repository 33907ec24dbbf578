/*
 * Gives GoogleTest a text form for meetings, attendees and the end detector's decisions and
 * phases. GoogleTest finds each PrintTo by argument-dependent lookup, so an overload has to stay
 * in the namespace of the type it prints. The functions are inline because several test sources
 * may include them.
 */
#pragma once

// Readable detection values in test failure messages.

#include "MeetingCapture/Detection/DetectedMeeting.h"
#include "MeetingCapture/Detection/MeetingEndDetector.h"

#include <ostream>

namespace talvo::meeting {

// A missing e-mail prints as "-", while a missing role prints nothing.
inline void PrintTo(const MeetingAttendee& a, std::ostream* os)
{
    *os << a.name.toStdString() << " <" << a.email.value_or(QStringLiteral("-")).toStdString() << ">"
        << (a.isSelf ? " io" : "") << (a.role ? " " + a.role->toStdString() : "");
}

} // namespace talvo::meeting

namespace talvo::capture {

inline void PrintTo(const DetectedMeeting& m, std::ostream* os)
{
    *os << "{" << m.id.toStdString() << " \"" << m.title.toStdString() << "\" " << m.startDate.iso8601().toStdString()
        << "→" << (m.endDate ? m.endDate->iso8601().toStdString() : "-") << " "
        << (m.conferenceURL ? m.conferenceURL->toString().toStdString() : "nessun link") << " "
        << enumTable(m.origin).wire(m.origin) << " [" << m.calendarName.value_or(QString()).toStdString() << "] ";
    for (const meeting::MeetingAttendee& a : m.attendees) {
        PrintTo(a, os);
        *os << "; ";
    }
    *os << "}";
}

// The switch has no default, so a compiler can warn when a kind is added without a name; "?" is
// left for values outside the list.
inline const char* kindName(MeetingEndDetector::Decision::Kind kind)
{
    using K = MeetingEndDetector::Decision::Kind;
    switch (kind) {
    case K::warn:
        return "warn";
    case K::wait:
        return "wait";
    case K::notifyOnly:
        return "notifyOnly";
    case K::cancelWarning:
        return "cancelWarning";
    case K::stop:
        return "stop";
    case K::trackUnresponsive:
        return "trackUnresponsive";
    }
    return "?";
}

inline void PrintTo(const MeetingEndDetector::Decision& d, std::ostream* os)
{
    *os << kindName(d.kind);
    if (d.stopAt)
        *os << "(" << d.stopAt->iso8601().toStdString() << ")";
}

inline void PrintTo(const MeetingEndDetector::Phase& p, std::ostream* os)
{
    using K = MeetingEndDetector::Phase::Kind;
    // Indexed by the numeric value of the kind, so the names must keep the order and number of the
    // enumerators in Phase::Kind.
    const char* names[] = {"warning", "listening", "notified", "unresponsive"};
    *os << names[int(p.kind)];
    if (p.kind == K::warning && p.since && p.stopAt)
        *os << "(" << p.since->iso8601().toStdString() << ", " << p.stopAt->iso8601().toStdString() << ")";
}

} // namespace talvo::capture
