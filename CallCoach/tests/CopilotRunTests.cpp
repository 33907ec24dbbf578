/*
 * Drives the pacing of the assistant's calls with times passed in as seconds through t(), so no
 * test waits on a clock. CopilotCadence decides whether a call may start, TranscriptDelta works
 * out which utterances are still to be sent, and CopilotRun joins the two and adds pauses of its
 * own. A run goes round in a cycle: observe() records the pending text, nextRequest() marks a call
 * as under way and hands out a batch, and apply() or fail() closes it. Questions go through
 * beginAsk() and finishAsk() and share the in-flight state with the analyses.
 */
#include "CallCoach/Run/CopilotRun.h"

#include "CoachTesting.h"
#include "CopilotStateTesting.h"

#include <gtest/gtest.h>

#include <functional>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;
using Wait = CopilotCadence::WaitReason;
using WaitKind = CopilotCadence::WaitReason::Kind;
using CadenceDecision = CopilotCadence::Decision;
using Batch = TranscriptDelta::Batch;
using Trigger = CopilotRun::Trigger;
using Error = CopilotServiceError;

namespace {

// Passing no minimum lets the frequency supply it, 40 characters for everyPause. The 2.5 is the
// pause in seconds that must follow speech, and 30 and 300 are the first and the longest backoff.
// The expected times further down are worked out from these numbers, so changing one shifts many
// cases.
CopilotCadence::Configuration coordinatorCadence(CopilotFrequency frequency = CopilotFrequency::everyPause)
{
    return CopilotCadence::Configuration::make(std::nullopt, frequency, 2.5, 60, 30, 300);
}

// At most 200 utterances and 11800 characters are kept, and text counts as stable once it is 20
// seconds old: a commit at 60 can freeze offsets up to 40.
TranscriptDelta::Configuration coordinatorDelta() { return TranscriptDelta::Configuration::make(200, 11800, 20); }

CadenceDecision waitFor(WaitKind kind, double until = 0)
{
    // Zero stands for a wait without an end time and becomes a default Date, so this helper cannot
    // express a wait that ends at t(0).
    return CadenceDecision::waitFor(Wait::of(kind, until ? t(until) : Date{}));
}

CadenceDecision waitNotEnough(int have, int need) { return CadenceDecision::waitFor(Wait::notEnough(have, need)); }

// `count` utterances of `text`, alternating speakers, one every ten seconds from `from`.
QList<CopilotUtterance> conversation(int count, const char* text = "Sì, certo, capisco bene.", double from = 0)
{
    // The default text has 24 characters, so three utterances give the 72 pending characters that
    // the run tests expect. Neighbours have different speakers, which keeps them from merging into
    // one turn.
    QList<CopilotUtterance> list;
    for (int i = 0; i < count; ++i)
        list.append(said(i % 2 ? "Interlocutore" : "Io", text, from + 10.0 * i));
    return list;
}

} // namespace

// ---------------------------------------------------------------- frequency

TEST(CopilotFrequency, DerivedValues)
{
    EXPECT_EQ(minimumInterval(CopilotFrequency::everyPause), 15.0);
    EXPECT_EQ(minimumInterval(CopilotFrequency::everyTwoMinutes), 30.0);
    // On request there is neither an interval nor a threshold, so both functions return an empty
    // optional and a caller has to test the result before using it.
    EXPECT_FALSE(minimumInterval(CopilotFrequency::onRequestOnly));
    EXPECT_EQ(defaultMinNewCharacters(CopilotFrequency::everyPause), 40);
    EXPECT_EQ(defaultMinNewCharacters(CopilotFrequency::everyTwoMinutes), 80);
    EXPECT_FALSE(defaultMinNewCharacters(CopilotFrequency::onRequestOnly));
}

// ---------------------------------------------------------------- cadence

