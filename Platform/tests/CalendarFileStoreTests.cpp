/*
 * Exercises a calendar store that reads iCalendar files, and the parser beneath it, by writing
 * small files and comparing the occurrences returned for a time window. Most tests share one path:
 * the fixture builds a settings store and folder locations under a temporary folder, a test writes
 * files and names them in the settings, and a store made from both is read through a helper that
 * asks, waits and asks again. Consent, file list and exclusions travel through the settings, so
 * changing a setting is also how a test prods a live store. One group calls the parser directly to
 * check what it reports about unreadable parts.
 */
#include "Platform/Calendar/ICalendarFile.h"
#include "Platform/Calendar/ICalendarFileStore.h"

#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;

namespace {

// The literal has to be a well-formed ISO 8601 time: the parse result is dereferenced without a
// check, so a typing slip in a test table is not reported as a failed expectation.
Date at(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

// An iCalendar file from its content lines, with the line ends the format wants.
QByteArray calendar(std::initializer_list<const char*> lines)
{
    // The wrapper supplies the calendar's own BEGIN, version and product lines, so callers pass
    // whole components, each with its own BEGIN and END. Long lines are not folded.
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvo//Prove//IT\r\n";
    // Each entry becomes one CRLF-ended content line. An entry must not carry its own line end, or
    // the file would gain a blank line.
    for (const char* line : lines)
        text += QByteArray(line) + "\r\n";
    return text + "END:VCALENDAR\r\n";
}

// What a test compares of an occurrence.
struct Seen {
    // An event without a title is held as an empty string, so a missing title and an empty one
    // compare equal here.
    QString title;
    // Start and end are kept as the text that iso8601() gives, which lets the tables state
    // expectations as plain UTC strings such as 2024-04-29T07:00:00Z.
    QString start;
    // Empty when the event has no end date. An event read from a file without DTEND is expected to
    // end at its start instead, so those rows repeat the start.
    QString end;
    // Status and the all-day flag come last and have defaults, so a row for an ordinary timed
    // event can stop after its end.
    CalendarEventStatus status = CalendarEventStatus::none;
    bool allDay = false;

    // Compares all five fields, so a row that leaves out the status also asserts that the status
    // is none.
    friend bool operator==(const Seen&, const Seen&) = default;
    // GoogleTest finds this through the argument's type and uses it to print mismatches. Cancelled
    // is the one status it prints, so two values that differ only by confirmed against none look
    // the same in the message although they compare unequal.
    friend std::ostream& operator<<(std::ostream& os, const Seen& s)
    {
        return os << s.title.toStdString() << " " << s.start.toStdString() << "→" << s.end.toStdString()
                  << (s.status == CalendarEventStatus::cancelled ? " annullato" : "") << (s.allDay ? " giornata" : "");
    }
};

// Turns store events into comparable rows in start order, so the tables do not depend on the order
// in which files or series were expanded. The list is taken by value because it is sorted here.
std::vector<Seen> seen(QList<CalendarEvent> events)
{
    // The sort has to be stable, because rows with equal starts keep the order the store gave. In
    // the zones case two events both start at 2024-05-02T09:00:00Z, and the table expects them in
    // the order the file lists them.
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarEvent& a, const CalendarEvent& b) { return a.startDate < b.startDate; });
    std::vector<Seen> list;
    for (const CalendarEvent& event : events) {
        list.push_back({event.title.value_or(QString()), event.startDate.iso8601(),
                        event.endDate ? event.endDate->iso8601() : QString(), event.status, event.isAllDay});
    }
    return list;
}

// Gives each test its own settings, calendar folders and scripted consent prompt. A test sets the
// prompt's answer and writes its files, then makes the store.
class CalendarFileStoreTest : public tt::TempFolderTest {
protected:
    // The base class's set-up has to run first, since the settings file and the two folders below
    // are placed by path().
    void SetUp() override
    {
        TempFolderTest::SetUp();
        settings = std::make_unique<SettingsStore>(path(QStringLiteral("config/settings.json")));
        // The calendar folder and the folder of source descriptions, in that order. Neither is
        // created here, so a test that writes nothing to them also shows that the store copes with
        // their absence.
        locations = {path(QStringLiteral("evolution/calendar")), path(QStringLiteral("evolution/sources"))};
    }

    // The floating zone is the one given to times written without a zone. Tokyo, nine hours ahead
    // of UTC all year, makes a wrong zone plain: a floating 15:00 has to come out as 06:00Z, where
    // a reading as UTC would leave 15:00Z.
    std::unique_ptr<ICalendarFileStore> makeStore(const QTimeZone& floatingZone = QTimeZone("Asia/Tokyo"))
    {
        // The store works on the fixture's settings and its prompt captures the fixture, so a
        // store must not outlive the test object. The prompt is a coroutine lambda that reaches
        // the fixture through its closure, so that closure has to stay alive until the coroutine
        // ends.
        return std::make_unique<ICalendarFileStore>(
            *settings,
            [this]() -> QCoro::Task<bool> {
                // Counted before the failure below, so a prompt that throws still counts as one
                // that was shown.
                prompts += 1;
                // The exception leaves through the task and reaches whoever awaits it. It takes
                // precedence over promptAnswer, which is not looked at in that case.
                if (promptFails)
                    throw std::runtime_error("nessuna finestra");
                co_return promptAnswer;
            },
            locations, floatingZone);
    }

    // Writes the consent straight to the setting, as a granted prompt would leave it, so tests
    // about reading need no prompt and the counter stays at 0. The value has to be a real boolean:
    // a string under this key counts as not asked.
    void grantAccess() { settings->set(QStringLiteral("calendarAccess"), true); }

    // The events of a window once the store has read its files, which it
    // does on its own thread.
    static QList<CalendarEvent> read(ICalendarFileStore& store, Date from, Date to)
    {
        // The first call is made for its effect: it starts the reading, and its result is dropped
        // because it can be empty while files are still being read.
        store.events(from, to);
        // An EXPECT and not an ASSERT, since an ASSERT cannot be used in a function that returns a
        // value. If the wait runs out, the failure is recorded and the caller still gets whatever
        // the store holds.
        EXPECT_TRUE(tt::waitUntil([&] { return !store.isReading(); }));
        // The same window again, now answered from what the reading left behind.
        return store.events(from, to);
    }

    // One file of its own, named in the setting.
    void useFile(const QString& relative, const QByteArray& text)
    {
        // The file has to exist before the setting names it, because the setting's change is what
        // a live store reacts to. The other order could have it look for a file that is not there
        // yet.
        writeFile(relative, text);
        // The list is replaced and not extended, so the file of an earlier case drops out and
        // cannot add events to the next one.
        settings->set(QStringLiteral("calendarFiles"), QStringList{path(relative)});
    }

    // Outlives the stores: they are locals or temporaries of a test body, gone before the
    // fixture's members are destroyed.
    std::unique_ptr<SettingsStore> settings;
    ICalendarFileStore::Locations locations;
    // How often the user was asked. Tests compare it with 1 after a second request to show that a
    // stored answer is used again.
    int prompts = 0;
    // What the prompt returns when it does not fail. Set it before the request, since it is read
    // when the prompt runs.
    bool promptAnswer = true;
    bool promptFails = false;
};

} // namespace

// ---------------------------------------------------------------- access

TEST_F(CalendarFileStoreTest, ReadsNothingUntilTheUserAgrees)
{
    // The file is in place and named before consent is given, so there is something to find and
    // consent is the condition under test.
    useFile(QStringLiteral("cal/a.ics"),
            calendar({"BEGIN:VEVENT", "UID:a", "SUMMARY:Call", "DTSTART:20240501T090000Z", "DTEND:20240501T100000Z",
                      "END:VEVENT"}));
    auto store = makeStore();
    // No value has been written under the key yet, which is a state of its own beside granted and
    // denied.
    EXPECT_EQ(store->authorizationStatus(), CalendarAuthorization::notDetermined);
    EXPECT_TRUE(store->events(at("2024-05-01T00:00:00Z"), at("2024-05-02T00:00:00Z")).isEmpty());

    // The request returns the user's answer and also stores it. The lines below check both, and
    // that the status follows the stored value.
    EXPECT_TRUE(tt::runToCompletion(store->requestFullAccess()));
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(settings->boolValue(QStringLiteral("calendarAccess")), true);
    EXPECT_EQ(store->authorizationStatus(), CalendarAuthorization::fullAccess);
    // The window that gave nothing above now holds the one event. This goes through read(),
    // because the first call after consent may only start the reading.
    EXPECT_EQ(read(*store, at("2024-05-01T00:00:00Z"), at("2024-05-02T00:00:00Z")).size(), 1);

    // Once granted, nobody is asked again.
    EXPECT_TRUE(tt::runToCompletion(store->requestFullAccess()));
    EXPECT_EQ(prompts, 1);
}

TEST_F(CalendarFileStoreTest, ARefusalIsKeptAndNotAskedAgain)
{
    // A no is an answer like a yes: it is kept, the status becomes denied, and the second request
    // returns false without a second prompt.
    promptAnswer = false;
    auto store = makeStore();
    EXPECT_FALSE(tt::runToCompletion(store->requestFullAccess()));
    EXPECT_EQ(store->authorizationStatus(), CalendarAuthorization::denied);
    EXPECT_FALSE(tt::runToCompletion(store->requestFullAccess()));
    EXPECT_EQ(prompts, 1);
}

