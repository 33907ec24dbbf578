#pragma once

// What the detail view of a stored meeting needs of the app: the backend
// selection, the speech capability and the transcription on this computer as
// they stand, the note templates' names, the claimed meetings that wait for
// the user's own send, and the operations it hands on (the countdown's
// cancel, the delivery, the transcription, the browser, the entity picker).
// The shell implements it over the root environment; tests give fakes.
// Changes of what it reports are announced by its signals. Main thread only.

#include "BackendRouting/BackendKind.h"
#include "BackendRouting/BackendPair.h"
#include "MeetingLibrary/StoredMeeting.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUrl>

#include <memory>
#include <optional>

namespace talvo::desk {

class EntityPickerViewModel;

// How a transcription on this computer ended: it ran and stored its
// transcript, it ran and failed (the text says why), or it never started
// (no speech model for the live transcription's locale, or another meeting is being
// transcribed).
struct LocalTranscriptionOutcome {
    enum class Kind { transcribed, failed, notRun };
    Kind kind = Kind::notRun;
    QString error;

    static LocalTranscriptionOutcome transcribed() { return {Kind::transcribed, {}}; }
    static LocalTranscriptionOutcome failed(QString error) { return {Kind::failed, std::move(error)}; }
    static LocalTranscriptionOutcome notRun() { return {Kind::notRun, {}}; }
};

class MeetingDetailEnvironment : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // ---- what it reports
    virtual const routing::BackendPair& backendPair() const = 0;
    virtual routing::BackendKind selectedBackend() const = 0;
    // The meeting belongs to the backend selected now.
    virtual bool isOnSelectedBackend(const library::StoredMeeting& meeting) const = 0;
    // False where this installation can never sign in: no meeting is ever sent to the CRM.
    virtual bool sendsMeetings() const = 0;
    // Whether this computer can transcribe stored meetings (a speech model
    // for the live transcription's locale is installed).
    virtual bool canTranscribeLocally() const = 0;
    virtual std::optional<QString> locallyTranscribingMeetingID() const = 0;
    // The error of the last transcription on this computer, when it was of this meeting.
    virtual std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const = 0;
    // The name of the note template with this key; nothing when none has it.
    virtual std::optional<QString> templateName(const QString& key) const = 0;
    // The meetings that wait for an explicit send (AppSettings).
    virtual QSet<QString> claimedMeetingsAwaitingExplicitSend() const = 0;

    // ---- what it does
    // Stops the automatic delivery when it counts down this meeting.
    virtual void cancelAutoDelivery(const library::StoredMeetingPtr& meeting) = 0;
    virtual void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids) = 0;
    // Delivers the meeting; true when delivered. A refusal or failure is
    // stored on the meeting by the delivery.
    virtual QCoro::Task<bool> deliver(library::StoredMeetingPtr meeting) = 0;
    virtual QCoro::Task<LocalTranscriptionOutcome> transcribeLocally(library::StoredMeetingPtr meeting) = 0;
    // Opens a web address in the browser; false when nothing opened it.
    virtual bool openUrl(const QUrl& url) = 0;
    // The picker that links the meeting to a deal or a contact; none when
    // the app has no CRM client to search with.
    virtual std::unique_ptr<EntityPickerViewModel> makeEntityPicker(library::StoredMeetingPtr meeting,
                                                                    QObject* parent) = 0;

signals:
    void backendChanged();
    void localTranscriptionChanged();
    void templatesChanged();
};

} // namespace talvo::desk