TEST(CopilotCadence, DecisionPrecedence)
{
    // Several cases set up two reasons at once to see which one is reported. The end of a wait is
    // checked from both sides: a backoff until 100 still holds at 99.9 and is over at 100.
    struct Case {
        const char* name;
        CopilotFrequency frequency;
        std::function<void(CopilotCadence&)> setUp;
        double now;
        CadenceDecision expected;
    };
    // Both helpers return closures that capture by value, because they run later, when the
    // parameters of the helper are gone.
    const auto pending = [](int n, std::optional<double> speech = std::nullopt) {
        return [=](CopilotCadence& c) { c.update(n, speech ? std::optional(t(*speech)) : std::nullopt); };
    };
    const auto succeededAt = [](double at, int pendingAfter) {
        return [=](CopilotCadence& c) {
            // callSucceeded() clears the pending count, so the second update() has to come after
            // it to give the cadence something to send. The answer arrives three seconds after the
            // start, which shows where the interval begins: 100 + 15 = 115, not 118.
            c.update(100, std::nullopt);
            c.callStarted(t(at));
            c.callSucceeded(t(at + 3));
            c.update(pendingAfter, std::nullopt);
        };
    };
    const auto every = CopilotFrequency::everyPause;
    // With no success so far the cap lies at 120, and after a success started at 100 it lies at
    // 160. From then on 30 characters are enough although 40 are asked for, and speech half a
    // second old no longer holds the call back. The cap also shortens a wait for silence: 119 +
    // 2.5 would be 121.5, but 120 is reported.
    const Case cases[] = {
        {"on request only before no new speech", CopilotFrequency::onRequestOnly, pending(0), 100,
         waitFor(WaitKind::onRequestOnly)},
        {"no new speech", every, pending(0), 100, waitFor(WaitKind::noNewSpeech)},
        {"in flight during a backoff", every,
         [](CopilotCadence& c) {
             // The failure at 1 sets a backoff until 31 and no text is pending, yet the call
             // started at 2 is what gets reported: a call under way outranks both other reasons.
             c.callStarted(t(0));
             c.callFailed(t(1));
             c.callStarted(t(2));
         },
         3, waitFor(WaitKind::callInFlight)},
        {"backing off", every,
         [](CopilotCadence& c) {
             // A first failure backs off for 30 s, so 70 + 30 = 100. The 100 characters are over
             // the threshold, which leaves the backoff as the one thing in the way.
             c.update(100, std::nullopt);
             c.callStarted(t(70));
             c.callFailed(t(70));
         },
         99.9, waitFor(WaitKind::backingOff, 100)},
        {"backoff over exactly at its end", every,
         [](CopilotCadence& c) {
             c.update(100, std::nullopt);
             c.callStarted(t(70));
             c.callFailed(t(70));
         },
         100, CadenceDecision::call()},
        {"warming up", every, pending(100), 59.9, waitFor(WaitKind::warmingUp, 60)},
        {"warm-up over exactly at its end", every, pending(100), 60, CadenceDecision::call()},
        {"too soon after a success", every, succeededAt(100, 100), 114.9, waitFor(WaitKind::tooSoon, 115)},
        {"interval over exactly at its end", every, succeededAt(100, 100), 115, CadenceDecision::call()},
        {"two-minute frequency waits 30 s", CopilotFrequency::everyTwoMinutes, succeededAt(100, 100), 120,
         waitFor(WaitKind::tooSoon, 130)},
        {"floor of 45 s", every,
         [&](CopilotCadence& c) {
             // The floor lifts the 15 s interval to 45 s, so 100 + 45 = 145 takes the place of
             // 115. The closure captures succeededAt by reference, which holds because the table
             // is used up within this test.
             succeededAt(100, 100)(c);
             c.setMinimumIntervalFloor(CopilotCadence::gateOffIntervalFloor);
         },
         140, waitFor(WaitKind::tooSoon, 145)},
        {"not enough speech before the cap", every, pending(30), 119.9, waitNotEnough(30, 40)},
        {"short speech goes at the cap", every, pending(30, 119.5), 120, CadenceDecision::call()},
        {"cap after the last success", every, succeededAt(100, 30), 159.9, waitNotEnough(30, 40)},
        {"cap reached after the last success", every, succeededAt(100, 30), 160, CadenceDecision::call()},
        {"speech ongoing", every, pending(50, 99), 100, waitFor(WaitKind::speechOngoing, 101.5)},
        {"speech ongoing up to the cap", every, pending(50, 119), 119.9, waitFor(WaitKind::speechOngoing, 120)},
        {"pause reached", every, pending(50, 99), 101.5, CadenceDecision::call()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotCadence cadence(coordinatorCadence(c.frequency), t(0));
        c.setUp(cadence);
        EXPECT_EQ(cadence.decide(t(c.now)), c.expected);
    }
}

TEST(CopilotCadence, OnRequestIgnoresWarmupIntervalAndThreshold)
{
    // A request by hand needs very little: three characters spoken half a second earlier, one
    // second into the run, are enough. A call under way and a backoff still block it, and the
    // failure at 2 gives 2 + 30 = 32.
    CopilotCadence cadence(coordinatorCadence(CopilotFrequency::onRequestOnly), t(0));
    EXPECT_EQ(cadence.decideOnRequest(t(1)), waitFor(WaitKind::noNewSpeech));
    cadence.update(3, t(0.5));
    EXPECT_EQ(cadence.decideOnRequest(t(1)), CadenceDecision::call());
    cadence.callStarted(t(1));
    EXPECT_EQ(cadence.decideOnRequest(t(2)), waitFor(WaitKind::callInFlight));
    cadence.callFailed(t(2));
    EXPECT_EQ(cadence.decideOnRequest(t(3)), waitFor(WaitKind::backingOff, 32));
}

TEST(CopilotCadence, BackoffSeries)
{
    CopilotCadence cadence(coordinatorCadence(), t(0));
    // The delay doubles with each failure in a row and stops at the maximum, so the fifth gives
    // 300 rather than 480.
    const double expected[] = {30, 60, 120, 240, 300, 300};
    for (int n = 1; n <= 6; ++n) {
        SCOPED_TRACE(n);
        cadence.callStarted(t(1000 * n));
        cadence.callFailed(t(1000 * n));
        EXPECT_EQ(cadence.consecutiveFailures(), n);
        EXPECT_EQ(cadence.backoffUntil(), t(1000 * n + expected[n - 1]));
        EXPECT_EQ(cadence.backoffDelay(n), expected[n - 1]);
    }
    // Counts below one mean that nothing failed and give no delay, so the exponent n - 1 does not
    // turn negative.
    EXPECT_EQ(cadence.backoffDelay(0), 0);
    EXPECT_EQ(cadence.backoffDelay(-3), 0);
    auto wide = coordinatorCadence();
    // A huge maximum takes the 300 s limit out of play and leaves the limit on the exponent: with
    // a base of 1, 17 failures give 2^16 = 65536, and 40 give the same.
    wide.backoffMaxSeconds = 1e300;
    wide.backoffBaseSeconds = 1;
    const CopilotCadence unbounded(wide, t(0));
    EXPECT_EQ(unbounded.backoffDelay(17), 65536.0);
    EXPECT_EQ(unbounded.backoffDelay(40), 65536.0) << "the exponent stays at 16";

    cadence.extendBackoff(t(1));
    EXPECT_EQ(cadence.backoffUntil(), t(6300)) << "never moves back";
    // Cancelling ends the call without counting as a failure or a success. The six failures and
    // the backoff stay as they were, while the in-flight mark goes.
    cadence.callStarted(t(7000));
    const auto before = cadence.backoffUntil();
    cadence.callCancelled();
    EXPECT_EQ(cadence.consecutiveFailures(), 6);
    EXPECT_EQ(cadence.backoffUntil(), before);
    EXPECT_FALSE(cadence.inFlightSince());
}

TEST(CopilotCadence, Bookkeeping)
{
    // A threshold of 0 is raised to 1, so even the lowest setting asks for some text.
    EXPECT_EQ(CopilotCadence::Configuration::make(0, CopilotFrequency::everyPause, 2.5, 60, 30, 300).minNewCharacters,
              1);
    CopilotCadence cadence(coordinatorCadence(), t(0));
    // A negative count is stored as 0, while the speech time given with it still counts. That time
    // moves forward but not back: the older t(5) and the missing value both leave t(10) in place,
    // whereas the character count is replaced by each update.
    cadence.update(-5, t(10));
    EXPECT_EQ(cadence.pendingCharacters(), 0);
    cadence.update(12, t(5));
    EXPECT_EQ(cadence.lastSpeechAt(), t(10));
    cadence.update(7, std::nullopt);
    EXPECT_EQ(cadence.pendingCharacters(), 7);
    EXPECT_EQ(cadence.lastSpeechAt(), t(10));
    cadence.callStarted(t(20));
    EXPECT_EQ(cadence.inFlightSince(), t(20));
    cadence.callSucceeded(t(25));
    EXPECT_EQ(cadence.lastSuccessfulCallAt(), t(20)) << "measured from the start of the request";
    EXPECT_EQ(cadence.pendingCharacters(), 0);
}

// ---------------------------------------------------------------- transcript delta

TEST(TranscriptDelta, StartIndexWithFrozenAndRevisedUtterances)
{
    TranscriptDelta delta(coordinatorDelta());
    auto transcript = conversation(9);
    delta.commit(0, transcript, 60); // offsets 0..40 are at most 40: five frozen
    ASSERT_EQ(delta.frozenCount(), 5);
    EXPECT_EQ(delta.startIndex(transcript), 9);
    EXPECT_EQ(delta.pendingCharacters(transcript), 0);
    // The transcript handed in may be shorter than the frozen part. The start index is then its
    // length, 4, so nothing is pending and no index runs past the end.
    EXPECT_EQ(delta.startIndex(transcript.mid(0, 4)), 4) << "no more than the frozen count";
    EXPECT_EQ(delta.pendingCharacters(transcript.mid(0, 4)), 0);

    // Frozen utterances are skipped without a comparison, so the change at 2 goes unseen. After
    // them the first difference from what was sent decides, here index 7. Index 8 is unchanged but
    // goes out again, because a batch runs from its start to the end of the transcript.
    auto revised = transcript;
    revised[7].text = QStringLiteral("No, aspetti.");
    revised[2].text = QStringLiteral("frozen: never compared");
    revised.append(said("Io", "Va bene.", 95));
    EXPECT_EQ(delta.startIndex(revised), 7);
    const auto batch = delta.nextBatch(revised);
    EXPECT_EQ(batch.startIndex, 7);
    EXPECT_EQ(batch.snapshot, revised.mid(7));
    EXPECT_EQ(batch.utterances.first().text, QStringLiteral("No, aspetti."));
    // The raw lengths are added up, 12 + 24 + 8 = 44, without the joining space that merging the
    // last two utterances of one speaker would add.
    EXPECT_EQ(delta.pendingCharacters(revised), revised[7].text.size() + revised[8].text.size() + 8);
}

TEST(TranscriptDelta, BlankRestGivesEmptyBatchButPendingCharacters)
{
    const TranscriptDelta delta(coordinatorDelta());
    // The texts hold 2 + 1 characters, which count as pending although the batch leaves them out.
    // A positive count is therefore no promise that there is something to send, and callers have
    // to test isEmpty() as well.
    const QList<CopilotUtterance> blanks = {said("Io", "  ", 1), said("Interlocutore", "\n", 2)};
    const auto batch = delta.nextBatch(blanks);
    EXPECT_TRUE(batch.isEmpty());
    EXPECT_EQ(batch.snapshot, blanks);
    EXPECT_EQ(delta.pendingCharacters(blanks), 3);
}

TEST(TranscriptDelta, Limits)
{
    // The newest utterances are kept, so 250 - 200 = 50 are dropped from the front.
    const auto many = conversation(250, "ok");
    const auto [kept, truncated] = TranscriptDelta::limit(many, 200, 11800);
    EXPECT_EQ(kept, many.mid(50));
    EXPECT_TRUE(truncated);

    const QString emoji = QStringLiteral("\U0001F600"); // two UTF-16 units
    struct Case {
        const char* name;
        QString text;
        int expectedSize;
    };
    // The last 11800 of 20000 units start at index 8200. In the second case the emoji takes 8199
    // and 8200, so the cut would open with its second half; that unit is dropped and 11799 remain.
    // In the third case the emoji starts at 8200 and stays whole.
    const Case cases[] = {
        {"plain text", QString(20000, QLatin1Char('a')), 11800},
        {"emoji across the cut",
         QString(20000 - 11800 - 1, QLatin1Char('a')) + emoji + QString(11799, QLatin1Char('b')), 11799},
        {"emoji inside", QString(20000 - 11800, QLatin1Char('a')) + emoji + QString(11798, QLatin1Char('b')), 11800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [cut, cutTruncated] = TranscriptDelta::limit({said("Interlocutore", c.text, 4)}, 200, 11800);
        ASSERT_EQ(cut.size(), 1);
        EXPECT_TRUE(cutTruncated);
        EXPECT_EQ(cut[0].text.size(), c.expectedSize);
        EXPECT_TRUE(c.text.endsWith(cut[0].text));
        EXPECT_FALSE(cut[0].text.front().isLowSurrogate());
        EXPECT_EQ(cut[0].offsetSeconds, 4);
    }

    // The size is judged on merged turns: two utterances of one speaker take one joining space.
    const QList<CopilotUtterance> pair = {said("Io", "abcd", 1), said("Io", "efgh", 2)};
    // Joined, the two take 4 + 1 + 4 = 9 characters, which just fits. With 8 allowed the older
    // utterance is dropped whole, as the newer one fits by itself.
    EXPECT_FALSE(TranscriptDelta::limit(pair, 10, 9).second);
    EXPECT_EQ(TranscriptDelta::limit(pair, 10, 8).first, pair.mid(1));
    EXPECT_EQ(TranscriptDelta::tailUtterances(pair, 0, 0), (QList{said("Io", "h", 2)})) << "limits raised to 1";
}

TEST(TranscriptDelta, MergedTurns)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Turns follow the time order, not the list order. The blank text at 7 is dropped, the others
    // are trimmed, and neighbours with the same speaker are joined by a space. A turn takes the
    // offset of its first utterance: "a" at 5 and "b" at 6 become "a b" at 5.
    const QList<CopilotUtterance> list = {said("Io", " a ", 5),
                                          said("Io", "b", 6),
                                          said("Interlocutore", "prima", 1),
                                          said("Io", "   ", 7),
                                          said("Interlocutore", "dopo", nan),
                                          said("Interlocutore", "poi", 8)};
    const auto turns = TranscriptDelta::mergedTurns(list);
    ASSERT_EQ(turns.size(), 3);
    EXPECT_EQ(turns[0], said("Interlocutore", "prima", 1));
    EXPECT_EQ(turns[1], said("Io", "a b", 5));
    EXPECT_EQ(turns[2].text, QStringLiteral("poi dopo")) << "NaN sorts after every number";
    EXPECT_EQ(turns[2].offsetSeconds, 8);
}

TEST(TranscriptDelta, CommitFreezesOnlyStableUtterances)
{
    TranscriptDelta delta(coordinatorDelta());
    // At 60 the limit for stable text is 60 - 20 = 40, so just the utterance at 10 freezes. The
    // second commit moves the limit to 80 and takes in 50 and 79 from the first, while 81 to 99
    // stay open to revision.
    delta.commit(0, {said("Io", "x", 10), said("Io", "y", 50), said("Io", "z", 79)}, 60);
    ASSERT_EQ(delta.frozenCount(), 1);
    delta.commit(3, {said("Io", "1", 81), said("Io", "2", 90), said("Io", "3", 95), said("Io", "4", 99)}, 100);
    EXPECT_EQ(delta.sent().size(), 7);
    EXPECT_EQ(delta.frozenCount(), 3);
    const auto whole = delta.sent();
    // The first argument says where the committed part begins. With 3 the new texts went behind
    // the first three; with 0 the list is laid over what is there, so the count stays at 7 instead
    // of growing to 14.
    delta.commit(0, whole, 1000);
    EXPECT_EQ(delta.frozenCount(), 6) << "the last utterance is never frozen";
    EXPECT_EQ(delta.sent(), whole);
    delta.reset();
    EXPECT_EQ(delta, TranscriptDelta(coordinatorDelta()));
}

TEST(TranscriptDelta, Halving)
{
    struct Case {
        const char* name;
        QList<CopilotUtterance> transcript;
        std::optional<QList<CopilotUtterance>> expected;
    };
    // Halving a list keeps the newer part and rounds up, three of five. A single text is cut by
    // characters and rounds down, four of nine, and keeps its offset. One character would leave
    // nothing, and the empty optional tells the caller that there is no smaller transcript to try.
    const auto five = conversation(5);
    const Case cases[] = {
        {"five keep three", five, five.mid(2)},
        {"two keep one", five.mid(0, 2), five.mid(1, 1)},
        {"one short text", {said("Io", "a", 0)}, std::nullopt},
        {"one text of nine", {said("Io", "123456789", 3)}, QList{said("Io", "6789", 3)}},
        {"nothing", {}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranscriptHalving::halveTranscript(c.transcript), c.expected);
    }
}

// ---------------------------------------------------------------- run

TEST(CopilotRun, Attribution)
{
    CopilotRun run(t(0), CopilotFrequency::everyPause, coordinatorCadence(), coordinatorDelta());
    struct Step {
        qint64 microphone;
        qint64 system;
        bool changed;
        CopilotSpeakerAttribution::Mode mode;
    };
    using Mode = CopilotSpeakerAttribution::Mode;
    // The steps share one run, so a result depends on the mode left by the step before. A total of
    // 1400 changes nothing even with no system part. At a total of 1500 a system share of 4 %
    // gives single track, 13 % keeps it and 20 % brings split back. The return value tells whether
    // the mode changed, not which mode is set.
    const Step steps[] = {{1400, 0, false, Mode::split},
                          {1440, 60, true, Mode::singleTrack},
                          {1300, 200, false, Mode::singleTrack},
                          {1200, 300, true, Mode::split},
                          {-5, 1600, false, Mode::split}};
    for (const auto& step : steps) {
        SCOPED_TRACE(::testing::Message() << step.microphone << "/" << step.system);
        EXPECT_EQ(run.updateAttribution(step.microphone, step.system), step.changed);
        EXPECT_EQ(run.attribution().mode, step.mode);
    }
}

TEST(CopilotRun, OnRequestSpacingAndTail)
{
    CopilotRun run(t(0), CopilotFrequency::onRequestOnly, coordinatorCadence(), coordinatorDelta());
    const auto transcript = conversation(3);
    run.observe(transcript, t(20));
    // t(30) still lies within the 60 s warm-up, which holds for automatic calls; a request by hand
    // passes as long as the run is active.
    EXPECT_FALSE(run.nextRequest(Trigger::automatic, transcript, true, t(30)));
    EXPECT_FALSE(run.nextRequest(Trigger::onRequest, transcript, false, t(30))) << "inactive";
    const auto first = run.nextRequest(Trigger::onRequest, transcript, true, t(30));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->utterances, transcript);
    run.apply(CopilotGate::skipped, true, std::nullopt, t(31));
    run.observe(transcript, t(20));
    // Requests by hand are spaced 12 s apart, counted from the start: 30 + 12 = 42, although the
    // answer came at 31.
    EXPECT_EQ(run.decision(Trigger::onRequest, t(40)), waitFor(WaitKind::tooSoon, 42));
    EXPECT_FALSE(run.nextRequest(Trigger::onRequest, transcript, true, t(40)));
    EXPECT_EQ(run.nextOnRequestAt(t(40)), t(42));
    const auto tail = run.nextRequest(Trigger::onRequest, transcript, true, t(42));
    ASSERT_TRUE(tail) << "nothing new: the recent transcript";
    EXPECT_EQ(tail->startIndex, 0);
    EXPECT_EQ(tail->utterances, transcript);
    // Closing the call as cancelled frees the run without a backoff, so the question at 60 is not
    // held up.
    run.fail(Error::of(Error::Kind::cancelled), t(43));

    EXPECT_TRUE(run.beginAsk(true, t(60)));
    EXPECT_EQ(run.onRequestBlock(t(61)), Wait::of(WaitKind::callInFlight));
    run.finishAsk(std::nullopt, t(62));
    EXPECT_FALSE(run.canAskNow(t(71.9))) << "a question counts as an on-request start";
    EXPECT_TRUE(run.canAskNow(t(72)));

    // A request that finds nothing to send must not set the time of the last one, or the next
    // attempt would have to wait 12 s for a call that did not take place.
    CopilotRun blank(t(0), CopilotFrequency::onRequestOnly, coordinatorCadence(), coordinatorDelta());
    EXPECT_FALSE(blank.nextRequest(Trigger::onRequest, {}, true, t(30)));
    EXPECT_FALSE(blank.nextRequest(Trigger::onRequest, {said("Io", " \n", 1)}, true, t(30)));
    EXPECT_FALSE(blank.lastOnRequestAt()) << "nothing sent, nothing changed";
}

