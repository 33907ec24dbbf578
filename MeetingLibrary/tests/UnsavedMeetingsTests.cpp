/*
 * Follows meetings that could not be saved through the list that holds them: adding one also
 * writes a rescue copy to a folder, a later pass can write the copies again, and a retry drops
 * those that save. The file writer and the save step are passed in as functions, so the test
 * chooses which of them fail.
 */
#include "MeetingLibrary/UnsavedMeetings.h"

#include "MeetingLibrary/Store/StoreError.h"
#include "TestSupport/TempFolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace talvo::library {
namespace {

const Date kWhen = Date::fromSecondsSince1970(1'780'000'000);

StoredMeetingPtr unsavedMeeting(const char* id)
{
    auto meeting = StoredMeeting::make(QString::fromUtf8(id), QStringLiteral("Riunione"), kWhen, QStringLiteral("it"),
                                       QStringLiteral("kp_me"));
    meeting->setSegments({meeting::TranscriptSegment{0, 2, QStringLiteral("Io"), QStringLiteral("buongiorno")}});
    return meeting;
}

// Takes the place of atomicWrite and fails without touching the disk, so copies written earlier
// stay where they are.
FileStatus refuseEveryWrite(const QString& path, const QByteArray&)
{
    return FileError{FileError::Step::write, path, 28};
}

class UnsavedMeetingsTest : public talvo::testing::TempFolderTest {};

TEST_F(UnsavedMeetingsTest, EntriesKeepTheirPlaceAndRetryDropsOnlyTheSavedOnes)
{
    const auto a = unsavedMeeting("6F1C2B3A-4D5E-4F60-8172-93A4B5C6D7E8");
    const auto b = unsavedMeeting("0A1B2C3D-4E5F-4061-8273-94A5B6C7D8E9");
    UnsavedMeetings unsaved;
    EXPECT_EQ(unsaved.lastError(), std::nullopt);
    EXPECT_EQ(unsaved.add(a, QStringLiteral("disco pieno"), folder(), kWhen, atomicWrite).kind(),
              MeetingRescueFile::WriteOutcome::Kind::full);
    unsaved.add(b, QStringLiteral("disco pieno"), folder(), kWhen, atomicWrite);
    // Adding the same meeting again updates its error in place, giving a with "sola lettura" and
    // then b with "disco pieno". That is why lastError() below still gives b's error, although a's
    // was reported later.
    unsaved.add(a, QStringLiteral("sola lettura"), folder(), kWhen, atomicWrite);
    ASSERT_EQ(unsaved.count(), 2);
    EXPECT_EQ(unsaved.entries().first().meeting, a);
    EXPECT_EQ(unsaved.entries().first().error, QStringLiteral("sola lettura"));
    EXPECT_EQ(unsaved.lastError(), QStringLiteral("disco pieno"));
    EXPECT_TRUE(QFile::exists(MeetingRescueFile::filePath(folder(), a->id())));

    // Every copy refused at quit: all missing.
    EXPECT_FALSE(unsaved.writeRescueFiles(folder(), kWhen, refuseEveryWrite));
    // The copy of a from the first add still exists, but a refused rewrite counts as missing all
    // the same.
    EXPECT_EQ(unsaved.missingRescueIDs(), (QStringList{a->id(), b->id()}));

    QStringList savedAfter;
    const bool empty = unsaved.retry(
        [&](const StoredMeetingPtr& meeting) {
            // The first entry fails, yet b must still be tried. The thrown message becomes a's new
            // error, and the second callback runs for b alone.
            if (meeting == a)
                throw StoreError(QStringLiteral("SQLite"), 8, QStringLiteral("database in sola lettura"));
        },
        [&](const StoredMeetingPtr& meeting) { savedAfter.append(meeting->id()); });
    EXPECT_FALSE(empty);
    EXPECT_EQ(savedAfter, QStringList{b->id()});
    ASSERT_EQ(unsaved.count(), 1);
    EXPECT_EQ(unsaved.entries().first().error, QStringLiteral("database in sola lettura"));
    EXPECT_TRUE(unsaved.contains(a->id()));
    EXPECT_FALSE(unsaved.contains(b->id()));

    UnsavedMeetings none;
    // With nothing to retry the answer is true and the save step must not run, so the empty second
    // callback is never needed.
    EXPECT_TRUE(none.retry([](const StoredMeetingPtr&) { FAIL(); }, {}));
}

} // namespace
} // namespace talvo::library
