// The library window's decisions over a real store of twelve meetings: what
// is listed, counted and shown for each sign-in state, the search on the
// TestClock, the selection table, the row menu, the rename saved in the
// store, the trash confirmation through the real trash, and the deliveries
// resumed when the window appears.

#include "LibraryFixture.h"
#include "PartSignals.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryMeetingList.h"
#include "Talvo_Desk/Library/LibraryStorageBanner.h"
#include "Talvo_Desk/Library/MeetingSearch.h"
#include "Talvo_Desk/Library/TrashDialogs.h"

#include "Models/Common/TextFolding.h"
#include "Models/Meeting/TranscriptText.h"

#include <QMap>
#include <QThread>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace talvo::desk::library_tests {
namespace {

using namespace std::chrono_literals;

// Turns a menu into a list of ids with "-" for a divider, so one comparison covers entries, order
// and dividers. An entry without a "divider" key reads as false and is taken by its id.
QStringList menuEntryIDs(const QVariantList& entries)
{
    QStringList ids;
    for (const QVariant& entry : entries) {
        const QVariantMap map = entry.toMap();
        ids.append(map.value(QStringLiteral("divider")).toBool() ? QStringLiteral("-")
                                                                 : map.value(QStringLiteral("id")).toString());
    }
    return ids;
}

// An id that is not in the menu gives an empty map, in which a flag reads as false and a text as
// empty.
QVariantMap menuEntry(const QVariantList& entries, const QString& id)
{
    for (const QVariant& entry : entries)
        if (entry.toMap().value(QStringLiteral("id")).toString() == id)
            return entry.toMap();
    return {};
}

class LibraryViewModelTest : public LibraryTest {};

// One store of twelve meetings is read by a fresh model for each case. The environment's fields
// are set directly, without signals, so this covers what a model makes of a state it finds at its
// start, not how it follows a change.
TEST_F(LibraryViewModelTest, ListsCountsAndStagesFollowTheSignInState)
{
    addTwelveMeetings();
    struct Case {
        const char* name;
        SignIn signIn;
        std::optional<QString> subject;
        // Visible includes a capture in progress, listed does not: signed in, "mine-recording" is
        // in the first and missing from the second. The row count and the listed count both follow
        // the second.
        QStringList visible;
        QStringList listed;
        int trash;
        int foreign;
        int unowned;
        const char* stage;
        // The library being read back from a store set aside as damaged.
        std::optional<LibraryEnvironment::ReadBack> readBack = std::nullopt;
    };
    const QStringList mineSettled{QStringLiteral("mine-today-cafe"), QStringLiteral("mine-today-demo"),
                                  QStringLiteral("mine-yesterday"), QStringLiteral("mine-monday"),
                                  QStringLiteral("mine-february")};
    // Foreign counts are relative to the account: with one that owns nothing, the first account's
    // meetings become foreign too and the figure goes from 2 to 8. The unowned count is 1
    // throughout, although two meetings without owner are visible when signed out, one of them
    // still being recorded. While the sign-in is unknown no meeting is shown and the trash counts
    // as empty.
    const Case cases[] = {
        {"restoring the sign-in", SignIn::unknown, std::nullopt, {}, {}, 0, 0, 1, "restoring"},
        {"signed in", SignIn::signedIn, mySubject, QStringList{QStringLiteral("mine-recording")} + mineSettled,
         mineSettled, 1, 2, 1, "welcome"},
        {"signed out: only what has no owner",
         SignIn::signedOut,
         std::nullopt,
         {QStringLiteral("unowned-recording"), QStringLiteral("unowned-completed")},
         {QStringLiteral("unowned-completed")},
         1,
         0,
         1,
         "signedOut"},
        {"signed in with an account that has nothing",
         SignIn::signedIn,
         QStringLiteral("kp_new"),
         {},
         {},
         0,
         8,
         1,
         "empty"},
        // What is happening to the library comes before whose meetings are shown.
        {"reading the library back while the sign-in is restored",
         SignIn::unknown,
         std::nullopt,
         {},
         {},
         0,
         0,
         1,
         "readingBack",
         LibraryEnvironment::ReadBack{10, 200}},
        {"reading the library back, signed in", SignIn::signedIn, mySubject,
         QStringList{QStringLiteral("mine-recording")} + mineSettled, mineSettled, 1, 2, 1, "readingBack",
         LibraryEnvironment::ReadBack{10, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment->signIn = c.signIn;
        environment->subject = c.subject;
        environment->readBack = c.readBack;
        // The stage shows the restoring state even with a meeting selected.
        navigation.setSelectedMeetingID(QStringLiteral("mine-today-cafe"));
        navigation.clearSelection();
        LibraryViewModel& library = makeModel();
        EXPECT_EQ(idsOf(library.visibleMeetings()), c.visible);
        EXPECT_EQ(idsOf(library.listedMeetings()), c.listed);
        EXPECT_EQ(library.listing()->listedCount(), c.listed.size());
        EXPECT_EQ(library.meetingList()->count(), c.listed.size());
        EXPECT_EQ(library.trashCount(), c.trash);
        EXPECT_EQ(library.foreignCount(), c.foreign);
        EXPECT_EQ(library.unownedCount(), c.unowned);
        EXPECT_EQ(library.detailColumn()->stage(), QString::fromLatin1(c.stage));
        // A meeting id only selects a visible meeting: trashed, another
        // account's or unknown ones show the stage.
        for (const char* id : {"mine-trashed", "old-account", "nothing-like-it"}) {
            // The navigation accepts the id, but the model resolves it against the visible
            // meetings. These three are not among them in any case, so there is no selected
            // meeting and the stage stays what it was without a selection.
            navigation.setSelectedMeetingID(QString::fromLatin1(id));
            EXPECT_FALSE(library.selectedMeeting()) << id;
            EXPECT_EQ(library.detailColumn()->stage(), QString::fromLatin1(c.stage)) << id;
        }
        navigation.setSelectedMeetingID(QStringLiteral("mine-today-cafe"));
        // Whether the meeting can be selected depends on the case, so the expectation is taken
        // from its visible list. A visible meeting comes before the stage even while the library
        // is being read back: the last case goes from "readingBack" to "meeting".
        const bool mineVisible = c.visible.contains(QStringLiteral("mine-today-cafe"));
        EXPECT_EQ(library.detailColumn()->stage(),
                  mineVisible ? QStringLiteral("meeting") : QString::fromLatin1(c.stage));
        // The navigation outlives the model and is shared by the cases; a selection left here
        // would be found by the next one.
        navigation.clearSelection();
    }
}

TEST_F(LibraryViewModelTest, EachViewsModelSignalsOnlyWhenSomethingItShowsChanged)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    // Asking for the state also reads the meetings, which a new model has not done yet. The steps
    // below are about a model that has been read and follows what happens, so this has to come
    // before the listening starts.
    ASSERT_EQ(library.listing()->listState(), QStringLiteral("list"));
    desk::testing::PartSignals parts;
    parts.listen("search field", library.searchField(), &LibrarySearchFieldModel::changed);
    parts.listen("list", library.listing(), &LibraryListingModel::changed);
    parts.listen("new recording", library.recording(), &LibraryRecordingModel::changed);
    parts.listen("extras", library.extras(), &LibraryExtrasModel::changed);
    parts.listen("detail column", library.detailColumn(), &LibraryDetailColumnModel::changed);
    parts.listen("trash sheet", library.sheets(), &LibrarySheetsModel::trashShownChanged);
    parts.listen("accounts sheet", library.sheets(), &LibrarySheetsModel::otherAccountsShownChanged);
    parts.listen("palette", library.sheets(), &LibrarySheetsModel::paletteShownChanged);
    // The steps run in order on one model and lean on each other. Typing moves the field alone and
    // the list follows when the pause ends; emptying the field skips the pause, so both signal at
    // once. The click on "mine-yesterday" leaves it shown, which is why a second click and a
    // rename of the same meeting have nothing new to tell.
    const desk::testing::PartSignals::Step steps[] = {
        {"typing, before the pause",
         [&] { library.searchField()->setText(QStringLiteral("Rossi")); },
         {QStringLiteral("search field")}},
        {"the pause ends: fewer meetings listed",
         [&] { clock.advance(LibraryViewModel::searchPause); },
         {QStringLiteral("list")}},
        {"the field emptied",
         [&] { library.searchField()->clear(); },
         {QStringLiteral("list"), QStringLiteral("search field")}},
        {"a row clicked",
         [&] { library.listing()->handleRowClick(QStringLiteral("mine-yesterday"), 0); },
         {QStringLiteral("detail column"), QStringLiteral("list")}},
        {"the same row clicked again",
         [&] { library.listing()->handleRowClick(QStringLiteral("mine-yesterday"), 0); },
         {}},
        {"its rename begun and cancelled",
         [&] {
             // beginRename also shows the meeting it renames. This one is already shown, so
             // neither the detail column nor the list has a change to report.
             library.listing()->beginRename(QStringLiteral("mine-yesterday"));
             library.listing()->cancelRename();
         },
         {}},
        {"another meeting renamed and saved",
         [&] {
             library.commitRename(QStringLiteral("Nuovo titolo"), QStringLiteral("mine-february"));
             // The model reads the store again on the next turn after a save. Letting that happen
             // inside this step charges a signal it might cause to the rename and not to the step
             // that follows. The new title concerns a row, which the list of rows reports itself,
             // so the listing stays silent.
             settle();
         },
         {}},
        {"the trash opened", [&] { library.extras()->open(QStringLiteral("trash")); }, {QStringLiteral("trash sheet")}},
        {"the palette opened", [&] { library.sheets()->togglePalette(); }, {QStringLiteral("palette")}},
        {"a recording starting", [&] { environment->setPhase(Phase::starting); }, {QStringLiteral("new recording")}},
        {"a recording held back at launch",
         [&] {
             // `held` is a plain field of the test environment, so the signal has to be sent by
             // hand after setting it.
             environment->held = 1;
             emit environment->heldRecordingsChanged();
         },
         {QStringLiteral("extras")}},
        {"signed out",
         [&] { environment->setSignIn(SignIn::signedOut, std::nullopt, std::nullopt); },
         {QStringLiteral("detail column"), QStringLiteral("extras"), QStringLiteral("list")}},
    };
    // Each step's action is run and the parts that signalled are compared with its list, so a part
    // that signals without need fails the step just as a silent one does.
    parts.expectSteps(steps);
    EXPECT_EQ(library.detailColumn()->stage(), QStringLiteral("signedOut"));
}

TEST_F(LibraryViewModelTest, AMeetingBeingRecordedIsNotListedButSelectableAndTheStoreIsReadAgainAfterSaves)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    // The phase belongs to the environment, while the stored meeting has its own capture state.
    // The phase hides the new recording button; the capture state is what keeps the meeting out of
    // the list.
    environment->setPhase(Phase::recording);
    EXPECT_FALSE(library.recording()->showsNewRecording());
    EXPECT_FALSE(library.listedIDs().contains(QStringLiteral("mine-recording")));
    // Selection looks at the visible meetings and not at the listed ones, so the meeting being
    // recorded opens although no row stands for it.
    navigation.setSelectedMeetingID(QStringLiteral("mine-recording"));
    EXPECT_EQ(library.detailColumn()->stage(), QStringLiteral("meeting"));

    // The recording ends: the meeting joins the list after the save, on the next turn.
    const StoredMeetingPtr recorded = store->mainContext().fetch(QStringLiteral("mine-recording"));
    recorded->setCaptureState(library::CaptureState::completed);
    store->save(QStringLiteral("meeting-finished"));
    // Right after the save the list is still the old one, because the model waits for the next
    // turn before reading the store again. settle() lets that turn run; the meeting then comes
    // first and makes six with the five settled ones.
    EXPECT_FALSE(library.listedIDs().contains(QStringLiteral("mine-recording")));
    settle();
    EXPECT_EQ(library.listedIDs().first(), QStringLiteral("mine-recording"));
    EXPECT_EQ(library.meetingList()->count(), 6);
}

TEST_F(LibraryViewModelTest, TheMeetingsAreReadWhenFirstAskedForAndFollowedFromThen)
{
    addTwelveMeetings();
    // Set before the model is made, so it starts with the sign-in still being restored and can
    // later be told who signed in.
    environment->signIn = SignIn::unknown;
    environment->subject.reset();
    LibraryViewModel& library = makeModel();
    int lists = 0;
    int stages = 0;
    QObject::connect(library.listing(), &LibraryListingModel::changed, [&lists] { ++lists; });
    QObject::connect(library.detailColumn(), &LibraryDetailColumnModel::changed, [&stages] { ++stages; });
    EXPECT_FALSE(library.hasReadMeetings());

    // Made at start, long before the window: saves and the sign-in coming back read nothing, but tell whoever
    // shows the model that what it shows may have changed.
    addMeeting(QStringLiteral("mine-after-start"), QStringLiteral("Arrivata dopo"), libraryDaysAgo(0, 1));
    settle();
    environment->setSignIn(SignIn::signedIn, mySubject, myEmail);
    settle();
    EXPECT_FALSE(library.hasReadMeetings());
    // A save and a sign-in have both come in by now, yet the list and the stage have each been
    // told once. A further signal would have nothing to add for a view that has not read the model
    // since.
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(stages, 1);

    // The first question reads them as they stand now, for the account now signed in, and the read itself
    // notifies nobody: a view reading a property must not be told of a change in the middle of its read.
    lists = 0;
    // This question does the reading. The count was set back to zero just above, so the check
    // after these reads shows that none of them set off the list's signal.
    EXPECT_EQ(library.listing()->listState(), QStringLiteral("list"));
    EXPECT_TRUE(library.hasReadMeetings());
    EXPECT_EQ(library.listedIDs(),
              (QStringList{QStringLiteral("mine-after-start"), QStringLiteral("mine-today-cafe"),
                           QStringLiteral("mine-today-demo"), QStringLiteral("mine-yesterday"),
                           QStringLiteral("mine-monday"), QStringLiteral("mine-february")}));
    // Five settled meetings and the one added before anything was read. That one is found although
    // its save came while the model was not following the store yet, because the first read takes
    // the store as it is now.
    EXPECT_EQ(library.meetingList()->count(), 6);
    EXPECT_EQ(library.trashCount(), 1);
    EXPECT_EQ(library.detailColumn()->stage(), QStringLiteral("welcome"));
    EXPECT_EQ(lists, 0);

    // From then on every save is followed, on the next turn.
    addMeeting(QStringLiteral("mine-later"), QStringLiteral("Ancora dopo"), libraryDaysAgo(0, 0.5));
    // Still six: the save has happened but the turn in which the model reads it has not. After
    // settle() the new meeting comes first and the list has signalled once.
    EXPECT_EQ(library.listing()->listedCount(), 6);
    settle();
    EXPECT_EQ(library.listedIDs().first(), QStringLiteral("mine-later"));
    EXPECT_EQ(lists, 1);
}

// A listing is started, something may happen, and it is finished; the rows that result are
// compared with those of a model that reads everything in one go. The first rows may be shown
// early and corrected later, but the final list must not depend on which way it was built.
TEST_F(LibraryViewModelTest, TheListReadWhileTheWindowIsMadeIsTheListingWhicheverMeetingsCameFirst)
{
    // More meetings than the list's first rows are made from, stored as they
    // were recorded, and stored last one recorded weeks ago (brought in later).
    addSixtyOlderMeetings();
    addTwelveMeetings();
    // Added after the others and so stored last, wherever its date is moved to by the cases.
    // Storage order and order of recording then disagree, which is the situation the early rows
    // have to cope with.
    const auto broughtIn = addMeeting(QStringLiteral("mine-brought-in"), QStringLiteral("Arrivata tardi"), {});
    struct Case {
        const char* name;
        // When the meeting brought in was recorded, in days ago.
        double broughtInDaysAgo;
        // Runs between the start of the listing and its end, while the thread may already be
        // reading.
        std::function<void()> between;
        // Whether the list's first rows came before the listing, and how many
        // of them the listing did not begin with.
        bool first;
        int removed;
    };
    // The second case explains the one removal: the early rows come from the meetings stored last,
    // among them the one brought in, but at 60.5 days it is older than the 54 days they otherwise
    // reach back to. The listing puts other meetings there first, so its row goes. A save in
    // between makes the early rows out of date: they are not shown, and the listing arrives as a
    // single insertion. A title changed only in memory does not have that effect.
    const Case cases[] = {
        {"recorded among the latest others", 41.5, [] {}, true, 0},
        // The 35 latest of the older meetings go back to 54 days ago.
        {"recorded before the latest others", 60.5, [] {}, true, 1},
        {"a title changed in memory", 41.5,
         [this] {
             store->mainContext().fetch(QStringLiteral("mine-today-demo"))->setTitle(QStringLiteral("Rinominata"));
         },
         true, 0},
        {"a save between", 41.5,
         [this] { addMeeting(QStringLiteral("mine-now"), QStringLiteral("Adesso"), libraryDaysAgo(0)); }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same record gets a new date in each case, and the save puts it in the store before
        // the new model starts its listing.
        broughtIn->setStartedAt(libraryDaysAgo(c.broughtInDaysAgo));
        store->save(QStringLiteral("test"));
        LibraryViewModel& library = makeModel();
        // A first frame that needs more than the listing's summary: it waits for the listing.
        library.setSummaryCheck([](const LibraryViewModel::ProvisionalFigures&) { return false; });
        library.startListing();
        c.between();
        // The listing's thread reads the latest meetings in a few milliseconds.
        QThread::msleep(300);
        // The sleep above is real time, not the TestClock, since the listing runs on a real
        // thread. It also keeps this thread from handling events, so the list is still as it was
        // and the slots connected below see both the early rows and the rest.
        LibraryMeetingList& list = *library.meetingList();
        int removed = 0;
        int inserted = 0;
        int rowsWanted = 0;
        QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&removed] { ++removed; });
        QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&inserted] { ++inserted; });
        QObject::connect(library.listing(), &LibraryListingModel::rowsWanted, [&rowsWanted] { ++rowsWanted; });
        library.finishListing();
        // rowsWanted goes out once when the early rows are put in, which lets a view build them
        // before the rest follows. Two insertions, early rows and remainder, go with it; without
        // early rows there is one insertion and no such signal.
        EXPECT_EQ(rowsWanted, c.first ? 1 : 0);
        EXPECT_EQ(inserted, c.first ? 2 : 1);
        EXPECT_EQ(removed, c.removed);

        // Read again from nothing: the same rows, reading the same.
        LibraryViewModel again(*store, navigation, *environment, clock);
        const LibraryMeetingList& whole = *again.meetingList();
        ASSERT_EQ(list.count(), whole.count());
        // Five settled meetings, the sixty older ones and the one brought in. It is a lower bound
        // because the last case adds another meeting to the store.
        EXPECT_GE(list.count(), 5 + 60 + 1);
        // The checks are ASSERTs so that a shifted list stops at its first wrong row instead of
        // reporting every row after it.
        for (int row = 0; row < whole.count(); ++row)
            for (const int role : {int(LibraryMeetingList::MeetingIDRole), int(LibraryMeetingList::TitleRole),
                                   int(LibraryMeetingList::TimeTextRole), int(LibraryMeetingList::StartsSectionRole)})
                ASSERT_EQ(list.data(list.index(row), role), whole.data(whole.index(row), role))
                    << "row " << row << ", role " << role;
    }
}

