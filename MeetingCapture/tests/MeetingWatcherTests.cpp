/*
 * Runs the meeting watcher against fake calendar, application and notification services on a test
 * clock. One half covers suggestions: a poll finds a meeting, posts a notice and keeps it pending
 * until it is answered, disappears or a recording starts. The other half covers the end of a
 * recording: polls feed the end detector, whose answers become one end notice, a timed stop or a
 * withdrawal. Tests set the fixture's fields, move the clock and read back what the fakes
 * recorded; the watcher's callbacks read those fields anew, so a change takes effect at the next
 * poll.
 */
#include "MeetingCapture/Detection/MeetingWatcher.h"

#include "DetectionPrinters.h"
#include "Platform/Testing/FakeCalendarStore.h"
#include "Platform/Testing/FakeNotificationCenter.h"
#include "Platform/Testing/FakeRunningApplications.h"
#include "Support/Texts.h"
#include "TestSupport/TestClock.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;
using namespace std::chrono_literals;
using platform::NotificationRequest;
namespace tt = talvo::testing;
namespace pt = talvo::platform::testing;

namespace {

// The warning, the notice without a stop and the unresponsive-track notice share this one
// identifier, so one takes the place of another and a removal by identifier hits whichever is
// showing.
const QString endNotice = QStringLiteral("meeting-end-notice");

// A watcher over a scripted calendar, scripted apps and a recorded
// notification centre, on a TestClock that starts at 2024-05-01 10:00 UTC.
class WatcherTest : public ::testing::Test {
protected:
    // Loads Italian so that literal texts can be checked. The load is checked with EXPECT because
    // the ASSERT macros return from the function, which a constructor does not allow.
    WatcherTest()
    {
        EXPECT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
        watcher.setOnMeetingEnded([this] { stops += 1; });
    }

    // A calendar event with a conference link.
    platform::CalendarEvent addEvent(const char* identifier, double startMinutes, double minutes,
                                     const char* title = "Demo Acme")
    {
        // Times are minutes from 10:00 and may be negative: (-60, 60) is a meeting from 09:00 to
        // 10:00. Nothing is emitted here, so a running watcher sees the event at its next poll.
        // The copy returned lets a test put the same event back later.
        platform::CalendarEvent e;
        e.identifier = QString::fromLatin1(identifier);
        e.title = QString::fromUtf8(title);
        e.startDate = start.addingSeconds(startMinutes * 60);
        e.endDate = e.startDate.addingSeconds(minutes * 60);
        e.url = QUrl(QStringLiteral("https://zoom.us/j/1"));
        calendar.allEvents.append(e);
        return e;
    }

    // Records `meeting` from now on, with sound last heard `silentFor` seconds ago.
    void record(const DetectedMeeting& meeting, double silentFor)
    {
        recording = true;
        recorded = meeting;
        // Stored as a fixed moment, so the silence grows as the clock moves: 600 s at the call is
        // 720 s two minutes later.
        lastSound = clock.now().addingSeconds(-silentFor);
        watcher.setRecordingMeeting([this] { return recorded; });
        watcher.setRecordingAudio([this]() -> std::optional<MeetingEndDetector::AudioActivity> {
            // The recording is taken to have begun at 09:00, before any sound the tests set, so
            // lastSound is what decides the silence.
            return MeetingEndDetector::AudioActivity{start.addingSeconds(-3600), lastSound, std::nullopt, unresponsive};
        });
        watcher.setAutoStopEnabled([this] { return autoStop; });
    }

    // Looks through every request ever added, including those withdrawn since; what is on screen
    // now is in notifications.shown.
    QList<NotificationRequest> addedWith(const QString& identifier) const
    {
        QList<NotificationRequest> list;
        for (const NotificationRequest& r : notifications.added)
            if (r.identifier == identifier)
                list.append(r);
        return list;
    }

    void advanceTo(double secondsFromStart)
    {
        // Takes a point in time rather than a duration, so a test's numbers read as seconds after
        // 10:00. Timers due on the way run, which is how the polls happen.
        clock.advance(seconds(base(secondsFromStart).secondsSince(clock.now())));
    }
    Date base(double secondsFromStart) const { return start.addingSeconds(secondsFromStart); }