TEST(CopilotRun, AnswersSetPauses)
{
    struct Case {
        const char* name;
        CopilotGate gate;
        bool consumed;
        std::optional<double> retryAfter;
        std::optional<double> serverPause; // seconds after the answer
        std::optional<double> gateBackoff;
        // Characters that were offered and not taken. In these cases it is set when the text was
        // neither consumed nor put off by a server pause.
        std::optional<int> attempted;
        bool committed;
    };
    // A retry hint matters for unconsumed text: 500 is limited to 300, and 10 becomes 10 + 2 = 12.
    // An unavailable gate overrides the consumed flag, so the text is not committed and the run
    // waits 60 s from the answer at 73.
    const Case cases[] = {
        {"evaluated and consumed", CopilotGate::evaluated, true, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
         true},
        {"skipped, not consumed", CopilotGate::skipped, false, std::nullopt, std::nullopt, std::nullopt, 72, false},
        {"retry after 500 is capped", CopilotGate::skipped, false, 500, 300, std::nullopt, std::nullopt, false},
        {"retry after 10 gets the margin", CopilotGate::skipped, false, 10, 12, std::nullopt, std::nullopt, false},
        {"consumed ignores retry after", CopilotGate::skipped, true, 10, std::nullopt, std::nullopt, std::nullopt,
         true},
        {"unavailable gate", CopilotGate::unavailable, true, std::nullopt, std::nullopt, 60, std::nullopt, false},
    };
    const auto transcript = conversation(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotRun run(t(0), CopilotFrequency::everyPause, coordinatorCadence(), coordinatorDelta());
        run.observe(transcript, t(20));
        ASSERT_TRUE(run.nextRequest(Trigger::automatic, transcript, true, t(70)));
        EXPECT_EQ(run.inFlightPendingCharacters(), 72);
        run.apply(c.gate, c.consumed, c.retryAfter, t(73));
        EXPECT_FALSE(run.inFlight());
        EXPECT_EQ(run.serverPauseUntil(), c.serverPause ? std::optional(t(73 + *c.serverPause)) : std::nullopt);
        EXPECT_EQ(run.gateBackoffUntil(), c.gateBackoff ? std::optional(t(73 + *c.gateBackoff)) : std::nullopt);
        EXPECT_EQ(run.attemptedPendingCharacters(), c.attempted);
        EXPECT_EQ(run.delta().sent().size(), c.committed ? 3 : 0);
        EXPECT_EQ(run.contextTurns().size(), c.committed ? 2 : 0);
        // The send at 70 gives 70 + 45 = 115, where the answer at 73 would give 118.
        EXPECT_EQ(run.generativePauseUntil(), c.gate == CopilotGate::evaluated ? std::optional(t(115)) : std::nullopt)
            << "from the send";
    }
}