TEST_F(CalendarFileStoreTest, APromptThatFailsLeavesTheQuestionOpen)
{
    // A failure is neither yes nor no. The exception reaches the caller and nothing is written
    // under the key, so the status stays undetermined and is not mistaken for a refusal.
    promptFails = true;
    auto store = makeStore();
    EXPECT_THROW(tt::runToCompletion(store->requestFullAccess()), std::runtime_error);
    EXPECT_EQ(store->authorizationStatus(), CalendarAuthorization::notDetermined);
    EXPECT_FALSE(settings->contains(QStringLiteral("calendarAccess")));
}

TEST_F(CalendarFileStoreTest, ASettingOfTheWrongTypeCountsAsNotAsked)
{
    // A settings file may hold anything under a key. A string that means yes is still not a
    // boolean, and is treated neither as consent nor as refusal.
    settings->set(QStringLiteral("calendarAccess"), QStringLiteral("sì"));
    EXPECT_EQ(makeStore()->authorizationStatus(), CalendarAuthorization::notDetermined);
}

// ---------------------------------------------------------------- occurrences

struct ExpansionCase {
    // Put into the failure trace, since all cases run in one test and a mismatch would not
    // otherwise say which one it came from.
    const char* name;
    QByteArray text;
    // The window's bounds, in UTC. The start is included and the end is not: an event ending
    // exactly at the start, or starting exactly at the end, is left out.
    const char* from;
    const char* to;
    // In start order, as seen() returns them, with equal starts in the order the events have in
    // the file.
    std::vector<Seen> expected;
};

// Cancelled and excluded days are told apart. In the weekly case 29 April is cancelled and stays
// in the result with that status, while 6 May, named by EXDATE, disappears. The cancellation's id
// is written in UTC, 07:00Z, and still has to match the series' 09:00 in Rome, two hours ahead in
// summer.
TEST_F(CalendarFileStoreTest, ExpandsRecurrencesZonesAndReplacedOccurrences)
{
    using enum CalendarEventStatus;
    // Wall times are kept, not instants: 09:00 in Rome is 08:00Z on 25 March and 07:00Z on 1
    // April, after the clocks change. UNTIL is inclusive: 13:00Z on 1 May is 09:00 in New York, so
    // that day counts. The zone block that starts summer time on 7 April makes 09:00 on 2 April
    // 08:00Z, where the system's rules would give 07:00Z. All-day dates begin at Tokyo's midnight,
    // so 1 May starts at 15:00Z on 30 April, and a day without an end lasts one day.
    const std::vector<ExpansionCase> cases{
        {"weekly series in Rome with a moved, a cancelled, an excluded and an added occurrence",
         calendar({"BEGIN:VEVENT", "UID:weekly@talvo.test", "SUMMARY:Pipeline",
                   "DTSTART;TZID=Europe/Rome:20240415T090000", "DTEND;TZID=Europe/Rome:20240415T093000",
                   "RRULE:FREQ=WEEKLY;BYDAY=MO,WE", "EXDATE;TZID=Europe/Rome:20240506T090000",
                   "RDATE;TZID=Europe/Rome:20240504T110000", "END:VEVENT",
                   // moved from 09:00 to 11:45
                   "BEGIN:VEVENT", "UID:weekly@talvo.test", "RECURRENCE-ID;TZID=Europe/Rome:20240501T090000",
                   "SUMMARY:Pipeline (spostata)", "DTSTART;TZID=Europe/Rome:20240501T114500",
                   "DTEND;TZID=Europe/Rome:20240501T123000", "END:VEVENT",
                   // cancelled, the id given in UTC
                   "BEGIN:VEVENT", "UID:weekly@talvo.test", "RECURRENCE-ID:20240429T070000Z", "SUMMARY:Pipeline",
                   "STATUS:CANCELLED", "DTSTART;TZID=Europe/Rome:20240429T090000",
                   "DTEND;TZID=Europe/Rome:20240429T093000", "END:VEVENT"}),
         "2024-04-29T00:00:00Z",
         "2024-05-09T00:00:00Z",
         {{"Pipeline", "2024-04-29T07:00:00Z", "2024-04-29T07:30:00Z", cancelled},
          {"Pipeline (spostata)", "2024-05-01T09:45:00Z", "2024-05-01T10:30:00Z"},
          {"Pipeline", "2024-05-04T09:00:00Z", "2024-05-04T09:30:00Z"},
          {"Pipeline", "2024-05-08T07:00:00Z", "2024-05-08T07:30:00Z"}}},
        {"daylight saving time starts between two occurrences",
         calendar({"BEGIN:VEVENT", "UID:dst", "SUMMARY:Lunedì", "DTSTART;TZID=Europe/Rome:20240318T090000",
                   "DTEND;TZID=Europe/Rome:20240318T100000", "RRULE:FREQ=WEEKLY", "END:VEVENT"}),
         "2024-03-25T00:00:00Z",
         "2024-04-02T00:00:00Z",
         {{"Lunedì", "2024-03-25T08:00:00Z", "2024-03-25T09:00:00Z"},
          {"Lunedì", "2024-04-01T07:00:00Z", "2024-04-01T08:00:00Z"}}},
        {"a count and a duration",
         calendar({"BEGIN:VEVENT", "UID:count", "SUMMARY:Standup", "DTSTART:20240429T080000Z", "DURATION:PT45M",
                   "RRULE:FREQ=DAILY;COUNT=3", "END:VEVENT"}),
         "2024-04-01T00:00:00Z",
         "2024-06-01T00:00:00Z",
         {{"Standup", "2024-04-29T08:00:00Z", "2024-04-29T08:45:00Z"},
          {"Standup", "2024-04-30T08:00:00Z", "2024-04-30T08:45:00Z"},
          {"Standup", "2024-05-01T08:00:00Z", "2024-05-01T08:45:00Z"}}},
        {"an end in UTC for a series in New York includes its last day",
         calendar({"BEGIN:VEVENT", "UID:until", "SUMMARY:NY", "DTSTART;TZID=America/New_York:20240429T090000",
                   "DTEND;TZID=America/New_York:20240429T100000", "RRULE:FREQ=DAILY;UNTIL=20240501T130000Z",
                   "END:VEVENT"}),
         "2024-04-01T00:00:00Z",
         "2024-06-01T00:00:00Z",
         {{"NY", "2024-04-29T13:00:00Z", "2024-04-29T14:00:00Z"},
          {"NY", "2024-04-30T13:00:00Z", "2024-04-30T14:00:00Z"},
          {"NY", "2024-05-01T13:00:00Z", "2024-05-01T14:00:00Z"}}},
        {"a series begun years ago",
         calendar({"BEGIN:VEVENT", "UID:old", "SUMMARY:Giro", "DTSTART;TZID=Europe/Rome:20150105T100000",
                   "DTEND;TZID=Europe/Rome:20150105T101500", "RRULE:FREQ=DAILY;BYDAY=MO,TU,WE,TH,FR", "END:VEVENT"}),
         "2024-05-01T00:00:00Z",
         "2024-05-03T00:00:00Z",
         {{"Giro", "2024-05-01T08:00:00Z", "2024-05-01T08:15:00Z"},
          {"Giro", "2024-05-02T08:00:00Z", "2024-05-02T08:15:00Z"}}},
        {"an occurrence that started before the window and is still on overlaps it",
         calendar({"BEGIN:VEVENT", "UID:overlap", "SUMMARY:Lungo", "DTSTART:20240430T230000Z", "DTEND:20240501T010000Z",
                   "RRULE:FREQ=DAILY", "END:VEVENT"}),
         "2024-05-01T00:00:00Z",
         "2024-05-01T12:00:00Z",
         {{"Lungo", "2024-04-30T23:00:00Z", "2024-05-01T01:00:00Z"}}},
        {"zones: a Windows name without its definition, a zone defined in the file, floating and unknown names",
         calendar({"BEGIN:VTIMEZONE",
                   "TZID:Ufficio Riad",
                   "BEGIN:STANDARD",
                   "DTSTART:19700101T000000",
                   "TZOFFSETFROM:+0300",
                   "TZOFFSETTO:+0300",
                   "END:STANDARD",
                   "END:VTIMEZONE",
                   "BEGIN:VEVENT",
                   "UID:win",
                   "SUMMARY:Londra",
                   "DTSTART;TZID=GMT Standard Time:20240503T100000",
                   "DTEND;TZID=GMT Standard Time:20240503T110000",
                   "END:VEVENT",
                   "BEGIN:VEVENT",
                   "UID:custom",
                   "SUMMARY:Riad",
                   "DTSTART;TZID=Ufficio Riad:20240502T120000",
                   "DTEND;TZID=Ufficio Riad:20240502T130000",
                   "END:VEVENT",
                   "BEGIN:VEVENT",
                   "UID:floating",
                   "SUMMARY:Tokyo",
                   "DTSTART:20240502T150000",
                   "DTEND:20240502T160000",
                   "END:VEVENT",
                   "BEGIN:VEVENT",
                   "UID:unknown",
                   "SUMMARY:Altrove",
                   "DTSTART;TZID=Nowhere/Land:20240502T180000",
                   "DTEND;TZID=Nowhere/Land:20240502T183000",
                   "END:VEVENT"}),
         "2024-05-01T00:00:00Z",
         "2024-05-04T00:00:00Z",
         {{"Tokyo", "2024-05-02T06:00:00Z", "2024-05-02T07:00:00Z"},
          {"Riad", "2024-05-02T09:00:00Z", "2024-05-02T10:00:00Z"},
          {"Altrove", "2024-05-02T09:00:00Z", "2024-05-02T09:30:00Z"},
          {"Londra", "2024-05-03T09:00:00Z", "2024-05-03T10:00:00Z"}}},
        {"a zone block that differs from the system's rules holds inside the span it lists",
         calendar({"BEGIN:VTIMEZONE",
                   "TZID:Europe/Rome",
                   "BEGIN:STANDARD",
                   "DTSTART:20231029T030000",
                   "TZOFFSETFROM:+0200",
                   "TZOFFSETTO:+0100",
                   "END:STANDARD",
                   "BEGIN:DAYLIGHT",
                   "DTSTART:20240407T020000",
                   "TZOFFSETFROM:+0100",
                   "TZOFFSETTO:+0200",
                   "END:DAYLIGHT",
                   "BEGIN:STANDARD",
                   "DTSTART:20241027T030000",
                   "TZOFFSETFROM:+0200",
                   "TZOFFSETTO:+0100",
                   "END:STANDARD",
                   "END:VTIMEZONE",
                   "BEGIN:VEVENT",
                   "UID:late-summer",
                   "SUMMARY:Ora legale tardiva",
                   "DTSTART;TZID=Europe/Rome:20240402T090000",
                   "DTEND;TZID=Europe/Rome:20240402T100000",
                   "END:VEVENT"}),
         "2024-04-01T00:00:00Z",
         "2024-04-03T00:00:00Z",
         {{"Ora legale tardiva", "2024-04-02T08:00:00Z", "2024-04-02T09:00:00Z"}}},
        {"all-day events count from the floating zone's midnight",
         calendar({"BEGIN:VEVENT", "UID:fair", "SUMMARY:Fiera", "DTSTART;VALUE=DATE:20240501",
                   "DTEND;VALUE=DATE:20240503", "END:VEVENT", "BEGIN:VEVENT", "UID:holiday", "SUMMARY:Ponte",
                   "DTSTART;VALUE=DATE:20240503", "END:VEVENT"}),
         "2024-05-01T00:00:00Z",
         "2024-05-04T00:00:00Z",
         {{"Fiera", "2024-04-30T15:00:00Z", "2024-05-02T15:00:00Z", none, true},
          {"Ponte", "2024-05-02T15:00:00Z", "2024-05-03T15:00:00Z", none, true}}},
        {"events outside the window and an event without a start are left out",
         calendar({"BEGIN:VEVENT",
                   "UID:before",
                   "SUMMARY:Prima",
                   "DTSTART:20240430T220000Z",
                   "DTEND:20240501T000000Z",
                   "END:VEVENT",
                   "BEGIN:VEVENT",
                   "UID:after",
                   "SUMMARY:Dopo",
                   "DTSTART:20240502T000000Z",
                   "DTEND:20240502T010000Z",
                   "END:VEVENT",
                   "BEGIN:VEVENT",
                   "UID:nostart",
                   "SUMMARY:Senza inizio",
                   "END:VEVENT",
                   "BEGIN:VEVENT",
                   "UID:inside",
                   "SUMMARY:Dentro",
                   "DTSTART:20240501T120000Z",
                   "END:VEVENT"}),
         "2024-05-01T00:00:00Z",
         "2024-05-02T00:00:00Z",
         {{"Dentro", "2024-05-01T12:00:00Z", "2024-05-01T12:00:00Z"}}},
    };

    grantAccess();
    // One store goes through all the cases, so this also shows that a changed file list replaces
    // the earlier events and does not add to them.
    auto store = makeStore();
    // This has to stay a reference into the vector: the file name takes the case's index from the
    // address, &c - cases.data(), which means nothing for a copy.
    for (const ExpansionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A file of its own each: the setting's change is what the store hears at once.
        useFile(QStringLiteral("cal/case-%1.ics").arg(&c - cases.data()), c.text);
        EXPECT_EQ(seen(read(*store, at(c.from), at(c.to))), c.expected);
    }
}

