/*
 * Drives the end-of-meeting detector with scripted polls and checks each answer, along with the
 * clamping of its policy and its silence arithmetic. A Step says what one poll sees; play() moves
 * the clock there, builds the observation, calls decide() and compares the kind of answer. The
 * detector keeps its phase, app-closed streak and silence multiplier between polls, so several
 * play calls on one detector continue one story. Times are seconds from base, 10:00 UTC, which is
 * both the calendar meeting's end and the start of the app recording.
 */
#include "MeetingCapture/Detection/MeetingEndDetector.h"
#include "MeetingCapture/tests/CaptureShorthands.h"

#include "DetectionPrinters.h"
#include "TestSupport/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace talvo::capture::shorthand;

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;
namespace tt = talvo::testing;

namespace {

using Kind = MeetingEndDetector::Decision::Kind;
using PhaseKind = MeetingEndDetector::Phase::Kind;

// A second conferencing app beside Zoom: it keeps a calendar meeting going, but not Zoom's own app
// meeting.
const QString teams = QStringLiteral("com.microsoft.teams");

// One poll: when (seconds after the meeting's calendar end, or after the
// recording's start for an app meeting), what it sees, and what the detector
// must answer.
struct Step {
    // The cases fill this struct by position, so a new field belongs at the end, with a default.
    double at;
    Kind expected;
    // Last sound on the microphone, in the same seconds; none: only the start.
    std::optional<double> lastSound = std::nullopt;
    QSet<QString> apps = {};
    bool autoStop = true;
    bool unresponsive = false;
};

// Plays polls on a TestClock. The calendar meeting runs 09:00–10:00 UTC and
// is recorded from 09:00; the app meeting is Zoom's, recorded from 10:00.
class EndDetectorTest : public ::testing::Test {
protected:
    // The number in the calendar id is the start in seconds since 1970: 1714554000 is 09:00 UTC.
    // The app meeting is given no end date, so its end has to be judged by its app and by silence.
    EndDetectorTest()
    {
        calendarMeeting.id = QStringLiteral("evt:1714554000.0");
        calendarMeeting.startDate = base.addingSeconds(-3600);
        calendarMeeting.endDate = base;
        appMeeting.id = QStringLiteral("app:us.zoom.xos");
        appMeeting.startDate = base;
        appMeeting.origin = DetectedMeeting::Origin::runningApp;
    }

    // Runs the steps in order, the clock moved to each step's time.
    void play(MeetingEndDetector& detector, const DetectedMeeting& meeting, const std::vector<Step>& steps,
              Date recordingStart)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(::testing::Message() << "poll at +" << step.at << " s");
            // The time is set outright, not advanced, because a loop over cases starts again at an
            // earlier second than the last case reached.
            clock.setNow(base.addingSeconds(step.at));
            MeetingEndDetector::Observation observation;
            observation.now = clock.now();
            observation.runningConferencingApps = step.apps;
            observation.audio.recordingStartedAt = recordingStart;
            // With no sound given, silence is counted from recordingStart: a calendar poll at +600
            // then sees 600 + 3600 = 4200 s of silence.
            if (step.lastSound)
                observation.audio.lastMicrophoneSound = base.addingSeconds(*step.lastSound);
            if (step.unresponsive)
                observation.audio.unresponsiveTracks = {SpeakerTrack::system};
            observation.autoStopEnabled = step.autoStop;
            const auto decision = detector.decide(meeting, observation);
            EXPECT_EQ(decision.kind, step.expected) << "answered " << ::testing::PrintToString(decision);
            // A warning must also promise a stop one warning lead after this very poll, and the
            // phase must hold the same two times. With the default lead of 60 s, a warning at +120
            // announces +180.
            if (step.expected == Kind::warn) {
                EXPECT_EQ(decision.stopAt, clock.now().addingSeconds(detector.policy.warningLead));
                EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::warning(clock.now(), *decision.stopAt));
            }
        }
    }
    void playCalendar(MeetingEndDetector& detector, const std::vector<Step>& steps)
    {
        play(detector, calendarMeeting, steps, base.addingSeconds(-3600));
    }
    void playApp(MeetingEndDetector& detector, const std::vector<Step>& steps)
    {
        play(detector, appMeeting, steps, base);
    }

    tt::TestClock clock;
    // Must stay below clock, which it reads while the members are being initialised.
    const Date base = clock.now(); // 2024-05-01 10:00 UTC
    DetectedMeeting calendarMeeting;
    DetectedMeeting appMeeting;
};

} // namespace

