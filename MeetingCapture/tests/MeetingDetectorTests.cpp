/*
 * Checks how MeetingDetector turns calendar events and running applications into meetings, a
 * suggestion to record and a recording title. The first fixture drives the detector with a fake
 * store, fake applications and a test clock, so that a test changes those objects and then asks
 * the detector, which reads them at the time of the call. The second feeds it from a real calendar
 * file through ICalendarFileStore, which must finish its background reading before a test asks
 * anything. In both, the clock starts at 10:00 UTC on 1 May 2024, and the expected ids and windows
 * are worked out from that instant.
 */
#include "MeetingCapture/Detection/MeetingDetector.h"

#include "DetectionPrinters.h"
#include "Platform/Calendar/ICalendarFileStore.h"
#include "Platform/Testing/FakeCalendarStore.h"
#include "Platform/Testing/FakeRunningApplications.h"
#include "Support/Log.h"
#include "Support/Settings.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;
using platform::CalendarAuthorization;
using platform::CalendarEvent;
using platform::CalendarEventStatus;
using platform::CalendarParticipant;
namespace tt = talvo::testing;
namespace pt = talvo::platform::testing;

namespace {

// Dereferences the parse result unchecked, so the text must be a valid ISO 8601 date; the callers
// here pass literals with an explicit Z, which keeps them independent of the machine's time zone.
Date at(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

// Builds distinct participants, none flagged as the calendar's own user. A count of 0 gives a list
// that is present but empty, which is not the same input as an event whose participants were never
// set.
QList<CalendarParticipant> people(int count)
{
    QList<CalendarParticipant> list;
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("mailto:p%1@cliente.test").arg(i), QStringLiteral("Persona %1").arg(i), false});
    return list;
}

// A timed event of the test calendar.
CalendarEvent event(const char* identifier, Date start, double minutes)
{
    // Link, location, notes and participants stay unset, so this event does not count as a meeting
    // until a test adds something. The title is the identifier in capitals, so "a" becomes "A".
    CalendarEvent e;
    e.identifier = QString::fromLatin1(identifier);
    e.title = QString::fromLatin1(identifier).toUpper();
    e.startDate = start;
    e.endDate = start.addingSeconds(minutes * 60);
    e.calendarTitle = QStringLiteral("Lavoro");
    return e;
}

// The conference URL alone makes the event count, so tests about time, order or access need no
// participants.
CalendarEvent linked(const char* identifier, Date start, double minutes)
{
    CalendarEvent e = event(identifier, start, minutes);
    e.url = QUrl(QStringLiteral("https://zoom.us/j/1"));
    return e;
}

// Keeps the part of each id before the first colon: "first:1714557600.0" becomes "first". Test
// identifiers must therefore contain no colon themselves.
QStringList ids(const QList<DetectedMeeting>& meetings)
{
    QStringList list;
    for (const DetectedMeeting& m : meetings)
        list.append(m.id.section(u':', 0, 0));
    return list;
}

// The clock reads 2024-05-01 10:00 UTC.
class DetectorTest : public ::testing::Test {
protected:
    // The detector is built from the three members above it, and members are initialised in
    // declaration order, so it has to stay last. It keeps seeing later changes to them, which is
    // what lets a test fill the calendar or launch an application after construction.
    tt::TestClock clock;
    pt::FakeCalendarStore calendar;
    pt::FakeRunningApplications applications;
    MeetingDetector detector{calendar, applications, clock};

    Date now() const { return clock.now(); }
    // Offset from the clock's current reading, negative for the past: minutes(-30) is 09:30 until
    // a test advances the clock.
    Date minutes(double m) const { return clock.now().addingSeconds(m * 60); }
};

} // namespace

// ---------------------------------------------------------------- what counts

