#pragma once

#include "Models/Meeting/SpeakerRoster.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

namespace talvo::capture {

// The transcript of one whole meeting as a single value. It has no JSON form:
// what is stored and sent are its parts.
struct MeetingTranscript {
    QString title;
    QString rawText; // the turns and the notes section
    QList<meeting::TranscriptSegment> segments;
    qint64 durationSeconds = 0;
    QString language;
    Date occurredAt;
    QString externalId;
    QList<meeting::MeetingAttendee> declaredAttendees;

    MeetingTranscript() = default;
    MeetingTranscript(QString title, QString rawText, QList<meeting::TranscriptSegment> segments,
                      qint64 durationSeconds, QString language, Date occurredAt, QString externalId,
                      QList<meeting::MeetingAttendee> declaredAttendees);

    // Assembles the transcript of a meeting: turns joined with the meeting's
    // join gap and labelled by the roster, the text with the notes, the
    // duration rounded to whole seconds (halves away from zero) and the
    // roster's transcript attendees. A duration that is not a number counts as
    // 0; one beyond the 64-bit range is held at its end.
    MeetingTranscript(const QString& title, const QList<meeting::CapturedSegment>& segments,
                      const QList<meeting::MeetingNote>& notes, const QString& language, double duration,
                      Date occurredAt, const QString& externalId, const meeting::SpeakerRoster& roster);

    friend bool operator==(const MeetingTranscript&, const MeetingTranscript&) = default;
};

} // namespace talvo::capture