TEST(CopilotRun, UnconsumedTextNeedsTheThresholdOnTop)
{
    CopilotRun run(t(0), CopilotFrequency::everyPause, coordinatorCadence(), coordinatorDelta());
    auto transcript = conversation(3);
    run.observe(transcript, t(20));
    ASSERT_TRUE(run.nextRequest(Trigger::automatic, transcript, true, t(70)));
    run.apply(CopilotGate::skipped, false, std::nullopt, t(71));
    transcript.append(said("Interlocutore", "Quanto costa?", 80));
    run.observe(transcript, t(80));
    // 72 characters were offered and left, so what came on top is counted: 85 - 72 = 13. At 150
    // the cap has passed, and short fresh text would go out by then; without the subtraction the
    // same refused text would be sent again.
    EXPECT_EQ(run.decision(Trigger::automatic, t(150)), waitNotEnough(13, 40));
    transcript.append(said("Io", "Dipende da quante licenze vi servono, in effetti.", 90));
    run.observe(transcript, t(90));
    // Now 13 + 49 = 62 characters are new, which is over the threshold.
    EXPECT_EQ(run.decision(Trigger::automatic, t(150)), CadenceDecision::call());
    const auto batch = run.nextRequest(Trigger::automatic, transcript, true, t(150));
    ASSERT_TRUE(batch);
    EXPECT_EQ(batch->startIndex, 0) << "the unconsumed text is offered again";
    // Once the text is consumed the offered count has to go; if kept, it would be taken off text
    // that comes later.
    run.apply(CopilotGate::evaluated, true, std::nullopt, t(151));
    EXPECT_FALSE(run.attemptedPendingCharacters());
}