// The first frame is made from a summary: counts and the newest rows, without the whole listing.
// The test checks that the summary is enough for what the window draws, that reading anything
// beyond it brings in the listing, and that the summary is not used where it could differ from
// what the window has to show.
TEST_F(LibraryViewModelTest, TheFirstFrameMadeFromTheSummaryShowsWhatTheWholeListingShows)
{
    // More meetings than the summary's newest, of every kind the counts tell apart.
    addSixtyOlderMeetings();
    addTwelveMeetings();

    // What the window's first frame shows of the model.
    struct Shown {
        QString listState, countText, stage, stageTitle, stageDetail;
        int keyboardRow = 0, trash = 0, foreign = 0, unowned = 0;
        QVariantList extras;
        QList<QVariantList> firstRows;
        // The defaulted comparison covers every member, so a value added to Shown is compared
        // without further work. It then has to be filled in by shownOf as well.
        bool operator==(const Shown&) const = default;
    };
    // Reads what the window's first frame draws and nothing more. The model must still be
    // provisional afterwards, so a read added here has to be one the summary can answer.
    const auto shownOf = [](LibraryViewModel& library) {
        Shown shown{library.listing()->listState(), library.listing()->listedCountText(),
                    library.detailColumn()->stage(), library.detailColumn()->stageTitle(),
                    library.detailColumn()->stageDetail()};
        shown.keyboardRow = library.listing()->keyboardRow();
        shown.trash = library.trashCount();
        shown.foreign = library.foreignCount();
        shown.unowned = library.unownedCount();
        shown.extras = library.extras()->rows();
        const LibraryMeetingList& list = *library.meetingList();
        // Twenty rows stay well inside the 48 a provisional list holds. More than 48 would compare
        // a shortened list with a full one and fail when 65 meetings are listed.
        for (int row = 0; row < std::min(list.count(), 20); ++row) {
            QVariantList roles;
            for (const int role : {int(LibraryMeetingList::MeetingIDRole), int(LibraryMeetingList::TitleRole),
                                   int(LibraryMeetingList::TimeTextRole), int(LibraryMeetingList::StartsSectionRole),
                                   int(LibraryMeetingList::SectionRole)})
                roles.append(list.data(list.index(row), role));
            shown.firstRows.append(roles);
        }
        return shown;
    };
    struct Case {
        const char* name;
        SignIn signIn;
        std::optional<QString> subject;
        int listed;
    };
    // 65 is the sixty older meetings plus the five settled ones. The three accounts give a list
    // longer than the summary's rows, a list of one, and an empty one, whose stage and counts must
    // come out right as well.
    const Case cases[] = {
        {"signed in", SignIn::signedIn, mySubject, 65},
        {"signed out", SignIn::signedOut, std::nullopt, 1},
        {"signed in with an account that has nothing", SignIn::signedIn, QStringLiteral("kp_new"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        environment->signIn = c.signIn;
        environment->subject = c.subject;
        LibraryViewModel& library = makeModel();
        library.startListing();
        library.finishListing();
        // Without a provisional listing the checks after it would pass for the wrong reason, by
        // comparing one whole listing with another.
        ASSERT_TRUE(library.isListingProvisional());
        EXPECT_FALSE(library.isListingPending());
        const Shown first = shownOf(library);
        EXPECT_TRUE(library.isListingProvisional()) << "nothing the first frame shows reads the whole listing";
        EXPECT_EQ(library.listing()->listedCount(), c.listed);
        // The count is already the true total while the rows stop at 48: for 65 listed meetings
        // the text says 65 and the list holds 48 rows until the window is shown.
        EXPECT_EQ(library.meetingList()->count(), std::min(c.listed, 48));

        library.windowShown();
        EXPECT_FALSE(library.isListingProvisional());
        EXPECT_EQ(library.meetingList()->count(), c.listed);
        // The whole listing has replaced the summary, and the values drawn in the first frame must
        // not move. The second model below has never used a summary, so both ways are held to the
        // same result.
        EXPECT_EQ(shownOf(library), first);
        // And as a model that reads the whole listing first shows it.
        LibraryViewModel whole(*store, navigation, *environment, clock);
        EXPECT_EQ(shownOf(whole), first);
    }

    // Anything else that reads the meetings takes the whole listing in first.
    environment->signIn = SignIn::signedIn;
    environment->subject = mySubject;
    // Each reader gets a fresh model that is still provisional and must leave it with the whole
    // listing. Their order matters: those that expect 65 meetings come before the one that adds a
    // meeting to the shared store.
    const std::function<void(LibraryViewModel&)> readers[] = {
        [](LibraryViewModel& library) { EXPECT_EQ(library.settledMeetings().size(), 65); },
        [](LibraryViewModel& library) { EXPECT_EQ(library.listedIDs().size(), 65); },
        [](LibraryViewModel& library) { EXPECT_NE(library.trash(), nullptr); },
        [this](LibraryViewModel& library) {
            navigation.setSelectedMeetingID(QStringLiteral("mine-older-59"));
            EXPECT_EQ(library.detailColumn()->stage(), QStringLiteral("meeting"));
            // A selection left in the navigation would keep the next model from starting with a
            // summary, and the ASSERT on the provisional state would fail there.
            navigation.clearSelection();
        },
        [this](LibraryViewModel&) {
            addMeeting(QStringLiteral("mine-saved-meanwhile"), QStringLiteral("Nuova"), {});
            settle();
        },
        [this](LibraryViewModel&) { environment->setSignIn(SignIn::signedOut, std::nullopt, std::nullopt); },
    };
    for (const auto& read : readers) {
        // Set again for every reader, since one of them signs out and the environment is shared.
        environment->signIn = SignIn::signedIn;
        environment->subject = mySubject;
        LibraryViewModel& library = makeModel();
        library.startListing();
        library.finishListing();
        ASSERT_TRUE(library.isListingProvisional());
        read(library);
        EXPECT_FALSE(library.isListingProvisional());
        EXPECT_EQ(library.meetingList()->count(), library.listedCount());
    }

    // Where the file may not be what the window lists (a change not saved),
    // or something is shown, selected or searched: the window waits for its
    // listing, as before.
    const std::function<std::function<void()>(LibraryViewModel&)> waits[] = {
        [this](LibraryViewModel&) {
            // The title is changed on the record and not saved, so the file and the window's
            // meetings disagree. The function returned saves it, which also ends the disagreement
            // for the models that follow.
            auto held = store->mainContext().fetch(QStringLiteral("mine-monday"));
            held->setTitle(QStringLiteral("Rinominata, non salvata"));
            return [this, held] { store->save(QStringLiteral("test")); };
        },
        [this](LibraryViewModel&) {
            navigation.setSelectedMeetingID(QStringLiteral("mine-monday"));
            return [this] { navigation.clearSelection(); };
        },
        [](LibraryViewModel& library) {
            // Nothing to undo: the search text was set on this model, and the next turn of the
            // loop makes another.
            library.setSearchText(QStringLiteral("Riunione"));
            return [] {};
        },
    };
    for (const auto& wait : waits) {
        LibraryViewModel& library = makeModel();
        const auto undo = wait(library);
        library.startListing();
        library.finishListing();
        // Finishing the listing has to bring the whole of it, so the meetings count as read
        // without anything having asked for them.
        EXPECT_FALSE(library.isListingProvisional());
        EXPECT_TRUE(library.hasReadMeetings());
        // Runs after the checks, because the obstacle has to be in place while the listing starts
        // and finishes.
        undo();
    }
}

TEST_F(LibraryViewModelTest, WhateverAsksFirstReadsTheMeetings)
{
    // Each way in, on a fresh model: the window's first view may ask for any of them first.
    struct Case {
        const char* name;
        std::function<void(LibraryViewModel&)> ask;
        QStringList listed;
    };
    const QStringList all{QStringLiteral("mine-today-cafe"), QStringLiteral("mine-today-demo"),
                          QStringLiteral("mine-yesterday"), QStringLiteral("mine-monday"),
                          QStringLiteral("mine-february")};
    // Each function asks one thing of a model that has read nothing. Opening the window counts as
    // asking, although it returns no value. The search goes through applySearch, which runs
    // without the pause, and must read the meetings before it can pick from them.
    const Case cases[] = {
        {"the list's rows", [](LibraryViewModel& model) { EXPECT_EQ(model.meetingList()->count(), 5); }, all},
        {"the sidebar's extras", [](LibraryViewModel& model) { EXPECT_EQ(model.extras()->rows().size(), 2); }, all},
        {"the stage",
         [](LibraryViewModel& model) { EXPECT_EQ(model.detailColumn()->stage(), QStringLiteral("welcome")); }, all},
        {"the trash sheet", [](LibraryViewModel& model) { EXPECT_NE(model.trash(), nullptr); }, all},
        {"the window shown", [](LibraryViewModel& model) { model.windowShown(); }, all},
        {"a search",
         [](LibraryViewModel& model) { model.applySearch(QStringLiteral("Rossi")); },
         {QStringLiteral("mine-today-cafe")}},
    };
    addTwelveMeetings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryViewModel& library = makeModel();
        // Making a model reads nothing, and this must hold here or the case would not show that
        // its own question did the reading.
        ASSERT_FALSE(library.hasReadMeetings());
        c.ask(library);
        EXPECT_TRUE(library.hasReadMeetings());
        // Comes after the check of hasReadMeetings, because asking for the listed meetings would
        // itself read them.
        EXPECT_EQ(idsOf(library.listedMeetings()), c.listed);
        EXPECT_EQ(library.meetingList()->count(), c.listed.size());
    }
}

// The searches run on the TestClock, so the pause is advanced by hand and its edge can be checked
// to the millisecond: nothing after 199 ms, results after one more.
TEST_F(LibraryViewModelTest, SearchRunsAPauseAfterTheLastKeyInTitlesSummariesAndTranscriptsOnly)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    struct Case {
        const char* query;
        QStringList found;
    };
    const Case cases[] = {
        {"cafe", {QStringLiteral("mine-today-cafe")}},
        {"CAFÉ", {QStringLiteral("mine-today-cafe")}},
        {"concordato", {QStringLiteral("mine-today-cafe")}},   // the summary only
        {"gestionale", {QStringLiteral("mine-today-demo")}},   // the stored transcript only
        {"dei tempi", {QStringLiteral("mine-monday")}},        // the turns of a recorded meeting
        {"segreto", {}},                                       // the notes are not searched
        {"Di un'altra", {}},                                   // other accounts are not searched
        {"  revisione  ", {QStringLiteral("mine-yesterday")}}, // trimmed
    };
    // Kept for the whole loop as a second holder of the listing. If a search copied or rewrote the
    // list, the model's list would no longer share its data with this one.
    const QList<library::ListedMeeting> listingBefore = library.settledMeetings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        library.setSearchText(QString::fromUtf8(c.query));
        clock.advance(199ms);
        // An unset result means no search is in force, which is different from a search that found
        // nothing: the latter is set, lists no meeting and shows the "emptySearch" state.
        EXPECT_FALSE(library.searchResults()) << "before the pause";
        clock.advance(1ms);
        ASSERT_TRUE(library.searchResults());
        EXPECT_EQ(idsOf(library.listedMeetings()), c.found);
        EXPECT_EQ(library.listing()->listState(),
                  c.found.isEmpty() ? QStringLiteral("emptySearch") : QStringLiteral("list"));
        EXPECT_TRUE(library.settledMeetings().isSharedWith(listingBefore))
            << "the listing the results are picked from is not copied for them";
        library.clearSearch();
        EXPECT_FALSE(library.searchResults()) << "an emptied field lists everything at once";
    }

    // Typing on: the pause is counted from the last key.
    library.setSearchText(QStringLiteral("c"));
    // The second key comes at 150 ms, so its pause ends at 350. The check at 300 is past the 200
    // ms of the first key and must still find no result, which shows that the first pause was
    // dropped and not merely followed by another.
    clock.advance(150ms);
    library.setSearchText(QStringLiteral("ca"));
    clock.advance(150ms);
    EXPECT_FALSE(library.searchResults());
    clock.advance(50ms);
    EXPECT_EQ(idsOf(library.listedMeetings()), QStringList{QStringLiteral("mine-today-cafe")});

    // Blanks are no search, though the field is not empty.
    library.setSearchText(QStringLiteral("   "));
    // A full second, five times the pause, so the missing result is due to the blanks and not to
    // the time. The whole list of five stays.
    clock.advance(1s);
    EXPECT_FALSE(library.searchResults());
    EXPECT_EQ(library.listing()->listedCount(), 5);
    EXPECT_EQ(library.listing()->listState(), QStringLiteral("list"));
}

