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
struct SalvageRecord;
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
    Q_PROPERTY(bool isReadingBack READ isReadingBack NOTIFY readBackChanged)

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
    // written here a batch at a time. A reading an earlier launch did not
    // finish goes on where its record says (SalvageRecord.h) first. Nothing
    // for a store in memory, or with nothing set aside to read.
    QCoro::Task<> bringBackSetAsideMeetings();
    // What came of it, over every launch that read the same stores; none
    // before it ran or when there was nothing to bring back.
    const std::optional<library::StoreSalvage::Report>& setAsideSalvage() const { return setAsideSalvage_; }
    // The user was told what came back: the reading's record goes.
    void salvageWasTold();

    // The reading under way: the rows tried (those of earlier launches
    // among them) of those found.
    struct ReadBack {
        bool active = false;
        int done = 0;
        int total = 0;
        friend bool operator==(const ReadBack&, const ReadBack&) = default;
    };
    const ReadBack& readBack() const { return readBack_; }
    bool isReadingBack() const { return readBack_.active; }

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

    // The account `subject` signed in: the finished meetings without owner
    // become its own. `adding`: more came into the library since it signed
    // in (read back from a set-aside store), announced beside those claimed then.
    void claimUnownedMeetings(const QString& subject, const std::optional<QString>& email, bool adding = false);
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
    void readBackChanged();

private:
    bool storeIsOnDisk() const;
    QString libraryFolder() const;
    void keepSalvageRecord(const library::SalvageRecord& record);
    void setReadBack(ReadBack progress);
    // Kept from the automatic delivery until the user sends them.
    void awaitExplicitSend(const QStringList& ids);

    Services services_;
    QStringList recoveredMeetingIDs_;
    std::unique_ptr<HeldItems> heldRecordings_;
    int heldNoticeCount_ = 0;
    bool heldRecordingsShown_ = false;
    QStringList claimedMeetingIDs_;
    std::optional<library::StoreSalvage::Report> setAsideSalvage_;
    bool salvageStarted_ = false;
    // This launch's reading of set-aside stores, as last kept; none without one.
    std::unique_ptr<library::SalvageRecord> salvageRecord_;
    ReadBack readBack_;
    // The reading under way, stopped when the app ends before it (its record goes on from there).
    std::shared_ptr<library::StoreSalvage> salvage_;
};

} // namespace talvo::desk