TEST(MeetingEndPolicy, ClampsItsValues)
{
    const MeetingEndDetector::Policy defaults = MeetingEndDetector::Policy::defaults();
    // 120 s is the grace after the calendar end, 300 s the silence a calendar meeting needs, and 3
    // the polls without the app. The two 60s are the silence for an app meeting and the warning
    // lead.
    EXPECT_EQ(defaults, MeetingEndDetector::Policy(120, 300, 60, 60, 3));
    // NaN needs care in the clamp: comparisons with it are false, so the order of arguments to a
    // plain maximum decides whether it survives. Left in, it would fail this equality too, as NaN
    // equals nothing. The confirmations stop at 1, not 0.
    EXPECT_EQ(MeetingEndDetector::Policy(-1, std::nan(""), -0.5, -60, 0), MeetingEndDetector::Policy(0, 0, 0, 0, 1));
    EXPECT_EQ(MeetingEndDetector::Policy(1, 2, 3, 4, -7).appClosedConfirmations, 1);
}

TEST(MeetingEndAudio, LastActivityAndSilence)
{
    const Date start = Date::fromSecondsSince1970(1000);
    // The recording's start is the floor for the last activity, so silence has a value before any
    // sound is heard. With sounds at +50 and +20 the later one counts, and at +80 the silence is
    // 80 - 50 = 30 s.
    MeetingEndDetector::AudioActivity audio{start, std::nullopt, std::nullopt, {}};
    EXPECT_EQ(audio.lastActivity(), start);
    audio.lastSystemSound = start.addingSeconds(50);
    audio.lastMicrophoneSound = start.addingSeconds(20);
    EXPECT_EQ(audio.lastActivity(), start.addingSeconds(50));
    EXPECT_EQ(audio.silence(start.addingSeconds(80)), 30);
    // A last sound ahead of the clock is no negative silence.
    EXPECT_EQ(audio.silence(start.addingSeconds(10)), 0);
}

// ---------------------------------------------------------------- is it over?