// Files written by other calendar programs, each showing one way they are
// easy to misread.
struct FixtureWindow {
    // Also used as the trace label of the window, so starts should differ within one fixture.
    const char* from;
    const char* to;
    // Everything the fixture is expected to yield in this window, not a sample: an additional
    // event fails the comparison as well.
    std::vector<Seen> expected;
};

// One fixture file with the reader's zone it is meant for and one or more windows on it. Several
// windows let a single file be checked in different years or on both sides of a clock change.
struct FixtureCase {
    // A bare file name, looked up under :/data/ in the resources built into the test program.
    const char* file;
    // Fixed when a store is made, which is why each case makes a store of its own.
    QTimeZone floatingZone;
    std::vector<FixtureWindow> windows;
};

// What a reader cannot take as written it hands back with the event's UID,
// so that the calendar's store names it; what it can read of the event it
// still reads.
TEST(ICalendarFileFlaws, EachEventReadInPartOrLeftOutIsHandedBackWithItsUid)
{
    // Each row pairs a text with the number of occurrences that survive and the flaws reported. A
    // flaw does not mean that the event is lost: an unreadable end or an unknown zone still yields
    // 1 occurrence, while a missing start yields 0. In the last row DTEND and EXDATE are both
    // unreadable, yet the rule and the duration still give 2 occurrences, with two flaws under the
    // same UID.
    const struct {
        const char* name;
        QByteArray text;
        qsizetype occurrences;
        // The identifier has to match exactly. The description is only the expected beginning,
        // since the parser may add words of its own after it.
        QList<ICalendarFile::Flaw> flaws;
    } cases[] = {
        {"read as written",
         calendar({"BEGIN:VEVENT", "UID:fine", "DTSTART:20240501T090000Z", "DTEND:20240501T100000Z", "END:VEVENT"}),
         1,
         {}},
        {"empty texts, as an invitation from Google has them",
         calendar({"BEGIN:VEVENT", "UID:google", "DTSTART:20240501T090000Z", "DTEND:20240501T100000Z",
                   "LOCATION:", "DESCRIPTION:", "SUMMARY:", "X-GOOGLE-CONFERENCE:", "END:VEVENT"}),
         1,
         {}},
        {"an empty end is no date",
         calendar({"BEGIN:VEVENT", "UID:empty-end", "DTSTART:20240501T090000Z", "DTEND:", "LOCATION:", "END:VEVENT"}),
         1,
         {{QStringLiteral("empty-end"), QStringLiteral("parte illeggibile, ignorata: No value for DTEND")}}},
        {"an end that is no date",
         calendar({"BEGIN:VEVENT", "UID:bad-end", "DTSTART:20240501T090000Z", "DTEND:domani", "END:VEVENT"}),
         1,
         {{QStringLiteral("bad-end"), QStringLiteral("parte illeggibile, ignorata: ")}}},
        {"a zone nobody defines",
         calendar(
             {"BEGIN:VEVENT", "UID:mars", "DTSTART;TZID=Mars/Olympus:20240501T090000", "DURATION:PT1H", "END:VEVENT"}),
         1,
         {{QStringLiteral("mars"), QStringLiteral("fuso orario sconosciuto, ora letta come locale: Mars/Olympus")}}},
        {"no start",
         calendar({"BEGIN:VEVENT", "UID:no-start", "DTEND:20240501T100000Z", "END:VEVENT"}),
         0,
         {{QStringLiteral("no-start"), QStringLiteral("inizio mancante o illeggibile, evento ignorato")}}},
        {"two unreadable parts of a series, one line each",
         calendar({"BEGIN:VEVENT", "UID:two", "DTSTART:20240501T090000Z", "DURATION:PT1H", "RRULE:FREQ=DAILY;COUNT=2",
                   "DTEND:mai", "EXDATE:ieri", "END:VEVENT"}),
         2,
         {{QStringLiteral("two"), QStringLiteral("parte illeggibile, ignorata: ")},
          {QStringLiteral("two"), QStringLiteral("parte illeggibile, ignorata: ")}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = ICalendarFile::parse(c.text);
        // Stops here on a null result, since the file is dereferenced below.
        ASSERT_NE(file, nullptr);
        // New for each case, so flaws do not pile up from one row to the next. The reading holds a
        // pointer to this list, which therefore has to live until occurrences() has returned.
        QList<ICalendarFile::Flaw> flaws;
        ICalendarFile::Reading reading;
        // A zone nobody defines falls back to this one, which is what the expected message means
        // by a time read as local.
        reading.floatingZone = QTimeZone("Europe/Rome");
        reading.flaws = &flaws;
        QList<CalendarEvent> out;
        // Flaws do not make the outcome incomplete: each of these texts, even the one without a
        // start, is expected to report complete. The window runs from 30 April to 4 May, wide
        // enough for both days of the repeating event.
        EXPECT_EQ(file->occurrences(at("2024-04-30T00:00:00Z"), at("2024-05-04T00:00:00Z"), reading, out),
                  ICalendarFile::Outcome::complete);
        EXPECT_EQ(out.size(), c.occurrences);
        // An ASSERT because the loop below indexes the expected list by the position in the actual
        // one. With differing sizes it could run past the end.
        ASSERT_EQ(flaws.size(), c.flaws.size());
        // Flaws are compared by position, so their order counts as well as their number.
        for (qsizetype i = 0; i < flaws.size(); ++i) {
            EXPECT_EQ(flaws[i].identifier, c.flaws[i].identifier);
            // The parser's own words follow the prefix.
            EXPECT_TRUE(flaws[i].what.startsWith(c.flaws[i].what)) << flaws[i].what.toStdString();
        }
    }
}

TEST_F(CalendarFileStoreTest, ReadsOtherProgramsFilesAsTheyMeanThem)
{
    using enum CalendarEventStatus;
    // In the clock-change fixture, 01:30Z on 30 March and 00:30Z on 1 April are both 02:30 in
    // Rome. On 31 March that hour does not exist, and the earlier offset of one hour gives 01:30Z.
    // In autumn 02:30 on 27 October happens twice, and the first, two hours ahead, gives 00:30Z.
    // The cut-short zone is checked the same way: 07:00Z in July and 08:00Z in December are one
    // and the same 09:00 wall time.
    const std::vector<FixtureCase> cases{
        // Only the transitions of the export's own year: before and after
        // them the system's rules for the same zone apply.
        {"cut-short-zone.ics",
         QTimeZone("Asia/Tokyo"),
         {{"2023-09-04T00:00:00Z",
           "2023-09-05T00:00:00Z",
           {{"Riunione commerciale", "2023-09-04T07:00:00Z", "2023-09-04T08:00:00Z"}}},
          {"2024-07-01T00:00:00Z",
           "2024-07-02T00:00:00Z",
           {{"Riunione commerciale", "2024-07-01T07:00:00Z", "2024-07-01T08:00:00Z"}}},
          {"2024-12-02T00:00:00Z",
           "2024-12-03T00:00:00Z",
           {{"Riunione commerciale", "2024-12-02T08:00:00Z", "2024-12-02T09:00:00Z"}}},
          {"2025-07-07T00:00:00Z",
           "2025-07-08T00:00:00Z",
           {{"Riunione commerciale", "2025-07-07T07:00:00Z", "2025-07-07T08:00:00Z"}}}}},
        // Each period keeps its own end or duration; a plain added date
        // keeps the event's length.
        {"rdate-periods.ics",
         QTimeZone("Asia/Tokyo"),
         {{"2024-05-06T00:00:00Z",
           "2024-05-14T00:00:00Z",
           {{"Demo prodotto", "2024-05-06T08:00:00Z", "2024-05-06T08:30:00Z"},
            {"Demo prodotto", "2024-05-07T13:00:00Z", "2024-05-07T15:00:00Z"},
            {"Demo prodotto", "2024-05-09T09:00:00Z", "2024-05-09T09:45:00Z"},
            {"Demo prodotto", "2024-05-10T12:00:00Z", "2024-05-10T14:30:00Z"},
            {"Demo prodotto", "2024-05-13T08:00:00Z", "2024-05-13T08:30:00Z"}}}}},
        // A wall time the spring change skips takes the offset before the
        // gap, one the autumn change repeats is its first occurrence: in a
        // zone named by the file and in the floating zone alike.
        {"clock-changes.ics",
         QTimeZone("Europe/Rome"),
         {{"2024-03-09T00:00:00Z",
           "2024-04-02T00:00:00Z",
           {{"Chiamata con New York", "2024-03-10T07:15:00Z", "2024-03-10T08:00:00Z"},
            {"Verifica notturna", "2024-03-29T01:30:00Z", "2024-03-29T02:15:00Z"},
            {"Verifica notturna", "2024-03-30T01:30:00Z", "2024-03-30T02:15:00Z"},
            {"Promemoria senza fuso", "2024-03-31T01:00:00Z", "2024-03-31T02:00:00Z"},
            {"Verifica notturna", "2024-03-31T01:30:00Z", "2024-03-31T02:15:00Z"},
            {"Verifica notturna", "2024-04-01T00:30:00Z", "2024-04-01T01:15:00Z"}}},
          {"2024-10-25T00:00:00Z",
           "2024-10-29T00:00:00Z",
           {{"Chiusura notturna", "2024-10-26T00:30:00Z", "2024-10-26T01:00:00Z"},
            {"Promemoria nell'ora ripetuta", "2024-10-27T00:15:00Z", "2024-10-27T00:45:00Z"},
            {"Chiusura notturna", "2024-10-27T00:30:00Z", "2024-10-27T01:00:00Z"},
            {"Chiusura notturna", "2024-10-28T01:30:00Z", "2024-10-28T02:00:00Z"}}}}},
        // An all-day series whose moved and excluded days are named by local
        // midnight in the organiser's zone, not the reader's.
        {"outlook-all-day.ics",
         QTimeZone("Asia/Tokyo"),
         {{"2024-05-01T00:00:00Z",
           "2024-06-01T00:00:00Z",
           {{"Giornata in fiera", "2024-05-05T15:00:00Z", "2024-05-06T15:00:00Z", none, true},
            {"Ufficio chiuso", "2024-05-07T15:00:00Z", "2024-05-08T15:00:00Z", none, true},
            {"Giornata in fiera (spostata)", "2024-05-13T15:00:00Z", "2024-05-14T15:00:00Z", none, true},
            {"Giornata in fiera", "2024-05-19T15:00:00Z", "2024-05-20T15:00:00Z", none, true},
            {"Ufficio chiuso", "2024-05-21T15:00:00Z", "2024-05-22T15:00:00Z", none, true},
            {"Giornata in fiera", "2024-05-26T15:00:00Z", "2024-05-27T15:00:00Z", none, true}}}}},
        // Two rules: both expanded, a day both give appears once.
        {"two-rules.ics",
         QTimeZone("Asia/Tokyo"),
         {{"2024-05-06T00:00:00Z",
           "2024-05-21T00:00:00Z",
           {{"Punto vendite", "2024-05-06T07:00:00Z", "2024-05-06T07:30:00Z"},
            {"Punto vendite", "2024-05-13T07:00:00Z", "2024-05-13T07:30:00Z"},
            {"Punto vendite", "2024-05-15T07:00:00Z", "2024-05-15T07:30:00Z"},
            {"Punto vendite", "2024-05-20T07:00:00Z", "2024-05-20T07:30:00Z"}}},
          {"2024-07-15T00:00:00Z",
           "2024-07-16T00:00:00Z",
           {{"Punto vendite", "2024-07-15T07:00:00Z", "2024-07-15T07:30:00Z"}}}}},
    };

    grantAccess();
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        QFile fixture(QStringLiteral(":/data/") + QLatin1String(c.file));
        // A fixture missing from the resources ends the test here, where an empty text would show
        // up later as a puzzling lack of events.
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        // Copied from the resources to a real file named in the settings, so the fixtures take the
        // same way through the store as the texts written inline.
        useFile(QStringLiteral("cal/") + QLatin1String(c.file), fixture.readAll());
        auto store = makeStore(c.floatingZone);
        // The windows share a store, so a later one may be answered from what is already held or
        // may need another reading. read() handles both, since it waits only while the store is
        // reading.
        for (const FixtureWindow& window : c.windows) {
            SCOPED_TRACE(window.from);
            EXPECT_EQ(seen(read(*store, at(window.from), at(window.to))), window.expected);
        }
    }
}

TEST_F(CalendarFileStoreTest, ReadsTheFieldsTheDetectorNeeds)
{
    // Written before the store is made. The address in this identity differs in letter case from
    // the attendee line below, and the two still have to be taken for the same person.
    writeFile(QStringLiteral("evolution/sources/mail-identity.source"),
              "[Data Source]\nDisplayName=Lavoro\n\n[Mail Identity]\nAddress=Marco.Rossi@talvo.test\nName=Marco\n");
    grantAccess();
    // The doubled backslashes put the format's own escapes into the file: \, has to come back as a
    // plain comma and \n as a line break.
    useFile(QStringLiteral("cal/fields.ics"),
            calendar({"BEGIN:VEVENT",
                      "UID:demo@talvo.test",
                      "SUMMARY:Demo\\, prima parte",
                      "DTSTART:20240502T140000Z",
                      "DTEND:20240502T150000Z",
                      "LOCATION:Via Roma 1\\, Milano",
                      "DESCRIPTION:Agenda:\\nEntra qui: meet.google.com/abc-defg-hij",
                      "URL:https://crm.talvo.test/d/1",
                      "STATUS:CONFIRMED",
                      "ORGANIZER;CN=Anna Bianchi:mailto:anna@talvo.test",
                      "ATTENDEE;CN=Anna Bianchi;ROLE=CHAIR:mailto:anna@talvo.test",
                      "ATTENDEE;CN=Marco Rossi:MAILTO:Marco.Rossi@Talvo.test",
                      "ATTENDEE:mailto:luca@cliente.test",
                      "END:VEVENT",
                      "BEGIN:VEVENT",
                      "UID:alone",
                      "SUMMARY:Da solo",
                      "DTSTART:20240502T160000Z",
                      "DTEND:20240502T170000Z",
                      "END:VEVENT"}));
    auto store = makeStore();
    // The second source of the user's own addresses, given with its mailto: prefix as an attendee
    // line writes it. No identity file mentions this one, so the attendee is recognised only
    // because of this call.
    store->setOwnAddresses({QStringLiteral("mailto:luca@cliente.test")});
    QList<CalendarEvent> events = read(*store, at("2024-05-02T00:00:00Z"), at("2024-05-03T00:00:00Z"));
    // An ASSERT, because both events are indexed below.
    ASSERT_EQ(events.size(), 2);
    // Puts the meeting at 14:00Z first and the one at 16:00Z second, whatever order the store
    // returned them in.
    std::sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.startDate < b.startDate; });

    // A complete event is built and compared as a whole, so a field filled in unexpectedly fails
    // the test too, not only a wrong value in one of those set here.
    CalendarEvent expected;
    expected.identifier = QStringLiteral("demo@talvo.test");
    expected.title = QStringLiteral("Demo, prima parte");
    expected.startDate = at("2024-05-02T14:00:00Z");
    expected.endDate = at("2024-05-02T15:00:00Z");
    expected.status = CalendarEventStatus::confirmed;
    expected.url = QUrl(QStringLiteral("https://crm.talvo.test/d/1"));
    expected.location = QStringLiteral("Via Roma 1, Milano");
    expected.notes = QStringLiteral("Agenda:\nEntra qui: meet.google.com/abc-defg-hij");
    expected.organizerUrl = QStringLiteral("mailto:anna@talvo.test");
    // Participants are expected in the file's order, with the address exactly as written,
    // upper-case scheme included. An attendee without a CN has no name at all, not an empty one.
    // The flag that ends each entry says whether it is the user.
    expected.participants = QList<CalendarParticipant>{
        {QStringLiteral("mailto:anna@talvo.test"), QStringLiteral("Anna Bianchi"), false},
        // One of the desktop's mail identities, in another case.
        {QStringLiteral("MAILTO:Marco.Rossi@Talvo.test"), QStringLiteral("Marco Rossi"), true},
        // An address the app added.
        {QStringLiteral("mailto:luca@cliente.test"), std::nullopt, true},
    };
    // The file gives no calendar name and is named directly in the settings, so the title is the
    // file's name without its extension.
    expected.calendarTitle = QStringLiteral("fields");
    EXPECT_EQ(events[0], expected);

    // Nobody listed: no participant list at all.
    EXPECT_FALSE(events[1].participants.has_value());
}