    tt::TestClock clock;
    // Must stay below clock, whose first reading it keeps.
    const Date start = clock.now();
    pt::FakeCalendarStore calendar;
    pt::FakeRunningApplications applications;
    pt::FakeNotificationCenter notifications;
    MeetingDetector detector{calendar, applications, clock};
    bool recording = false;
    std::optional<DetectedMeeting> recorded;
    std::optional<Date> lastSound;
    std::set<SpeakerTrack> unresponsive;
    bool autoStop = true;
    int stops = 0;
    // Stays last: it works with the detector, the notifications and the clock, so they have to be
    // built before it and destroyed after it.
    MeetingWatcher watcher{detector, notifications, clock, [this] { return recording; }};
};

} // namespace

// ---------------------------------------------------------------- suggestions

TEST_F(WatcherTest, PollsAtOnceAndEveryTwentySecondsFromOneTimer)
{
    addEvent("demo", 2, 30);
    // The second start must change nothing: a second timer would double the polls, and with them
    // the count of polls without the app that ends an app meeting.
    watcher.start();
    watcher.start();
    EXPECT_EQ(calendar.queries.size(), 1) << "the first poll runs at once";
    EXPECT_EQ(notifications.authorizationRequests, 1);
    EXPECT_EQ(clock.pendingTimerCount(), 1);

    ASSERT_TRUE(watcher.pending().has_value());
    // The number is the event's start, 10:02:00 UTC, in seconds since 1970. The notice carries the
    // same id, which is how an answer finds its meeting.
    EXPECT_EQ(watcher.pending()->id, QStringLiteral("demo:1714557720.0"));
    ASSERT_EQ(notifications.added.size(), 1);
    EXPECT_EQ(notifications.added[0],
              (NotificationRequest{QStringLiteral("demo:1714557720.0"), text("mac.watcher.notificationTitle"),
                                   QStringLiteral("Demo Acme"), QStringLiteral("meeting-suggestion"), true}));

    clock.advance(19s);
    EXPECT_EQ(calendar.queries.size(), 1);
    clock.advance(1s);
    EXPECT_EQ(calendar.queries.size(), 2);
    // Each poll asks the calendar once, so queries count polls: one at the start, one at 20 s,
    // then those at 40 s and 60 s make 4.
    clock.advance(40s);
    EXPECT_EQ(calendar.queries.size(), 4);
    EXPECT_EQ(notifications.added.size(), 1) << "offered once";
}

// The event disappears for a while (its calendar's service restarts, the
// file is being written), then is back: offered once, and its notice starts
// it again unless the user already answered it.
TEST_F(WatcherTest, ACalendarMeetingIsOfferedOnceAndComesBackUnansweredWithItsCalendar)
{
    const platform::CalendarEvent demo = addEvent("demo", 2, 30);
    const struct {
        const char* name;
        bool turnedDown;
        bool pendingAgain;
    } cases[] = {
        {"not answered: pending again", false, true},
        {"turned down: gone for good", true, false},
    };
    // The clock isn't set back between cases. The first ends at 20 + 200 = 220 s, so the second
    // begins at 10:03:40, 100 s into the meeting, which must still be offered then.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own centre and watcher, because the record of offered meetings lives
        // in the watcher and would silence the second case.
        pt::FakeNotificationCenter center;
        MeetingWatcher own(detector, center, clock, [] { return false; });
        QList<DetectedMeeting> requested;
        QObject::connect(&own, &MeetingWatcher::recordingRequested,
                         [&](const DetectedMeeting& meeting) { requested.append(meeting); });
        calendar.allEvents = {demo};
        own.start();
        ASSERT_EQ(center.added.size(), 1);
        // Copied while it is pending, as the id is needed after the suggestion has gone.
        const DetectedMeeting offered = *own.pending();
        if (c.turnedDown)
            own.markSuggestionHandled(offered);

        calendar.allEvents.clear();
        clock.advance(20s);
        EXPECT_FALSE(own.pending().has_value());
        calendar.allEvents = {demo};
        // Ten polls, not one, to show that the returned event isn't offered again at a later one
        // either.
        clock.advance(20s * 10);
        EXPECT_EQ(center.added.size(), 1) << "no second notice";
        EXPECT_EQ(own.pending().has_value(), c.pendingAgain);
        // The same answer is sent in both cases. It starts a recording in the first, where the
        // meeting is pending again, and nothing in the second.
        own.handleResponse({offered.id, QStringLiteral("start-recording")});
        EXPECT_EQ(requested.size(), c.pendingAgain ? 1 : 0);
    }
}

