#pragma once

// What the launch found in the recordings folder and what the user decides
// about it: the recordings brought back as meetings (announced until seen),
// the ones held aside for the user to import by hand (the list, the notice
// of the newly held, whether their sheet is shown) and the ownerless
// meetings the signed-in account took (announced until the user sent or set
// them aside). Every meeting it brings in or claims waits for an explicit
// send. Runs once at start-up, over a library on disk only. Main thread only.

#include "MeetingLibrary/StoreSalvage.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::library {
class MeetingStore;
class RecoverySources;
class StoreFileSystem;
namespace HeldRecordings {
struct Item;
}
} // namespace talvo::library

namespace talvo::desk {

class AppSettings;
class MeetingOwnership;
class MeetingSession;

class LaunchRecovery final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList recoveredMeetingIDs READ recoveredMeetingIDs NOTIFY recoveredMeetingIDsChanged)
    Q_PROPERTY(int heldRecordingCount READ heldRecordingCount NOTIFY heldRecordingsChanged)
    Q_PROPERTY(int heldNoticeCount READ heldNoticeCount NOTIFY heldNoticeCountChanged)
    Q_PROPERTY(bool heldRecordingsShown READ heldRecordingsShown WRITE setHeldRecordingsShown NOTIFY
                   heldRecordingsShownChanged)
    Q_PROPERTY(QStringList claimedMeetingIDs READ claimedMeetingIDs NOTIFY claimedMeetingIDsChanged)

public:
    using HeldItems = QList<library::HeldRecordings::Item>;

    struct Services {
        library::MeetingStore& store;
        library::RecoverySources& sources;
        library::StoreFileSystem& files;
        QString recordingsDirectory;
        // Its recording in progress is never taken for an orphan.
        const MeetingSession& session;
        const MeetingOwnership& ownership;
        AppSettings& settings;
        const Clock& clock;
        // Whether the transcription engine in force is the one on this machine.
        std::function<bool()> transcribesOnDevice;
    };

    explicit LaunchRecovery(Services services, QObject* parent = nullptr);
    ~LaunchRecovery() override;

    // The meetings of the store this launch set aside as damaged that can
    // still be read, brought back into the fresh one before the recovery
    // looks for recordings the library lacks: read on a worker thread,
    // written here a batch at a time. Nothing for a store that opened otherwise.
    QCoro::Task<> bringBackSetAsideMeetings();
    // What came of it; none before it ran or when there was nothing to bring back.
    const std::optional<library::StoreSalvage::Report>& setAsideSalvage() const { return setAsideSalvage_; }

    // The recovery of the launch, as the store opened; nothing over a store
    // in memory or one that waits for the user's choice.
    void run();

    const QStringList& recoveredMeetingIDs() const { return recoveredMeetingIDs_; }
    // The notices of launch recovery were seen: they go.
    void clearRecoveredMeetingIDs();

    const HeldItems& heldRecordings() const { return *heldRecordings_; }
    int heldRecordingCount() const;
    int heldNoticeCount() const { return heldNoticeCount_; }
    void clearHeldNotice();
    bool heldRecordingsShown() const { return heldRecordingsShown_; }
    void setHeldRecordingsShown(bool shown);
    // Reads the held list again from the folder (empty over a store in memory).
    void refreshHeldRecordings();
    // The error text to show, if any.
    std::optional<QString> recoverHeldRecordings(const HeldItems& items);

    // The account `subject` signed in: the finished meetings without owner become its own.
    void claimUnownedMeetings(const QString& subject, const std::optional<QString>& email);
    const QStringList& claimedMeetingIDs() const { return claimedMeetingIDs_; }
    // The user decided about the claimed meetings (sent or set aside): empty.
    void setClaimedMeetingIDs(const QStringList& ids);

    static QString recoveredMeetingDefaultTitle(Date date);

Q_SIGNALS:
    void recoveredMeetingIDsChanged();
    void heldRecordingsChanged();
    void heldNoticeCountChanged();
    void heldRecordingsShownChanged();
    void claimedMeetingIDsChanged();

private:
    bool storeIsOnDisk() const;
    // Kept from the automatic delivery until the user sends them.
    void awaitExplicitSend(const QStringList& ids);

    Services services_;
    QStringList recoveredMeetingIDs_;
    std::unique_ptr<HeldItems> heldRecordings_;
    int heldNoticeCount_ = 0;
    bool heldRecordingsShown_ = false;
    QStringList claimedMeetingIDs_;
    std::optional<library::StoreSalvage::Report> setAsideSalvage_;
    // The reading under way, stopped when the app ends before it.
    std::shared_ptr<library::StoreSalvage> salvage_;
};

} // namespace talvo::desk