// The search answers from the store's index for a query of any length, and
// reads the texts through for a meeting whose changes are not saved yet or a
// longer query holding GLOB's own characters: either way what folding and
// reading every title, summary and transcript finds, in the listing's order.
TEST_F(LibraryViewModelTest, SearchFindsWhatReadingEveryTextFinds)
{
    addTwelveMeetings();
    // Works out the answer the slow way: it folds the title, the summary and the transcript
    // without its notes, and looks for the folded query in each. A meeting without summary counts
    // as having an empty one. Ids are added in the order of the listing, so the comparison checks
    // order too.
    const auto expected = [&](const QList<library::ListedMeeting>& listed, const QString& query) {
        const QString needle = models::foldedCaseAndAccents(query);
        QStringList ids;
        for (const library::ListedMeeting& meeting : listed) {
            const StoredMeetingPtr record = store->mainContext().fetch(meeting.id);
            const QString texts[] = {meeting.title, record->aiSummary().value_or(QString()),
                                     meeting::transcriptTextWithoutNotes(record->rawText())};
            if (std::any_of(std::begin(texts), std::end(texts),
                            [&](const QString& text) { return models::foldedCaseAndAccents(text).contains(needle); }))
                ids.append(meeting.id);
        }
        return ids;
    };
    // The queries cover one and two letters, words with and without accents and capitals, text
    // running across a space, punctuation, and the characters *, [ and ], which mean something
    // else in a GLOB pattern and have to be found as they are. No result is written down, since
    // the slow way supplies it for each state of the store.
    const char* const queries[] = {"caf",       "CAFFÈ",   "concordato", "venerdi", "VENERDÌ", "gestionale",
                                   "dei tempi", "segreto", "io: ",       "o",       "ve",      "zz",
                                   "ì",         "accesso", "*",          "[c]",     "tempi.",  "parliamo d"};
    // Reads the listing again each time, because the store changes between the checks, and makes a
    // new MeetingSearch, so nothing kept from an earlier check can answer for this one.
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const QList<library::ListedMeeting> listed =
            library::ListedMeeting::excludingCaptureInProgress(store->mainContext().fetchListing());
        MeetingSearch search(*store);
        for (const char* query : queries) {
            SCOPED_TRACE(query);
            const QString text = QString::fromUtf8(query);
            EXPECT_EQ(search.matches(listed, text), expected(listed, text));
        }
    };
    check("saved");
    // Pins one answer by hand. The comparison above would also hold if both sides found nothing.
    ASSERT_TRUE(MeetingSearch(*store).matches(
                    library::ListedMeeting::excludingCaptureInProgress(store->mainContext().fetchListing()),
                    QStringLiteral("gestionale"))
                == QStringList{QStringLiteral("mine-today-demo")});

    // Changes not saved yet: read from the records, not from the index.
    store->mainContext().fetch(QStringLiteral("mine-today-demo"))->setRawText(QStringLiteral("Io: venerdì si firma."));
    // Together with the line above, this moves the word "gestionale" from the transcript of
    // "mine-today-demo" to the summary of "mine-february", without a save. A search that trusted
    // the index would still name the first meeting and miss the second.
    store->mainContext()
        .fetch(QStringLiteral("mine-february"))
        ->setAiSummary(QStringLiteral("Il gestionale è pronto."));
    check("unsaved");
    store->save(QStringLiteral("test"));
    check("saved again");

    // A capture whose stop wrote its last turns as rows has no index rows
    // until the store is opened again: read through meanwhile.
    const StoredMeetingPtr recorded = store->mainContext().fetch(QStringLiteral("mine-recording"));
    store->mainContext().setSegmentsIncrementally(
        recorded, {{0, 4, QStringLiteral("Io"), QStringLiteral("Il gestionale arriva venerdì.")}});
    // A capture in progress is left out of the listing that is searched, so the state has to
    // change before the new turns can be found. The turns are written first, and both are saved
    // together.
    recorded->setCaptureState(library::CaptureState::completed);
    store->save(QStringLiteral("meeting-stop"));
    check("stopped");
    // The query has no accent and the stored turn does, so this finds the new turn by its folded
    // text and names the meeting that has just stopped recording.
    EXPECT_TRUE(MeetingSearch(*store).matches(
                    library::ListedMeeting::excludingCaptureInProgress(store->mainContext().fetchListing()),
                    QStringLiteral("arriva venerdi"))
                == QStringList{QStringLiteral("mine-recording")});
}