TEST_F(CalendarFileStoreTest, FindsTheDesktopCalendarsAndNamesEachCalendar)
{
    // The language is pinned because one expected title, Personale, does not come from any file:
    // it is the interface's text for the built-in calendar.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    const QByteArray event = calendar({"BEGIN:VEVENT", "UID:x", "SUMMARY:Evento", "DTSTART:20240501T090000Z",
                                       "DTEND:20240501T100000Z", "END:VEVENT"});
    // Evolution: the name from the calendar's source file; its built-in
    // personal calendar has none.
    writeFile(QStringLiteral("evolution/calendar/1a2b/calendar.ics"), event);
    // The file receives \s, the escape for a space in this key file format, so the expected title
    // is "Clienti Nord". The source's file name, 1a2b, matches the calendar's folder, which is how
    // the two are paired.
    writeFile(QStringLiteral("evolution/sources/1a2b.source"), "[Data Source]\nDisplayName=Clienti\\sNord\n");
    writeFile(QStringLiteral("evolution/calendar/system/calendar.ics"), event);
    // A folder of files named in the settings: each file's own name wins,
    // else the folder that holds it.
    writeFile(QStringLiteral("vdir/squadra/uno.ics"), event);
    // Carries a calendar name of its own, which has to win over the folder's name. Its neighbour
    // uno.ics has none and is titled squadra.
    writeFile(QStringLiteral("vdir/squadra/due.ics"),
              "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nX-WR-CALNAME:Vendite\r\nBEGIN:VEVENT\r\nUID:y\r\nSUMMARY:Evento\r\n"
              "DTSTART:20240501T090000Z\r\nDTEND:20240501T100000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    // Lies among the calendars without being one. It must not add a title to the list below.
    writeFile(QStringLiteral("vdir/squadra/note.txt"), "non un calendario");
    // A single file named in the settings, also reached through the folder: read once.
    writeFile(QStringLiteral("export/personale.ics"), event);
    grantAccess();
    // Mixes the kinds of entry: a folder whose files lie one level further down, a single file,
    // the folder that holds this same file, and a path that does not exist. The last must cost a
    // warning and not the other calendars.
    settings->set(QStringLiteral("calendarFiles"),
                  QStringList{path(QStringLiteral("vdir")), path(QStringLiteral("export/personale.ics")),
                              path(QStringLiteral("export")), path(QStringLiteral("manca.ics"))});

    auto store = makeStore();
    // In place before the reading starts, since the warning about the missing path is expected
    // while the list is being read.
    LogCapture log;
    QStringList titles;
    const QList<CalendarEvent> events = read(*store, at("2024-05-01T00:00:00Z"), at("2024-05-02T00:00:00Z"));
    for (const CalendarEvent& e : events)
        titles.append(e.calendarTitle);
    // The sort goes by character code, so capitals come before small letters: Personale, the
    // built-in calendar, stands ahead of personale, the exported file.
    titles.sort();
    // Comparing the full list also catches duplicates. Five files hold one event each, and a
    // second reading of the export through its folder would add another personale.
    EXPECT_EQ(titles,
              (QStringList{QStringLiteral("Clienti Nord"), QStringLiteral("Personale"), QStringLiteral("Vendite"),
                           QStringLiteral("personale"), QStringLiteral("squadra")}));
    // The warning has to name the path, so that the user can tell which entry of the setting is
    // wrong.
    EXPECT_TRUE(log.contains(u"Calendar", QtWarningMsg, u"manca.ics")) << log.dump().toStdString();
}