TEST(CopilotRun, GateUnavailableStreak)
{
    CopilotRun run(t(0), CopilotFrequency::everyPause, coordinatorCadence(), coordinatorDelta());
    const auto transcript = conversation(3);
    double now = 70;
    // The rounds start at 70, 131 and 192, each exactly when the 60 s backoff from the answer
    // before has ended, so the end itself must no longer block.
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        run.observe(transcript, t(20));
        ASSERT_TRUE(run.nextRequest(Trigger::automatic, transcript, true, t(now)));
        run.apply(CopilotGate::unavailable, true, std::nullopt, t(now + 1));
        EXPECT_EQ(run.consecutiveGateUnavailable(), n);
        EXPECT_EQ(run.gateBackoffUntil(), t(now + 61));
        // From the third unavailable answer in a row the 72 characters count as offered, and
        // waiting alone brings no new call: 72 - 72 = 0 new ones are too few. That reason is
        // reported even while the backoff still runs.
        EXPECT_EQ(run.attemptedPendingCharacters(), n >= 3 ? std::optional(72) : std::nullopt);
        run.observe(transcript, t(20));
        EXPECT_EQ(run.decision(Trigger::automatic, t(now + 60)).wait->kind,
                  n >= 3 ? WaitKind::notEnoughSpeech : WaitKind::backingOff);
        now += 61;
    }
}

