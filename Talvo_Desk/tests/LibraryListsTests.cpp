// How the library's sections, rows and delivery labels read: date groups by
// the locale's week, times by how long ago, minutes rounded and never zero;
// and the text a search compares.

#include "Models/Common/TextFolding.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryLists.h"
#include "Talvo_Desk/Library/LibraryMeetingList.h"
#include "Talvo_Desk/Library/MeetingDeliveryStatusLabel.h"
#include "Talvo_Desk/Library/MeetingSearch.h"

#include <QTimeZone>

#include <string_view>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

using library::DeliveryState;

// The zone travels inside the QDateTime, so a case names the same instant whatever zone the
// machine is set to: inRome(2025, 3, 6, 9) is 08:00 UTC, and inRome(2025, 8, 30) is 10:00 UTC
// because Rome is on summer time by then. The hour defaults to noon, so a case that gives a date
// alone sits in the middle of its day, well away from both midnights.
QDateTime inRome(int year, int month, int day, int hour = 12, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Rome"));
}

Date dateOf(const QDateTime& when) { return Date::fromQDateTime(when); }

// A ten-minute meeting of 6 March 2025 that started at `hour`, Rome time.
library::ListedMeeting listedAt(const char* id, const char* title, int hour)
{
    library::ListedMeeting listed;
    listed.id = QString::fromLatin1(id);
    // fromLatin1 takes one byte for one character, so an accented letter in a UTF-8 literal would
    // come out as two. The ids and titles handed in by the tests below are plain ASCII.
    listed.title = QString::fromLatin1(title);
    listed.startedAt = dateOf(inRome(2025, 3, 6, hour));
    listed.durationSeconds = 600;
    return listed;
}