TEST_F(CalendarFileStoreTest, AnUnreadableFileLeavesTheOthersReadable)
{
    writeFile(QStringLiteral("cal/rotto.ics"), "questo non è un calendario");
    writeFile(QStringLiteral("cal/buono.ics"),
              calendar({"BEGIN:VEVENT", "UID:ok", "SUMMARY:Buono", "DTSTART:20240501T090000Z", "DTEND:20240501T100000Z",
                        "END:VEVENT"}));
    grantAccess();
    // Names the folder and not the files, so both are found by one search and the broken one gets
    // the chance to spoil the other.
    settings->set(QStringLiteral("calendarFiles"), QStringList{path(QStringLiteral("cal"))});
    auto store = makeStore();
    LogCapture log;
    const auto events = seen(read(*store, at("2024-05-01T00:00:00Z"), at("2024-05-02T00:00:00Z")));
    // An ASSERT, since the first element is read next.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].title, QStringLiteral("Buono"));
}

TEST_F(CalendarFileStoreTest, ListsItsCalendarsAndLeavesOutTheExcludedOnes)
{
    // Needed for the expected problem text further down, which is looked up among the interface
    // texts.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    const QByteArray event = calendar({"BEGIN:VEVENT", "UID:x", "SUMMARY:Evento", "DTSTART:20240501T090000Z",
                                       "DTEND:20240501T100000Z", "END:VEVENT"});
    writeFile(QStringLiteral("evolution/calendar/1a2b/calendar.ics"), event);
    writeFile(QStringLiteral("evolution/sources/1a2b.source"), "[Data Source]\nDisplayName=Clienti\n");
    writeFile(QStringLiteral("cal/buono.ics"), event);
    writeFile(QStringLiteral("cal/rotto.ics"), "questo non è un calendario");
    writeFile(QStringLiteral("cal/fuori.ics"), event);
    grantAccess();
    settings->set(QStringLiteral("calendarFiles"), QStringList{path(QStringLiteral("cal"))});
    // Taken after the file is written: Qt returns an empty string for the canonical path of a file
    // that does not exist. The canonical form is what the store uses as a source's identifier, as
    // the check on the excluded entry shows.
    const QString left = QFileInfo(path(QStringLiteral("cal/fuori.ics"))).canonicalFilePath();
    settings->set(QStringLiteral("calendarExcludedSources"), QStringList{left});
    auto store = makeStore();
    const Date from = at("2024-05-01T00:00:00Z");
    const Date to = at("2024-05-02T00:00:00Z");
    // Of four files two count: the desktop calendar and buono.ics. rotto.ics cannot be parsed and
    // fuori.ics is excluded.
    EXPECT_EQ(read(*store, from, to).size(), 2);

    QHash<QString, CalendarSource> byPath;
    // Keyed by file name for easy lookup. The desktop calendar's file is called calendar.ics,
    // which says little, so it gets a key of its own.
    for (const CalendarSource& source : store->sources())
        byPath.insert(QFileInfo(source.identifier).fileName() == QLatin1String("calendar.ics")
                          ? QStringLiteral("evolution")
                          : QFileInfo(source.identifier).fileName(),
                      source);
    // sources() lists all four, including the unreadable and the excluded one that gave no events.
    // An ASSERT, because looking up an absent key in this hash would insert an empty source, and
    // the checks below would then test that.
    ASSERT_EQ(byPath.size(), 4) << byPath.keys().join(u' ').toStdString();
    EXPECT_EQ(byPath[QStringLiteral("evolution")].title, QStringLiteral("Clienti"));
    EXPECT_EQ(byPath[QStringLiteral("buono.ics")].origin, CalendarOrigin::file);
    EXPECT_TRUE(byPath[QStringLiteral("buono.ics")].problem.isEmpty());
    // Compared with the text looked up under its key and not with literal words, so rewording the
    // message does not break the test.
    EXPECT_EQ(byPath[QStringLiteral("rotto.ics")].problem, text("calendar.problem.unreadable"));
    EXPECT_TRUE(byPath[QStringLiteral("fuori.ics")].excluded);
    EXPECT_EQ(byPath[QStringLiteral("fuori.ics")].identifier, left);

    // While the desktop's service reads its local calendars, their files are not read again.
    int changes = 0;
    QObject::connect(store.get(), &CalendarStore::changed, [&] { changes += 1; });
    store->setDesktopCalendarsRead(false);
    // Checked without waiting: the signal has to come before the call returns.
    EXPECT_EQ(changes, 1);
    // With the desktop calendar gone only buono.ics still gives an event. The three sources left
    // are the files of the folder, two of which yield nothing.
    EXPECT_EQ(read(*store, from, to).size(), 1);
    EXPECT_EQ(store->sources().size(), 3);
    // Taken back in, the excluded file is read again.
    settings->set(QStringLiteral("calendarExcludedSources"), QStringList{});
    // Two again, but not the same two as at first: buono.ics and the file that is no longer
    // excluded.
    EXPECT_EQ(read(*store, from, to).size(), 2);
}

