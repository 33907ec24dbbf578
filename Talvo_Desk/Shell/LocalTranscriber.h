#pragma once

// The transcription of a stored meeting on this machine, one meeting at a
// time, and the answer to "can this machine transcribe": the tray icon, the
// settings, the coach, the delivery and the library all read it. The last
// failure stays with its meeting until the next transcription starts.
// Main thread only.

#include "MeetingLibrary/StoredMeeting.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::platform {
class SpeechRecognizing;
}

namespace talvo::desk {

class AppSettings;
class AutoDeliveryCountdown;
class MeetingSession;

struct LocalTranscriptionFailure {
    QString meetingID;
    QString message;
    friend bool operator==(const LocalTranscriptionFailure&, const LocalTranscriptionFailure&) = default;
};

class LocalTranscriber final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString locallyTranscribingMeetingID READ locallyTranscribingMeetingIDText NOTIFY
                   locallyTranscribingMeetingIDChanged)

public:
    struct Services {
        library::MeetingStore& store;
        // The locale the live session transcribes in is the one of stored meetings too.
        const MeetingSession& session;
        AutoDeliveryCountdown& autoDelivery;
        const AppSettings& settings;
        // Whether this installation can sign in, and so send a meeting's audio anywhere.
        const auth::DesktopAuthStore& auth;
        // The recogniser on this machine; none: no transcription here.
        std::shared_ptr<platform::SpeechRecognizing> speech;
    };

    explicit LocalTranscriber(Services services, QObject* parent = nullptr);
    ~LocalTranscriber() override;

    // The error text when it failed; nothing when it worked or did not run.
    QCoro::Task<std::optional<QString>> transcribeLocally(library::StoredMeetingPtr meeting);
    std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const;
    // Offered only where it can give words: the same check as live transcription's.
    bool canTranscribeLocally() const;
    // Whether the transcription engine in force is the one on this machine.
    bool transcribesOnDevice() const;
    // Whether the recogniser has a model installed for the locale the live
    // session transcribes in.
    bool liveTranscriptionAvailable() const;
    // A model may have come or gone (installed, chosen, removed): the answer
    // is read again, and its signal emitted when it changed.
    void readAvailabilityAgain();

    const std::optional<QString>& locallyTranscribingMeetingID() const { return locallyTranscribingMeetingID_; }
    const std::optional<LocalTranscriptionFailure>& localTranscriptionFailure() const
    {
        return localTranscriptionFailure_;
    }

Q_SIGNALS:
    void locallyTranscribingMeetingIDChanged();
    // liveTranscriptionAvailable (and with it canTranscribeLocally and transcribesOnDevice) changed.
    void liveTranscriptionAvailableChanged();
    void localTranscriptionFailureChanged();

private:
    void setLocallyTranscribingMeetingID(const std::optional<QString>& id);
    void setLocalTranscriptionFailure(const std::optional<LocalTranscriptionFailure>& failure);
    QString locallyTranscribingMeetingIDText() const { return locallyTranscribingMeetingID_.value_or(QString()); }

    Services services_;
    bool lastAvailability_ = false;
    std::optional<QString> locallyTranscribingMeetingID_;
    std::optional<LocalTranscriptionFailure> localTranscriptionFailure_;
};

} // namespace talvo::desk