// Where a day fits more than one section the nearer one wins, and days are counted by the
// calendar, not by elapsed hours. At noon on 9 March, 23:59 of the 8th is barely twelve hours back
// and still yesterday. On 1 September 31 August lies outside both the Italian week and the month,
// and is yesterday too. Past the current month, the key becomes the month and year.
TEST(LibraryDateGroups, FollowTheLocalesWeekAndTheCalendarsDays)
{
    const QLocale italian(QStringLiteral("it_IT"));
    const QLocale american(QStringLiteral("en_US"));
    struct Case {
        const char* name;
        QDateTime now;
        QLocale locale;
        QDateTime started;
        // For the near sections this is a fixed word. For an older month it is the locale's own
        // month name with the year, so the same month has another key in another language: "agosto
        // 2025" or "August 2025".
        const char* id;
    };
    // The weeks behind the cases: 9 March 2025 is a Sunday, so the Italian week that holds it
    // began on Monday the 3rd, while the American one begins on the 9th itself and leaves the 3rd
    // to the month. 1 September is a Monday and the American week began the day before, so 30
    // August is outside both. 1 March is a Saturday whose Italian week began on 24 February, so 27
    // February is still this week.
    const Case cases[] = {
        {"earlier today", inRome(2025, 3, 9, 12), italian, inRome(2025, 3, 9, 0, 5), "today"},
        {"just before midnight", inRome(2025, 3, 9, 12), italian, inRome(2025, 3, 8, 23, 59), "yesterday"},
        {"Sunday now, Monday is this week in Italy", inRome(2025, 3, 9), italian, inRome(2025, 3, 3), "week"},
        {"Sunday now, Monday is last week in the US", inRome(2025, 3, 9), american, inRome(2025, 3, 3), "month"},
        {"a Sunday seen on Tuesday, US week", inRome(2025, 3, 11), american, inRome(2025, 3, 9), "week"},
        {"a Sunday seen on Tuesday, Italian week", inRome(2025, 3, 11), italian, inRome(2025, 3, 9), "month"},
        {"first of the month: the day before is yesterday", inRome(2025, 9, 1, 9), italian, inRome(2025, 8, 31, 20),
         "yesterday"},
        {"first of the month: two days before, Italian week", inRome(2025, 9, 1, 9), italian, inRome(2025, 8, 30),
         "agosto 2025"},
        {"first of the month: two days before, US week", inRome(2025, 9, 1, 9), american, inRome(2025, 8, 30),
         "August 2025"},
        {"first of the month: this week reaches back", inRome(2025, 3, 1, 9), italian, inRome(2025, 2, 27), "week"},
        {"another year", inRome(2025, 3, 9), italian, inRome(2024, 3, 9), "marzo 2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DateGroups groups(c.now, c.locale);
        EXPECT_EQ(groups.key(dateOf(c.started)).id, QString::fromUtf8(c.id));
    }
}

// The whole lists are compared, so the order of the sections and of the ids inside them counts as
// much as their titles. Signed in and sign-in unknown must give the same answer from the same
// DateGroups object, while signed out ignores the dates altogether.
TEST(LibraryDateGroups, AreRunsOfListedMeetingsAndOneLocalSectionWhenSignedOut)
{
    const QDateTime now = inRome(2025, 3, 6, 14, 5);
    const DateGroups groups(now, QLocale(QStringLiteral("it_IT")));
    // A group holds meeting ids and its own title, nothing else of a meeting, so title and
    // duration stay at their defaults here.
    const auto listed = [](const char* id, const QDateTime& when) {
        library::ListedMeeting meeting;
        meeting.id = QString::fromLatin1(id);
        meeting.startedAt = dateOf(when);
        return meeting;
    };
    // The meetings come newest first. 6 March 2025 is a Thursday whose Italian week began on the
    // 3rd: "c" is in that week too but counts as yesterday, "d" is its first day, and "e", six
    // days back, already belongs to February, where it joins "f" in one group.
    const QList<library::ListedMeeting> meetings{
        listed("a", inRome(2025, 3, 6, 10)), listed("b", inRome(2025, 3, 6, 9)), listed("c", inRome(2025, 3, 5)),
        listed("d", inRome(2025, 3, 3)),     listed("e", inRome(2025, 2, 28)),   listed("f", inRome(2025, 2, 2)),
        listed("g", inRome(2024, 12, 24)),
    };
    const QList<DateGroup> expected{
        {QStringLiteral("today"), text("mac.library.group.today"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("yesterday"), text("mac.library.group.yesterday"), {QStringLiteral("c")}},
        {QStringLiteral("week"), text("mac.library.group.thisWeek"), {QStringLiteral("d")}},
        {QStringLiteral("febbraio 2025"), QStringLiteral("febbraio 2025"), {QStringLiteral("e"), QStringLiteral("f")}},
        {QStringLiteral("dicembre 2024"), QStringLiteral("dicembre 2024"), {QStringLiteral("g")}},
    };
    EXPECT_EQ(groups.groups(meetings, SignIn::signedIn), expected);
    // While the sign-in is restored the meetings would be grouped the same way.
    EXPECT_EQ(groups.groups(meetings, SignIn::unknown), expected);

    const QList<DateGroup> local = groups.groups(meetings, SignIn::signedOut);
    // An ASSERT, because first() on an empty list is not allowed and the lines after it would read
    // from nothing. The seven meetings end up in this one section, whatever their months. With no
    // meetings there is no section at all, rather than an empty one.
    ASSERT_EQ(local.size(), 1);
    EXPECT_EQ(local.first().id, QStringLiteral("local"));
    EXPECT_EQ(local.first().title, text("mac.library.group.onlyOnMac"));
    EXPECT_EQ(local.first().meetingIDs.size(), meetings.size());
    EXPECT_TRUE(groups.groups({}, SignIn::signedOut).isEmpty());
}

// Newest first, meetings that started together in the order they came:
// whether the store listed them as recorded (each later than the one before),
// in no order, or with equal starts anywhere.
TEST(LibraryLists, SortNewestFirstKeepingTheOrderOfEqualStarts)
{
    struct Case {
        const char* name;
        QList<int> startsInListOrder; // minutes after nine, one meeting each, ids "0", "1", ...
        QStringList expected;
    };
    // The case that tells a stable sort from a plain reversal is "equal starts among rising ones":
    // starts 0, 5, 5, 10 give 3, 1, 2, 0, while reading the list backwards would give 3, 2, 1, 0
    // and swap the two that began together. In "in no order" the starts 10, 0, 15, 5 come out as
    // 15, 10, 5, 0, which are the ids 2, 0, 3, 1.
    const Case cases[] = {
        {"as recorded", {0, 5, 10, 15}, {"3", "2", "1", "0"}},
        {"newest first already", {15, 10, 5, 0}, {"0", "1", "2", "3"}},
        {"in no order", {10, 0, 15, 5}, {"2", "0", "3", "1"}},
        {"equal starts among rising ones", {0, 5, 5, 10}, {"3", "1", "2", "0"}},
        {"equal starts only", {5, 5, 5}, {"0", "1", "2"}},
        {"one", {5}, {"0"}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<library::ListedMeeting> meetings;
        for (qsizetype i = 0; i < c.startsInListOrder.size(); ++i) {
            library::ListedMeeting meeting;
            // The id is the position in the incoming list, so the expected ids read directly as
            // where each meeting came from.
            meeting.id = QString::number(i);
            meeting.startedAt = dateOf(inRome(2025, 3, 6, 9, c.startsInListOrder[i]));
            meetings.append(meeting);
        }
        LibraryLists::sortNewestFirst(meetings);
        QStringList ids;
        for (const library::ListedMeeting& meeting : meetings)
            ids.append(meeting.id);
        EXPECT_EQ(ids, c.expected);
    }
}

// The visible meetings: out of the trash and the scope's own, in order,
// whichever of them is the first to be left out.
TEST(LibraryLists, VisibleLeavesOutTheTrashAndOtherOwnersInOrder)
{
    const QString mine = QStringLiteral("kp_me");
    // An owner of nullopt stands for a meeting that belongs to no account. Having a deletion date
    // at all is what puts a meeting in the trash here; the date itself plays no part in the cases.
    const auto meeting = [](const char* id, std::optional<QString> owner, bool trashed) {
        library::ListedMeeting listed;
        listed.id = QString::fromLatin1(id);
        listed.ownerSubject = std::move(owner);
        if (trashed)
            listed.deletedAt = dateOf(inRome(2025, 3, 6));
        return listed;
    };
    // The two scopes ask for different owners: signed in, the owner must equal the account's
    // subject, so a meeting without owner is left out; signed out, it must be absent, so the
    // account's own meetings are left out.
    const LibraryScope signedIn{SignIn::signedIn, mine};
    const LibraryScope signedOut{SignIn::signedOut, std::nullopt};
    struct Case {
        const char* name;
        LibraryScope scope;
        QList<library::ListedMeeting> all;
        QStringList expected;
    };
    // The meeting left out stands first, in the middle and last in turn, so that the ones before
    // and after it are both seen to survive in order. Signed out, "c" has no owner but is in the
    // trash: both conditions must hold, and "b" alone remains.
    const Case cases[] = {
        {"all shown", signedIn, {meeting("a", mine, false), meeting("b", mine, false)}, {"a", "b"}},
        {"the first in the trash", signedIn, {meeting("a", mine, true), meeting("b", mine, false)}, {"b"}},
        {"one in the middle another's",
         signedIn,
         {meeting("a", mine, false), meeting("b", QStringLiteral("kp_other"), false), meeting("c", mine, false)},
         {"a", "c"}},
        {"the last without owner", signedIn, {meeting("a", mine, false), meeting("b", std::nullopt, false)}, {"a"}},
        {"signed out: only those without owner",
         signedOut,
         {meeting("a", mine, false), meeting("b", std::nullopt, false), meeting("c", std::nullopt, true)},
         {"b"}},
        {"none", signedIn, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList ids;
        for (const library::ListedMeeting& shown : LibraryLists::visible(c.all, c.scope))
            ids.append(shown.id);
        EXPECT_EQ(ids, c.expected);
    }
}

TEST(LibraryRows, StartTimesReadByHowLongAgo)
{
    const QDateTime now = inRome(2025, 3, 6, 14, 5); // a Thursday
    struct Case {
        const char* name;
        const char* locale;
        QDateTime started;
        const char* text;
    };
    // The text grows as the day gets further away: time alone, then weekday and time, then day and
    // month without a time. Yesterday's row reads like one of today's, with nothing in it that
    // tells the day. The Italian week of Thursday 6 March began on Monday the 3rd, hence "lun
    // 11:15". The American times have a narrow no-break space (U+202F) before AM; an ordinary
    // space would not compare equal.
    const Case cases[] = {
        {"today, Italian", "it_IT", inRome(2025, 3, 6, 9, 30), "09:30"},
        {"today, US", "en_US", inRome(2025, 3, 6, 9, 30), "9:30\u202fAM"},
        {"yesterday: the time only", "it_IT", inRome(2025, 3, 5, 18), "18:00"},
        {"this week: weekday and time", "it_IT", inRome(2025, 3, 3, 11, 15), "lun 11:15"},
        {"this week, US", "en_US", inRome(2025, 3, 4, 11, 15), "Tue 11:15\u202fAM"},
        {"last month: day and month", "it_IT", inRome(2025, 2, 20, 8), "20 feb"},
        {"last month, US", "en_US", inRome(2025, 2, 20, 8), "Feb 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MeetingRowTimes times(now, QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(times.text(dateOf(c.started)), QString::fromUtf8(c.text));
    }
}

TEST(LibraryRows, ARowKeptWhenTheListGrowsShowsWhatItsMeetingReadsNow)
{
    const QDateTime now = inRome(2025, 3, 6, 14, 5);
    LibraryMeetingList list;
    const QLocale italian(QStringLiteral("it_IT"));
    list.setMeetings({listedAt("a", "Prima", 12), listedAt("b", "Seconda", 11)}, now, italian, SignIn::signedIn);
    ASSERT_EQ(list.count(), 2);
    // Its texts made once asked for, as a view does.
    EXPECT_EQ(list.data(list.index(0), LibraryMeetingList::TitleRole).toString(), QStringLiteral("Prima"));
    // Reading the text now matters for the end of the test: it makes the row's time text while the
    // meeting starts at 11, so the final check for "10:00" can tell a text made again from one
    // kept.
    EXPECT_EQ(list.data(list.index(1), LibraryMeetingList::TimeTextRole).toString(), QStringLiteral("11:00"));

    int removed = 0;
    QList<std::pair<int, int>> inserted;
    QList<int> changedRows;
    // The slots are connected after the first setMeetings, so that the counts hold just what the
    // second one tells the views.
    QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&removed] { ++removed; });
    QObject::connect(&list, &QAbstractItemModel::rowsInserted, [&inserted](const QModelIndex&, int first, int last) {
        inserted.append({first, last});
    });
    QObject::connect(&list, &QAbstractItemModel::dataChanged,
                     [&changedRows](const QModelIndex& from) { changedRows.append(from.row()); });
    // The same id with another title and start: the row is matched by id and kept, then reported
    // as changed. Its new hour, 10, still falls between 12 and 9, so it stays on row 1.
    library::ListedMeeting later = listedAt("b", "Seconda, rinominata", 10);
    list.setMeetings({listedAt("a", "Prima", 12), later, listedAt("c", "Terza", 9), listedAt("d", "Quarta", 8)}, now,
                     italian, SignIn::signedIn);
    EXPECT_EQ(removed, 0) << "both rows kept";
    // One insertion covers both new rows, first and last row included. Row 0 was handed over as a
    // newly built but equal meeting and must cause no dataChanged, so meetings are compared by
    // value.
    EXPECT_EQ(inserted, (QList<std::pair<int, int>>{{2, 3}}));
    EXPECT_EQ(changedRows, QList<int>{1}) << "only the row whose meeting reads differently";
    const QStringList titles{QStringLiteral("Prima"), QStringLiteral("Seconda, rinominata"), QStringLiteral("Terza"),
                             QStringLiteral("Quarta")};
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list.data(list.index(row), LibraryMeetingList::TitleRole).toString(), titles[row]);
    EXPECT_EQ(list.data(list.index(1), LibraryMeetingList::TimeTextRole).toString(), QStringLiteral("10:00"))
        << "its texts made again";
}

// A list of thousands is handed over at every listing: the rows take it
// shared, never copied row by row, whatever stayed, went or changed, and the
// list they had before stays as its other holder has it.
TEST(LibraryRows, TakeEachNewListSharedAndTellTheViewsWhatChanged)
{
    const QDateTime now = inRome(2025, 3, 6, 14, 5);
    // Builds one meeting for each letter, with the letter as id. The hour follows from the letter:
    // "a" gives 13, "b" 12, "f" 8, and the remainder by 12 brings "x" to 2 and "y" back to 13, so
    // the hours stay within 2 to 13 and before the 14:05 of now. A letter found in `renamed` gets
    // the other title; the empty default renames none.
    const auto listOf = [](const char* ids, const char* renamed = "") {
        QList<library::ListedMeeting> meetings;
        for (int i = 0; ids[i] != '\0'; ++i) {
            const char id[2] = {ids[i], '\0'};
            const bool isRenamed = std::string_view(renamed).find(ids[i]) != std::string_view::npos;
            meetings.append(listedAt(id, isRenamed ? "Rinominata" : "Riunione", 13 - (ids[i] - 'a') % 12));
        }
        return meetings;
    };
    struct Case {
        const char* name;
        const char* before;
        const char* after;
        const char* renamed;
        QList<std::pair<int, int>> removed;
        QList<std::pair<int, int>> inserted;
        QList<int> changed;
    };
    // The ranges include both ends. Going from "abcdef" to "aef" takes out rows 1 to 3 in one
    // removal, and reports row 1 as changed: that is "e", whose meeting is equal to before but
    // whose neighbour above is now "a". Replacing everything is a removal of 0 to 2 followed by an
    // insertion of 0 to 2, with no changed rows. Changed rows are numbered as in the new list.
    const Case cases[] = {
        {"the window's first rows, then the whole list", "ab", "abcdef", "", {}, {{2, 5}}, {}},
        {"rows gone from the middle", "abcdef", "aef", "", {{1, 3}}, {}, {1}},
        {"the same rows, one renamed", "abcd", "abcd", "c", {}, {}, {2}},
        {"every row replaced", "abc", "xyz", "", {{0, 2}}, {{0, 2}}, {}},
        {"all gone", "abc", "", "", {{0, 2}}, {}, {}},
    };
    const QLocale italian(QStringLiteral("it_IT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LibraryMeetingList list;
        const QList<library::ListedMeeting> before = listOf(c.before);
        list.setMeetings(before, now, italian, SignIn::signedIn);
        // Makes the time text of the old rows first, so the second list arrives at a model that
        // has already been read by a view.
        for (int row = 0; row < list.count(); ++row)
            list.data(list.index(row), LibraryMeetingList::TimeTextRole);

        QList<std::pair<int, int>> removed, inserted;
        QList<int> changed;
        QStringList titlesWhenTold;
        QObject::connect(&list, &QAbstractItemModel::rowsRemoved, [&removed](const QModelIndex&, int first, int last) {
            removed.append({first, last});
        });
        QObject::connect(&list, &QAbstractItemModel::rowsInserted,
                         [&inserted](const QModelIndex&, int first, int last) {
                             inserted.append({first, last});
                         });
        // The slot reads the model from inside the signal, as a view would, so the new meetings
        // must already be in place when dataChanged goes out. Telling first and storing afterwards
        // would record the old title here.
        QObject::connect(&list, &QAbstractItemModel::dataChanged, [&](const QModelIndex& from) {
            changed.append(from.row());
            titlesWhenTold.append(list.data(from, LibraryMeetingList::TitleRole).toString());
        });
        const QList<library::ListedMeeting> after = listOf(c.after, c.renamed);
        list.setMeetings(after, now, italian, SignIn::signedIn);

        // isSharedWith asks whether both QLists use the same data block, so a copy with equal
        // contents would fail. The next check rebuilds the old list from its letters, since
        // `before` shared its block with the model and would show a change made in place.
        EXPECT_TRUE(list.meetings().isSharedWith(after)) << "the new list taken as it is, not copied";
        EXPECT_EQ(before, listOf(c.before)) << "the old list left as its other holder has it";
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(inserted, c.inserted);
        EXPECT_EQ(changed, c.changed);
        for (qsizetype i = 0; i < changed.size(); ++i)
            EXPECT_EQ(titlesWhenTold[i], after[changed[i]].title) << "a view told of a change reads the new row";
        ASSERT_EQ(list.count(), after.size());
        for (int row = 0; row < list.count(); ++row)
            EXPECT_EQ(list.data(list.index(row), LibraryMeetingList::MeetingIDRole).toString(), after[row].id);
    }
}

TEST(LibraryRows, MinutesAreRoundedAndNeverZero)
{
    // Halves round up, and the result is raised to at least one: 29 s is 0.48 minutes, rounds to 0
    // and becomes 1, and so does -10. 90 s is 1.5 and gives 2; 150 s is 2.5 and gives 3, where
    // rounding halves to even would give 2. 1e300 s has no value in qint64, so the length must be
    // capped before the conversion; the expected figure is 1e12 seconds in minutes.
    const struct {
        double seconds;
        qint64 minutes;
    } cases[] = {{0, 1},   {29, 1},  {30, 1},    {89, 1},  {90, 2},
                 {149, 2}, {150, 3}, {3600, 60}, {-10, 1}, {1e300, 16666666667}};
    for (const auto& c : cases)
        EXPECT_EQ(MeetingRowTexts::minutes(c.seconds), c.minutes) << c.seconds << " s";
    EXPECT_EQ(MeetingRowTexts::minutesText(90), text("mac.library.row.minutes %lld", 2));
}

TEST(MeetingDeliveryStatusLabel, HasASymbolAndTextPerStateAndRedOnlyWhenFailed)
{
    // Pending takes its text from the row keys, "only on Mac", and not from the delivery states
    // like the other three. The failure flag is checked for each state in the table, so it must be
    // false for the three that are not failed.
    const struct {
        DeliveryState state;
        const char* symbol;
        const char* key;
    } cases[] = {
        {DeliveryState::pending, "laptopcomputer", "mac.library.row.onlyOnMac"},
        {DeliveryState::sending, "arrow.up", "mac.delivery.state.sending"},
        {DeliveryState::delivered, "checkmark.icloud", "mac.delivery.state.delivered"},
        {DeliveryState::failed, "exclamationmark.triangle.fill", "mac.delivery.state.failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(MeetingDeliveryStatusLabel::symbolName(c.state), QString::fromLatin1(c.symbol));
        EXPECT_EQ(MeetingDeliveryStatusLabel::text(c.state), text(c.key));
        EXPECT_EQ(MeetingDeliveryStatusLabel::isFailure(c.state), c.state == DeliveryState::failed);
    }
}

// Searches fold mostly-ASCII transcripts run by run: the same text as
// folding the whole, whatever mix of scripts, accents and case.
TEST(MeetingSearchFolding, FoldsRunByRunAsTheWholeTextFolds)
{
    // The texts put run borders in awkward places: an ASCII "e" followed by a combining accent,
    // which must not be cut away from its mark, and the same letter with two marks; Greek sigmas,
    // whose form depends on their place in the word; a ligature and a sharp s that may fold to
    // more letters; Hangul in whole syllables and in parts; an emoji outside the basic plane; a
    // single accented letter and nothing at all.
    const char* const texts[] = {
        "Caf\u00E9 con Rossi",
        "CAF\u00C9, poi e\u0301 e E\u0301\u0327 decomposte",
        "\u00C4rger \u00FCber \u00D6l: STRASSE e stra\u00DFe",
        "\u03A3\u038A\u03A3\u03A5\u03A6\u039F\u03A3 e \u03C3\u03C2",
        "\u0130stanbul, \u01C4, \uFB01ne",
        "\uD55C\uAD6D\uC5B4 \u1100\u1161 ok",
        "\U0001F44D fatto, na\u00EFve fa\u00E7ade",
        "solo ASCII, Maiuscole e 123",
        "\u00E9",
        "",
    };
    for (const char* text : texts) {
        const QString original = QString::fromUtf8(text);
        EXPECT_EQ(MeetingSearch::folded(original), models::foldedCaseAndAccents(original).toUtf8()) << text;
    }
    // The loop compares two ways of folding and would also hold if neither folded anything. This
    // line pins down that accent and case really go.
    EXPECT_EQ(MeetingSearch::folded(QStringLiteral("Caf\u00E9")), MeetingSearch::folded(QStringLiteral("CAFE")));
}

// The sketch of a text's three-byte runs never rules out a text that holds
// the query, and rules out one that lacks a run of it.
TEST(MeetingSearchRuns, RuleOutOnlyTextsThatCannotHoldTheQuery)
{
    const QByteArray text =
        MeetingSearch::folded(QStringLiteral("Buongiorno, parliamo dei tempi di consegna: Caf\u00E9!"));
    MeetingSearch::Runs runs;
    runs.add(text);
    // Takes each stretch of up to 16 bytes as a query. The folded text is plain ASCII, its one
    // accented letter having lost the accent, so cutting at a byte cannot split a character.
    for (qsizetype from = 0; from < text.size(); ++from) {
        for (qsizetype length = 1; from + length <= text.size() && length <= 16; ++length) {
            MeetingSearch::Runs query;
            query.add(text.mid(from, length));
            EXPECT_TRUE(runs.mayHold(query)) << text.mid(from, length).constData();
        }
    }
    // A true answer means just that the text has to be read: "zz" is not in it. "tempi di
    // consegna!" is ruled out by a single run, "na!", because in the text a colon follows
    // "consegna" and the exclamation mark comes after "cafe".
    const struct {
        const char* query;
        bool mayHold;
    } cases[] = {
        {"fattura elettronica", false},
        {"cliente 999", false},
        {"tempi di consegna!", false}, // every word there, not in that order
        {"zz", true},                  // too short to have a run: read through
        {"", true},
    };
    for (const auto& c : cases) {
        MeetingSearch::Runs query;
        query.add(MeetingSearch::folded(QString::fromUtf8(c.query)));
        EXPECT_EQ(runs.mayHold(query), c.mayHold) << c.query;
    }
    // A sketch with nothing added has no runs, so a query with one run, "caf", is ruled out. The
    // short queries above pass for the opposite reason: they ask for no run at all.
    MeetingSearch::Runs empty;
    MeetingSearch::Runs query;
    query.add(QByteArrayLiteral("caf"));
    EXPECT_FALSE(empty.mayHold(query));
}

} // namespace
} // namespace talvo::desk