TEST_F(EndDetectorTest, ACalendarMeetingSeemsOverAfterItsEndWithSilenceAndNoConferencingApp)
{
    struct Case {
        const char* name;
        Step step;
    };
    // Each waiting case fails one condition and meets the rest. At +119 the silence is already 719
    // s, so the grace alone holds it back. Both limits are inclusive: 120 - (-180) = 300 s warns,
    // 120 - (-179) = 299 s does not.
    const std::vector<Case> cases{
        {"119 s after the end", {119, Kind::wait, -600}},
        {"120 s after the end with 300 s of silence", {120, Kind::warn, -180}},
        {"299 s of silence", {120, Kind::wait, -179}},
        {"ten minutes of silence but an unrelated app runs", {600, Kind::wait, 0, {teams}}},
        {"a last sound in the future", {600, Kind::wait, 900}},
        {"no sound since the start", {600, Kind::warn}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingEndDetector detector;
        playCalendar(detector, {c.step});
    }

    // Ten hours past base, with no sound and no app, a calendar meeting without an end date still
    // isn't over: there is no end to count the grace from.
    DetectedMeeting noEnd = calendarMeeting;
    noEnd.endDate = std::nullopt;
    MeetingEndDetector detector;
    play(detector, noEnd, {{36000, Kind::wait}}, base.addingSeconds(-3600));
    EXPECT_EQ(detector.appClosedStreak, 0) << "the streak is an app meeting's";
}

TEST_F(EndDetectorTest, AnAppMeetingSeemsOverAfterThreePollsWithoutItsApp)
{
    MeetingEndDetector detector;
    // The streak counts consecutive polls, not seconds, and a single sighting of the app sets it
    // back to 0.
    playApp(detector, {{20, Kind::wait, 0}, {40, Kind::wait, 0}});
    EXPECT_EQ(detector.appClosedStreak, 2);
    playApp(detector, {{60, Kind::wait, 0, {zoom}}});
    EXPECT_EQ(detector.appClosedStreak, 0) << "seen again";

    // Another conferencing app does not stand in for the meeting's own.
    playApp(detector, {{80, Kind::wait, 20, {teams}}, {100, Kind::wait, 40, {teams}}, {120, Kind::wait, 61, {teams}}});
    EXPECT_EQ(detector.appClosedStreak, 3) << "confirmed, but 59 s of silence";
    // Silence is 59 s at +140 and 60 s at +141. The streak goes on counting past the 3 it needs,
    // one for each poll, however close together they are.
    playApp(detector, {{140, Kind::wait, 81}, {141, Kind::warn, 81}});
    EXPECT_EQ(detector.appClosedStreak, 5);
}

// ---------------------------------------------------------------- the state machine

TEST_F(EndDetectorTest, WarnsThenStopsWhenNobodySpokeSinceTheWarning)
{
    MeetingEndDetector detector;
    // The warning at +120 sets the stop for +180. Polls before that wait, even at +179.9, and the
    // one exactly at +180 stops.
    playCalendar(detector,
                 {{60, Kind::wait, -600},
                  {120, Kind::warn, -600},
                  {150, Kind::wait, -600},
                  {179.9, Kind::wait, -600},
                  {180, Kind::stop, -600}});
    EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::listening());
    EXPECT_EQ(detector.silenceMultiplier, 1.0);
}

TEST_F(EndDetectorTest, TheStopTimeDecidesBySoundSinceTheWarningBegan)
{
    struct Case {
        const char* name;
        double lastSound;
        Kind atStopTime;
    };
    // The warning begins at +120; the decisive poll comes late, at +520, so
    // that the meeting still seems over.
    const std::vector<Case> cases{
        {"a sound after the warning began", 170, Kind::cancelWarning},
        {"a sound exactly when it began", 120, Kind::stop},
        {"no sound since before it", -600, Kind::stop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingEndDetector detector;
        playCalendar(detector, {{120, Kind::warn, -600}, {520, c.atStopTime, c.lastSound}});
        EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::listening());
    }
}

TEST_F(EndDetectorTest, AppClosedStreakRestartsAfterAStop)
{
    MeetingEndDetector detector;
    // The detector doubles its multiplier even with no warning showing; it is the watcher that
    // ignores a keep-recording without a notice.
    detector.keepRecording();
    // Doubled: 120 s of silence after the app closed.
    playApp(
        detector,
        {{20, Kind::wait, 0}, {40, Kind::wait, 0}, {100, Kind::wait, 0}, {120, Kind::warn, 0}, {180, Kind::stop, 0}});
    // The streak must not outlive the stop, or the next app meeting would count as confirmed
    // before three polls of its own.
    EXPECT_EQ(detector.appClosedStreak, 0);
    EXPECT_EQ(detector.silenceMultiplier, 2.0) << "a stop leaves the multiplier";
    EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::listening());
}

TEST_F(EndDetectorTest, WithoutAutomaticStopItNotifiesOnceAndWarnsWhenAllowed)
{
    MeetingEndDetector detector;
    playCalendar(detector,
                 {{120, Kind::notifyOnly, -600, {}, false},
                  {140, Kind::wait, -600, {}, false},
                  {160, Kind::wait, -600, {}, false}});
    EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::notified());
    // The warning starts afresh here with its stop at +240, so the switch-off at +200 comes before
    // that stop is due.
    playCalendar(detector, {{180, Kind::warn, -600, {}, true}});

    // A warning in progress becomes a notice when the automatic stop is switched off.
    playCalendar(detector, {{200, Kind::notifyOnly, -600, {}, false}});
    EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::notified());
    // Any sign of life withdraws the notice.
    playCalendar(detector, {{220, Kind::cancelWarning, 215, {}, false}, {240, Kind::wait, 215, {}, false}});
}

