/*
 * Drives the objection lane through its life cycle with hand-set times: observe finds a hit and
 * says whether to call, markCallStarted records the call, and complete turns the answer or error
 * into an outcome. The id handed out by observe links these steps and the later report. The lane
 * also holds shared state, namely the call in flight, one deferred detection, a back-off time and
 * a stopped flag, and the tests check how one step changes what the next may do.
 */
#include "CallCoach/Objections/ObjectionFastLane.h"

#include "CopilotStateTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;
using Type = CopilotObjectionType;
using Outcome = ObjectionFastLane::Outcome;
using Error = CopilotServiceError;

namespace {

// Every test starts from these settings, so the times in the expectations depend on them. "Io" is
// the speaker label of the seller; lines under another label belong to the counterpart.
ObjectionFastLane coordinatorLane() { return ObjectionFastLane(t(0), QStringLiteral("Io"), {20, 3, 15, 30, 6}); }

// Stands in for a direct observe call and checks after it that the lane's two memories stay within
// their limits. It uses EXPECT because the ASSERT macros of GoogleTest return without a value and
// cannot be used in a function that returns one.
std::optional<ObjectionFastLane::Detection> observeChecked(ObjectionFastLane& lane,
                                                           const QList<CopilotUtterance>& utterances, double now,
                                                           const std::set<Type>& suppressed = {})
{
    auto detection = lane.observe(utterances, t(now), suppressed);
    EXPECT_LE(lane.recordCount(), ObjectionFastLane::keptRecords);
    EXPECT_LE(lane.seenCount(), ObjectionFastLane::maxSeenHits);
    return detection;
}

// Sets just the three given fields; resolved and latencyMs keep their defaults until a test
// changes them.
ObjectionDetectResponse verdict(ObjectionDecision decision, std::optional<Type> type = std::nullopt,
                                std::optional<QList<Type>> candidates = std::nullopt)
{
    ObjectionDetectResponse response;
    response.decision = decision;
    response.type = type;
    response.candidates = std::move(candidates);
    return response;
}

// A lane with one detection of "troppo caro" whose call is in flight.
std::pair<ObjectionFastLane, qint64> laneWithCallInFlight()
{
    auto lane = coordinatorLane();
    const auto detection = lane.observe({said("Interlocutore", "È troppo caro", 10)}, t(10.5), {});
    EXPECT_TRUE(detection && detection->shouldCall);
    // The open objection sent with the call is timing while the hit itself is price, so a test can
    // tell which of the two it gets back.
    lane.markCallStarted(detection->id, t(10.5), Type::timing);
    return {std::move(lane), detection->id};
}

} // namespace

TEST(ObjectionFastLane, DuplicatesAndSuppression)
{
    auto lane = coordinatorLane();
    QList<CopilotUtterance> speech = {said("Interlocutore", "È troppo caro", 10)};
    // A suppressed hit must leave no trace among the seen hits, otherwise the same utterance could
    // not be detected a second later, when price is no longer suppressed.
    EXPECT_FALSE(observeChecked(lane, speech, 11, {Type::price})) << "suppressed";
    EXPECT_EQ(lane.seenCount(), 0);
    const auto first = observeChecked(lane, speech, 12);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 1);
    EXPECT_EQ(first->hit.type, Type::price);
    EXPECT_FALSE(observeChecked(lane, speech, 13)) << "the same utterance on the next tick";
    speech.append(said("Interlocutore", "davvero troppo caro", 16));
    EXPECT_FALSE(observeChecked(lane, speech, 16.5)) << "6 s apart: one detection";
    // The gap is counted from the detected utterance at 10, not from the ignored one at 16.
    // Counted from 16 it would be 1 s and this hit would be dropped too.
    speech.append(said("Interlocutore", "sì, troppo caro", 17));
    const auto second = observeChecked(lane, speech, 17.5);
    ASSERT_TRUE(second) << "7 s apart: a new detection";
    EXPECT_EQ(second->id, 2);
}

