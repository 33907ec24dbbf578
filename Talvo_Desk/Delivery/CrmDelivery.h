#pragma once

// Sends a finished meeting from the local library to the CRM service and keeps
// the delivery values of the stored meeting true at every step: refused
// without a trace when it is not the signed-in account's, still in capture or
// already in hand; held back ("pending") while its transcript is partial, its
// audio still closing or unreadable, or its backend unknown to this build; a
// meeting never delivered waits until the account's backend is known, so that
// a sign-in never sends it to the default one;
// then "sending", and "delivered", "failed" or back to "pending" when the
// account changed under it. Each change is saved at once under its label.
// After a delivery the service's AI extraction is polled for and copied onto
// the meeting.
//
// One instance lives for the whole process, on the main thread. The busy map
// tells views which meetings it is working on. Ownership and sign-in are
// tested again after every wait, and a meeting deleted meanwhile is never
// written again. A save that fails is not taken for a step done: a delivery
// whose start could not be saved does not go out, and one whose success could
// not be saved reports false (the disk still says "sending", so the next
// launch resends it and the service, keyed by the meeting's UUID, keeps one).

#include "BackendRouting/BackendKind.h"
#include "BackendRouting/BackendPair.h"
#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Delivery/DeliveryRecords.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QLocale>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stdexcept>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

using library::MeetingBusyReason;

class CrmDelivery final : public QObject {
    Q_OBJECT

public:
    // The delivery's own failures; their descriptions are what the meeting
    // stores in `deliveryError`.
    class DeliveryError : public std::runtime_error {
    public:
        enum class Kind {
            uploadFailed,    // status: the HTTP status, or -1 for an answer that is not HTTP
            audioUnreadable, // files: the names of the unreadable tracks, joined by ", "
            nothingToSend,
            invalidUploadURL,
            notDeliveredYet,
            partialTranscript,
            audioStillClosing,
            unknownBackend,
        };

        explicit DeliveryError(Kind kind, int status = 0, QString files = {});
        static DeliveryError uploadFailed(int status) { return DeliveryError(Kind::uploadFailed, status); }
        static DeliveryError audioUnreadable(QString files) { return DeliveryError(Kind::audioUnreadable, 0, files); }

        Kind kind() const { return kind_; }
        int status() const { return status_; }
        const QString& files() const { return files_; }
        // In the interface's language, or in the one given (Italian for the log).
        QString description(std::optional<QLocale::Language> language = std::nullopt) const;

        friend bool operator==(const DeliveryError& a, const DeliveryError& b)
        {
            return a.kind_ == b.kind_ && a.status_ == b.status_ && a.files_ == b.files_;
        }

    private:
        Kind kind_;
        int status_ = 0;
        QString files_;
    };

    // The account changed, or the meeting was trashed or deleted, between two
    // steps of a delivery. Never shown.
    class DeliveryInterrupted : public std::runtime_error {
    public:
        DeliveryInterrupted() : std::runtime_error("consegna interrotta") {}
    };

    struct Dependencies {
        net::APIClient* newClient = nullptr;
        net::APIClient* legacyClient = nullptr;
        // The backend chosen for the signed-in account.
        std::function<routing::BackendKind()> selectedBackend;
        // True once the selection is the account's own and not a default:
        // after a sign-in, when the probe of its backend has ended; false when
        // it never will be for this account (another signed in, the app
        // ending). Absent: the selection always is.
        std::function<QCoro::Task<bool>(const QString& subject)> backendKnown;
        // The selected backend refused the account as not a member.
        std::function<void()> onNoMembership;
        library::MeetingStore* store = nullptr;
        // The signed-in account's subject; nothing when signed out or empty.
        std::function<std::optional<QString>()> currentOwnerSubject;
        // Whether the session is still closing the audio files of that meeting.
        std::function<bool(const QString& meetingID)> isAudioClosing;
        routing::BackendPair backendPair;
        // Where the mix of a meeting is written ("<id>-mix.m4a").
        QString recordingsFolder;
        // The name the ingest gives of the transcription engine; nothing for on-device.
        std::function<std::optional<QString>()> transcriptionProvider;
        // The auto-delivery setting (AppSettings::autoDeliverAfterMeeting).
        std::function<bool()> autoDeliverAfterMeeting;
        const Clock* clock = nullptr; // the system clock when absent
    };

    struct AudioDelivery {
        QString transcriptID;
        QStringList skipped; // track files left out as unreadable
    };

    static constexpr char contentType[] = "audio/mp4";
    static constexpr int defaultExtractionAttempts = 5;

    explicit CrmDelivery(Dependencies dependencies, QObject* parent = nullptr);
    ~CrmDelivery() override;

    // ---- busy map
    const QMap<QString, MeetingBusyReason>& busy() const { return busy_; }
    // Stores the map; observers hear of it only when it differs.
    void setBusyMap(const QMap<QString, MeetingBusyReason>& map);
    std::optional<MeetingBusyReason> busyReason(const QString& meetingID) const;
    // Sets the entry, or removes it for nothing.
    void setBusy(std::optional<MeetingBusyReason> reason, const QString& meetingID);

