// The trash sheet over the real trash: whose meetings it lists and in which
// order, the days left, restore, and the purge in one or two confirmations a
// quarter of a second apart with the busy check made again before each.

#include "LibraryFixture.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Library/TrashDialogs.h"
#include "Talvo_Desk/Library/TrashSheetModel.h"

namespace talvo::desk::library_tests {
namespace {

using namespace std::chrono_literals;

// Shared steps for the purge and restore tests: put a meeting in the trash, open the sheet over
// it, and look at what is stored on disk.
class TrashSheetTest : public LibraryTest {
protected:
    // A trashed meeting of this account with a track in the trash.
    StoredMeetingPtr trashedMeeting(const QString& id, bool delivered, bool backedUp)
    {
        auto meeting = addMeeting(id, QStringLiteral("Riunione ") + id, libraryDaysAgo(3));
        addTrack(meeting);
        meeting->setDeliveryState(delivered ? library::DeliveryState::delivered : library::DeliveryState::pending);
        if (backedUp)
            meeting->setAudioBackedUpAt(libraryDaysAgo(2));
        store->save(QStringLiteral("test"));
        // EXPECT rather than ASSERT, because a gtest ASSERT can only be used in a function
        // returning void.
        EXPECT_EQ(environment->moveToTrash({meeting}), TrashActionResult::done());
        return meeting;
    }

    bool isStored(const QString& id)
    {
        // A second container opened on the same path answers from what was saved, so a deletion
        // held only in the test's own context would not pass for a finished one.
        auto reader = library::MeetingContainer::open(store->container().path());
        return reader->mainContext().fetch(id) != nullptr;
    }