TEST_F(EndDetectorTest, SignsOfLifeWithdrawAWarning)
{
    struct Case {
        const char* name;
        Step alive;
    };
    // Both polls come before the stop at +180. The second still has 740 s of silence, so the
    // running app is enough by itself to withdraw the warning.
    const std::vector<Case> cases{
        {"someone speaks", {140, Kind::cancelWarning, 135}},
        {"a conferencing app is back", {140, Kind::cancelWarning, -600, {zoom}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingEndDetector detector;
        playCalendar(detector, {{120, Kind::warn, -600}, c.alive});
        EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::listening());
    }
}

TEST_F(EndDetectorTest, AnUnresponsiveTrackIsReportedInsteadOfAWarning)
{
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    // The track matters just when the meeting seems over: at +60, within the grace, it isn't
    // reported, and a sound at +139 withdraws the report though the track is still dead. A report
    // during a warning drops the planned stop, so +200 waits although +180 has passed. After
    // recovery the warning gets a full lead again, from +160 to +220.
    const std::vector<Case> cases{
        {"reported once, then a warning once the track recovers",
         {{120, Kind::trackUnresponsive, -600, {}, true, true},
          {140, Kind::wait, -600, {}, true, true},
          {160, Kind::warn, -600, {}, true, false}}},
        {"then a notice without automatic stop",
         {{120, Kind::trackUnresponsive, -600, {}, false, true}, {140, Kind::notifyOnly, -600, {}, false, false}}},
        {"withdrawn when the meeting no longer seems over",
         {{120, Kind::trackUnresponsive, -600, {}, true, true}, {140, Kind::cancelWarning, 139, {}, true, true}}},
        {"a dead track while the meeting goes on changes nothing", {{60, Kind::wait, -600, {}, true, true}}},
        {"during a warning",
         {{120, Kind::warn, -600},
          {150, Kind::trackUnresponsive, -600, {}, true, true},
          {200, Kind::wait, -600, {}, true, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingEndDetector detector;
        playCalendar(detector, c.steps);
    }
}

TEST_F(EndDetectorTest, KeepRecordingDoublesTheSilenceNeeded)
{
    MeetingEndDetector detector;
    playCalendar(detector, {{120, Kind::warn, -600}});
    EXPECT_EQ(detector.keepRecording(), 2.0);
    EXPECT_EQ(detector.phase, MeetingEndDetector::Phase::listening());
    EXPECT_EQ(detector.keepRecording(), 4.0);

    // Calendar: 4 × 300 s.
    playCalendar(detector, {{1199, Kind::wait, 0}, {1200, Kind::warn, 0}});

    // App: 4 × 60 s; the streak survives a keep-recording.
    MeetingEndDetector app;
    // Two polls here, so the one at +239 is the third and confirms the closed app. Its wait
    // therefore comes from the silence alone, 239 s of the 240 needed.
    playApp(app, {{20, Kind::wait, 0}, {40, Kind::wait, 0}});
    app.keepRecording();
    app.keepRecording();
    EXPECT_EQ(app.appClosedStreak, 2);
    playApp(app, {{239, Kind::wait, 0}, {240, Kind::warn, 0}});

    // Unlike a stop, a reset also puts the multiplier back to 1, and it drops the warning just
    // given.
    app.reset();
    EXPECT_EQ(app.silenceMultiplier, 1.0);
    EXPECT_EQ(app.appClosedStreak, 0);
    EXPECT_EQ(app.phase, MeetingEndDetector::Phase::listening());
}