    // ---- delivery
    // What blocks delivery of the meeting now, if anything.
    QCoro::Task<std::optional<DeliveryError>> audioGateVerdict(library::StoredMeetingPtr meeting, bool audioClosing);
    // Clears the error of a meeting held back for that kind of reason, and
    // saves under the label; true when it did. The reason is the one this
    // delivery recorded, never read back from the stored text, which is in
    // whatever language the interface had at the time.
    bool liftHold(const library::StoredMeetingPtr& meeting, DeliveryError::Kind kind, library::MeetingContext& context,
                  const char* label);
    // True only when the meeting was delivered and that was saved. Never throws.
    QCoro::Task<bool> deliver(library::StoredMeetingPtr meeting, library::MeetingContext& context);

    // The two request paths; both throw.
    QCoro::Task<QString> deliverText(library::StoredMeetingPtr meeting, net::APIClient& client);
    QCoro::Task<AudioDelivery> deliverAudio(library::StoredMeetingPtr meeting, library::MeetingContext& context,
                                            net::APIClient& client, std::optional<QString> subject);
    // PUTs the file to a presigned address: https (or loopback http) only, no
    // authorisation; a status outside 200-299 is uploadFailed. Failures never
    // carry the address.
    QCoro::Task<> putFile(QString filePath, QString uploadURL, QString contentType, net::APIClient& client);
    // Deletes the mix when the result's file is that mix, never a track.
    static void removeTemporaryMix(const QString& resultPath, const QString& mixPath);

    // The client of the backend the meeting belongs to (the selected one for
    // a meeting never delivered); none when its backend is unknown.
    net::APIClient* apiClient(const library::StoredMeeting& meeting) const;

    // ---- after a delivery
    // Polls the transcript up to `attempts` times (waits of 3, 6, 9, ... s)
    // until its summary arrives; saves "ai-extraction" at the end.
    QCoro::Task<> extractAI(library::StoredMeetingPtr meeting, library::MeetingContext& context,
                            int attempts = defaultExtractionAttempts);
    // Throws DeliveryError (notDeliveredYet, unknownBackend) or the client's error.
    QCoro::Task<> sendInternalItems(library::StoredMeetingPtr meeting, std::optional<QList<qint64>> itemIndexes,
                                    library::MeetingContext& context);
    // At launch: meetings left "sending" become "failed", then every meeting
    // due for delivery is sent again, one after the other. A meeting that
    // another resumption running now has taken on is left to it, and one
    // that is no longer due when its turn comes (delivered meanwhile) is not
    // sent.
    QCoro::Task<> resumeInterruptedDeliveries(QList<library::StoredMeetingPtr> meetings, QSet<QString> excluded,
                                              library::MeetingContext& context);
    static void applyCallEcho(const TranscriptCallEcho& echo, library::StoredMeeting& meeting);

    // The idempotency key of a meeting: its id read as a UUID (upper case),
    // else a new UUID.
    static QString idempotencyKey(const QString& meetingID);

signals:
    void busyChanged();

private:
    QCoro::Task<bool> runDelivery(library::StoredMeetingPtr meeting, library::MeetingContext& context);
    QCoro::Task<> runExtraction(library::StoredMeetingPtr meeting, library::MeetingContext& context, int attempts);
    // The client of a meeting's backend; nothing when the backend is unknown.
    struct Route {
        routing::BackendKind kind;
        net::APIClient* client;
    };
    std::optional<Route> route(const library::StoredMeeting& meeting) const;
    // Never delivered: it goes to the selected backend.
    bool followsSelection(const library::StoredMeeting& meeting) const;
    std::optional<QString> subject() const;
    bool canDeliver(const library::StoredMeetingPtr& meeting, library::MeetingContext& context,
                    const std::optional<QString>& subject) const;
    // Saves under the label; false when the store refused (it logged and recorded it).
    bool save(library::MeetingContext& context, const char* label);
    void holdBack(const library::StoredMeetingPtr& meeting, library::MeetingContext& context,
                  const DeliveryError& error);
    void reportMembershipRefusal(const std::exception& error, routing::BackendKind backend);
    const Clock& clock() const;

    Dependencies deps_;
    QMap<QString, MeetingBusyReason> busy_;
    // Meetings a running resumption has taken on and not yet finished with.
    QSet<QString> resuming_;
    // Why each meeting whose error this delivery wrote last was held back.
    QHash<QString, DeliveryError::Kind> holds_;
};

// Whether the record is still the context's own and not removed.
bool isLiveInContext(const library::StoredMeetingPtr& meeting, library::MeetingContext& context);

// The provider name the ingest sends for a stored engine choice (the raw
// value of AppSettings::transcriptionModel): "elevenlabs" for scribe (and a
// missing or unknown choice), "xai", "openai" for whisper, nothing for on-device.
std::optional<QString> transcriptionProviderFor(const std::optional<QString>& storedModel);

} // namespace talvo::desk
