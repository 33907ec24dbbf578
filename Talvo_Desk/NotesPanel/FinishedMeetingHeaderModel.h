#pragma once

// The strip above the review of a finished meeting: that it was saved, its
// title, and one line with the start time (hour and minute in the
// interface's locale), the duration as the app's clock shows it, the number
// of notes and of attendees (each only when there is one), with the
// attendees' names as the help of their count. Read-only; follows every
// change of the stored meeting. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class FinishedMeetingHeaderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel for its finished meeting")
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString startTimeText READ startTimeText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY changed)
    Q_PROPERTY(QString notesText READ notesText NOTIFY changed)
    Q_PROPERTY(bool showsAttendees READ showsAttendees NOTIFY changed)
    Q_PROPERTY(QString attendeesText READ attendeesText NOTIFY changed)
    Q_PROPERTY(QString attendeeNames READ attendeeNames NOTIFY changed)

public:
    explicit FinishedMeetingHeaderModel(QObject* parent = nullptr);

    void setMeeting(library::StoredMeetingPtr meeting);

    QString title() const;
    QString startTimeText() const;
    QString durationText() const;
    bool showsNotes() const;
    QString notesText() const;
    bool showsAttendees() const;
    QString attendeesText() const;
    // The names in stored order, joined by ", ".
    QString attendeeNames() const;

signals:
    void changed();

private:
    library::StoredMeetingPtr meeting_;
    QMetaObject::Connection connection_;
};

} // namespace talvo::desk