// The folded titles and summaries the search compares are read once the
// window has drawn the listing, before any keystroke, and then with every
// listing, following what saves, renames, trashing and deletions make of the
// meetings; the search finds what they now hold.
TEST_F(LibraryViewModelTest, TheSearchKeepsFoldedTitlesAndSummariesFromTheListingInStepWithTheStore)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    // A reference to the model's own search, so the checks below look at what it keeps without
    // asking it to search.
    const MeetingSearch& kept = library.searchIndex();
    const QString cafe = QStringLiteral("mine-today-cafe");
    const QString february = QStringLiteral("mine-february");
    EXPECT_FALSE(kept.keptTitle(cafe)) << "nothing read before the listing";

    // Types the query, lets the pause run out and takes the ids before clearing the field, since
    // clearing lists everything again. Each step therefore starts without a search in force.
    const auto found = [&](const char* query) {
        library.setSearchText(QString::fromUtf8(query));
        clock.advance(LibraryViewModel::searchPause);
        const QStringList ids = library.listedIDs();
        library.clearSearch();
        return ids;
    };

    // The listing read for the window's first frame: nothing folded yet.
    ASSERT_EQ(library.listing()->listedCount(), 5);
    EXPECT_FALSE(kept.keptTitle(cafe)) << "folded before the first frame";
    // The window drawn: every listed meeting's title folded, and the summary of each that has one.
    library.windowShown();
    for (const library::ListedMeeting& meeting : library.listedMeetings()) {
        SCOPED_TRACE(meeting.id.toStdString());
        // Kept values are optional: an unset one means nothing was read for that meeting, while an
        // empty summary is a value of its own. That is what separates a listed meeting without
        // summary from one that is not searched at all.
        EXPECT_EQ(kept.keptTitle(meeting.id), MeetingSearch::folded(meeting.title));
        EXPECT_TRUE(kept.keptSummary(meeting.id)) << "an empty summary is kept too";
    }
    // The stored bytes are already folded, without capitals or accents, so a folded query can be
    // compared with them directly.
    EXPECT_EQ(kept.keptTitle(cafe), QByteArray("cafe con rossi"));
    EXPECT_EQ(kept.keptSummary(cafe), QByteArray("prezzo concordato, firma entro venerdi."));
    EXPECT_FALSE(kept.keptTitle(QStringLiteral("mine-trashed"))) << "the trash is not searched";
    EXPECT_FALSE(kept.keptTitle(QStringLiteral("mine-recording"))) << "nor a capture in progress";

    struct Step {
        const char* what;
        std::function<void()> change;
        const char* id;
        std::optional<QByteArray> title;   // kept after the change
        std::optional<QByteArray> summary; // kept after the change
        const char* query;
        QStringList foundAfter;
    };
    // The steps build on each other. "Old summary gone" changes nothing itself: it searches for a
    // word of the summary that the step before replaced, and must find no meeting. "Trashed" looks
    // for the title given by the first step. After trashing or deleting, both kept texts must be
    // unset.
    const Step steps[] = {
        {"renamed",
         [&] { library.commitRename(QStringLiteral("Rinnovo Ñandú"), february); },
         "mine-february",
         QByteArray("rinnovo nandu"),
         QByteArray(""),
         "nandu",
         {february}},
        {"summary saved",
         [&] {
             store->mainContext().fetch(cafe)->setAiSummary(QStringLiteral("Sconto del dieci per cento."));
             store->save(QStringLiteral("summary"));
         },
         "mine-today-cafe",
         QByteArray("cafe con rossi"),
         QByteArray("sconto del dieci per cento."),
         "sconto",
         {cafe}},
        {"old summary gone",
         [] {},
         "mine-today-cafe",
         QByteArray("cafe con rossi"),
         QByteArray("sconto del dieci per cento."),
         "concordato",
         {}},
        {"trashed",
         [&] {
             store->mainContext().fetch(february)->setDeletedAt(libraryDaysAgo(0));
             store->save(QStringLiteral("trash"));
         },
         "mine-february",
         std::nullopt,
         std::nullopt,
         "nandu",
         {}},
        {"deleted",
         [&] {
             store->mainContext().remove(store->mainContext().fetch(cafe));
             store->save(QStringLiteral("delete"));
         },
         "mine-today-cafe",
         std::nullopt,
         std::nullopt,
         "rossi",
         {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // The listing is read again on the turn after the save, and the kept texts with it. They
        // are checked before found() runs, because a search might otherwise be what brought them
        // up to date.
        settle();
        const QString id = QString::fromUtf8(step.id);
        // Kept before any search asks: the listing read after the save brought them.
        EXPECT_EQ(kept.keptTitle(id), step.title);
        EXPECT_EQ(kept.keptSummary(id), step.summary);
        EXPECT_EQ(found(step.query), step.foundAfter);
    }
    // Five meetings less the one trashed and the one deleted.
    EXPECT_EQ(library.listing()->listedCount(), 3);
}

TEST_F(LibraryViewModelTest, ResultsStayWhileTitlesChangeAndFollowNewAndTrashedMeetings)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    library.setSearchText(QStringLiteral("o"));
    clock.advance(200ms);
    // "Kickoff" is found by its letter "o". The list is remembered to show that the rename to
    // "Zzz", which no longer holds that letter, leaves the result as it was.
    const QStringList before = library.listedIDs();
    ASSERT_TRUE(before.contains(QStringLiteral("mine-february")));

    // A rename does not change the number of meetings: the result stays.
    library.commitRename(QStringLiteral("Zzz"), QStringLiteral("mine-february"));
    settle();
    EXPECT_EQ(library.listedIDs(), before);
    const int row = library.meetingList()->indexOf(QStringLiteral("mine-february"));
    // The result stays the same list of ids, but the row reads the meeting as it is now, so the
    // new title shows even though it would no longer match.
    EXPECT_EQ(library.meetingList()->index(row).data(LibraryMeetingList::TitleRole).toString(), QStringLiteral("Zzz"));

    // A new meeting changes the number: the search runs again at once.
    addMeeting(QStringLiteral("mine-new"), QStringLiteral("Nuovo contatto"), libraryDaysAgo(0, 1));
    settle();
    // No time is advanced on the clock: the changed number of meetings makes the search run again
    // without the pause. This new run judges the current texts, so "mine-february" finally drops
    // out.
    EXPECT_TRUE(library.listedIDs().contains(QStringLiteral("mine-new")));
    EXPECT_FALSE(library.listedIDs().contains(QStringLiteral("mine-february")));
}

