#pragma once

// The meeting session as the notes panel reads and drives it, beyond what
// the live transcript views see: where the session stands (idle, starting,
// recording, finishing), the meeting's title, start and notes, the watcher's
// end-of-meeting notice, what becomes of the meeting after the stop (which
// the footer's caption says), the recording shortcut's label, the finished
// meeting kept after a stop, and the operations on them (notes, keep
// recording, finish, discard). The shell implements it over the root
// environment. Finish and discard start their work and return at once; the
// panel follows the session through the signals. Main thread only.

#include "MeetingCapture/Transcript/SpeechTallies.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Date.h"
#include "Talvo_Desk/Common/RecordingPhase.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::desk {

class NotePanelSession : public QObject {
    Q_OBJECT

public:
    // The end-of-meeting notice: the watcher judged the meeting over; the
    // automatic stop comes at `stopAt` when one is scheduled.
    struct EndNotice {
        std::optional<Date> stopAt;
        friend bool operator==(const EndNotice&, const EndNotice&) = default;
    };

    // What becomes of the meeting once it is stopped and saved, as the app
    // will do it: the automatic delivery's countdown, a send left to the
    // user, a sign-in first (recorded with nobody signed in), nothing until
    // the account it was recorded for signs in again (another one is signed
    // in now, or none), or nothing ever (this installation cannot sign in).
    enum class AfterStop { sentByItself, sentByHand, signInFirst, ownerSignsIn, staysHere };

    using QObject::QObject;

    virtual RecordingPhase phase() const = 0;
    virtual QString title() const = 0;
    virtual std::optional<Date> startedAt() const = 0;
    virtual QList<meeting::MeetingNote> notes() const = 0;
    virtual std::optional<EndNotice> endNotice() const = 0;
    virtual AfterStop afterStop() const = 0;
    // The address of the account the recording is for, when it is known.
    virtual std::optional<QString> ownerEmail() const = 0;
    // False where this installation can never sign in (a build without a client id).
    virtual bool canSignIn() const = 0;
    // The label of the global shortcut that starts and stops a recording.
    virtual QString recordShortcutLabel() const = 0;
    // The meeting the last stop saved, until it is dismissed.
    virtual library::StoredMeetingPtr finishedMeeting() const = 0;
    // Who spoke how much so far; none before there is enough speech.
    virtual std::optional<capture::SpeakingShare> speakingShare() const = 0;
    // The other side of the call as the live transcript names it (its label of the other track).
    virtual QString counterpartLabel() const = 0;

    // Trims the text; adds nothing when it is blank.
    virtual void addNote(const QString& text) = 0;
    virtual void removeNote(const QUuid& id) = 0;
    virtual void keepRecording() = 0;
    // Stops and saves the recording.
    virtual void finish() = 0;
    // Throws the recording away.
    virtual void discard() = 0;

Q_SIGNALS:
    void phaseChanged();
    void notesChanged();
    void endNoticeChanged();
    // The sign-in, the recording's account or the setting changed: afterStop() may read differently.
    void afterStopChanged();
    void finishedMeetingChanged();
};

} // namespace talvo::desk