// A new reading of the calendars is looked at when it comes, while nothing
// records; the end detection of a recording keeps to the ticks it counts.
TEST_F(WatcherTest, ANewReadingOfTheCalendarsIsLookedAtAtOnceWhileNothingRecords)
{
    watcher.start();
    EXPECT_FALSE(watcher.pending().has_value());
    addEvent("demo", 2, 30);
    Q_EMIT calendar.changed();
    ASSERT_TRUE(watcher.pending().has_value()) << "no wait for the next tick";
    EXPECT_EQ(watcher.pending()->id, QStringLiteral("demo:1714557720.0"));
    EXPECT_EQ(notifications.added.size(), 1);

    record(*watcher.pending(), 0);
    clock.advance(20s);
    // Listings of the running applications stand for polls here. An extra poll during a recording
    // would add to the app-closed streak and could confirm the end in less than three ticks.
    const int listings = applications.listings;
    Q_EMIT calendar.changed();
    EXPECT_EQ(applications.listings, listings) << "no poll while recording";
    clock.advance(20s);
    EXPECT_GT(applications.listings, listings) << "the tick still polls";
}

TEST_F(WatcherTest, AnAppMeetingIsOfferedAgainOnceItsAppQuitAndCameBack)
{
    applications.launch(QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom"));
    watcher.start();
    ASSERT_EQ(addedWith(QStringLiteral("app:us.zoom.xos")).size(), 1);
    EXPECT_EQ(addedWith(QStringLiteral("app:us.zoom.xos"))[0].body, QStringLiteral("Riunione su Zoom"));

    // Still running an hour later: the ledger forgets it, but it is still the pending one.
    clock.advance(3600s);
    // An hour is 180 polls. The ledger alone would allow a new offer by now, so it is the pending
    // suggestion that prevents a second notice.
    EXPECT_EQ(addedWith(QStringLiteral("app:us.zoom.xos")).size(), 1);

    applications.quit(QStringLiteral("us.zoom.xos"));
    clock.advance(20s);
    EXPECT_FALSE(watcher.pending().has_value());
    // Both guards against a repeat are gone now: the ledger has forgotten the offer and the poll
    // without the app cleared the pending suggestion. So the app's return counts as a new meeting.
    applications.launch(QStringLiteral("us.zoom.xos"), QStringLiteral("Zoom"));
    clock.advance(20s);
    EXPECT_EQ(addedWith(QStringLiteral("app:us.zoom.xos")).size(), 2);
}

TEST_F(WatcherTest, StartRecordingActsOnlyOnThePendingSuggestion)
{
    addEvent("demo", 2, 30);
    watcher.start();
    ASSERT_TRUE(watcher.pending().has_value());
    const DetectedMeeting offered = *watcher.pending();
    QList<DetectedMeeting> requested;
    QObject::connect(&watcher, &MeetingWatcher::recordingRequested,
                     [&](const DetectedMeeting& meeting) { requested.append(meeting); });
    int pendingChanges = 0;
    QObject::connect(&watcher, &MeetingWatcher::pendingChanged, [&] { pendingChanges += 1; });

    // An answer needs both the pending meeting's id and the start action. The first of these has a
    // foreign id, the second another action, and neither may use up the suggestion.
    watcher.handleResponse({QStringLiteral("other:1.0"), QStringLiteral("start-recording")});
    watcher.handleResponse({offered.id, QStringLiteral("default")});
    EXPECT_TRUE(requested.isEmpty());

    watcher.handleResponse({offered.id, QStringLiteral("start-recording")});
    EXPECT_EQ(requested, QList<DetectedMeeting>{offered});
    EXPECT_FALSE(watcher.pending().has_value());
    // Connected after the first poll, so the one change counted is the clearing, not the offer.
    EXPECT_EQ(pendingChanges, 1);
    // Kept in the ledger so that the next poll, which still finds the event, does not offer it
    // again.
    EXPECT_TRUE(watcher.ledger().contains(offered.id));

    // A second answer to the same notice starts nothing.
    watcher.handleResponse({offered.id, QStringLiteral("start-recording")});
    EXPECT_EQ(requested.size(), 1);
}

TEST_F(WatcherTest, ASuggestionOfferedBeforeARecordingCannotBeActedOnOnceItRuns)
{
    addEvent("demo", 2, 30);
    watcher.start();
    const DetectedMeeting offered = *watcher.pending();
    // The user started a recording by hand; the first tick clears the offer.
    recording = true;
    // The flag alone tells the watcher nothing; it notices the recording at its next poll.
    clock.advance(20s);
    EXPECT_FALSE(watcher.pending().has_value());
    int requests = 0;
    QObject::connect(&watcher, &MeetingWatcher::recordingRequested, [&] { requests += 1; });
    watcher.handleResponse({offered.id, QStringLiteral("start-recording")});
    EXPECT_EQ(requests, 0);
}

TEST_F(WatcherTest, AMeetingRecordedFromElsewhereIsNotOffered)
{
    addEvent("demo", 2, 30);
    // Asks for 10:03, inside the meeting of 10:02, to get it from the detector without a watcher's
    // poll. Marking it handled works though it was never pending, and has to come before start(),
    // whose first poll would offer it.
    const std::optional<DetectedMeeting> meeting = detector.currentMeeting(clock.now().addingSeconds(180));
    ASSERT_TRUE(meeting.has_value());
    watcher.markSuggestionHandled(*meeting);
    watcher.start();
    EXPECT_TRUE(notifications.added.isEmpty());
    EXPECT_FALSE(watcher.pending().has_value());
}

TEST(MeetingWatcherCategories, RegistersExactlyTheTwoCategories)
{
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    pt::FakeNotificationCenter notifications;
    // A category left from before must disappear: registering replaces the whole set instead of
    // adding to it.
    notifications.categories = {{QStringLiteral("old"), {}}};
    MeetingWatcher::registerNotificationCategories(notifications);
    const QList<platform::NotificationCategory> expected{
        {QStringLiteral("meeting-suggestion"),
         {{QStringLiteral("start-recording"), text("mac.watcher.recordAction"), true}}},
        {QStringLiteral("meeting-end"),
         {{QStringLiteral("keep-recording"), text("mac.watcher.end.keepRecording"), false}}},
    };
    EXPECT_EQ(notifications.categories, expected);
    // The comparison above looks up the same text on both sides, so a missing translation would
    // pass it; this literal would not.
    EXPECT_EQ(expected[0].actions[0].title, QStringLiteral("Registra"));
}

// ---------------------------------------------------------------- the end of a recording

TEST_F(WatcherTest, WarnsThenStopsHalfASecondAfterTheAnnouncedTime)
{
    // A meeting that ended at 10:00; silence since 09:50.
    const DetectedMeeting meeting = *detector.meeting(addEvent("demo", -60, 60));
    record(meeting, 600);
    int noticeChanges = 0;
    QObject::connect(&watcher, &MeetingWatcher::endNoticeChanged, [&] { noticeChanges += 1; });
    advanceTo(5);
    watcher.start(); // polls at 10:00:05, 10:00:25, ... 10:01:45: within the grace
    EXPECT_FALSE(watcher.endNotice().has_value());

    // A poll off the 20 s grid, at 10:02:01: the warning, stop at 10:03:01.
    advanceTo(121);
    // An extra poll leaves the timer's grid as it was, with ticks at 125, 145, 165 and 185. At 121
    // s the grace of 120 s is over and the silence is 721 s, so it warns with a stop 60 s later.
    watcher.poll();
    ASSERT_TRUE(watcher.endNotice().has_value());
    EXPECT_EQ(watcher.endNotice()->stopAt, base(181));
    EXPECT_EQ(noticeChanges, 1);
    ASSERT_EQ(addedWith(endNotice).size(), 1);
    EXPECT_EQ(addedWith(endNotice)[0],
              (NotificationRequest{endNotice, text("mac.watcher.end.title"), text("mac.watcher.end.body %lld", 60),
                                   QStringLiteral("meeting-end"), false}));
    EXPECT_EQ(addedWith(endNotice)[0].body,
              QStringLiteral("Se nessuno parla, la registrazione si ferma da sola tra 60 s."));

    // The stop has its own timer, set for 181 + 0.5 = 181.5 s. Without it the recording would run
    // on until the tick at 185.
    advanceTo(181.4); // the 20 s ticks at 125, 145 and 165 only wait
    EXPECT_EQ(stops, 0);
    advanceTo(181.5); // the next tick would come only at 185
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(watcher.endNotice().has_value());
    EXPECT_EQ(notifications.removals, QList<QStringList>{{endNotice}});
    EXPECT_TRUE(notifications.shown.isEmpty());
    // One change for the notice appearing and one for it going; the ticks between, which wait,
    // signal nothing.
    EXPECT_EQ(noticeChanges, 2);
}

TEST_F(WatcherTest, KeepRecordingWithdrawsTheNoticeAndDoublesTheSilenceNeeded)
{
    const DetectedMeeting meeting = *detector.meeting(addEvent("demo", -60, 60));
    record(meeting, 400);    // silent since 09:53:20
    watcher.keepRecording(); // no notice: nothing changes
    EXPECT_EQ(watcher.endDetector().silenceMultiplier, 1.0);

    advanceTo(120);
    // The first poll warns at once: 120 s after the end with 400 + 120 = 520 s of silence, against
    // 300 needed.
    watcher.start();
    ASSERT_TRUE(watcher.endNotice().has_value());
    watcher.handleResponse({endNotice, QStringLiteral("keep-recording")});
    EXPECT_FALSE(watcher.endNotice().has_value());
    EXPECT_EQ(watcher.endDetector().silenceMultiplier, 2.0);
    EXPECT_TRUE(notifications.shown.isEmpty());

    // The armed stop no longer fires, and the next warning needs 600 s of
    // silence: it comes at the tick of 10:03:20.
    advanceTo(190);
    // The stop was armed for 180.5 s, which has passed. At the tick of 180 s the silence was 580
    // s, short of the 600 now needed, and at 200 s it is exactly 600.
    EXPECT_EQ(stops, 0);
    EXPECT_FALSE(watcher.endNotice().has_value());
    advanceTo(200);
    ASSERT_TRUE(watcher.endNotice().has_value());
    EXPECT_EQ(watcher.endNotice()->stopAt, base(260));
    watcher.keepRecording();
    EXPECT_EQ(watcher.endDetector().silenceMultiplier, 4.0);
}

TEST_F(WatcherTest, WithoutAutomaticStopTheNoticeSaysSoAndNothingStops)
{
    // Read by the callback at each poll, so it can be switched back on later while the recording
    // runs.
    autoStop = false;
    const DetectedMeeting meeting = *detector.meeting(addEvent("demo", -60, 60));
    record(meeting, 600);
    advanceTo(120);
    watcher.start();
    ASSERT_TRUE(watcher.endNotice().has_value());
    EXPECT_EQ(watcher.endNotice()->stopAt, std::nullopt);
    ASSERT_EQ(addedWith(endNotice).size(), 1);
    EXPECT_EQ(addedWith(endNotice)[0].body, text("mac.watcher.end.bodyNoStop"));
    // A notice without a stop time must arm no stop timer, or the recording would end although
    // automatic stop is off.
    EXPECT_EQ(clock.pendingTimerCount(), 1) << "only the poll timer";

    advanceTo(600);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(addedWith(endNotice).size(), 1) << "notified once";

    // Allowed again: the notice now names the stop time.
    autoStop = true;
    advanceTo(620);
    // The lead counts from this poll, 620 + 60 = 680 s, not from the first notice at 120 s.
    EXPECT_EQ(watcher.endNotice()->stopAt, base(680));
    EXPECT_EQ(addedWith(endNotice).size(), 2);
}

TEST_F(WatcherTest, AnUnresponsiveTrackReplacesTheEndNoticeAndIsNotWithdrawnByAReset)
{
    const DetectedMeeting meeting = *detector.meeting(addEvent("demo", -60, 60));
    record(meeting, 600);
    advanceTo(120);
    watcher.start();
    ASSERT_TRUE(watcher.endNotice().has_value());

    unresponsive = {SpeakerTrack::microphone};
    advanceTo(140);
    EXPECT_FALSE(watcher.endNotice().has_value());
    // Both notices use the same identifier, so the old one has to be removed before the new one is
    // added. The other way round, the removal would take down the track notice, which the check of
    // shown would catch.
    EXPECT_EQ(notifications.removals, QList<QStringList>{{endNotice}});
    const NotificationRequest notice = notifications.added.last();
    EXPECT_EQ(notice,
              (NotificationRequest{endNotice, text("mac.watcher.unresponsive.title"),
                                   text("mac.watcher.unresponsive.body"), std::nullopt, false}));
    EXPECT_EQ(notifications.shown.value(endNotice), notice);
    advanceTo(200);
    EXPECT_EQ(notifications.added.size(), 2) << "reported once";
    // The warning at 120 s had armed a stop for 180.5 s. The track report must disarm it, as the
    // clock is now at 200 s.
    EXPECT_EQ(stops, 0);

    // The recording ends: the reset has no end notice to clear and leaves the track notice.
    recording = false;
    advanceTo(220);
    EXPECT_EQ(notifications.removals.size(), 1);
    EXPECT_TRUE(notifications.shown.contains(endNotice));
}

TEST_F(WatcherTest, ARecordingWithoutMeetingOrSoundIsNotObserved)
{
    const DetectedMeeting meeting = *detector.meeting(addEvent("demo", -60, 60));
    record(meeting, 600);
    // Replaces the callback set by record(), so the meeting is known but there is no sound to
    // judge. The 480 s of polls that follow would otherwise bring a warning at the first one.
    watcher.setRecordingAudio([] { return std::nullopt; });
    advanceTo(120);
    watcher.start();
    advanceTo(600);
    EXPECT_FALSE(watcher.endNotice().has_value());

    // Sets all the callbacks again, so that this time the meeting is the one thing missing.
    record(meeting, 600);
    watcher.setRecordingMeeting([] { return std::nullopt; });
    advanceTo(700);
    EXPECT_FALSE(watcher.endNotice().has_value());
    EXPECT_TRUE(addedWith(endNotice).isEmpty());
}

TEST_F(WatcherTest, EachRecordingStartsFromTheDefaultEndDetection)
{
    const DetectedMeeting meeting = *detector.meeting(addEvent("demo", -60, 60));
    record(meeting, 600);
    advanceTo(120);
    watcher.start();
    watcher.keepRecording();
    EXPECT_EQ(watcher.endDetector().silenceMultiplier, 2.0);
    recording = false;
    // The first tick after the recording resets the detector. A doubled silence left over would
    // delay the warning of the next recording.
    advanceTo(140);
    EXPECT_EQ(watcher.endDetector().silenceMultiplier, 1.0);
}

TEST_F(WatcherTest, AStopWithoutAStopActionOnlyClearsTheNotice)
{
    const DetectedMeeting meeting = *detector.meeting(addEvent("demo", -60, 60));
    record(meeting, 600);
    // Without an action the stop at 180.5 s still runs its course: the notice is withdrawn and
    // nothing is called.
    watcher.setOnMeetingEnded({});
    advanceTo(120);
    watcher.start();
    advanceTo(180.5);
    EXPECT_FALSE(watcher.endNotice().has_value());
    EXPECT_EQ(notifications.removals.size(), 1);
    EXPECT_EQ(stops, 0);
}