// The five letters name the meetings in list order, a first, which is what "above", "below" and
// "first left" refer to. Two things are followed side by side: the meeting shown, kept in the
// navigation, and the multiple selection, kept in the model.
TEST_F(LibraryViewModelTest, SelectionFollowsClicksWithModifiersArrowsEscapeAndDelete)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    const QString a = QStringLiteral("mine-today-cafe");
    const QString b = QStringLiteral("mine-today-demo");
    const QString c = QStringLiteral("mine-yesterday");
    const QString d = QStringLiteral("mine-monday");
    const QString e = QStringLiteral("mine-february");
    const int ctrl = Qt::ControlModifier;
    const int shift = Qt::ShiftModifier;
    struct Step {
        std::function<void()> act;
        // Unset when no meeting is shown, as after Escape.
        std::optional<QString> shown;
        QSet<QString> selection;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
    };
    // In the Shift case d is shown first. Shift on b takes b to d and shows b; Shift on e then
    // takes b to e, because the range is measured from the row now shown and not from the first
    // one clicked, which would give d to e. In the first case the shown meeting joins the
    // selection before the Ctrl-click is applied, so clicking that same row takes it straight out
    // again and leaves an empty selection.
    const Case cases[] = {
        {"Ctrl-click on the shown meeting adds it, then toggles it out",
         {{[&] { library.handleRowClick(b, 0); }, b, {}}, {[&] { library.handleRowClick(b, ctrl); }, b, {}}}},
        {"Ctrl on three, then out with the first: the first left in list order shows",
         {{[&] { library.handleRowClick(b, ctrl); }, b, {b}},
          {[&] { library.handleRowClick(d, ctrl); }, d, {b, d}},
          {[&] { library.handleRowClick(a, ctrl); }, a, {a, b, d}},
          {[&] { library.handleRowClick(a, ctrl); }, b, {b, d}}}},
        {"Ctrl-Shift acts as Ctrl",
         {{[&] { library.handleRowClick(a, 0); }, a, {}},
          {[&] { library.handleRowClick(c, ctrl | shift); }, c, {a, c}}}},
        {"Shift with no shown meeting selects just the row", {{[&] { library.handleRowClick(c, shift); }, c, {c}}}},
        {"Shift above, then again: measured from the new row, replacing",
         {{[&] { library.handleRowClick(d, 0); }, d, {}},
          {[&] { library.handleRowClick(b, shift); }, b, {b, c, d}},
          {[&] { library.handleRowClick(e, shift); }, e, {b, c, d, e}},
          {[&] { library.handleRowClick(a, shift); }, a, {a, b, c, d, e}}}},
        {"a plain click ends the multiple selection",
         {{[&] { library.handleRowClick(a, ctrl); }, a, {a}},
          {[&] { library.handleRowClick(b, ctrl); }, b, {a, b}},
          {[&] { library.handleRowClick(c, 0); }, c, {}}}},
        {"Down with nothing shown goes to the first; Up stays at the top",
         {{[&] { library.moveSelection(1); }, a, {}}, {[&] { library.moveSelection(-1); }, a, {}}}},
        {"Down at the bottom stays; arrows end the multiple selection",
         {{[&] { library.handleRowClick(d, ctrl); }, d, {d}},
          {[&] { library.handleRowClick(e, ctrl); }, e, {d, e}},
          {[&] { library.moveSelection(1); }, e, {}},
          {[&] { library.moveSelection(-1); }, d, {}}}},
        {"Escape goes home",
         {{[&] { library.handleRowClick(a, ctrl); }, a, {a}},
          {[&] { library.handleExitCommand(); }, std::nullopt, {}}}},
        {"the tray selects inside the multiple selection: it stays",
         {{[&] { library.handleRowClick(a, ctrl); }, a, {a}},
          {[&] { library.handleRowClick(b, ctrl); }, b, {a, b}},
          {[&] { navigation.setSelectedMeetingID(a); }, a, {a, b}},
          {[&] { navigation.setSelectedMeetingID(c); }, c, {}}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // One model serves the cases, so Escape clears what the previous one left shown and
        // selected.
        library.handleExitCommand();
        int index = 0;
        for (const Step& step : test.steps) {
            SCOPED_TRACE(index++);
            step.act();
            EXPECT_EQ(navigation.selectedMeetingID(), step.shown);
            EXPECT_EQ(library.multiSelection(), step.selection);
            // A row is highlighted when it is shown or selected. Both are needed: after a plain
            // click the selection is empty and the shown row must still stand out. With nothing
            // shown, the comparison with the unset id is false.
            for (const QString& id : library.listedIDs())
                EXPECT_EQ(library.isHighlighted(id), id == step.shown || step.selection.contains(id))
                    << id.toStdString();
        }
    }
}

TEST_F(LibraryViewModelTest, TheDesktopKeysRenameOpenTheRowMenuAndStepBackUntilThereIsNothingLeft)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    QList<std::pair<int, QString>> menus;
    QObject::connect(library.rowMenu(), &LibraryRowMenuModel::requested, [&menus](int row, const QString& id) {
        menus.append({row, id});
    });

    // Nothing shown: F2 and the Menu key do nothing, Escape has nothing to undo.
    library.renameSelection();
    library.rowMenu()->requestForSelection();
    EXPECT_FALSE(library.renamingID());
    EXPECT_TRUE(menus.isEmpty());
    // The return value tells whether there was something to end, which is how a caller learns that
    // the key was not used.
    EXPECT_FALSE(library.handleExitCommand());

    // With nothing shown the first step goes to row 0 and the second to row 1, so the menu request
    // below has to carry row 1 and its id, not simply the first row.
    library.moveSelection(1);
    library.moveSelection(1);
    const QString second = library.listedIDs().at(1);
    library.rowMenu()->requestForSelection();
    ASSERT_EQ(menus.size(), 1);
    EXPECT_EQ(menus.at(0), std::pair(1, second));
    library.renameSelection();
    EXPECT_EQ(library.renamingID(), second);

    // Escape first ends the rename and the selection, then has nothing left.
    EXPECT_TRUE(library.handleExitCommand());
    // A single Escape has ended the rename and cleared the shown meeting together; it does not
    // take one press for each. The next one therefore finds nothing and returns false.
    EXPECT_FALSE(library.renamingID());
    EXPECT_FALSE(navigation.selectedMeetingID());
    EXPECT_FALSE(library.handleExitCommand());
}

