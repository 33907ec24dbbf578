#pragma once

// What the review of a finished meeting needs of the app: the automatic
// delivery countdown and its cancel, the delivery itself, the network, the
// sign-in, transcription on this computer, the coach's summary of the call,
// the browser, the library window and the panel that holds the review. The
// shell implements it over the root environment; the review's models take it
// through their constructors and never reach a service another way. Every
// operation that does work starts it and returns at once: the work runs to
// its end on the main thread and reports through the stored meeting and the
// signals below. Main thread only.

#include "BackendRouting/BackendPair.h"
#include "CallCoach/Protocol/CoachVocabulary.h"
#include "CallCoach/State/CopilotState.h"
#include "MeetingLibrary/StoredMeeting.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace talvo::desk {

class CallOutcomeModel;

// A stored text the review reads as missing: absent, or nothing but white space.
inline bool isBlankOrAbsent(const std::optional<QString>& text) { return !text || text->trimmed().isEmpty(); }

// What the coach left of the last call it followed.
struct CoachCallSummary {
    QString meetingID;
    // The checklist topics still open at the end of the call.
    QList<coach::CopilotItem> missedItems;
    QList<coach::CopilotObjectionType> objections;
    // Why the coach never judged the call, when it did not.
    std::optional<coach::CopilotNotEvaluatedReason> notEvaluated;
    // The call was coached on the microphone track alone.
    bool singleTrack = false;
};

class FinishedMeetingEnvironment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // ---- what it reports
    // The seconds left of the automatic delivery when it counts down this meeting.
    virtual std::optional<int> autoDeliverCountdown(const library::StoredMeeting& meeting) const = 0;
    // The auto-delivery setting (AppSettings::autoDeliverAfterMeeting).
    virtual bool autoDeliverAfterMeeting() const = 0;
    // The computer has no usable network path now.
    virtual bool isOffline() const = 0;
    // A sign-in is under way.
    virtual bool isSignInBusy() const = 0;
    // The subject of the account signed in, when one is.
    virtual std::optional<QString> currentOwnerSubject() const = 0;
    // Why this installation can never sign in (a build without a client id); empty when it can.
    virtual std::optional<QString> signInUnavailableReason() const = 0;
    virtual const routing::BackendPair& backendPair() const = 0;
    // Whether this computer can transcribe a stored meeting (speech models
    // for its language are installed).
    virtual bool canTranscribeLocally() const = 0;
    virtual std::optional<QString> locallyTranscribingMeetingID() const = 0;
    // The error of the last transcription on this computer, when it was of this meeting.
    virtual std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const = 0;
    // The meeting belongs to the backend selected now.
    virtual bool isOnSelectedBackend(const library::StoredMeeting& meeting) const = 0;
    // The delivery service is sending the meeting or asking the CRM for its AI note.
    virtual bool isDeliveryWorking(const library::StoredMeeting& meeting) const = 0;
    // What the coach kept of the last call, if anything.
    virtual std::optional<CoachCallSummary> coachSummary() const = 0;
    // The call outcome block of the meeting, over the library's store and
    // the meeting's CRM client; none when the meeting's backend is unknown.
    virtual std::unique_ptr<CallOutcomeModel> makeCallOutcome(const library::StoredMeetingPtr& meeting,
                                                              bool proposesMove) = 0;

    // ---- what it does
    // Stops the automatic delivery when it counts down this meeting.
    virtual void cancelAutoDelivery(const library::StoredMeetingPtr& meeting) = 0;
    virtual void deliver(const library::StoredMeetingPtr& meeting) = 0;
    // Asks the CRM for the AI note of a delivered meeting again, as the
    // delivery does after sending it.
    virtual void fetchNote(const library::StoredMeetingPtr& meeting) = 0;
    virtual void signIn() = 0;
    virtual void transcribeLocally(const library::StoredMeetingPtr& meeting) = 0;
    // Opens a web address in the browser; false when nothing opened it.
    virtual bool openUrl(const QUrl& url) = 0;
    // Brings the library window forward (it shows the navigation's selection).
    virtual void raiseLibrary() = 0;
    // Forgets the finished meeting and closes the panel that shows it.
    virtual void closeFinishedMeeting() = 0;

signals:
    void countdownChanged();
    void connectivityChanged();
    void signInChanged();
    void localTranscriptionChanged();
    void coachSummaryChanged();
    // What the delivery service works on changed.
    void deliveryWorkChanged();
};

} // namespace talvo::desk