// ---------------------------------------------------------------- versions

TEST_F(CalendarFileStoreTest, TheLatestVersionOfASeriesOrAnOccurrenceCountsAlone)
{
    // Local to this test: one text holding several versions of a series, and the occurrences that
    // the winning version gives in May 2024.
    struct VersionCase {
        const char* name;
        QByteArray text;
        std::vector<Seen> expected;
    };
    // A weekly Monday call at 09:00 UTC; the newer version cancels the 13th.
    const char* older[] = {"BEGIN:VEVENT",
                           "UID:call",
                           "SUMMARY:Vecchia",
                           "DTSTART:20240506T090000Z",
                           "DTEND:20240506T093000Z",
                           "RRULE:FREQ=WEEKLY;COUNT=3",
                           "SEQUENCE:1",
                           "DTSTAMP:20240501T100000Z",
                           "END:VEVENT"};
    // Builds the newer version of the same series. Its title and the excluded 13 May set it apart
    // from the older one, and the revision lines are left to each case, since they decide which of
    // the two wins.
    auto version = [](const char* title, std::initializer_list<const char*> revision) {
        QByteArray text = "BEGIN:VEVENT\r\nUID:call\r\nSUMMARY:";
        text += QByteArray(title) + "\r\nDTSTART:20240506T090000Z\r\nDTEND:20240506T093000Z\r\n";
        text += "RRULE:FREQ=WEEKLY;COUNT=3\r\nEXDATE:20240513T090000Z\r\n";
        for (const char* line : revision)
            text += QByteArray(line) + "\r\n";
        return text + "END:VEVENT\r\n";
    };
    // Puts the older version first and the given parts after it. The parts are complete events
    // that already have their line ends, so they are appended as they are.
    auto file = [&](std::initializer_list<QByteArray> parts) {
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvo//Prove//IT\r\n";
        for (const char* line : older)
            text += QByteArray(line) + "\r\n";
        for (const QByteArray& part : parts)
            text += part;
        return text + "END:VCALENDAR\r\n";
    };
    // When the newer version wins, its exclusion has to hold too: 6 and 20 May remain and the 13th
    // is gone. A mixture of both versions would bring the 13th back under the old title.
    const std::vector<Seen> newer{{"Nuova", "2024-05-06T09:00:00Z", "2024-05-06T09:30:00Z"},
                                  {"Nuova", "2024-05-20T09:00:00Z", "2024-05-20T09:30:00Z"}};
    const std::vector<Seen> old{{"Vecchia", "2024-05-06T09:00:00Z", "2024-05-06T09:30:00Z"},
                                {"Vecchia", "2024-05-13T09:00:00Z", "2024-05-13T09:30:00Z"},
                                {"Vecchia", "2024-05-20T09:00:00Z", "2024-05-20T09:30:00Z"}};
    // The order of comparison is sequence, then modification time, then stamp. The older version
    // has sequence 1 and a stamp of 1 May but no modification time. A newer one modified on 2 May
    // therefore wins although its own stamp is 1 April, so the modification time stands in for the
    // stamp. Of the two overrides, the one with sequence 3 is written before that with sequence 2,
    // so merely taking the last in the file would fail.
    const std::vector<VersionCase> cases{
        {"a higher sequence wins over a later stamp",
         file({version("Nuova", {"SEQUENCE:2", "DTSTAMP:20240101T000000Z"})}), newer},
        {"a lower sequence loses whatever its stamp",
         file({version("Nuova", {"SEQUENCE:0", "DTSTAMP:20240601T000000Z"})}), old},
        {"same sequence: the later modification",
         file({version("Nuova", {"SEQUENCE:1", "LAST-MODIFIED:20240502T080000Z", "DTSTAMP:20240401T000000Z"})}), newer},
        {"same sequence and no modification: the later stamp",
         file({version("Nuova", {"SEQUENCE:1", "DTSTAMP:20240502T080000Z"})}), newer},
        {"same sequence, an earlier stamp", file({version("Nuova", {"SEQUENCE:1", "DTSTAMP:20240430T000000Z"})}), old},
        // Two overrides of the 13th: the later one alone, wherever it is written.
        {"two overrides of one occurrence",
         file({QByteArray("BEGIN:VEVENT\r\nUID:call\r\nRECURRENCE-ID:20240513T090000Z\r\nSUMMARY:Spostata tardi\r\n"
                          "DTSTART:20240513T150000Z\r\nDTEND:20240513T153000Z\r\nSEQUENCE:3\r\nEND:VEVENT\r\n"),
               QByteArray("BEGIN:VEVENT\r\nUID:call\r\nRECURRENCE-ID:20240513T090000Z\r\nSUMMARY:Spostata presto\r\n"
                          "DTSTART:20240513T070000Z\r\nDTEND:20240513T073000Z\r\nSEQUENCE:2\r\nEND:VEVENT\r\n")}),
         {{"Vecchia", "2024-05-06T09:00:00Z", "2024-05-06T09:30:00Z"},
          {"Spostata tardi", "2024-05-13T15:00:00Z", "2024-05-13T15:30:00Z"},
          {"Vecchia", "2024-05-20T09:00:00Z", "2024-05-20T09:30:00Z"}}},
        // Entries without an identifier are never taken for versions of one another.
        {"no identifier, no versions",
         file({QByteArray("BEGIN:VEVENT\r\nSUMMARY:Senza\r\nDTSTART:20240507T090000Z\r\nEND:VEVENT\r\n"
                          "BEGIN:VEVENT\r\nSUMMARY:Senza\r\nDTSTART:20240507T090000Z\r\nEND:VEVENT\r\n")}),
         {{"Vecchia", "2024-05-06T09:00:00Z", "2024-05-06T09:30:00Z"},
          {"Senza", "2024-05-07T09:00:00Z", "2024-05-07T09:00:00Z"},
          {"Senza", "2024-05-07T09:00:00Z", "2024-05-07T09:00:00Z"},
          {"Vecchia", "2024-05-13T09:00:00Z", "2024-05-13T09:30:00Z"},
          {"Vecchia", "2024-05-20T09:00:00Z", "2024-05-20T09:30:00Z"}}},
    };

    grantAccess();
    auto store = makeStore();
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new file name for each case, so the setting's value really changes and the running
        // store turns to the new text.
        useFile(QStringLiteral("cal/versions-%1.ics").arg(&c - cases.data()), c.text);
        EXPECT_EQ(seen(read(*store, at("2024-05-01T00:00:00Z"), at("2024-06-01T00:00:00Z"))), c.expected);
    }
}