TEST(CopilotRun, FailuresBackOff)
{
    struct Case {
        const char* name;
        Error error;
        std::optional<double> backoff;
        int failures;
    };
    // A rate limit without a hint waits 120 s and a longer hint extends that, while a rejection
    // gets the first step of the normal backoff. The last two errors leave the failure count and
    // the backoff untouched.
    const Case cases[] = {
        {"rate limited without retry after", Error::rateLimited(std::nullopt), 120, 1},
        {"rate limited for 200 s", Error::rateLimited(200), 200, 1},
        {"rejected", Error::rejected(500), 30, 1},
        {"cancelled", Error::of(Error::Kind::cancelled), std::nullopt, 0},
        {"in flight", Error::of(Error::Kind::callInFlight), std::nullopt, 0},
    };
    const auto transcript = conversation(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotRun run(t(0), CopilotFrequency::everyPause, coordinatorCadence(), coordinatorDelta());
        run.observe(transcript, t(20));
        ASSERT_TRUE(run.nextRequest(Trigger::automatic, transcript, true, t(70)));
        run.fail(c.error, t(72));
        EXPECT_FALSE(run.inFlight());
        EXPECT_FALSE(run.cadence().isCallInFlight());
        EXPECT_EQ(run.cadence().consecutiveFailures(), c.failures);
        EXPECT_EQ(run.cadence().backoffUntil(), c.backoff ? std::optional(t(72 + *c.backoff)) : std::nullopt);
        EXPECT_EQ(run.cadence().pendingCharacters(), 72) << "the same text is offered again";
        // A late or repeated answer must not touch the state. Comparing with a copy catches a
        // change in any part that == covers.
        const auto unchanged = run;
        run.fail(c.error, t(73));
        run.apply(CopilotGate::evaluated, true, std::nullopt, t(73));
        EXPECT_EQ(run, unchanged) << "nothing in flight, nothing changes";
    }
}