TEST(ObjectionFastLane, SameTurnWaitsNewTurnGoesAtOnce)
{
    auto [lane, firstId] = laneWithCallInFlight();
    QList<CopilotUtterance> speech = {said("Interlocutore", "È troppo caro", 10),
                                      said("Interlocutore", "ci devo pensare", 11)};
    // No seller line stands between 10 and 11, so both utterances are one turn. With a call for
    // that turn already in flight, the new hit is kept as deferred instead of starting a second
    // call.
    const auto second = observeChecked(lane, speech, 11.5);
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->shouldCall);
    EXPECT_EQ(lane.deferredID(), second->id);
    // The deferred detection is released from 13.5 on, 3 s after the call that began at 10.5; a
    // tenth of a second earlier nothing is handed out.
    EXPECT_FALSE(lane.takeDeferred(t(13.4)));
    const auto handed = lane.takeDeferred(t(13.5));
    ASSERT_TRUE(handed);
    EXPECT_TRUE(handed->shouldCall);
    EXPECT_EQ(handed->id, second->id);
    // Releasing it turns shouldCall on but keeps the id and the original detection time, so delays
    // are still measured from 11.5.
    EXPECT_EQ(handed->detectedAt, t(11.5));

    // Times are passed in rather than read from a clock, which is why the test can go back from
    // 13.5 to 12.5 here.
    speech.append(said("Interlocutore", "non è una priorità", 12));
    const auto third = observeChecked(lane, speech, 12.5);
    ASSERT_TRUE(third);
    EXPECT_EQ(lane.deferredID(), third->id) << "only the newest waits";

    // The seller's line at 13 closes the counterpart's turn. The hit at 14 therefore opens a new
    // one, which calls at once although the first call is still open, and clears the deferred
    // detection.
    speech.append(said("Io", "Capisco", 13));
    speech.append(said("Interlocutore", "ne parlo con il mio capo", 14));
    const auto newTurn = observeChecked(lane, speech, 14.5);
    ASSERT_TRUE(newTurn);
    EXPECT_TRUE(newTurn->shouldCall);
    EXPECT_FALSE(lane.deferredID());

    lane.markCallStarted(newTurn->id, t(14.5), std::nullopt);
    // Starting a call replaces the one in flight. A late answer for the old id returns nothing and
    // must not clear the new call.
    EXPECT_FALSE(lane.complete(firstId, verdict(ObjectionDecision::objection), t(15))) << "superseded call";
    EXPECT_EQ(lane.inFlightID(), newTurn->id);
}