    TrashSheetModel& openSheet()
    {
        // Reuses the fixture's model when a test has already made one. Settling comes before the
        // sheet is shown, so that it opens over a library that has taken in the trashed meetings.
        LibraryViewModel& library = model ? *model : makeModel();
        settle();
        library.sheets()->setTrashShown(true);
        return *library.trash();
    }
};

TEST_F(TrashSheetTest, ListsTheTrashOfTheSignInStateMostRecentlyTrashedFirst)
{
    addTwelveMeetings();
    // Trashed 20 days ago, so it has to come after "mine-trashed" in the signed-in list.
    auto older = addMeeting(QStringLiteral("mine-trashed-long-ago"), QStringLiteral("Vecchia"), libraryDaysAgo(40));
    older->setDeletedAt(libraryDaysAgo(20));
    // Owned by an empty string, not by nobody. It must stay out of the signed-out list, which
    // takes only meetings with no owner at all, and out of the signed-in one, whose subject
    // differs.
    auto empty = addMeeting(QStringLiteral("mine-trashed-empty-owner"), QString(), libraryDaysAgo(3), QString());
    empty->setDeletedAt(libraryDaysAgo(1));
    store->save(QStringLiteral("test"));
    LibraryViewModel& library = makeModel();
    struct Case {
        const char* name;
        SignIn signIn;
        std::optional<QString> subject;
        QStringList ids;
    };
    const Case cases[] = {
        {"signed in",
         SignIn::signedIn,
         mySubject,
         {QStringLiteral("mine-trashed"), QStringLiteral("mine-trashed-long-ago")}},
        {"signed out: without owner (an empty owner is an owner)",
         SignIn::signedOut,
         std::nullopt,
         {QStringLiteral("unowned-trashed")}},
        {"restoring the sign-in", SignIn::unknown, std::nullopt, {}},
    };
    // One model serves all the cases, so the list has to follow each change of sign-in without
    // being rebuilt by the test.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment->setSignIn(c.signIn, c.subject, {});
        EXPECT_EQ(library.trash()->trashedIDs(), c.ids);
        EXPECT_EQ(library.trash()->isEmpty(), c.ids.isEmpty());
    }
}

TEST_F(TrashSheetTest, DaysLeftCountPartsOfADayWholeAndKeepAfterThirty)
{
    const Date now = Date::fromSecondsSince1970(libraryNowSeconds);
    struct Case {
        const char* name;
        std::optional<Date> deletedAt;
        bool keptByThePurge;
        QString text;
    };
    // The count is what remains of 30 days, rounded up: after 29 days and one second, 86399
    // seconds are left, which still reads as 1 day. At exactly 30 days nothing is left and the
    // text switches to the kept one. Without a deletion date the text is empty, whatever the purge
    // does.
    const Case cases[] = {
        {"just now", now, false, text("mac.trash.daysLeft %lld", 30)},
        {"29 days and a second ago", now.addingSeconds(-(29 * 86400.0 + 1)), false, text("mac.trash.daysLeft %lld", 1)},
        {"30 days ago", now.addingSeconds(-30 * 86400.0), false, text("mac.trash.keptUntilDecision")},
        {"long ago", now.addingSeconds(-400 * 86400.0), false, text("mac.trash.keptUntilDecision")},
        // What the purge keeps has no days to count down, however recent.
        {"just now, kept by the purge", now, true, text("mac.trash.keptUntilDecision")},
        {"long ago, kept by the purge", now.addingSeconds(-400 * 86400.0), true, text("mac.trash.keptUntilDecision")},
        {"no date", std::nullopt, false, QString()},
        {"no date, kept by the purge", std::nullopt, true, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrashSheetModel::daysLeftText(c.deletedAt, now, c.keptByThePurge), c.text) << c.name;
}

TEST_F(TrashSheetTest, RowsSayWhatDeletingWouldLoseAndCountDaysOnlyForWhatThePurgeTakes)
{
    // The sheet's header: after 30 days, except those never sent or with audio only here.
    const struct {
        const char* id;
        bool delivered;
        bool backedUp;
    } meetings[] = {{"safe", true, true}, {"unsent", false, true}, {"local", true, false}, {"risky", false, false}};
    // The four meetings cover each combination of delivered and backed up, so each flag is seen to
    // act alone.
    for (const auto& m : meetings)
        trashedMeeting(QString::fromLatin1(m.id), m.delivered, m.backedUp);
    TrashSheetModel& trash = openSheet();
    const QVariantList rows = trash.rows();
    ASSERT_EQ(rows.size(), 4);
    for (const auto& m : meetings) {
        SCOPED_TRACE(m.id);
        // Rows are found by id, since the order of four meetings trashed one right after another
        // is not what is tested here.
        const auto row = std::find_if(rows.cbegin(), rows.cend(), [&](const QVariant& r) {
            return r.toMap().value(QStringLiteral("id")).toString() == QLatin1String(m.id);
        });
        // Has to stop the test here, as the next line dereferences the iterator.
        ASSERT_NE(row, rows.cend());
        const QVariantMap map = row->toMap();
        EXPECT_EQ(map.value(QStringLiteral("notDelivered")).toBool(), !m.delivered);
        EXPECT_EQ(map.value(QStringLiteral("onlyLocal")).toBool(), !m.backedUp);
        // Either flag missing is enough to lose the countdown: only "safe" shows 30 days, while
        // "unsent", "local" and "risky" show the kept text.
        EXPECT_EQ(map.value(QStringLiteral("daysLeftText")).toString(),
                  m.delivered && m.backedUp ? text("mac.trash.daysLeft %lld", 30)
                                            : text("mac.trash.keptUntilDecision"));
        EXPECT_EQ(map.value(QStringLiteral("durationText")).toString(), QStringLiteral("30:00"));
    }
}

TEST_F(TrashSheetTest, AnUndeliveredMeetingIsPurgedAfterTwoConfirmationsAQuarterSecondApart)
{
    const auto meeting = trashedMeeting(QStringLiteral("risky"), false, false);
    // The path is copied while the meeting still exists, because the purge removes both the record
    // and the file it names.
    const QString track = *meeting->microphoneAudioPath();
    TrashSheetModel& trash = openSheet();
    TrashDialogs& dialogs = *trash.dialogs();
    trash.purge(QStringLiteral("risky"));
    ASSERT_TRUE(dialogs.prompt());
    EXPECT_EQ(dialogs.prompt()->kind, DeletionPrompt::Kind::purge);
    EXPECT_TRUE(dialogs.prompt()->isStrong);
    dialogs.confirmPrompt();
    EXPECT_FALSE(dialogs.prompt());
    // The gap is probed on both sides: at 249 ms there is still no prompt, and one more
    // millisecond brings the final one.
    clock.advance(249ms);
    EXPECT_FALSE(dialogs.prompt()) << "the first alert is still leaving";
    clock.advance(1ms);
    ASSERT_TRUE(dialogs.prompt());
    EXPECT_EQ(dialogs.prompt()->kind, DeletionPrompt::Kind::purgeFinal);
    EXPECT_TRUE(dialogs.prompt()->isStrong);
    // The first confirmation alone has deleted nothing.
    EXPECT_TRUE(isStored(QStringLiteral("risky")));
    // The second answer purges within the call, with no clock step needed; only the sheet's list
    // waits for settle().
    dialogs.confirmPrompt();
    EXPECT_FALSE(isStored(QStringLiteral("risky")));
    EXPECT_FALSE(QFile::exists(track));
    settle();
    EXPECT_TRUE(trash.isEmpty());
    // A failure notice would appear after 250 ms, so a full second without one shows that the
    // purge reported no trouble.
    clock.advance(1s);
    EXPECT_FALSE(dialogs.notice());
}

TEST_F(TrashSheetTest, ADeliveredBackedUpMeetingIsPurgedAfterOneConfirmation)
{
    trashedMeeting(QStringLiteral("safe"), true, true);
    TrashSheetModel& trash = openSheet();
    trash.purge(QStringLiteral("safe"));
    ASSERT_TRUE(trash.dialogs()->prompt());
    // With the delivery made and the audio backed up, the prompt is not a strong one, and its
    // answer leads straight to the purge.
    EXPECT_FALSE(trash.dialogs()->prompt()->isStrong);
    trash.dialogs()->confirmPrompt();
    EXPECT_FALSE(isStored(QStringLiteral("safe")));
    // Cancelling asks nothing more and deletes nothing.
    trashedMeeting(QStringLiteral("kept"), true, true);
    // The sheet is already open, so it needs to take in the newly trashed meeting before a purge
    // is asked for.
    settle();
    trash.purge(QStringLiteral("kept"));
    trash.dialogs()->dismissPrompt();
    // Well past the 250 ms after which a follow-up prompt would show.
    clock.advance(1s);
    EXPECT_FALSE(trash.dialogs()->prompt());
    EXPECT_TRUE(isStored(QStringLiteral("kept")));
}

TEST_F(TrashSheetTest, AMeetingTurningBusyBetweenTheConfirmationsGivesTheBlockedNotice)
{
    trashedMeeting(QStringLiteral("risky"), false, false);
    TrashSheetModel& trash = openSheet();
    TrashDialogs& dialogs = *trash.dialogs();
    struct Case {
        const char* name;
        // When the meeting turns busy: before the first confirmation is
        // answered, or while the second one is shown.
        bool beforeFirstAnswer;
    };
    // Both cases can use the same meeting because neither may delete it. The first is stopped at
    // the first answer and never sees a second prompt; the other is stopped at the second answer.
    for (const Case c : {Case{"busy when the first is answered", true}, Case{"busy while the second shows", false}}) {
        SCOPED_TRACE(c.name);
        // Clears the reason left by the previous case, which would otherwise block this one from
        // the start.
        environment->busy.clear();
        trash.purge(QStringLiteral("risky"));
        ASSERT_TRUE(dialogs.prompt());
        if (c.beforeFirstAnswer)
            environment->busy.insert(QStringLiteral("risky"), MeetingBusyReason::localTranscription);
        dialogs.confirmPrompt();
        clock.advance(250ms);
        if (!c.beforeFirstAnswer) {
            ASSERT_TRUE(dialogs.prompt());
            environment->busy.insert(QStringLiteral("risky"), MeetingBusyReason::localTranscription);
            dialogs.confirmPrompt();
            // The notice keeps the same distance from a closing prompt as a second prompt does, so
            // it is not there yet.
            EXPECT_FALSE(dialogs.notice());
            clock.advance(250ms);
        }
        EXPECT_FALSE(dialogs.prompt());
        ASSERT_TRUE(dialogs.notice());
        EXPECT_EQ(dialogs.notice()->title, text("mac.trash.blocked.title"));
        EXPECT_EQ(dialogs.notice()->message, text("mac.trash.busy.localTranscription"));
        EXPECT_TRUE(isStored(QStringLiteral("risky")));
        // The block comes before the environment is asked to purge, not from a purge that was
        // tried and failed.
        EXPECT_EQ(environment->purges, 0);
        dialogs.dismissNotice();
    }
}

TEST_F(TrashSheetTest, AFailedPurgeIsToldAQuarterSecondLaterAndRestoreBringsTheMeetingBack)
{
    const auto meeting = trashedMeeting(QStringLiteral("safe"), true, true);
    TrashSheetModel& trash = openSheet();
    // Makes the purge fail when it writes, after a confirmation that is otherwise in order; one is
    // enough for this delivered, backed-up meeting.
    store->container().setReadOnlyForTesting(true);
    trash.purge(QStringLiteral("safe"));
    trash.dialogs()->confirmPrompt();
    EXPECT_FALSE(trash.dialogs()->notice());
    clock.advance(250ms);
    ASSERT_TRUE(trash.dialogs()->notice());
    EXPECT_EQ(trash.dialogs()->notice()->title, text("mac.trash.failed.title"));
    trash.dialogs()->dismissNotice();
    EXPECT_TRUE(isStored(QStringLiteral("safe")));

    // Restoring changes the stored meeting too, so the container must be writable again first.
    store->container().setReadOnlyForTesting(false);
    // Copied before the restore, which moves the file and changes the meeting's path. Afterwards
    // the old path must be empty and the new one must hold the audio.
    const QString inTrash = *meeting->microphoneAudioPath();
    trash.restore(QStringLiteral("safe"));
    EXPECT_FALSE(trash.dialogs()->notice());
    EXPECT_FALSE(meeting->deletedAt());
    EXPECT_FALSE(QFile::exists(inTrash));
    EXPECT_TRUE(QFile::exists(*meeting->microphoneAudioPath()));
    // Lets the sheet and the library list catch up: the meeting leaves the one and returns to the
    // other.
    settle();
    EXPECT_TRUE(trash.isEmpty());
    EXPECT_TRUE(model->listedIDs().contains(QStringLiteral("safe")));
}

} // namespace
} // namespace talvo::desk::library_tests