TEST(CopilotRun, AskFailures)
{
    const auto transcript = conversation(3);
    CopilotRun run(t(0), CopilotFrequency::everyPause, coordinatorCadence(), coordinatorDelta());
    EXPECT_FALSE(run.beginAsk(false, t(10)));
    ASSERT_TRUE(run.beginAsk(true, t(10)));
    EXPECT_EQ(run.decision(Trigger::automatic, t(100)), waitFor(WaitKind::callInFlight));
    // The hint of 10 s does not shorten the block: 11 + 120 = 131. It is kept apart from the
    // cadence, which is why analyses go on meanwhile.
    run.finishAsk(Error::rateLimited(10), t(11));
    EXPECT_EQ(run.askBlockedUntil(), t(131));
    EXPECT_FALSE(run.canAskNow(t(130.9)));
    EXPECT_FALSE(run.beginAsk(true, t(130.9)));
    EXPECT_TRUE(run.canRequestNow(t(130.9))) << "analyses stay possible";
    ASSERT_TRUE(run.beginAsk(true, t(131)));
    run.finishAsk(Error::rejected(502), t(132));
    // A rejected question does reach the shared cadence and holds analyses back too: 132 + 30 =
    // 162. This is the first step of the series, so the rate limit before it was not counted as a
    // failure there.
    EXPECT_EQ(run.cadence().backoffUntil(), t(162));
    run.observe(transcript, t(20));
    EXPECT_FALSE(run.nextRequest(Trigger::automatic, transcript, true, t(161)));
}