TEST(ObjectionFastLane, FailuresBackOffOrStop)
{
    // backoff is in seconds after the failure at 12, and no value means that no back-off is set.
    // decision is the word the report should show.
    struct Case {
        const char* name;
        Error error;
        std::optional<double> backoff;
        bool stops;
        const char* decision;
    };
    // A rate limit waits for the longer of 30 s and the server's own delay: 5 gives 30, 60 gives
    // 60, and no delay gives 30. Being signed out stops the lane for good within the test, while
    // the remaining errors leave it free to call again.
    const Case cases[] = {
        {"rate limited, retry after 5", Error::rateLimited(5), 30, false, "rateLimited"},
        {"rate limited, retry after 60", Error::rateLimited(60), 60, false, "rateLimited"},
        {"rate limited, no retry after", Error::rateLimited(std::nullopt), 30, false, "rateLimited"},
        {"not signed in", Error::unavailable(CopilotUnavailableReason::notSignedIn), std::nullopt, true, "stopped"},
        {"server unavailable", Error::unavailable(CopilotUnavailableReason::serverUnavailable), std::nullopt, false,
         "error"},
        {"rejected", Error::rejected(500), std::nullopt, false, "error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [lane, id] = laneWithCallInFlight();
        const auto done = lane.complete(id, c.error, t(12));
        ASSERT_TRUE(done);
        EXPECT_EQ(done->first, Outcome::of(Outcome::Kind::unconfirmed));
        EXPECT_FALSE(done->second);
        // With the failure at 12, the back-off ends at 42 for a 30 s wait and at 72 for a 60 s
        // wait.
        EXPECT_EQ(lane.backoffUntil(), c.backoff ? std::optional(t(12 + *c.backoff)) : std::nullopt);
        EXPECT_EQ(lane.isStopped(), c.stops);
        EXPECT_EQ(lane.report(id)->decision, QString::fromUtf8(c.decision));

        // A hit in a new turn afterwards.
        const QList<CopilotUtterance> later = {said("Interlocutore", "È troppo caro", 10), said("Io", "Vediamo", 11),
                                               said("Interlocutore", "il mio capo decide", 13)};
        const auto next = observeChecked(lane, later, 13.5);
        ASSERT_TRUE(next);
        // The hit at 13.5 is detected in every case; only the call differs. During a back-off it
        // is deferred for later, after a stop it is neither called nor deferred, and after other
        // errors it is called at once.
        EXPECT_EQ(next->shouldCall, !c.backoff && !c.stops);
        EXPECT_EQ(lane.deferredID().has_value(), c.backoff.has_value()) << "a stopped lane defers nothing";
    }
}

TEST(ObjectionFastLane, CancelledCallLeavesNoOutcome)
{
    auto [lane, id] = laneWithCallInFlight();
    // Cancelling frees the call slot but gives no outcome to show, unlike the failures above,
    // which give unconfirmed. The report stays pending, yet the response time is recorded: 11
    // minus 10.5 is 500 ms.
    EXPECT_FALSE(lane.complete(id, Error::of(Error::Kind::cancelled), t(11)));
    EXPECT_FALSE(lane.inFlightID());
    const auto report = lane.report(id);
    EXPECT_EQ(report->decision, QStringLiteral("pending"));
    EXPECT_EQ(report->markerToResponseMs, 500);
}

TEST(ObjectionFastLane, ServerVerdicts)
{
    struct Case {
        const char* name;
        ObjectionDetectResponse response;
        Outcome expected;
    };
    // resolved is set on a verdict of none to show that the flag is passed on whatever the outcome
    // is.
    auto resolvedNone = verdict(ObjectionDecision::none);
    resolvedNone.resolved = true;
    // The confirmed type comes from the answer's type, then from its first candidate, then from
    // the lane's own hit. In the second case trust wins although price, the lane's guess, is also
    // listed; an empty candidate list falls through to price.
    const Case cases[] = {
        {"type given", verdict(ObjectionDecision::objection, Type::timing), Outcome::confirmed(Type::timing)},
        {"first candidate", verdict(ObjectionDecision::objection, std::nullopt, QList{Type::trust, Type::price}),
         Outcome::confirmed(Type::trust)},
        {"the guess", verdict(ObjectionDecision::objection, std::nullopt, QList<Type>{}),
         Outcome::confirmed(Type::price)},
        {"none", resolvedNone, Outcome::of(Outcome::Kind::discarded)},
        {"unavailable", verdict(ObjectionDecision::unavailable), Outcome::of(Outcome::Kind::unconfirmed)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto [lane, id] = laneWithCallInFlight();
        const auto done = lane.complete(id, c.response, t(11.2));
        ASSERT_TRUE(done);
        EXPECT_EQ(done->first, c.expected);
        EXPECT_EQ(done->second, c.response.resolved);
        // The open objection sent with the call can still be read after completion, when nothing
        // is in flight any more.
        EXPECT_EQ(lane.sentOpenObjection(id), Type::timing);
        EXPECT_FALSE(lane.complete(id, c.response, t(11.3))) << "completed once";
    }
}

TEST(ObjectionFastLane, Reports)
{
    auto lane = coordinatorLane();
    // Spoken at 7.6 and detected at 10, which gives 2400 ms. The other delays have no value until
    // their step is marked, and the log line prints them as a dash.
    const auto detection = observeChecked(lane, {said("Interlocutore", "È troppo caro", 7.6)}, 10);
    ASSERT_TRUE(detection);
    auto report = lane.report(detection->id);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->decision, QStringLiteral("pending"));
    EXPECT_EQ(report->speechToMarkerMs, 2400);
    EXPECT_FALSE(report->markerToProvisionalMs);
    EXPECT_FALSE(report->markerToResponseMs);
    EXPECT_EQ(ObjectionFastLane::logLine(*report),
              QStringLiteral("Corsia obiezioni: esito pending, tipo price→-; battuta→marcatore 2400 ms, "
                             "marcatore→provvisoria - ms, →risposta Zef - ms (server - ms), →confermata - ms"));

    // 0.4 ms after the marker rounds to 0, which must stay distinct from "not shown", where the
    // field is empty.
    lane.markProvisionalShown(detection->id, t(10.0004));
    lane.markCallStarted(detection->id, t(10), std::nullopt);
    auto response = verdict(ObjectionDecision::objection);
    response.latencyMs = 1e30;
    // Response and confirmation are both measured from the marker at 10, not from each other: 10.8
    // gives 800 ms and 10.9 gives 900 ms.
    ASSERT_TRUE(lane.complete(detection->id, response, t(10.8)));
    lane.markConfirmedShown(detection->id, t(10.9));
    report = lane.report(detection->id);
    EXPECT_EQ(report->markerToProvisionalMs, 0);
    EXPECT_EQ(report->markerToResponseMs, 800);
    EXPECT_EQ(report->markerToConfirmedMs, 900);
    EXPECT_FALSE(report->serverLatencyMs) << "outside the 64-bit range";
    EXPECT_EQ(report->finalType, Type::price);

    // A clock that puts the marker before the speech reports 0.
    auto early = coordinatorLane();
    const auto ahead = observeChecked(early, {said("Interlocutore", "È troppo caro", 30)}, 29);
    ASSERT_TRUE(ahead);
    EXPECT_EQ(early.report(ahead->id)->speechToMarkerMs, 0);
}

TEST(ObjectionFastLane, LatencyRounding)
{
    // A half rounds up, so 12.5 becomes 13, and 0 is kept as a real value. 9.3e18 is above the
    // largest qint64, about 9.22e18, and must be dropped before conversion because casting it
    // would be undefined behaviour.
    const std::pair<double, std::optional<qint64>> cases[] = {{12.5, 13}, {12.4, 12}, {0, 0}, {9.3e18, std::nullopt}};
    for (const auto& [latency, expected] : cases) {
        SCOPED_TRACE(latency);
        auto [lane, id] = laneWithCallInFlight();
        auto response = verdict(ObjectionDecision::none);
        response.latencyMs = latency;
        ASSERT_TRUE(lane.complete(id, response, t(11)));
        EXPECT_EQ(lane.report(id)->serverLatencyMs, expected);
    }
}

TEST(ObjectionFastLane, SixthDetectionPrunesTheFirst)
{
    auto lane = coordinatorLane();
    QList<CopilotUtterance> speech;
    QList<qint64> ids;
    // Each round puts its hit 10 s after the last one and a seller line in between, so neither the
    // duplicate rule nor the same-turn rule swallows it. The ids then run from 1 to 6.
    for (int i = 0; i < 6; ++i) {
        speech.append(said("Interlocutore", "È troppo caro", 10.0 * i));
        speech.append(said("Io", "Vediamo", 10.0 * i + 2));
        const auto detection = observeChecked(lane, speech, 10.0 * i + 0.5);
        ASSERT_TRUE(detection) << i;
        ids.append(detection->id);
    }
    EXPECT_EQ(ids.last(), 6);
    EXPECT_FALSE(lane.report(ids.first()));
    EXPECT_FALSE(lane.hit(ids.first()));
    EXPECT_TRUE(lane.report(ids[1]));
    // Late steps for a removed id must be harmless: starting the call does nothing, and completing
    // it gives no outcome.
    lane.markCallStarted(ids.first(), t(61), std::nullopt);
    EXPECT_FALSE(lane.inFlightID()) << "a pruned detection cannot be called";
    EXPECT_FALSE(lane.complete(ids.first(), verdict(ObjectionDecision::none), t(62)));
}

TEST(ObjectionFastLane, Request)
{
    auto lane = coordinatorLane();
    const QList<CopilotUtterance> speech = {said("Io", "Il prezzo è 100 euro al mese", 1),
                                            said("Interlocutore", "È  troppo\ncaro", 2),
                                            said("Io", "Rispetto a cosa?", 40), said("Io", "Mi dica pure", 41)};
    const auto detection = observeChecked(lane, speech.mid(0, 2), 3);
    ASSERT_TRUE(detection);
    // At 50 the counterpart's words are 48 s old and are still sent, because a request needs them.
    // Of the seller's lines only the newest goes out, so the one at 40 is left aside for the one
    // at 41.
    const auto request =
        lane.makeRequest(*detection, speech, t(50), QStringLiteral("deal-7"), CopilotLanguage::it, Type::timing);
    EXPECT_EQ(request.counterpartText, QStringLiteral("È troppo caro")) << "the latest counterpart words, though old";
    EXPECT_EQ(request.sellerText, QStringLiteral("Mi dica pure"));
    EXPECT_EQ(request.hint, Type::price);
    EXPECT_EQ(request.openObjectionType, Type::timing);
    EXPECT_EQ(request.dealId, QStringLiteral("deal-7"));
    // Without the two late lines, the seller's last words date from 1 and are 49 s old at 50.
    // Unlike the counterpart's words, they are left out when too old.
    const auto noSeller =
        lane.makeRequest(*detection, speech.mid(0, 2), t(50), std::nullopt, CopilotLanguage::en, std::nullopt);
    EXPECT_FALSE(noSeller.sellerText) << "the seller's line is outside the window";
    const auto quoteOnly = lane.makeRequest(*detection, {}, t(50), std::nullopt, CopilotLanguage::it, std::nullopt);
    EXPECT_EQ(quoteOnly.counterpartText, QStringLiteral("È troppo caro")) << "no turns: the hit's quote, collapsed";
}