// Outlook names the moved and excluded days of an all-day series by a UTC
// midnight; read as instants they fall on the day before west of Greenwich.
TEST_F(CalendarFileStoreTest, AnAllDaySeriesTakesItsDaysWrittenAsUTCMidnights)
{
    // The count covers 7, 14, 21 and 28 September. The 14th is excluded and the 21st moves to the
    // 22nd, so three entries remain: days taken out by an exclusion still use up the count.
    const QByteArray text =
        calendar({"BEGIN:VEVENT", "UID:fair", "SUMMARY:Fiera", "DTSTART;VALUE=DATE:20200907",
                  "DTEND;VALUE=DATE:20200908", "RRULE:FREQ=WEEKLY;COUNT=4", "EXDATE:20200914T000000Z", "END:VEVENT",
                  "BEGIN:VEVENT", "UID:fair", "RECURRENCE-ID:20200921T000000Z", "SUMMARY:Fiera (spostata)",
                  "DTSTART;VALUE=DATE:20200922", "DTEND;VALUE=DATE:20200923", "END:VEVENT"});
    grantAccess();
    // West of Greenwich, slightly east and far east. Midnight UTC on the 14th is 20:00 on the 13th
    // in New York, where matching by instant would miss the day, while in Tokyo it is 09:00 on the
    // 14th.
    for (const char* zone : {"America/New_York", "Europe/Rome", "Asia/Tokyo"}) {
        SCOPED_TRACE(zone);
        // The braces matter: with round brackets this line would declare a function taking a
        // QByteArray, not a zone.
        const QTimeZone floating{QByteArray(zone)};
        // The instant at which a September day begins in the zone, as UTC text like that of the
        // store. For the 7th this gives 2020-09-07T04:00:00Z in New York and 2020-09-06T15:00:00Z
        // in Tokyo.
        auto dayStart = [&](int day) {
            return QDateTime(QDate(2020, 9, day), QTime(0, 0), floating).toUTC().toString(Qt::ISODate);
        };
        useFile(QStringLiteral("cal/fiera.ics"), text);
        auto store = makeStore(floating);
        const std::vector<Seen> expected{
            {"Fiera", dayStart(7), dayStart(8), CalendarEventStatus::none, true},
            {"Fiera (spostata)", dayStart(22), dayStart(23), CalendarEventStatus::none, true},
            {"Fiera", dayStart(28), dayStart(29), CalendarEventStatus::none, true},
        };
        // The window reaches one week past the last day of the series. A fifth entry on 5 October
        // would begin at 22:00Z on the 4th in Rome and 15:00Z in Tokyo, so losing the count would
        // show there.
        EXPECT_EQ(seen(read(*store, at("2020-09-01T00:00:00Z"), at("2020-10-05T00:00:00Z"))), expected);
    }
}

// ---------------------------------------------------------------- bounds