TEST(CopilotRun, RequestBody)
{
    // The batch carries the two utterances of one speaker separately, and building the request
    // joins them into one turn at the offset of the first.
    const Batch batch{{said("Io", "a", 1), said("Io", "b", 2)}, false, 0, {}};
    const QList<CopilotContextTurn> turns = {CopilotContextTurn::make(QStringLiteral("Io"), QStringLiteral("ciao"))};
    const auto automatic = CopilotRun::salesGapsRequest(
        batch, CopilotRequestMode::automatic, QStringLiteral("deal-1"), CopilotLanguage::it,
        CopilotItem::initialChecklist(), CopilotObjectionType::price, turns, CopilotIntent::nextStep,
        QStringLiteral("  proposta \n"), std::nullopt, QList<CallObjectiveOutcome>{});
    EXPECT_EQ(automatic.transcript, (QList{said("Io", "a b", 1)}));
    EXPECT_EQ(automatic.openObjectionType, CopilotObjectionType::price);
    EXPECT_EQ(automatic.stageKey, QStringLiteral("proposta"));
    EXPECT_EQ(automatic.contextTurns, turns);
    // An empty list is left out of the request rather than sent as an empty one; the context turns
    // below are treated the same way.
    EXPECT_FALSE(automatic.previousObjectives);
    // The objection type and the stage are passed in here as well but do not get through: this
    // request is a refresh and has no deal.
    const auto refresh = CopilotRun::salesGapsRequest(
        batch, CopilotRequestMode::refresh, std::nullopt, CopilotLanguage::en, {}, CopilotObjectionType::price, {},
        std::nullopt, QStringLiteral("proposta"), std::nullopt, std::nullopt);
    EXPECT_FALSE(refresh.openObjectionType);
    EXPECT_FALSE(refresh.stageKey);
    EXPECT_FALSE(refresh.contextTurns);
}