TEST_F(LibraryViewModelTest, DeleteAsksForTheSelectionButNotWhileATitleIsEdited)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    TrashDialogs& dialogs = *library.dialogs();
    library.trashSelection();
    EXPECT_FALSE(dialogs.prompt()) << "nothing selected";

    // Beginning a rename also shows the meeting, so there is something the key could trash. The
    // missing prompt is due to the open title field alone.
    library.beginRename(QStringLiteral("mine-yesterday"));
    library.trashSelection();
    EXPECT_FALSE(dialogs.prompt()) << "the key belongs to the field";
    library.cancelRename();
    library.handleExitCommand();

    // Clicked in the opposite order to the list, so the ids in the prompt show that they follow
    // the list and not the clicks.
    library.handleRowClick(QStringLiteral("mine-monday"), Qt::ControlModifier);
    library.handleRowClick(QStringLiteral("mine-today-cafe"), Qt::ControlModifier);
    library.trashSelection();
    ASSERT_TRUE(dialogs.prompt());
    EXPECT_EQ(dialogs.prompt()->meetingIDs,
              (QStringList{QStringLiteral("mine-today-cafe"), QStringLiteral("mine-monday")}))
        << "in list order";
    EXPECT_EQ(dialogs.prompt()->title, text("mac.trash.confirm.titleMany %lld", 2));
    EXPECT_TRUE(dialogs.prompt()->isStrong) << "one of them was never delivered";
    // Dismissed so that the next request starts without a prompt, and the check after it means
    // that none was made.
    dialogs.dismissPrompt();

    // A busy meeting blocks with a notice instead of a prompt.
    environment->busy.insert(QStringLiteral("mine-monday"), MeetingBusyReason::delivering);
    // The selection is still the same two meetings. One of them being busy is enough to stop the
    // request for both.
    library.trashSelection();
    EXPECT_FALSE(dialogs.prompt());
    ASSERT_TRUE(dialogs.notice());
    EXPECT_EQ(dialogs.notice()->message, text("mac.trash.busy.delivering"));
}

TEST_F(LibraryViewModelTest, ConfirmedTrashMovesTheMeetingsAndEndsRenameSelectionAndShownMeeting)
{
    addTwelveMeetings();
    const StoredMeetingPtr demo = store->mainContext().fetch(QStringLiteral("mine-today-demo"));
    // Gives the meeting an audio file on the disk and keeps its path, so the test can see that
    // trashing removes the file too.
    const QString track = addTrack(demo);
    LibraryViewModel& library = makeModel();
    TrashDialogs& dialogs = *library.dialogs();

    library.handleRowClick(QStringLiteral("mine-yesterday"), Qt::ControlModifier);
    // Ends the selection begun on the line before and shows the meeting being renamed. Trashing
    // that same meeting then has to end the rename and clear the shown meeting, as neither may go
    // on pointing to something in the trash.
    library.beginRename(QStringLiteral("mine-today-demo"));
    library.requestTrash({QStringLiteral("mine-today-demo")});
    ASSERT_TRUE(dialogs.prompt());
    dialogs.confirmPrompt();
    EXPECT_FALSE(dialogs.prompt());
    EXPECT_TRUE(demo->deletedAt()) << "moved by the real trash";
    EXPECT_FALSE(QFile::exists(track)) << "its audio went with it";
    EXPECT_EQ(environment->countdownsCancelled, QStringList{QStringLiteral("mine-today-demo")})
        << "a trashed meeting is not delivered by the countdown";
    EXPECT_FALSE(library.renamingID());
    EXPECT_FALSE(navigation.selectedMeetingID());
    settle();
    EXPECT_FALSE(library.listedIDs().contains(QStringLiteral("mine-today-demo")));
    // The meeting that was in the trash from the start and the one just moved there.
    EXPECT_EQ(library.trashCount(), 2);

    // A refusal comes as a notice on the next turn, and changes nothing.
    environment->busy.insert(QStringLiteral("mine-monday"), MeetingBusyReason::recording);
    library.beginRename(QStringLiteral("mine-monday"));
    // The prompt is built by hand, because requestTrash would refuse a busy meeting with a notice
    // and never ask. This stands for a meeting that became busy after the question was put: the
    // confirmation has to check again and not rely on the earlier answer.
    DeletionPrompt prompt =
        *DeletionPrompt::make(
             DeletionPrompt::Kind::trash,
             {library::DeletionCandidate{QStringLiteral("mine-monday"), {}, 0, true, false, std::nullopt}})
             .prompt;
    library.confirmDeletion(prompt);
    EXPECT_FALSE(dialogs.notice()) << "not while the confirmation closes";
    // The refusal leaves the rename open, unlike the confirmed trash above, which ended it.
    EXPECT_EQ(library.renamingID(), QStringLiteral("mine-monday"));
    settle();
    ASSERT_TRUE(dialogs.notice());
    EXPECT_EQ(dialogs.notice()->message, text("mac.trash.busy.recording"));
    EXPECT_FALSE(store->mainContext().fetch(QStringLiteral("mine-monday"))->deletedAt());

    // A purge prompt handed to the window does nothing.
    environment->busy.clear();
    // Same meeting, no longer busy, so a trash prompt would now go through. Only the kind differs,
    // and that is what must make the window ignore it.
    prompt.kind = DeletionPrompt::Kind::purge;
    library.confirmDeletion(prompt);
    EXPECT_FALSE(store->mainContext().fetch(QStringLiteral("mine-monday"))->deletedAt());
}