// Any file in a watched folder is outside input. One that would keep the
// reader busy for good is left out and named; the other calendars are read.
TEST_F(CalendarFileStoreTest, ACalendarPastItsBoundsIsLeftOutAndNamed)
{
    // A zone whose standard time "starts" again every period of the rule,
    // and one meeting in it.
    auto zoneRepeating = [](const char* frequency) {
        // A named local and not a temporary inside the list: the list holds bare pointers, so the
        // bytes have to live until calendar() has copied them.
        QByteArray rule = QByteArray("RRULE:FREQ=") + frequency;
        // The offsets before and after are equal, so no transition alters the time. The number of
        // transitions is all that makes the zone costly.
        return calendar({"BEGIN:VTIMEZONE", "TZID:Fitto", "BEGIN:STANDARD", "DTSTART:19700101T000000", rule.constData(),
                         "TZOFFSETFROM:+0100", "TZOFFSETTO:+0100", "END:STANDARD", "END:VTIMEZONE", "BEGIN:VEVENT",
                         "UID:z", "SUMMARY:Nel fuso", "DTSTART;TZID=Fitto:20240501T100000",
                         "DTEND;TZID=Fitto:20240501T110000", "END:VEVENT"});
    };
    struct BoundsCase {
        const char* name;
        QByteArray text;
        // A piece of the warning expected for this bound. It differs between bounds, so a calendar
        // left out for some other reason does not pass.
        const char* logged;
        // Without a value the store keeps its usual limits, which the zone cases are meant to run
        // into by themselves.
        std::optional<ICalendarFileStore::ReadLimits> limits;
        // Whether the good calendar passes the case's limits too.
        bool goodPasses = true;
    };
    // The daily zone passes the check on frequency, since it does not change more than once a day,
    // and is stopped by the number of its changes, hence the different message. The time limit of
    // 0 ms and the size limit of 64 bytes would stop a good calendar just as well, so those two
    // cases run without one.
    const std::vector<BoundsCase> cases{
        {"a zone that changes every second", zoneRepeating("SECONDLY"), "più di una volta al giorno"},
        {"a zone that changes every minute", zoneRepeating("MINUTELY"), "più di una volta al giorno"},
        {"a zone that changes every hour", zoneRepeating("HOURLY"), "più di una volta al giorno"},
        {"a zone that changes every day for a century", zoneRepeating("DAILY"), "cambi d'ora"},
        // Never matches, and a count forbids starting near the window: every
        // second from 2020 would be searched. A small budget spares the test
        // the ordinary one's second or so; the good calendar fits in it.
        {"a rule of seconds that never matches, with a count",
         calendar({"BEGIN:VEVENT", "UID:s", "SUMMARY:Mai", "DTSTART:20200101T000000Z",
                   "RRULE:FREQ=SECONDLY;COUNT=5;BYDAY=-53MO", "END:VEVENT"}),
         "lavoro consentito", ICalendarFileStore::ReadLimits{.maximumSteps = 200'000}, true},
        {"a reading past its time",
         calendar({"BEGIN:VEVENT", "UID:t", "SUMMARY:Lenta", "DTSTART:20240501T090000Z", "END:VEVENT"}),
         "lettura oltre", ICalendarFileStore::ReadLimits{.timePerCalendar = std::chrono::milliseconds(0)}, false},
        {"a file past its size",
         calendar({"BEGIN:VEVENT", "UID:g", "SUMMARY:Grande", "DTSTART:20240501T090000Z", "END:VEVENT"}),
         "troppo grande", ICalendarFileStore::ReadLimits{.maximumFileBytes = 64}, false},
    };

    grantAccess();
    // Written once and named again in each case that can afford it, as proof that the bad file
    // beside it does not take the other calendars down.
    writeFile(QStringLiteral("cal/good.ics"),
              calendar({"BEGIN:VEVENT", "UID:ok", "SUMMARY:Buono", "DTSTART:20240501T090000Z", "END:VEVENT"}));
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case has its own file name, which the check on the log then looks for.
        const QString bad = QStringLiteral("bad-%1.ics").arg(&c - cases.data());
        writeFile(QStringLiteral("cal/") + bad, c.text);
        QStringList files{path(QStringLiteral("cal/") + bad)};
        if (c.goodPasses)
            files.append(path(QStringLiteral("cal/good.ics")));
        settings->set(QStringLiteral("calendarFiles"), files);
        // A new store each time, because limits set for one case would otherwise stay in force for
        // the next.
        auto store = makeStore();
        if (c.limits)
            store->setReadLimits(*c.limits);
        // Made anew for each case and before the reading, so a warning from an earlier case cannot
        // satisfy the checks below.
        LogCapture log;
        const auto events = seen(read(*store, at("2024-05-01T00:00:00Z"), at("2024-05-02T00:00:00Z")));
        // Without the good file nothing may come back at all: a calendar that passes a bound is
        // dropped whole, not cut short where the bound was met.
        if (!c.goodPasses)
            EXPECT_TRUE(events.empty());
        else
            EXPECT_EQ(events, (std::vector<Seen>{{"Buono", "2024-05-01T09:00:00Z", "2024-05-01T09:00:00Z"}}));
        // The user has to learn which file was left out and, by the next line, why.
        EXPECT_TRUE(log.contains(u"Calendar", QtWarningMsg, bad)) << log.dump().toStdString();
        // Converted explicitly from UTF-8, since some of the expected words contain accented
        // letters.
        EXPECT_TRUE(log.contains(u"Calendar", QtWarningMsg, QString::fromUtf8(c.logged))) << log.dump().toStdString();
    }
}

// Rules of seconds, minutes and hours are walked in bounded slices: a
// series that never matches costs its window, not the years up to 2582,
// and one that does keeps every occurrence, in step with its interval.
TEST_F(CalendarFileStoreTest, RulesOfSecondsMinutesAndHoursAreExpandedInBoundedSlices)
{
    struct SliceCase {
        const char* name;
        // Only the lines that differ: start, end if any, and rule. The loop below adds the event's
        // frame, its UID and the title R.
        std::vector<const char*> rule;
        const char* from;
        const char* to;
        std::vector<Seen> expected;
    };
    // Sixteen steps of 90 minutes make a day, so a start at 00:15 in 2021 still falls on 00:15,
    // 01:45 and 03:15 in 2024, and a slice begun out of step would shift them. Seven-hour steps
    // from 22:10 on 30 April reach hours 5, 12 and 19 on 1 May; the next, 02:05 on 2 May, lies
    // past UNTIL. Steps of 20000 seconds are 5 h 33 min 20 s, so 12:00:00 leads to 17:33:20 and
    // 23:06:40.
    std::vector<SliceCase> cases{
        {"never matches: only the start, long before, is no occurrence here",
         {"DTSTART:20200101T000000Z", "RRULE:FREQ=SECONDLY;BYDAY=-53MO"},
         "2024-05-01T00:00:00Z",
         "2024-05-02T00:00:00Z",
         {}},
        {"every 90 minutes since 2021, in step",
         {"DTSTART:20210101T001500Z", "DTEND:20210101T002000Z", "RRULE:FREQ=MINUTELY;INTERVAL=90"},
         "2024-05-01T00:00:00Z",
         "2024-05-01T04:00:00Z",
         {{"R", "2024-05-01T00:15:00Z", "2024-05-01T00:20:00Z"},
          {"R", "2024-05-01T01:45:00Z", "2024-05-01T01:50:00Z"},
          {"R", "2024-05-01T03:15:00Z", "2024-05-01T03:20:00Z"}}},
        {"every seven hours at two minutes, up to its UNTIL",
         {"DTSTART:20240430T221000Z", "RRULE:FREQ=HOURLY;INTERVAL=7;BYMINUTE=5,40;UNTIL=20240502T000000Z"},
         "2024-05-01T00:00:00Z",
         "2024-05-03T00:00:00Z",
         {{"R", "2024-05-01T05:05:00Z", "2024-05-01T05:05:00Z"},
          {"R", "2024-05-01T05:40:00Z", "2024-05-01T05:40:00Z"},
          {"R", "2024-05-01T12:05:00Z", "2024-05-01T12:05:00Z"},
          {"R", "2024-05-01T12:40:00Z", "2024-05-01T12:40:00Z"},
          {"R", "2024-05-01T19:05:00Z", "2024-05-01T19:05:00Z"},
          {"R", "2024-05-01T19:40:00Z", "2024-05-01T19:40:00Z"}}},
        {"every second, with a count",
         {"DTSTART:20240501T120000Z", "RRULE:FREQ=SECONDLY;INTERVAL=20000;COUNT=3"},
         "2024-05-01T00:00:00Z",
         "2024-05-03T00:00:00Z",
         {{"R", "2024-05-01T12:00:00Z", "2024-05-01T12:00:00Z"},
          {"R", "2024-05-01T17:33:20Z", "2024-05-01T17:33:20Z"},
          {"R", "2024-05-01T23:06:40Z", "2024-05-01T23:06:40Z"}}},
    };
    // Every day at 09:00, as a rule of minutes: a month is walked in
    // several slices, and no day is lost or doubled where they meet.
    SliceCase daily{"a month of a rule of minutes",
                    {"DTSTART:20240401T090000Z", "RRULE:FREQ=MINUTELY;BYHOUR=9;BYMINUTE=0"},
                    "2024-05-01T00:00:00Z",
                    "2024-05-31T00:00:00Z",
                    {}};
    // Thirty days, since the window ends as 31 May begins. The day is padded to two digits, as the
    // format needs: 1 becomes 05-01.
    for (int day = 1; day <= 30; ++day) {
        const QString start = QStringLiteral("2024-05-%1T09:00:00Z").arg(day, 2, 10, QLatin1Char('0'));
        // The rule's event has neither an end nor a duration, so each occurrence ends where it
        // starts.
        daily.expected.push_back({QStringLiteral("R"), start, start});
    }
    cases.push_back(daily);

    grantAccess();
    auto store = makeStore();
    // What is checked here is where the slices meet, not how fast: a loaded
    // machine running a sanitized build may take longer than a calendar's
    // usual time, which has tests of its own.
    ICalendarFileStore::ReadLimits generous;
    // Only the time is raised; the other limits keep their defaults, so a walk that costs too many
    // steps still fails.
    generous.timePerCalendar = std::chrono::minutes(2);
    store->setReadLimits(generous);
    for (const SliceCase& c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvo//Prove//IT\r\nBEGIN:VEVENT\r\nUID:r\r\n"
                          "SUMMARY:R\r\n";
        for (const char* line : c.rule)
            text += QByteArray(line) + "\r\n";
        // Built by hand and not with calendar(), because the rule's lines are in a vector, which
        // cannot be passed as an initializer list.
        text += "END:VEVENT\r\nEND:VCALENDAR\r\n";
        useFile(QStringLiteral("cal/slices-%1.ics").arg(&c - cases.data()), text);
        LogCapture log;
        EXPECT_EQ(seen(read(*store, at(c.from), at(c.to))), c.expected);
        // Silence is part of the result. In the case that never matches an empty list is expected,
        // and a calendar left out for passing a bound would give an empty list too; the missing
        // warning tells the two apart.
        EXPECT_FALSE(log.contains(u"Calendar", QtWarningMsg)) << log.dump().toStdString();
    }
}

// The store's callers are on the interface thread: they get an answer at
// once, and hear when the reading is done.
TEST_F(CalendarFileStoreTest, ReadsOnItsOwnThreadAndSignalsWhenDone)
{
    grantAccess();
    useFile(QStringLiteral("cal/a.ics"),
            calendar({"BEGIN:VEVENT", "UID:a", "SUMMARY:Call", "DTSTART:20240501T090000Z", "END:VEVENT"}));
    auto store = makeStore();
    int changes = 0;
    // Connected before the first question, so the signal cannot be missed. There is no context
    // object, so Qt calls the lambda directly in the thread that emits, and the plain counter
    // relies on that being the test's own.
    QObject::connect(store.get(), &CalendarStore::changed, [&] { changes += 1; });
    const Date from = at("2024-05-01T00:00:00Z");
    const Date to = at("2024-05-02T00:00:00Z");
    // Empty does not mean that there are no events: the answer comes at once while the reading has
    // only begun, which isReading() tells the caller.
    EXPECT_TRUE(store->events(from, to).isEmpty());
    EXPECT_TRUE(store->isReading());
    // One reading, one signal. The wait is for exactly 1, and it is an ASSERT because the checks
    // after it mean nothing before the reading has ended.
    ASSERT_TRUE(tt::waitUntil([&] { return changes == 1; }));
    EXPECT_FALSE(store->isReading());
    EXPECT_EQ(store->events(from, to).size(), 1);
    // The days after it come from the same reading, without another.
    EXPECT_EQ(store->events(at("2024-05-02T00:00:00Z"), at("2024-05-03T00:00:00Z")).size(), 0);
    // An empty answer this time with no reading under way: the store knows that the following day
    // has no events, and does not go back to the file.
    EXPECT_FALSE(store->isReading());
    // Revoking access drops what was read.
    settings->set(QStringLiteral("calendarAccess"), false);
    // Takes effect on the next question with no wait in between, and the question does not start a
    // new reading either.
    EXPECT_TRUE(store->events(from, to).isEmpty());
    EXPECT_FALSE(store->isReading());
}

// ---------------------------------------------------------------- changes

TEST_F(CalendarFileStoreTest, AnEditedFileIsSignalledAndReadAgain)
{
    grantAccess();
    useFile(QStringLiteral("cal/a.ics"),
            calendar({"BEGIN:VEVENT", "UID:a", "SUMMARY:Prima", "DTSTART:20240501T090000Z", "DTEND:20240501T100000Z",
                      "END:VEVENT"}));
    auto store = makeStore();
    int changes = 0;
    QObject::connect(store.get(), &CalendarStore::changed, [&] { changes += 1; });
    const Date from = at("2024-05-01T00:00:00Z");
    const Date to = at("2024-05-02T00:00:00Z");
    // at() is bounds-checked, so an empty result raises an exception that fails the test and is
    // not read past its end.
    ASSERT_EQ(seen(read(*store, from, to)).at(0).title, QStringLiteral("Prima"));
    // The reading itself was signalled; from here on only the edits are.
    const int afterReading = changes;

    // The way editors save: a new file renamed over the old one, same size.
    writeFile(QStringLiteral("cal/a.ics.tmp"),
              calendar({"BEGIN:VEVENT", "UID:a", "SUMMARY:Dopo!", "DTSTART:20240501T090000Z", "DTEND:20240501T100000Z",
                        "END:VEVENT"}));
    // The old file is removed first because QFile::rename does not replace an existing one. For a
    // moment there is no file at all, and the store has to come through that as well.
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("cal/a.ics"))));
    ASSERT_TRUE(QFile::rename(path(QStringLiteral("cal/a.ics.tmp")), path(QStringLiteral("cal/a.ics"))));
    // Any number of further signals will do, since removing and renaming may each be noticed on
    // their own.
    ASSERT_TRUE(tt::waitUntil([&] { return changes > afterReading; }));
    // Prima and Dopo! are both five characters long, so the size of the file cannot give the edit
    // away. Going through read() covers the case where the signal only announces that the old
    // events no longer hold.
    EXPECT_EQ(seen(read(*store, from, to)).at(0).title, QStringLiteral("Dopo!"));

    // The watch follows the replaced file: a second edit is seen too.
    const int before = changes;
    writeFile(QStringLiteral("cal/a.ics"),
              calendar({"BEGIN:VEVENT", "UID:a", "SUMMARY:Terza", "DTSTART:20240501T090000Z", "DTEND:20240501T100000Z",
                        "END:VEVENT"}));
    // Counted from the value taken just before this write, so late signals of the first edit, if
    // already counted, do not pass for the second.
    ASSERT_TRUE(tt::waitUntil([&] { return changes > before; }));
    EXPECT_EQ(seen(read(*store, from, to)).at(0).title, QStringLiteral("Terza"));
}

TEST_F(CalendarFileStoreTest, AccessAndFileSettingsSignalAChange)
{
    // No events are asked for in this test, so no reading is started and each signal counted comes
    // from a change of settings.
    auto store = makeStore();
    int changes = 0;
    QObject::connect(store.get(), &CalendarStore::changed, [&] { changes += 1; });
    grantAccess();
    // Checked right after the write, without waiting: the store passes the change on before set()
    // has returned.
    EXPECT_EQ(changes, 1);
    // The path does not exist, and the change is signalled all the same: what counts is that the
    // setting differs.
    settings->set(QStringLiteral("calendarFiles"), QStringList{path(QStringLiteral("x"))});
    EXPECT_EQ(changes, 2);
    // A key that has nothing to do with calendars must leave the counter at 2, or each unrelated
    // setting would make listeners ask for the events again.
    settings->set(QStringLiteral("altro"), true);
    EXPECT_EQ(changes, 2);
}
