/*
 * Checks how events and counter snapshots fold into a capture status, and which issues that status
 * then lists. The first tests judge a bare snapshot; the status tests pair an event with a
 * snapshot through update(), pass both to apply() with an explicit time, and compare the flags,
 * issues and degraded tracks that result. A status keeps state between apply() calls, so the order
 * of the calls within a test matters.
 */
#include "MeetingCapture/Recorder/Policies/CaptureHealth.h"
#include "MeetingCapture/tests/CaptureShorthands.h"

#include <gtest/gtest.h>

using namespace talvo::capture::shorthand;

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;

namespace {

using Issue = CaptureHealthIssue;
// A fixed instant, so that stall starts worked out from it can be compared exactly, whatever the
// real time is.
const Date now = Date::fromSecondsSince1970(1'800'000'000);

// isLive is left at its default, because the status tests raise stalls through events and not
// through this flag.
CaptureHealth activeHealth()
{
    CaptureHealth health;
    health.microphone.isActive = true;
    health.system.isActive = true;
    return health;
}

// Leaving out the snapshot means zero counters, even for an event such as writeFailing, since the
// status reads its counters from the snapshot.
CaptureHealthUpdate update(CaptureHealthEvent event, CaptureHealth health = activeHealth())
{
    return {std::move(event), std::move(health)};
}

// A status that has been started with both tracks active.
CaptureHealthStatus startedStatus()
{
    CaptureHealthStatus status;
    status.apply(update(CaptureHealthEvent::started()), now);
    return status;
}

} // namespace

TEST(CaptureHealth, NewRecordsAreZeroedAndNameTheirTrack)
{
    const CaptureHealth health;
    EXPECT_EQ(health.microphone.track, mic);
    EXPECT_EQ(health.system.track, sys);
    // Comparing with a freshly built record covers the fields that are not checked one by one
    // here.
    EXPECT_EQ(health[sys], TrackHealth(sys));
    EXPECT_FALSE(health.system.isActive);
    EXPECT_FALSE(health.system.lastBufferAt.has_value());
    // A track that is not active counts as healthy, so a snapshot taken before any recording
    // raises no alarm.
    EXPECT_TRUE(health.isHealthy());
}

TEST(CaptureHealth, HealthyUnlessStalledOrLosingWrites)
{
    struct Case {
        const char* name;
        std::function<void(TrackHealth&)> change;
        bool healthy;
    };
    // A stall needs both flags: active and not live. Any lost write or failed conversion is enough
    // alone, while restart failures and filled silence never make a snapshot unhealthy.
    const Case cases[] = {
        {"active and live", [](TrackHealth& t) { t.isActive = t.isLive = true; }, true},
        {"stalled",
         [](TrackHealth& t) {
             t.isActive = true;
             t.isLive = false;
         },
         false},
        {"live but not active", [](TrackHealth& t) { t.isLive = true; }, true},
        {"write error", [](TrackHealth& t) { t.writeErrors = 1; }, false},
        {"conversion error", [](TrackHealth& t) { t.conversionErrors = 2; }, false},
        {"restart failures do not count", [](TrackHealth& t) { t.restartFailures = 5; }, true},
        {"silence does not count", [](TrackHealth& t) { t.insertedSilence = 30; }, true},
    };
    for (const Case& c : cases) {
        // Each case runs on a fresh snapshot per track, so one bad track must be enough to make
        // the whole unhealthy.
        for (SpeakerTrack track : allSpeakerTracks) {
            CaptureHealth health;
            c.change(health[track]);
            EXPECT_EQ(health.isHealthy(), c.healthy) << c.name << " on " << speakerTrackName(track).toStdString();
        }
    }
}

TEST(CaptureHealthStatus, StallIsDatedByItsFirstReport)
{
    CaptureHealthStatus status = startedStatus();
    // The event carries how long the stall has already lasted, so its start is the report time
    // minus 12 s.
    status.apply(update(CaptureHealthEvent::trackStalled(mic, 12)), now);
    EXPECT_EQ(status.microphone.stalledSince, now.addingSeconds(-12));
    EXPECT_TRUE(status.microphone.restarting);

    // Dated by itself, this report would put the start at 20 - 30 = -10 s, so the check can tell a
    // kept start from a recomputed one.
    status.apply(update(CaptureHealthEvent::trackStalled(mic, 30)), now.addingSeconds(20));
    EXPECT_EQ(status.microphone.stalledSince, now.addingSeconds(-12)) << "a later report must not move the stall start";

    CaptureHealthStatus negative = startedStatus();
    // A negative duration counts as zero; otherwise the stall would start 4 s in the future.
    negative.apply(update(CaptureHealthEvent::trackStalled(sys, -4)), now);
    EXPECT_EQ(negative.system.stalledSince, now);
    EXPECT_FALSE(negative.microphone.stalledSince.has_value());
}

TEST(CaptureHealthStatus, RestartEventsMoveTheFlags)
{
    CaptureHealthStatus status = startedStatus();
    status.apply(update(CaptureHealthEvent::trackStalled(sys, 10)), now);
    // Only the restarting flag falls here. The stall stays until trackRecovered, and becomes the
    // listed issue once restarting no longer hides it.
    status.apply(update(CaptureHealthEvent::trackRestarted(sys)), now);
    EXPECT_FALSE(status.system.restarting);
    ASSERT_TRUE(status.system.stalledSince.has_value()) << "a restart alone does not end the stall";
    EXPECT_EQ(status.issues(), QList<Issue>{Issue::stalled(sys, now.addingSeconds(-10))});

    status.apply(update(CaptureHealthEvent::trackRestartFailed(sys, "boom")), now);
    EXPECT_TRUE(status.system.restartFailed);
    EXPECT_EQ(status.issues(), QList<Issue>{Issue::restartFailed(sys)}) << "restart failed outranks stalled";

    // A new interruption raises restarting without clearing the earlier failure, so both flags can
    // be set at once.
    status.apply(update(CaptureHealthEvent::trackInterrupted(sys, "configurationChange")), now);
    EXPECT_TRUE(status.system.restarting);
    EXPECT_TRUE(status.system.restartFailed);

    status.apply(update(CaptureHealthEvent::trackRecovered(sys)), now);
    // Comparing the whole track shows that recovery resets every flag and date, leaving only
    // isActive set.
    EXPECT_EQ(status.system, CaptureHealthStatus::Track{.isActive = true});
    EXPECT_TRUE(status.isHealthy());
    EXPECT_TRUE(status.degradedTracks().isEmpty());
}

TEST(CaptureHealthStatus, InactiveTrackListsOnlyCounters)
{
    CaptureHealthStatus status = startedStatus();
    status.apply(update(CaptureHealthEvent::trackRestartFailed(mic, "x")), now);
    // The activity flags are taken from the snapshot too, so this apply() turns both tracks
    // inactive in the status.
    CaptureHealth health; // both inactive
    health.microphone.writeErrors = 2;
    health.microphone.conversionErrors = 1;
    health.microphone.insertedSilence = 4;
    status.apply(update(CaptureHealthEvent::writeFailing(mic, "disk"), health), now);
    // The failure flag survives, but on an inactive track it neither degrades the track nor
    // appears among the issues.
    EXPECT_TRUE(status.microphone.restartFailed);
    EXPECT_FALSE(status.microphone.isDegraded());
    // Write and conversion errors are added into one figure, 2 + 1 = 3. The outer parentheses keep
    // the macro from splitting its arguments at the commas inside the braces.
    EXPECT_EQ(status.issues(), (QList<Issue>{Issue::lostWrites(mic, 3), Issue::gapFilled(mic, 4)}));
    EXPECT_FALSE(status.issues()[0].isCritical());
}

TEST(CaptureHealthStatus, GapsShorterThanASecondAreNotListed)
{
    // The limit is inclusive: 0.99 s is dropped and exactly 1.0 s is listed. Even a listed gap
    // does not make the track degraded.
    for (const auto& [seconds, listed] : {std::pair{0.99, false}, std::pair{1.0, true}}) {
        CaptureHealth health = activeHealth();
        health.system.insertedSilence = seconds;
        CaptureHealthStatus status;
        status.apply(update(CaptureHealthEvent::silenceInserted(sys, seconds), health), now);
        EXPECT_EQ(status.issues().size(), listed ? 1 : 0) << seconds;
        EXPECT_TRUE(status.degradedTracks().isEmpty());
    }
}

TEST(CaptureHealthStatus, StartTakesCountersOverAndStopClearsThem)
{
    CaptureHealth failing = activeHealth();
    failing.microphone.writeErrors = 2;
    failing.system.conversionErrors = 5;

    CaptureHealthStatus status = startedStatus();
    status.apply(update(CaptureHealthEvent::trackStalled(mic, 3)), now);
    // The snapshot sent with the stop still holds errors, yet none of them may reach the status.
    status.apply(update(CaptureHealthEvent::stopped(), failing), now);
    EXPECT_EQ(status, CaptureHealthStatus()) << "after a stop the status stays at its defaults";

    // Starting copies whatever the snapshot already counts, from either kind of error: 2 + 0 for
    // the microphone and 0 + 5 for the system track. The stall from before the stop must not come
    // back.
    status.apply(update(CaptureHealthEvent::started(), failing), now);
    EXPECT_EQ(status.microphone.lostWrites, 2);
    EXPECT_EQ(status.system.lostWrites, 5);
    EXPECT_FALSE(status.microphone.stalledSince.has_value());
}

TEST(CaptureHealthStatus, CounterEventsChangeOnlyTheCopiedCounters)
{
    CaptureHealthStatus status = startedStatus();
    // Sets a flag first, so that the loop would notice an event that wrongly cleared it.
    status.apply(update(CaptureHealthEvent::trackInterrupted(mic, "r")), now);
    const CaptureHealthStatus before = status;
    // silenceInserted names 2 s, but the snapshot beside it holds zero, so the status must not
    // change: the payload is not added to the counter.
    for (const CaptureHealthEvent& event :
         {CaptureHealthEvent::writeFailing(mic, "e"), CaptureHealthEvent::silenceInserted(sys, 2),
          CaptureHealthEvent::systemWillSleep(), CaptureHealthEvent::systemDidWake()}) {
        status.apply(update(event), now);
        EXPECT_EQ(status, before);
    }
}

TEST(CaptureHealthStatus, IssuesAreOrderedByKindThenTrack)
{
    CaptureHealth health = activeHealth();
    health.system.writeErrors = 3;
    health.system.insertedSilence = 2.5;
    CaptureHealthStatus status;
    status.apply(update(CaptureHealthEvent::started(), health), now);
    // The system track is interrupted first, so the microphone leading the list below cannot come
    // from the order of events.
    status.apply(update(CaptureHealthEvent::trackInterrupted(sys, "a"), health), now);
    status.apply(update(CaptureHealthEvent::trackInterrupted(mic, "b"), health), now);

    // Kind comes before track: both restarts precede the system track's lost writes, and its
    // filled gap comes last.
    EXPECT_EQ(status.issues(),
              (QList<Issue>{Issue::restarting(mic), Issue::restarting(sys), Issue::lostWrites(sys, 3),
                            Issue::gapFilled(sys, 2.5)}));
    EXPECT_FALSE(status.isHealthy());
    EXPECT_EQ(status.degradedTracks(), (QList<SpeakerTrack>{mic, sys}));
    EXPECT_TRUE(status.issues()[0].isCritical());
}

TEST(CaptureHealthEvent, EqualityComparesKindAndPayload)
{
    EXPECT_EQ(CaptureHealthEvent::trackStalled(mic, 3), CaptureHealthEvent::trackStalled(mic, 3));
    EXPECT_NE(CaptureHealthEvent::trackStalled(mic, 3), CaptureHealthEvent::trackStalled(mic, 4));
    EXPECT_NE(CaptureHealthEvent::trackStalled(mic, 3), CaptureHealthEvent::trackStalled(sys, 3));
    // Track and text are equal here, so only the kind can tell the two events apart.
    EXPECT_NE(CaptureHealthEvent::writeFailing(mic, "a"), CaptureHealthEvent::trackRestartFailed(mic, "a"));
}