TEST_F(LibraryViewModelTest, RenameSavesTheTrimmedTitleOnceAndOnlyWhenItChanged)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    const QString id = QStringLiteral("mine-february");
    int saves = 0;
    // Counts real saves of the store, which a comparison of titles alone would miss when the same
    // title is written again.
    QObject::connect(store.get(), &library::MeetingStore::meetingsSaved, [&] { ++saves; });
    struct Case {
        const char* draft;
        const char* title;
        int saves;
    };
    // A draft of blanks trims to nothing and keeps the old title; a draft equal to the title is no
    // change. Neither may save. The last one loses its blanks and the line end before it is
    // compared and stored. The order counts, as the title is still "Kickoff" for the first two.
    const Case cases[] = {
        {"  \n ", "Kickoff", 0},
        {"Kickoff", "Kickoff", 0},
        {"  Kickoff con Verdi\n", "Kickoff con Verdi", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.draft);
        saves = 0;
        // Puts another meeting in the selection first, so that beginRename has something to clear
        // and something else to show.
        library.handleRowClick(QStringLiteral("mine-monday"), Qt::ControlModifier);
        library.beginRename(id);
        EXPECT_EQ(library.renamingID(), id);
        EXPECT_EQ(navigation.selectedMeetingID(), id);
        EXPECT_TRUE(library.multiSelection().isEmpty());
        library.commitRename(QString::fromUtf8(c.draft), id);
        EXPECT_FALSE(library.renamingID());
        EXPECT_EQ(saves, c.saves);
        // What the disk holds, read by another connection.
        auto reader = library::MeetingContainer::open(store->container().path());
        EXPECT_EQ(reader->mainContext().fetch(id)->title(), QString::fromUtf8(c.title));
    }
    library.beginRename(id);
    library.cancelRename();
    EXPECT_FALSE(library.renamingID());

    // A failed save keeps the title on the meeting and is recorded by the store.
    store->container().setReadOnlyForTesting(true);
    library.commitRename(QStringLiteral("Sul disco no"), id);
    EXPECT_EQ(store->mainContext().fetch(id)->title(), QStringLiteral("Sul disco no"));
    // The failed save is recorded once, under the name of the operation. The title stays in
    // memory, so it is not lost with the save.
    ASSERT_EQ(store->persistFailures().size(), 1);
    EXPECT_EQ(store->persistFailures().first().operation, QStringLiteral("rename-meeting"));
}

