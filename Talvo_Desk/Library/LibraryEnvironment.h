#pragma once

// What the library window needs of the root environment: the sign-in and the
// recording as they stand, and the operations it hands on (trash, restore,
// purge, take-over, recording, delivery, transcription on this computer). The
// shell implements it over its services; the window's models take it through
// their constructors and never reach a service another way. Changes of what
// it reports are announced by its signals. Main thread only.

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Common/RecordingPhase.h"
#include "Talvo_Desk/Common/SignInEnvironment.h"
#include "Talvo_Desk/Library/DeletionPrompt.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::desk {

class LibraryEnvironment : public QObject {
    Q_OBJECT

public:
    // The library being read back from a store set aside as damaged: the
    // meetings tried of those found (none found yet while the file is opened).
    struct ReadBack {
        int done = 0;
        int total = 0;
        friend bool operator==(const ReadBack&, const ReadBack&) = default;
    };

    using QObject::QObject;

    // ---- what it reports
    virtual SignIn signInState() const = 0;
    // The signed-in account's subject; nothing when signed out, while the
    // sign-in is being restored, or when the subject is empty.
    virtual std::optional<QString> currentOwnerSubject() const = 0;
    // The signed-in account's e-mail, only when the identity provider
    // verified it: the only address that may make two accounts one person.
    virtual std::optional<QString> verifiedEmail() const = 0;
    virtual RecordingPhase recordingPhase() const = 0;
    // The meeting being transcribed on this computer, if any.
    virtual std::optional<QString> locallyTranscribingMeetingID() const = 0;
    // Whether stored meetings can be transcribed on this computer at all.
    virtual bool canTranscribeLocally() const = 0;
    virtual int heldRecordingCount() const = 0;
    // Nothing unless the library is being read back at launch.
    virtual std::optional<ReadBack> libraryReadBack() const = 0;
    // The label of the global shortcut that starts and stops a recording.
    virtual QString recordShortcutLabel() const = 0;
    // The claimed meetings that wait for the user's own send (a setting).
    virtual QSet<QString> claimedMeetingsAwaitingExplicitSend() const = 0;

    // ---- what it does
    // One candidate per meeting, in order, with the meeting's busy reason.
    virtual QList<library::DeletionCandidate>
    deletionCandidates(const QList<library::StoredMeetingPtr>& meetings) const = 0;
    virtual TrashActionResult moveToTrash(const QList<library::StoredMeetingPtr>& meetings) = 0;
    virtual TrashActionResult restoreFromTrash(const QList<library::StoredMeetingPtr>& meetings) = 0;
    virtual TrashActionResult purgeFromTrash(const QList<library::StoredMeetingPtr>& meetings) = 0;
    // Failed with a text, or done; never blocked.
    virtual TrashActionResult takeOverMeetings(const library::ForeignAccount& account) = 0;
    // Stops the automatic delivery countdown when it counts down this meeting.
    virtual void cancelAutoDelivery(const library::StoredMeetingPtr& meeting) = 0;

    // The following start their work and return at once; it runs to its end
    // on the main thread and reports through the meetings and the signals.
    // A new recording for the calendar meeting under way, if any.
    virtual void startRecording() = 0;
    // Starts a recording when idle, else stops the running one.
    virtual void toggleRecording() = 0;
    virtual void deliver(const library::StoredMeetingPtr& meeting) = 0;
    // The meetings left half-sent, and those due, delivered again; never
    // the excluded ones.
    virtual void resumeInterruptedDeliveries(const QList<library::StoredMeetingPtr>& meetings,
                                             const QSet<QString>& excluding) = 0;
    virtual void transcribeLocally(const library::StoredMeetingPtr& meeting) = 0;
    virtual void showHeldRecordings() = 0;
    virtual void openSettings() = 0;

signals:
    void signInChanged();
    void recordingPhaseChanged();
    void locallyTranscribingMeetingIDChanged();
    void heldRecordingsChanged();
    void libraryReadBackChanged();
};

} // namespace talvo::desk