TEST_F(DetectorTest, AnEventCountsWithAConferenceLinkOrTwoParticipants)
{
    // Each case changes a bare event and states whether the result still counts. Both conditions
    // are covered at their limits: two participants suffice and one does not, while a link
    // suffices without participants. All-day and cancelled events are left out even when they
    // carry a link.
    struct Case {
        const char* name;
        std::function<void(CalendarEvent&)> change;
        bool counts;
    };
    const std::vector<Case> cases{
        {"two participants, no link", [](CalendarEvent& e) { e.participants = people(2); }, true},
        {"one participant", [](CalendarEvent& e) { e.participants = people(1); }, false},
        {"an empty list", [](CalendarEvent& e) { e.participants = people(0); }, false},
        {"no list, no link", [](CalendarEvent&) {}, false},
        {"a link alone", [](CalendarEvent& e) { e.location = QStringLiteral("zoom.us/j/42"); }, true},
        {"a tentative event with a link",
         [](CalendarEvent& e) {
             e.url = QUrl(QStringLiteral("https://meet.google.com/x"));
             e.status = CalendarEventStatus::tentative;
         },
         true},
        {"an all-day event with a link",
         [](CalendarEvent& e) {
             e.url = QUrl(QStringLiteral("https://zoom.us/j/1"));
             e.isAllDay = true;
         },
         false},
        {"a cancelled event with a link and participants",
         [](CalendarEvent& e) {
             e.url = QUrl(QStringLiteral("https://zoom.us/j/1"));
             e.participants = people(3);
             e.status = CalendarEventStatus::cancelled;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs from 10:10 to 10:40, well inside the window of 10:00 to 11:00, so that only the
        // change under test can decide the count. A new event is made per case because the change
        // edits it in place.
        CalendarEvent e = event("e", minutes(10), 30);
        c.change(e);
        calendar.allEvents = {e};
        EXPECT_EQ(detector.meetings(now(), minutes(60)).size(), c.counts ? 1 : 0);
    }
}

TEST_F(DetectorTest, TheLinkComesFromTheUrlThenTheLocationThenTheNotes)
{
    struct Case {
        const char* name;
        std::optional<QUrl> url;
        std::optional<QString> location;
        std::optional<QString> notes;
        std::optional<QUrl> expected;
    };
    const QUrl zoom(QStringLiteral("https://zoom.us/j/1"));
    // A field that holds no conference link does not end the search; the next one is tried. Links
    // in free text are also tidied: the surrounding words, angle brackets and a closing full stop
    // are dropped, and a link written without a scheme comes back as https.
    const std::vector<Case> cases{
        {"a conference URL wins", zoom, QStringLiteral("https://teams.microsoft.com/l/2"), std::nullopt, zoom},
        {"another URL does not count", QUrl(QStringLiteral("https://crm.talvo.test/deal/1")),
         QStringLiteral("Teams: https://teams.microsoft.com/l/2"), std::nullopt,
         QUrl(QStringLiteral("https://teams.microsoft.com/l/2"))},
        {"the notes after a location with another link", std::nullopt,
         QStringLiteral("https://maps.example.com/ufficio"), QStringLiteral("Entra: meet.google.com/abc-defg-hij."),
         QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij"))},
        {"an empty location, then the notes", std::nullopt, QString(),
         QStringLiteral("<https://acme.webex.com/meet/x>"), QUrl(QStringLiteral("https://acme.webex.com/meet/x"))},
        {"no link anywhere", std::nullopt, QStringLiteral("Sala 3"), QStringLiteral("porta il contratto"),
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CalendarEvent e = event("e", now(), 30);
        e.url = c.url;
        e.location = c.location;
        e.notes = c.notes;
        EXPECT_EQ(detector.conferenceURL(e), c.expected);
    }
}

TEST_F(DetectorTest, EachTextIsSearchedOnceAcrossPolls)
{
    // Two different events share the same two texts, so the cache has to recognise the text and
    // not the event. The location is searched first and yields no conference link, which sends the
    // search on to the notes; the second event then finds both answers cached, misses included.
    CalendarEvent e = event("e", now(), 30);
    e.location = QStringLiteral("https://maps.example.com/ufficio");
    e.notes = QStringLiteral("Dettagli: https://zoom.us/j/77");
    CalendarEvent same = event("f", minutes(60), 30);
    same.location = e.location;
    same.notes = e.notes;
    calendar.allEvents = {e, same};

    EXPECT_EQ(detector.meetings(now(), minutes(120)).size(), 2);
    EXPECT_EQ(detector.linkCache().searches(), 2) << "the location and the notes, once each";
    detector.meetings(now(), minutes(120));
    EXPECT_EQ(detector.linkCache().searches(), 2);

    // An event URL that is a conference link spares every search.
    CalendarEvent direct = event("g", now(), 30);
    direct.url = QUrl(QStringLiteral("https://zoom.us/j/1"));
    // These notes are new to the cache, so the counter would rise to 3 if they were searched.
    direct.notes = QStringLiteral("testo mai cercato");
    EXPECT_TRUE(detector.conferenceURL(direct).has_value());
    EXPECT_EQ(detector.linkCache().searches(), 2);
}

TEST_F(DetectorTest, ParticipantsBecomeCalendarAttendees)
{
    CalendarEvent e = event("e", now(), 30);
    e.organizerUrl = QStringLiteral("MAILTO:Anna@Talvo.test");
    // The five entries give four attendees. A name is trimmed, and a blank one is replaced by the
    // address. Addresses lose their mailto: prefix and are lowercased, which is also how the
    // organiser is matched despite the capitals in organizerUrl. The entry with a name and no
    // address is kept without an email; the tel: entry has neither a name nor an email address and
    // is dropped.
    e.participants = QList<CalendarParticipant>{
        {QStringLiteral("mailto:anna@talvo.test"), QStringLiteral(" Anna Bianchi\n"), false},
        {QStringLiteral("mailto:Luca@Cliente.test"), QStringLiteral("  "), false},
        {std::nullopt, QStringLiteral("Ospite"), false},
        {QStringLiteral("tel:+390212345"), std::nullopt, false},
        {QStringLiteral("mailto:marco@talvo.test"), QStringLiteral("Marco"), true},
    };
    const QList<MeetingAttendee> expected{
        MeetingAttendee(QStringLiteral("Anna Bianchi"), QStringLiteral("anna@talvo.test"), false,
                        QStringLiteral("organizzatore"), MeetingAttendee::Source::calendar),
        MeetingAttendee(QStringLiteral("luca@cliente.test"), QStringLiteral("luca@cliente.test"), false, std::nullopt,
                        MeetingAttendee::Source::calendar),
        MeetingAttendee(QStringLiteral("Ospite"), std::nullopt, false, std::nullopt, MeetingAttendee::Source::calendar),
        MeetingAttendee(QStringLiteral("Marco"), QStringLiteral("marco@talvo.test"), true, std::nullopt,
                        MeetingAttendee::Source::calendar),
    };
    EXPECT_EQ(MeetingDetector::attendees(e), expected);

    // An organiser the calendar does not list among the participants is not added.
    e.participants = QList<CalendarParticipant>{{QStringLiteral("mailto:luca@cliente.test"), std::nullopt, false}};
    // organizerUrl still names the earlier organiser, who is now absent from the list: nobody is
    // added for it, and the remaining participant does not inherit the role.
    EXPECT_EQ(MeetingDetector::attendees(e).size(), 1);
    EXPECT_EQ(MeetingDetector::attendees(e).first().role, std::nullopt);
}

// The calendar lists the latest event first, so the order has to come from the detector. "first"
// and "second" both start at 10:00 but end at different times; they keep the calendar's order, so
// neither the end nor the identifier may be used to break the tie.
TEST_F(DetectorTest, MeetingsAreSortedByStartKeepingTheCalendarsOrderForEqualStarts)
{
    CalendarEvent later = linked("later", minutes(60), 30);
    CalendarEvent first = linked("first", minutes(0), 30);
    CalendarEvent second = linked("second", minutes(0), 15);
    CalendarEvent untitled = linked("untitled", minutes(30), 30);
    untitled.title = std::nullopt;
    CalendarEvent blank = linked("blank", minutes(45), 30);
    blank.title = QString();
    calendar.allEvents = {later, first, second, untitled, blank};

    const QList<DetectedMeeting> found = detector.meetings(now(), minutes(120));
    EXPECT_EQ(ids(found),
              (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("untitled"),
                           QStringLiteral("blank"), QStringLiteral("later")}));
    // The id joins the event identifier and the start in seconds since 1970, 10:00 UTC on 1 May
    // being 1714557600. The start is what tells apart the occurrences of a recurring event, which
    // share an identifier.
    EXPECT_EQ(found[0].id, QStringLiteral("first:1714557600.0"));
    // Only a missing title gets the default; a title that is present but empty is passed on as it
    // is.
    EXPECT_EQ(found[2].title, QStringLiteral("Riunione"));
    EXPECT_EQ(found[3].title, QString());
    EXPECT_EQ(found[0].calendarName, QStringLiteral("Lavoro"));
    EXPECT_EQ(found[0].origin, DetectedMeeting::Origin::calendar);
}

TEST_F(DetectorTest, WithoutAccessTheCalendarIsNotRead)
{
    calendar.allEvents = {linked("a", now(), 30)};
    // Write-only access is refused like the others, since it does not allow events to be read.
    for (const auto status : {CalendarAuthorization::notDetermined, CalendarAuthorization::denied,
                              CalendarAuthorization::restricted, CalendarAuthorization::writeOnly}) {
        calendar.status = status;
        EXPECT_TRUE(detector.meetings(now(), minutes(60)).isEmpty());
    }
    calendar.status = CalendarAuthorization::fullAccess;
    EXPECT_TRUE(detector.meetings(now(), now()).isEmpty()) << "an empty window";
    // The queries are never cleared in this test, so this covers the four refused states as well
    // as the empty window under full access: in none of them may the detector reach the store.
    EXPECT_TRUE(calendar.queries.isEmpty());
}

TEST_F(DetectorTest, AccessIsAskedOnlyWhenNotYetDetermined)
{
    struct Case {
        CalendarAuthorization status;
        bool grants;
        bool promptFails;
        bool answer;
        int requests;
        bool hasAccess;
        bool denied;
    };
    using enum CalendarAuthorization;
    // Only notDetermined leads to a request. A failing prompt answers false even where the store
    // would grant access, as the row with both flags set shows. Denied, restricted and write-only
    // all report as denied and answer false without a request, while full access answers true at
    // once.
    const std::vector<Case> cases{
        {fullAccess, false, false, true, 0, true, false},      {notDetermined, true, false, true, 1, false, false},
        {notDetermined, false, false, false, 1, false, false}, {notDetermined, true, true, false, 1, false, false},
        {denied, true, false, false, 0, false, true},          {restricted, true, false, false, 0, false, true},
        {writeOnly, true, false, false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.status));
        // A new store per case starts the request count at zero; the detector is rebuilt with it
        // because the fixture's own one is tied to the shared calendar.
        pt::FakeCalendarStore store;
        store.status = c.status;
        store.grantsWhenAsked = c.grants;
        store.promptFails = c.promptFails;
        MeetingDetector asking(store, applications, clock);
        // Both state checks come before the request, so the notDetermined rows expect neither
        // access nor denial, whatever the prompt answers afterwards.
        EXPECT_EQ(asking.hasCalendarAccess(), c.hasAccess);
        EXPECT_EQ(asking.isCalendarAccessDenied(), c.denied);
        EXPECT_EQ(tt::runToCompletion(asking.requestCalendarAccess()), c.answer);
        EXPECT_EQ(store.requests, c.requests);
    }
}

// ---------------------------------------------------------------- now

TEST_F(DetectorTest, UpcomingMeetingsReachBackHalfAnHourAndDropTheEnded)
{
    // The end is exclusive: a meeting that ends at exactly 10:00 is already over.
    CalendarEvent ended = linked("ended", minutes(-40), 40); // ends now
    // Started at 08:00, long before the window opens at 09:30, but lasts until 11:00. What counts
    // is that it is still going on, not that its start lies inside the window.
    CalendarEvent running = linked("running", minutes(-120), 180);
    CalendarEvent noEnd = linked("noend", minutes(5), 0);
    // Without an end the meeting is not listed, although it starts five minutes from now.
    noEnd.endDate = std::nullopt;
    CalendarEvent soon = linked("soon", minutes(50), 30);
    calendar.allEvents = {ended, running, noEnd, soon};

    EXPECT_EQ(ids(detector.upcomingMeetings(3600)), (QStringList{QStringLiteral("running"), QStringLiteral("soon")}));
    ASSERT_EQ(calendar.queries.size(), 1);
    // With a horizon of 3600 seconds the single query runs from 09:30 to 11:00. The size check
    // above must stay fatal, since this line indexes the list.
    EXPECT_EQ(calendar.queries[0], (std::pair{minutes(-30), minutes(60)}));
}

TEST_F(DetectorTest, TheMeetingUnderWayIsNeverGuessedAmongOverlappingOnes)
{
    // At 10:00 only "a" (09:40 to 10:40) is under way, as "b" starts at 10:10. Being next in the
    // calendar does not make "b" a rival.
    calendar.allEvents = {linked("a", minutes(-20), 60), linked("b", minutes(10), 60)};
    ASSERT_TRUE(detector.currentMeeting(now()).has_value());
    EXPECT_EQ(ids({*detector.currentMeeting(now())}), QStringList{QStringLiteral("a")});
    EXPECT_FALSE(detector.currentMeeting(minutes(-30)).has_value()) << "before any start";

    // "c" runs from 09:55 to 10:25, so two meetings are now under way at 10:00. currentMeeting()
    // then returns nothing instead of choosing one.
    calendar.allEvents.append(linked("c", minutes(-5), 30));
    EXPECT_FALSE(detector.currentMeeting(now()).has_value());
    // The suggestion still picks the one that started first.
    ASSERT_TRUE(detector.suggestion().has_value());
    EXPECT_EQ(ids({*detector.suggestion()}), QStringList{QStringLiteral("a")});
}

TEST_F(DetectorTest, AMeetingIsSuggestedFromFiveMinutesBeforeItsStart)
{
    struct Case {
        double startsInMinutes;
        bool suggested;
    };
    // The five-minute limit is inclusive: a start at 10:05 is suggested, one at 10:06 is not. The
    // last case began 150 minutes ago and lasts 200, so it has 50 minutes left and is still
    // suggested. No application runs in this test, so a suggestion can only come from the
    // calendar.
    for (const Case c : {Case{4, true}, Case{5, true}, Case{6, false}, Case{-150, true}}) {
        SCOPED_TRACE(c.startsInMinutes);
        calendar.allEvents = {linked("m", minutes(c.startsInMinutes), 200)};
        EXPECT_EQ(detector.suggestion().has_value(), c.suggested);
    }
}

TEST_F(DetectorTest, WithoutACalendarMeetingTheFirstRunningConferencingAppIsSuggested)
{
    applications.launch(QStringLiteral("org.gnome.Terminal"), QStringLiteral("Terminale"));
    // A running application that is not a conferencing one gives no suggestion.
    EXPECT_FALSE(detector.suggestion().has_value());

    applications.launch(QStringLiteral("com.apple.FaceTime"), QStringLiteral("FaceTime"));
    applications.launch(QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom"));
    applications.launch(QStringLiteral("com.apple.FaceTime"), QStringLiteral("FaceTime"));
    // Launch order is kept and so are duplicates: two instances of the same application appear
    // twice, and the first entry of this list is the one suggested.
    EXPECT_EQ(detector.runningConferencingApps(),
              (QStringList{QStringLiteral("com.apple.FaceTime"), QStringLiteral("us.zoom.xos"),
                           QStringLiteral("com.apple.FaceTime")}));

    DetectedMeeting expected;
    expected.id = QStringLiteral("app:com.apple.FaceTime");
    expected.title = QStringLiteral("Riunione su FaceTime");
    // An application has no scheduled start, so the suggestion takes the current time. The end,
    // the link and the attendees stay at their defaults.
    expected.startDate = now();
    expected.origin = DetectedMeeting::Origin::runningApp;
    EXPECT_EQ(detector.suggestion(), expected);
    // Only the id is compared after the clock moves, because the start date follows the clock. The
    // id is built from the application's identifier alone, unlike a calendar id, which includes
    // the start; with the time in it, each poll would look like a new meeting.
    clock.advance(std::chrono::seconds(20));
    EXPECT_EQ(detector.suggestion()->id, expected.id) << "the same app gives the same id at every poll";

    // An app without a name.
    applications.applications = {{1, QStringLiteral("us.zoom.xos"), QString()}};
    // The list was replaced, so Zoom is now the only application running. Its name is empty, and
    // the title falls back to a generic word instead of ending in a blank.
    EXPECT_EQ(detector.suggestion()->title, QStringLiteral("Riunione su Videochiamata"));

    // A calendar meeting comes first.
    calendar.allEvents = {linked("cal", minutes(2), 30)};
    // Zoom is still running here, so this shows precedence and not the mere absence of an
    // alternative.
    EXPECT_EQ(detector.suggestion()->origin, DetectedMeeting::Origin::calendar);
}

TEST(RecordingTitle, TheRequestedTitleElseACalendarTitle)
{
    // The origin is left at its default, which recordingTitle() treats as a calendar meeting;
    // appMeeting has to set its own explicitly.
    DetectedMeeting calendarMeeting;
    calendarMeeting.title = QStringLiteral("  Demo Acme \n");
    DetectedMeeting appMeeting;
    appMeeting.title = QStringLiteral("Riunione su Zoom");
    appMeeting.origin = DetectedMeeting::Origin::runningApp;
    DetectedMeeting blankCalendar;
    blankCalendar.title = QStringLiteral(" ");

    struct Case {
        QString requested;
        std::optional<DetectedMeeting> meeting;
        std::optional<QString> expected;
    };
    // The requested title wins when something remains after trimming; otherwise the calendar title
    // is trimmed and used. The title of an application meeting is never taken, and a blank
    // calendar title counts as none. No title is reported as an empty optional and not as an empty
    // string, so a caller can tell that it has to supply one.
    const std::vector<Case> cases{
        {QStringLiteral(" Chiamata \t"), calendarMeeting, QStringLiteral("Chiamata")},
        {QStringLiteral("  "), calendarMeeting, QStringLiteral("Demo Acme")},
        {QString(), appMeeting, std::nullopt},
        {QString(), blankCalendar, std::nullopt},
        {QString(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.requested.toStdString());
        EXPECT_EQ(MeetingDetector::recordingTitle(c.requested, c.meeting), c.expected);
    }
}

// ---------------------------------------------------------------- from calendar files

class DetectorOnCalendarFilesTest : public tt::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base class sets up first, before writeFile() and path() are used. A fatal assertion
        // in SetUp() makes GoogleTest skip the test body, so a test does not run on a store or
        // detector that was never created.
        TempFolderTest::SetUp();
        QFile fixture(QStringLiteral(":/data/meetings.ics"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        writeFile(QStringLiteral("calendari/vendite.ics"), fixture.readAll());
        settings = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        // Both settings are written before the store is created from them. The second names the
        // folder holding the copied calendar, not the file itself.
        settings->set(QStringLiteral("calendarAccess"), true);
        settings->set(QStringLiteral("calendarFiles"), QStringList{path(QStringLiteral("calendari"))});
        // The callback answers false, so a test cannot gain access through it; access rests on the
        // setting stored above. Both locations name a folder that is never created here, which
        // leaves the copied calendar as the source of events. The explicit zone keeps the results
        // the same on machines set to another one.
        store = std::make_unique<platform::ICalendarFileStore>(
            *settings, []() -> QCoro::Task<bool> { co_return false; },
            platform::ICalendarFileStore::Locations{path(QStringLiteral("nessuna")), path(QStringLiteral("nessuna"))},
            QTimeZone("Europe/Rome"));
        // This address is how the store knows which participant is the calendar's own user, the
        // one expected with the flag set to true in the lists below.
        store->setOwnAddresses({QStringLiteral("marco.rossi@talvo.test")});
        detector = std::make_unique<MeetingDetector>(*store, applications, clock);
        // The store reads its files on a thread of its own: the weeks the
        // tests ask about are read before they ask.
        store->events(at("2024-04-22T00:00:00Z"), at("2024-05-20T00:00:00Z"));
        ASSERT_TRUE(tt::waitUntil([&] { return !store->isReading(); }));
    }

    tt::TestClock clock; // 2024-05-01 10:00 UTC, a Wednesday
    pt::FakeRunningApplications applications;
    // Destroyed in reverse order, so the detector goes before the store it was given, and the
    // store before its settings.
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<platform::ICalendarFileStore> store;
    std::unique_ptr<MeetingDetector> detector;
};

TEST_F(DetectorOnCalendarFilesTest, FindsTheMeetingsOfAWeek)
{
    using Source = MeetingAttendee::Source;
    const QUrl pipelineLink(QStringLiteral("https://zoom.us/j/5550001111"));
    const QList<MeetingAttendee> pipelinePeople{
        MeetingAttendee(QStringLiteral("Anna Bianchi"), QStringLiteral("anna@talvo.test"), false,
                        QStringLiteral("organizzatore"), Source::calendar),
        MeetingAttendee(QStringLiteral("Marco Rossi"), QStringLiteral("marco.rossi@talvo.test"), true, std::nullopt,
                        Source::calendar),
        MeetingAttendee(QStringLiteral("Luca Verdi"), QStringLiteral("luca@cliente.test"), false, std::nullopt,
                        Source::calendar),
    };
    // Takes the start and end in UTC. The calendar name is the same for all of them, and the
    // origin keeps its default, which suits meetings read from a calendar.
    auto meeting = [](const char* id, const char* title, const char* start, const char* end, std::optional<QUrl> link,
                      QList<MeetingAttendee> attendees) {
        DetectedMeeting m;
        m.id = QString::fromUtf8(id);
        m.title = QString::fromUtf8(title);
        m.startDate = at(start);
        m.endDate = at(end);
        m.attendees = std::move(attendees);
        m.conferenceURL = std::move(link);
        m.calendarName = QStringLiteral("Vendite");
        return m;
    };
    // Listed by start, as the detector returns them. The number in an id must agree with the start
    // beside it: 11:45 in Rome is 09:45 UTC in May, 900 seconds before 1714557600, hence
    // 1714556700. The two pipeline entries share an identifier and differ only in that number. The
    // moved occurrence carries its new start in the id, not the original one.
    const QList<DetectedMeeting> expected{
        // The Wednesday occurrence moved from 09:00 to 11:45 in Rome; Monday's was cancelled.
        meeting("weekly-pipeline@talvo.test:1714556700.0", "Pipeline settimanale (spostata)", "2024-05-01T09:45:00Z",
                "2024-05-01T10:30:00Z", pipelineLink, pipelinePeople),
        // 09:00 in New York; a company subdomain of Zoom in the URL field.
        meeting("new-york@talvo.test:1714654800.0", "Call con New York", "2024-05-02T13:00:00Z", "2024-05-02T13:30:00Z",
                QUrl(QStringLiteral("https://acme.zoom.us/j/999")), {}),
        // The location's map link holds no conference; the notes' link without a scheme does.
        meeting("demo-acme@talvo.test:1714658400.0", "Demo Acme", "2024-05-02T14:00:00Z", "2024-05-02T15:00:00Z",
                QUrl(QStringLiteral("https://meet.google.com/abc-defg-hij")), {}),
        // 10:00 London time under its Windows zone name; two participants, no link.
        meeting("london@talvo.test:1714726800.0", "Sync Londra", "2024-05-03T09:00:00Z", "2024-05-03T09:45:00Z",
                std::nullopt,
                {MeetingAttendee(QStringLiteral("Marco Rossi"), QStringLiteral("marco.rossi@talvo.test"), true,
                                 std::nullopt, Source::calendar),
                 MeetingAttendee(QStringLiteral("Jane Smith"), QStringLiteral("jane@acme.test"), false, std::nullopt,
                                 Source::calendar)}),
        meeting("untitled@talvo.test:1715076000.0", "Riunione", "2024-05-07T10:00:00Z", "2024-05-07T10:30:00Z",
                std::nullopt,
                {MeetingAttendee(QStringLiteral("marco.rossi@talvo.test"), QStringLiteral("marco.rossi@talvo.test"),
                                 true, std::nullopt, Source::calendar),
                 MeetingAttendee(QStringLiteral("sara@cliente.test"), QStringLiteral("sara@cliente.test"), false,
                                 std::nullopt, Source::calendar)}),
        // Monday the 6th is excluded; Wednesday the 8th is an ordinary occurrence.
        meeting("weekly-pipeline@talvo.test:1715151600.0", "Pipeline settimanale", "2024-05-08T07:00:00Z",
                "2024-05-08T07:30:00Z", pipelineLink, pipelinePeople),
    };
    // Left out: the all-day fair, the dentist (one participant), the webinar
    // on a look-alike host, the cancelled meeting.
    const QList<DetectedMeeting> found = detector->meetings(at("2024-04-29T00:00:00Z"), at("2024-05-09T00:00:00Z"));
    // Fatal, because the loop below indexes both lists with the same counter; the message prints
    // what was found, since a differing count alone would not tell which meeting is missing or
    // extra.
    ASSERT_EQ(found.size(), expected.size()) << ::testing::PrintToString(found);
    for (qsizetype i = 0; i < found.size(); ++i)
        EXPECT_EQ(found[i], expected[i]) << "meeting " << i;

    // At 10:00 UTC on the 1st the moved occurrence is under way.
    ASSERT_TRUE(detector->currentMeeting(clock.now()).has_value());
    // It runs from 09:45 to 10:30 UTC. With the original start of 09:00 in Rome, which is 07:00
    // UTC, the half-hour meeting would be long over, so this also depends on the move being
    // applied.
    EXPECT_EQ(detector->currentMeeting(clock.now())->id, expected[0].id);
    EXPECT_EQ(detector->suggestion(), expected[0]);
    // Its roster: the calendar's own user and the one external person.
    const SpeakerRoster roster =
        SpeakerRoster::make(expected[0].rosterMeeting(), std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(roster.counterpart.has_value());
    EXPECT_EQ(roster.counterpart->email, QStringLiteral("luca@cliente.test"));
}