TEST_F(LibraryViewModelTest, RowMenuOffersWhatEachMeetingAllowsAndActsOnTheSelectionOnlyFromInside)
{
    addTwelveMeetings();
    const StoredMeetingPtr demo = store->mainContext().fetch(QStringLiteral("mine-today-demo"));
    // The audio track is what makes transcription possible, so the entry can appear for this
    // meeting and for the one below, and not for those without a track.
    addTrack(demo);
    const StoredMeetingPtr monday = store->mainContext().fetch(QStringLiteral("mine-monday"));
    addTrack(monday);
    LibraryViewModel& library = makeModel();
    const QStringList all{QStringLiteral("rename"), QStringLiteral("send"), QStringLiteral("transcribe"),
                          QStringLiteral("-"), QStringLiteral("trash")};
    struct Case {
        const char* name;
        QString id;
        std::function<void()> prepare;
        QStringList entries;
    };
    // The cases run in order and what they prepare stays. The partial live transcript set on
    // "mine-monday" would still offer transcription later, so in the case without speech on this
    // computer the entry is missing for that reason alone. The sign-out comes last because it
    // takes the account's meetings out of view.
    const Case cases[] = {
        {"pending, audio, no transcript", QStringLiteral("mine-today-demo"), {}, all},
        {"delivered: no send, no audio: no transcribe",
         QStringLiteral("mine-today-cafe"),
         {},
         {QStringLiteral("rename"), QStringLiteral("-"), QStringLiteral("trash")}},
        {"failed can be sent again",
         QStringLiteral("mine-yesterday"),
         {},
         {QStringLiteral("rename"), QStringLiteral("send"), QStringLiteral("-"), QStringLiteral("trash")}},
        {"a complete live transcript needs no transcription",
         QStringLiteral("mine-monday"),
         {},
         {QStringLiteral("rename"), QStringLiteral("send"), QStringLiteral("-"), QStringLiteral("trash")}},
        {"a partial live transcript does", QStringLiteral("mine-monday"),
         [&] { monday->setLiveTranscriptPartial(true); }, all},
        {"being sent: no send",
         QStringLiteral("mine-today-demo"),
         [&] { demo->setDeliveryState(library::DeliveryState::sending); },
         {QStringLiteral("rename"), QStringLiteral("transcribe"), QStringLiteral("-"), QStringLiteral("trash")}},
        {"no speech on this computer: no transcribe",
         QStringLiteral("mine-monday"),
         [&] { environment->speech = false; },
         {QStringLiteral("rename"), QStringLiteral("send"), QStringLiteral("-"), QStringLiteral("trash")}},
        {"without owner: no send",
         QStringLiteral("unowned-completed"),
         [&] { environment->setSignIn(SignIn::signedOut, {}, {}); },
         {QStringLiteral("rename"), QStringLiteral("-"), QStringLiteral("trash")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without preparation holds an empty std::function, and calling that would throw.
        if (c.prepare)
            c.prepare();
        EXPECT_EQ(menuEntryIDs(library.rowMenu()->entries(c.id)), c.entries);
    }
    // Puts back the account, the speech and the delivery state changed by the cases. The partial
    // transcript on "mine-monday" stays, which the checks below do not depend on.
    environment->setSignIn(SignIn::signedIn, mySubject, myEmail);
    environment->speech = true;
    demo->setDeliveryState(library::DeliveryState::pending);

    // The meeting being transcribed here keeps the entry, disabled.
    environment->transcribing = QStringLiteral("mine-today-demo");
    EXPECT_FALSE(menuEntry(library.rowMenu()->entries(QStringLiteral("mine-today-demo")), QStringLiteral("transcribe"))
                     .value(QStringLiteral("enabled"))
                     .toBool());
    environment->transcribing.reset();

    // Inside a multiple selection the trash entry counts it; outside, one row.
    settle();
    // Three Ctrl-clicks make a selection that leaves out "mine-today-demo". The same entry is then
    // read for a row inside it and one outside: the first speaks of three meetings, the second of
    // one.
    library.handleRowClick(QStringLiteral("mine-today-cafe"), Qt::ControlModifier);
    library.handleRowClick(QStringLiteral("mine-yesterday"), Qt::ControlModifier);
    library.handleRowClick(QStringLiteral("mine-february"), Qt::ControlModifier);
    EXPECT_EQ(menuEntry(library.rowMenu()->entries(QStringLiteral("mine-yesterday")), QStringLiteral("trash"))
                  .value(QStringLiteral("text"))
                  .toString(),
              text("mac.trash.moveToTrashMany %lld", 3));
    EXPECT_EQ(menuEntry(library.rowMenu()->entries(QStringLiteral("mine-today-demo")), QStringLiteral("trash"))
                  .value(QStringLiteral("text"))
                  .toString(),
              text("mac.trash.moveToTrash"));
    // From outside the selection the action takes the clicked row alone, matching the text that
    // the entry showed. From inside, further down, the same action asks about all three.
    library.rowMenu()->trigger(QStringLiteral("mine-today-demo"), QStringLiteral("trash"));
    ASSERT_TRUE(library.dialogs()->prompt());
    EXPECT_EQ(library.dialogs()->prompt()->meetingIDs, QStringList{QStringLiteral("mine-today-demo")});
    EXPECT_EQ(library.multiSelection().size(), 3) << "a right-click outside leaves the selection alone";
    library.dialogs()->dismissPrompt();
    library.rowMenu()->trigger(QStringLiteral("mine-february"), QStringLiteral("trash"));
    ASSERT_TRUE(library.dialogs()->prompt());
    EXPECT_EQ(library.dialogs()->prompt()->meetingIDs.size(), 3);
    library.dialogs()->dismissPrompt();

    // Send and transcribe act on the row's meeting alone.
    library.rowMenu()->trigger(QStringLiteral("mine-yesterday"), QStringLiteral("send"));
    // The row sent is inside the selection of three, and still just its own id arrives. The
    // waiting countdown is cancelled for it as well, so that the meeting is not delivered a second
    // time when the countdown ends.
    EXPECT_EQ(environment->countdownsCancelled, QStringList{QStringLiteral("mine-yesterday")});
    EXPECT_EQ(environment->delivered, QStringList{QStringLiteral("mine-yesterday")});
    library.rowMenu()->trigger(QStringLiteral("mine-today-demo"), QStringLiteral("transcribe"));
    EXPECT_EQ(environment->transcribed, QStringList{QStringLiteral("mine-today-demo")});
    // Comes last, because a rename clears the selection that the earlier actions were checked
    // against.
    library.rowMenu()->trigger(QStringLiteral("mine-today-demo"), QStringLiteral("rename"));
    EXPECT_EQ(library.renamingID(), QStringLiteral("mine-today-demo"));
    EXPECT_TRUE(library.multiSelection().isEmpty());
}

TEST_F(LibraryViewModelTest, DeliveriesAreResumedWhenTheWindowAppearsAndWhenTheAccountChanges)
{
    addTwelveMeetings();
    // Meetings already claimed for delivery elsewhere in the environment. They are not taken out
    // of the ids but passed along separately as the ones to exclude.
    environment->claimed = {QStringLiteral("mine-yesterday")};
    LibraryViewModel& library = makeModel();
    EXPECT_TRUE(environment->resumes.isEmpty()) << "not before the window appears";
    library.windowShown();
    ASSERT_EQ(environment->resumes.size(), 1);
    QStringList undelivered = idsOf(library.settledMeetings());
    // Starts from the settled meetings and takes out the delivered one. removeOne returns false if
    // it is not there, so the expectation cannot quietly become the full list.
    ASSERT_TRUE(undelivered.removeOne(QStringLiteral("mine-today-cafe")));
    EXPECT_EQ(environment->resumes.first().ids, undelivered) << "a delivered meeting is neither half-sent nor due";
    EXPECT_EQ(environment->resumes.first().excluding, environment->claimed);

    environment->setSignIn(SignIn::signedOut, {}, {});
    EXPECT_EQ(environment->resumes.size(), 1) << "nobody to deliver for";
    environment->setSignIn(SignIn::signedIn, QStringLiteral("kp_old"), myEmail);
    // The second call comes from the account change, with the window already shown, and carries
    // the new account's meeting and none of the previous one's. Signing out in between made no
    // call.
    ASSERT_EQ(environment->resumes.size(), 2);
    EXPECT_EQ(environment->resumes.last().ids, QStringList{QStringLiteral("old-account")});
    environment->setSignIn(SignIn::signedIn, QStringLiteral("kp_old"), myEmail);
    EXPECT_EQ(environment->resumes.size(), 2) << "the same account again";
}

TEST_F(LibraryViewModelTest, SidebarExtrasAndPaletteCommandsByState)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    // Reads the rows anew at each call, so a change to the environment's plain fields shows
    // without a signal.
    const auto extraIDs = [&] {
        QStringList ids;
        for (const QVariant& row : library.extras()->rows())
            ids.append(row.toMap().value(QStringLiteral("id")).toString());
        return ids;
    };
    EXPECT_EQ(extraIDs(), (QStringList{QStringLiteral("otherAccounts"), QStringLiteral("trash")}));
    environment->held = 2;
    // The held recordings appear between the other two, and only while there are some.
    EXPECT_EQ(extraIDs(),
              (QStringList{QStringLiteral("otherAccounts"), QStringLiteral("held"), QStringLiteral("trash")}));
    library.extras()->open(QStringLiteral("held"));
    EXPECT_EQ(environment->heldShown, 1);
    library.extras()->open(QStringLiteral("trash"));
    EXPECT_TRUE(library.sheets()->trashShown());

    const auto commandIDs = [&] {
        QStringList ids;
        for (const PaletteCommand& command : library.paletteCommands())
            ids.append(command.id);
        return ids;
    };
    EXPECT_EQ(commandIDs(),
              (QStringList{QStringLiteral("record"), QStringLiteral("search"), QStringLiteral("trash"),
                           QStringLiteral("settings")}));
    // With a meeting shown, the palette gains what can be done to it. This one is delivered and
    // gets no "send"; the next one has a failed delivery and does.
    navigation.setSelectedMeetingID(QStringLiteral("mine-today-cafe"));
    EXPECT_EQ(commandIDs(),
              (QStringList{QStringLiteral("record"), QStringLiteral("search"), QStringLiteral("rename"),
                           QStringLiteral("delete"), QStringLiteral("trash"), QStringLiteral("settings")}))
        << "delivered: no send";
    navigation.setSelectedMeetingID(QStringLiteral("mine-yesterday"));
    EXPECT_TRUE(commandIDs().contains(QStringLiteral("send")));
    // Each command with a key names it as this desktop writes it, in the
    // interface's language (Italian keyboards print "Canc"): F2 renames, as in
    // the row menu and the file managers.
    QMap<QString, QString> keys;
    // A command without a key is entered as "none", so the map also shows which commands have
    // none, as "send" does below.
    for (const PaletteCommand& command : library.paletteCommands())
        keys.insert(command.id, command.shortcut.value_or(QStringLiteral("none")));
    EXPECT_EQ(keys.value(QStringLiteral("search")), QStringLiteral("Ctrl+F"));
    EXPECT_EQ(keys.value(QStringLiteral("rename")), QStringLiteral("F2"));
    EXPECT_EQ(keys.value(QStringLiteral("delete")), QStringLiteral("Canc"));
    EXPECT_EQ(keys.value(QStringLiteral("settings")), QStringLiteral("Ctrl+,"));
    EXPECT_EQ(keys.value(QStringLiteral("send")), QStringLiteral("none"));

    // Three selected, one hidden by the search: the delete title counts two.
    library.handleRowClick(QStringLiteral("mine-today-cafe"), Qt::ControlModifier);
    // "mine-yesterday" is still shown from above, so the first Ctrl-click takes it into the
    // selection with the clicked row, and this one makes three. The search for "con" then hides it
    // without taking it out of the selection.
    library.handleRowClick(QStringLiteral("mine-today-demo"), Qt::ControlModifier);
    library.setSearchText(QStringLiteral("con"));
    clock.advance(200ms);
    ASSERT_FALSE(library.listedIDs().contains(QStringLiteral("mine-yesterday")));
    ASSERT_EQ(library.multiSelection().size(), 3);
    // The title counts the selected meetings that are in the list at this moment, 2 of 3, so it
    // does not promise to delete a row that cannot be seen.
    for (const PaletteCommand& command : library.paletteCommands()) {
        if (command.id == QLatin1String("delete")) {
            EXPECT_EQ(command.title, text("mac.trash.moveToTrashMany %lld", 2));
            EXPECT_TRUE(command.isDestructive);
        }
        if (command.id == QLatin1String("record")) {
            EXPECT_EQ(command.icon, QStringLiteral("record.circle"));
            // Runs the command as the palette would. The check after the loop shows that it
            // toggled the recording once.
            command.action();
        }
    }
    EXPECT_EQ(environment->toggles, 1);
    environment->setPhase(Phase::recording);
    EXPECT_EQ(library.paletteCommands().first().icon, QStringLiteral("stop.circle"));

    // A shown meeting hidden by the search: rename yes, delete no.
    library.handleExitCommand();
    navigation.setSelectedMeetingID(QStringLiteral("mine-yesterday"));
    // Escape ended the selection but not the search, so this meeting is shown in the detail column
    // without a row. Renaming acts on the shown meeting and is still offered; deleting acts on
    // listed ones and is not.
    const QStringList hidden = commandIDs();
    EXPECT_TRUE(hidden.contains(QStringLiteral("rename")));
    EXPECT_FALSE(hidden.contains(QStringLiteral("delete")));
}

TEST_F(LibraryViewModelTest, StorageBannerTellsOfFailedSavesUntilDismissed)
{
    addTwelveMeetings();
    LibraryViewModel& library = makeModel();
    LibraryStorageBanner& banner = *library.storageBanner();
    // Hidden and without text until a save fails, so the checks below start from a known state.
    EXPECT_FALSE(banner.isShown());
    EXPECT_TRUE(banner.text().isEmpty());
    int changes = 0;
    QObject::connect(&banner, &LibraryStorageBanner::changed, [&] { ++changes; });

    store->container().setReadOnlyForTesting(true);
    library.commitRename(QStringLiteral("Non salvato"), QStringLiteral("mine-february"));
    // At least one signal, since the number sent for a single failure is not part of what is
    // promised.
    EXPECT_GE(changes, 1);
    EXPECT_EQ(banner.kind(), LibraryStorageBanner::Kind::persistFailed);
    EXPECT_EQ(banner.text(), text("mac.library.persistFailed.banner"));
    EXPECT_TRUE(banner.canDismiss());

    banner.dismiss();
    EXPECT_FALSE(banner.isShown()) << "until the next failure";
    // The store still refuses to save. A second failure of the same kind has to bring the banner
    // back, so a dismissal covers the failures up to that moment and not the kind as a whole.
    library.commitRename(QStringLiteral("Ancora no"), QStringLiteral("mine-february"));
    EXPECT_TRUE(banner.isShown());
}

} // namespace
} // namespace talvo::desk::library_tests
