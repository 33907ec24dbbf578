/*
 * Checks when the audio of a delivered meeting may leave the disk. The fixture fills a temporary
 * store with meetings that each have a real 2000-byte track, so byte totals and file existence can
 * be compared directly. The retention test plans first and prunes afterwards, with one record
 * changed in between. The rules test needs no store: it varies plain values around one valid
 * combination, then maps stored settings to retention periods.
 */
#include "MeetingLibrary/RecordingArchive.h"

#include "MeetingLibrary/MeetingStore.h"
#include "TestSupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

namespace talvo::library {
namespace {

// A fixed present keeps ages exact to the second, whatever the clock of the machine says.
const Date kNow = Date::fromSecondsSince1970(1'780'000'000);

class RetentionTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        store = MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, kNow);
    }

    // A delivered meeting whose audio the CRM confirmed `backupAge` seconds ago.
    StoredMeetingPtr backedUp(const QString& id, double startedDaysAgo, double backupAge, const char* owner)
    {
        auto meeting =
            StoredMeeting::make(id, QStringLiteral("Riunione ") + id, kNow.addingSeconds(-startedDaysAgo * 86400),
                                QStringLiteral("it"), QString::fromUtf8(owner));
        const QString file = track(id);
        writeFile(QStringLiteral("recordings/") + QFileInfo(file).fileName(), QByteArray(2000, 'a'));
        // Opening with ReadWrite keeps the 2000 bytes just written. The time is set after the
        // content, since writing would move it, and lies 60 seconds before the backup so that the
        // file does not count as changed since.
        QFile handle(file);
        EXPECT_TRUE(handle.open(QIODevice::ReadWrite));
        EXPECT_TRUE(
            handle.setFileTime(kNow.addingSeconds(-backupAge - 60).toQDateTime(), QFileDevice::FileModificationTime));
        meeting->setMicrophoneAudioPath(file);
        meeting->setDeliveryState(DeliveryState::delivered);
        meeting->setRemoteTranscriptID(QStringLiteral("tr-") + id);
        meeting->setAudioBackedUpAt(kNow.addingSeconds(-backupAge));
        meeting->setCaptureState(CaptureState::completed);
        // Nothing is saved here: the caller can still change the returned record and then save all
        // of them once.
        store->mainContext().insert(meeting);
        return meeting;
    }

    // The microphone track of a meeting, named as the recorder names it.
    QString track(const QString& id) const
    {
        // A version 5 UUID depends only on its input, so the same id gives the same path again
        // when a test looks for the file.
        const QString uuid = QUuid::createUuidV5(QUuid(), id).toString(QUuid::WithoutBraces).toUpper();
        return path(QStringLiteral("recordings/%1-mic.aac").arg(uuid));
    }

    std::unique_ptr<MeetingStore> store;
};

TEST_F(RetentionTest, ThePlanListsOldestFirstAndCountsOtherAccountsAsHidden)
{
    backedUp(QStringLiteral("newer"), 20, 10 * 86400, "me");
    backedUp(QStringLiteral("older"), 40, 35 * 86400, "someone-else");
    // Backed up exactly seven days ago, which is already enough for the one-week period.
    backedUp(QStringLiteral("limit"), 30, 7 * 86400, "me");
    backedUp(QStringLiteral("young"), 5, 7 * 86400 - 1, "me");
    auto trashed = backedUp(QStringLiteral("trashed"), 50, 40 * 86400, "me");
    trashed->setDeletedAt(kNow);
    auto text = backedUp(QStringLiteral("text"), 50, 40 * 86400, "me");
    text->setDeliverAsText(true);
    store->save(QStringLiteral("test"));

    const PrunePlan plan = RecordingArchive::prunePlan(store->mainContext(), AudioRetention::oneWeek,
                                                       QStringLiteral("me"), std::nullopt, kNow);
    QStringList ids;
    for (const auto& item : plan.items)
        ids.append(item.id);
    // The start decides the order: 40, 30 and 20 days ago. By backup age, newer (10 days) would
    // come before limit (7 days).
    EXPECT_EQ(ids, (QStringList{"older", "limit", "newer"}));
    EXPECT_EQ(plan.hiddenCount(), 1);
    EXPECT_EQ(plan.visibleItems().size(), 2);
    // Hidden items count too: three files of 2000 bytes, one of them from the other account.
    EXPECT_EQ(plan.totalBytes(), 6000);

    EXPECT_TRUE(RecordingArchive::prunePlan(store->mainContext(), AudioRetention::keepForever, QStringLiteral("me"),
                                            std::nullopt, kNow)
                    .items.isEmpty());

    // The meeting trashed after planning keeps its audio.
    store->mainContext().fetch(QStringLiteral("limit"))->setDeletedAt(kNow);
    // Pruning looks at the records again, so three planned items free only two files of 2000
    // bytes. The hidden item is one of them.
    EXPECT_EQ(RecordingArchive::prune(plan.items, AudioRetention::oneWeek, kNow, *store, path("recordings")), 4000);
    EXPECT_TRUE(QFile::exists(track(QStringLiteral("limit"))));
    EXPECT_FALSE(QFile::exists(track(QStringLiteral("older"))));
    EXPECT_EQ(store->mainContext().fetch(QStringLiteral("older"))->microphoneAudioPath(), std::nullopt);
    EXPECT_EQ(RecordingArchive::prune({}, AudioRetention::oneWeek, kNow, *store, path("recordings")), 0);
}

TEST(BackupVerificationRules, EveryConditionMustHold)
{
    const Date start = kNow.addingSeconds(-7200);
    const Date backup = kNow.addingSeconds(-3600);
    const auto check = [&](std::optional<Date> at, bool delivered, std::optional<QString> remote, bool asText,
                           QList<std::optional<Date>> dates) {
        return BackupVerification::isVerified(at, delivered, remote, asText, start, dates, kNow);
    };
    const std::optional<QString> remote = QStringLiteral("tr");
    // A file may be 5 seconds newer than the backup; at 6 it counts as changed, and a file without
    // a known date is refused.
    EXPECT_TRUE(check(backup, true, remote, false, {backup.addingSeconds(5)}));
    EXPECT_FALSE(check(backup, true, remote, false, {backup.addingSeconds(6)}));
    EXPECT_FALSE(check(backup, true, remote, false, {std::nullopt}));
    EXPECT_FALSE(check(backup, true, remote, true, {}));
    EXPECT_FALSE(check(backup, false, remote, false, {}));
    EXPECT_FALSE(check(backup, true, QString(), false, {}));
    EXPECT_FALSE(check(start.addingSeconds(-1), true, remote, false, {}));
    EXPECT_FALSE(check(kNow.addingSeconds(61), true, remote, false, {}));
    EXPECT_FALSE(check(std::nullopt, true, remote, false, {}));

    // A missing setting and the unlisted number 5 both fall back to three months. Zero is a choice
    // of its own and must not be read as missing.
    EXPECT_EQ(AudioRetentions::fromSetting(std::nullopt), AudioRetention::threeMonths);
    EXPECT_EQ(AudioRetentions::fromSetting(5), AudioRetention::threeMonths);
    EXPECT_EQ(AudioRetentions::fromSetting(0), AudioRetention::keepForever);
    EXPECT_EQ(AudioRetentions::fromSetting(7), AudioRetention::oneWeek);
}

} // namespace
} // namespace talvo::library
