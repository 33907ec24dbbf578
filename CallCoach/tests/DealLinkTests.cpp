/*
 * Exercises the steps that tie a call to a deal and ready it for coaching. Attendee addresses are
 * filtered into a candidate request, the lenient JSON answer becomes a short list of deals, and
 * matching turns that list into a single proposal or a choice. CopilotDealLink then takes events
 * through reduce(), and its phase, candidates, stage, objectives and brief are checked after each
 * step; a prepare answer counts for the linked deal, so linking has to come before preparing. A
 * time-based gate on prepare requests is tested last. The tests share no state, just the small
 * builders at the top, which fill in the fields a test does not care about.
 */
#include "CallCoach/CallPrep/DealLink.h"
#include "CallCoach/CallPrep/DealPreparation.h"
#include "CallCoach/State/CopilotState.h"

#include "CoachTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;

namespace {

using LinkPhase = CopilotDealLink::Phase::Kind;
using LinkEvent = CopilotDealLink::Event;
using LinkEventKind = CopilotDealLink::Event::Kind;

// Takes as parameters the two values that matching decides on, permission and matched contacts.
// Company, stage and last activity keep their defaults, so two candidates built with the same
// arguments compare equal.
CopilotDealCandidate dealCandidate(const char* id, bool allowed, qint64 matched)
{
    CopilotDealCandidate c;
    c.dealId = QString::fromLatin1(id);
    c.title = QStringLiteral("Trattativa ") + c.dealId;
    c.copilotAllowed = allowed;
    c.matchedContacts = matched;
    return c;
}

// The origin defaults to stage, the kind a later prepare answer may replace. Objectives the seller
// adds during the call carry the origin call instead and survive such an answer.
CallObjective dealObjective(const char* id, const char* text, CallObjectiveOrigin origin = CallObjectiveOrigin::stage)
{
    return {QString::fromUtf8(id), QString::fromUtf8(text), std::nullopt, origin};
}

// Current and next are fixed, so a test that reads "discovery" back knows it came from the chosen
// stage, and "proposal" as next key does not depend on chosenKey.
CallStageResolution resolvedStage(const char* chosenKey, CallStageSource source, bool confident = true)
{
    CallStageResolution stage;
    stage.current = {QStringLiteral("qualify"), QStringLiteral("Qualifica")};
    stage.chosen = {QString::fromLatin1(chosenKey), QString::fromLatin1(chosenKey), 2};
    stage.next = CallStageRef{QStringLiteral("proposal"), QStringLiteral("Proposta")};
    stage.source = source;
    stage.confident = confident;
    return stage;
}

// Varies just the parts that the link merges: stage, objectives and brief. A missing stage
// together with an empty objective list is a case of its own, in which the link keeps the
// objectives it has.
CopilotPrepareResponse prepared(const char* dealId, std::optional<CallStageResolution> stage,
                                QList<CallObjective> objectives, std::optional<CopilotBrief> brief = std::nullopt)
{
    return CopilotPrepareResponse::make(QString::fromLatin1(dealId), QStringLiteral("T"), {}, false, std::nullopt,
                                        std::move(stage), std::nullopt, std::move(objectives), std::move(brief));
}

// Sets the fields directly instead of replaying events, so even an accepted link has no
// linkedDealID here. The proposing phase holds deal "p", which is not among the candidates passed
// in; a result that still shows "p" proves the proposal was left alone and not worked out again.
CopilotDealLink linkIn(LinkPhase kind, QList<CopilotDealCandidate> candidates = {})
{
    CopilotDealLink link;
    link.candidates = candidates;
    // Proposing carries a proposal as payload and therefore needs its own factory, while the other
    // phases are built from their kind alone.
    link.phase = kind == LinkPhase::proposing
        ? CopilotDealLink::Phase::proposing(CopilotDealProposal::propose(dealCandidate("p", true, 1)))
        : CopilotDealLink::Phase::of(kind);
    return link;
}

} // namespace

// ---------------------------------------------------------------- bodies

TEST(DealPreparation, CandidatesReadLeniently)
{
    // The deal id is the one required field. A missing permission reads as false, so a deal can be
    // coached only if the answer says so explicitly.
    const auto bare = decode<CopilotDealCandidate>(R"({"dealId":"d1"})");
    EXPECT_EQ(bare, (CopilotDealCandidate{"d1", "", "", "", 0, std::nullopt, false}));
    // Compares the whole text, which pins the key order too. Empty strings and zero are written
    // out, whereas an unset lastActivityAt leaves no key behind.
    EXPECT_EQ(encoded(bare),
              QStringLiteral(R"({"dealId":"d1","title":"","companyName":"","stage":"","matchedContacts":0,)"
                             R"("copilotAllowed":false})"));

    struct Case {
        const char* json;
        qint64 matched;
        bool allowed;
    };
    // Values of the wrong type fall back to the default and are not converted: "2" gives 0 and
    // "true" gives false. A number counts if it is whole and fits the integer, so 2.0 gives 2,
    // while 2.5 and 1e300 give 0 rather than a rounded or clipped value. Negative counts pass
    // through as they are, which is why matching has to cope with them.
    const QList<Case> cases = {
        {R"({"dealId":"d","matchedContacts":"2","copilotAllowed":"true"})", 0, false},
        {R"({"dealId":"d","matchedContacts":2.0,"copilotAllowed":true})", 2, true},
        {R"({"dealId":"d","matchedContacts":2.5})", 0, false},
        {R"({"dealId":"d","matchedContacts":1e300})", 0, false},
        {R"({"dealId":"d","matchedContacts":-3})", -3, false},
        {R"({"dealId":"d","matchedContacts":null,"copilotAllowed":null})", 0, false},
    };
    for (const Case& c : cases) {
        const auto candidate = decode<CopilotDealCandidate>(c.json);
        EXPECT_EQ(candidate.matchedContacts, c.matched) << c.json;
        EXPECT_EQ(candidate.copilotAllowed, c.allowed) << c.json;
    }

    const auto dated = decode<CopilotDealCandidate>(R"({"dealId":"d","lastActivityAt":1700000000000})");
    ASSERT_TRUE(dated.lastActivityAt);
    // The JSON holds milliseconds and the date holds seconds: 1700000000000 / 1000 = 1700000000.
    // Encoding multiplies back to the same number.
    EXPECT_EQ(dated.lastActivityAt->secondsSince1970, 1700000000.0);
    EXPECT_TRUE(encoded(dated).contains(QStringLiteral("\"lastActivityAt\":1700000000000")));
    // Coach dates are numbers only.
    EXPECT_FALSE(
        decode<CopilotDealCandidate>(R"({"dealId":"d","lastActivityAt":"2023-11-14T22:13:20Z"})").lastActivityAt);
    // Without a usable id the candidate is rejected as a whole, and the number 7 is not turned
    // into the string "7".
    for (const char* json : {R"({"title":"x"})", R"({"dealId":null})", R"({"dealId":7})"})
        decodeFailure<CopilotDealCandidate>(json);
}

TEST(DealPreparation, CandidateAnswersKeepTheFirstFiveValidOnes)
{
    const auto seven = decode<DealCandidatesResponse>(
        R"({"candidates":[{"dealId":"1"},{"dealId":"2"},{"dealId":"3"},{"dealId":"4"},{"dealId":"5"},)"
        R"({"dealId":"6"},{"dealId":"7"}]})");
    // The cap keeps the head of the list, so the order of the answer decides which deals survive.
    ASSERT_EQ(seven.candidates.size(), 5);
    EXPECT_EQ(seven.candidates.last().dealId, QStringLiteral("5"));

    const auto holed =
        decode<DealCandidatesResponse>(R"({"candidates":[{"dealId":"1"},{"title":"x"},{"dealId":"3"}]})");
    // A candidate without an id is dropped on its own and does not fail the list. The later ones
    // move up, so deal "3" is found at index 1.
    ASSERT_EQ(holed.candidates.size(), 2);
    EXPECT_EQ(holed.candidates[1].dealId, QStringLiteral("3"));
    // A missing list or one of the wrong type reads as empty, but the answer itself still has to
    // be an object.
    EXPECT_TRUE(decode<DealCandidatesResponse>(R"({"candidates":"none"})").candidates.isEmpty());
    EXPECT_TRUE(decode<DealCandidatesResponse>(R"({})").candidates.isEmpty());
    decodeFailure<DealCandidatesResponse>("[1]");

    // Building the answer in code applies the same cap of five as decoding. The six candidates
    // share the id "x" and five remain, so make() does not merge equal ids.
    QList<CopilotDealCandidate> six;
    for (int i = 0; i < 6; ++i)
        six.append(dealCandidate("x", true, i));
    EXPECT_EQ(DealCandidatesResponse::make(six).candidates.size(), 5);
}

TEST(DealPreparation, CandidateRequestsAreNormalised)
{
    // Four addresses go in and two come out: the first is trimmed and lower-cased, the second then
    // equals it and is dropped, and the empty one is left out. A title of spaces counts as no
    // title, so its key is missing from the JSON.
    const auto request = DealCandidatesRequest::make({QStringLiteral("  Anna.Rossi@Cliente.IT "),
                                                      QStringLiteral("anna.rossi@cliente.it"), QString(),
                                                      QStringLiteral("marco@altro.it")},
                                                     QStringLiteral("   "));
    EXPECT_EQ(request.emails, (QStringList{"anna.rossi@cliente.it", "marco@altro.it"}));
    EXPECT_EQ(encoded(request), QStringLiteral(R"({"emails":["anna.rossi@cliente.it","marco@altro.it"]})"));

    QStringList twelve;
    for (int i = 0; i < 12; ++i)
        twelve.append(QStringLiteral("p%1@d%1.it").arg(i));
    // At most ten addresses are sent, taken from the front in their given order.
    EXPECT_EQ(DealCandidatesRequest::make(twelve, std::nullopt).emails, twelve.mid(0, 10));

    const QString long250 = QString(250, u'a');
    // An overlong title is cut to 200 characters with no ellipsis, unlike objective texts, which
    // get one.
    EXPECT_EQ(DealCandidatesRequest::make({}, long250).title, QString(200, u'a'));
    EXPECT_EQ(DealCandidatesRequest::make({}, QStringLiteral("  Demo Q3 \n")).title, QStringLiteral("Demo Q3"));
}

TEST(DealPreparation, PrepareRequestsAreNormalised)
{
    // Of six objectives, o1 has an empty text and is dropped. That leaves o0, o2, o3, o4 and o5,
    // so the count is five and index 1 holds o2.
    QList<CallObjectiveInput> six;
    for (int i = 0; i < 6; ++i)
        six.append(CallObjectiveInput{QStringLiteral("o%1").arg(i), i == 1 ? QString() : QStringLiteral("obiettivo")});
    six[2].text = QStringLiteral("  ");
    const auto request = CopilotPrepareRequest::make(QStringLiteral("d1"), CopilotLanguage::it, true,
                                                     QStringLiteral("   "), QStringLiteral(" Demo "), six, false);
    // A stage key of spaces becomes unset instead of being sent as an empty key, and the title
    // loses its outer spaces.
    EXPECT_FALSE(request.stageKey);
    EXPECT_EQ(request.calendarTitle, QStringLiteral("Demo"));
    ASSERT_TRUE(request.objectives);
    EXPECT_EQ(request.objectives->size(), 5);
    EXPECT_EQ(request.objectives->at(1).id, QStringLiteral("o2")); // only spaces is not empty
    const QString json = encoded(request);
    EXPECT_FALSE(json.contains(QStringLiteral("stageKey")));

    const auto bare = CopilotPrepareRequest::make(QStringLiteral("d1"), CopilotLanguage::en, false,
                                                  QStringLiteral(" won "), std::nullopt, std::nullopt, true);
    // Unset optionals leave no key in the JSON, and " won " is sent trimmed.
    EXPECT_EQ(encoded(bare),
              QStringLiteral(R"({"dealId":"d1","language":"en","generateBrief":false,)"
                             R"("stageKey":"won","includeBrief":true})"));
    // An empty list differs from no list: it is sent as [], whereas the unset list in the request
    // above is left out altogether.
    const auto emptyList = CopilotPrepareRequest::make(QStringLiteral("d1"), CopilotLanguage::en, false, std::nullopt,
                                                       std::nullopt, QList<CallObjectiveInput>{}, true);
    EXPECT_TRUE(encoded(emptyList).contains(QStringLiteral("\"objectives\":[]")));
}

TEST(DealPreparation, PrepareAnswersReadLeniently)
{
    // With no items in the answer the checklist starts out as the initial one, so readers of items
    // need not handle an empty list.
    const auto bare = decode<CopilotPrepareResponse>(R"({"dealId":"d1"})");
    EXPECT_EQ(bare.items, CopilotItem::initialChecklist());
    EXPECT_FALSE(bare.stage || bare.profile || bare.brief || bare.briefGeneratedAt);
    // An empty objective list is left out when a response is encoded, the opposite of what the
    // request does with its empty list.
    EXPECT_FALSE(encoded(bare).contains(QStringLiteral("objectives")));

    // The first entry for a key wins, so "primo" stays and "secondo" is ignored. The stray 7 is
    // skipped, and the checklist still has six items although the answer names a single key.
    const auto twice = decode<CopilotPrepareResponse>(
        R"({"dealId":"d1","items":[{"key":"budget","status":"covered","evidence":"primo"},)"
        R"({"key":"budget","status":"partial","evidence":"secondo"},7]})");
    ASSERT_EQ(twice.items.size(), 6);
    for (const CopilotItem& item : twice.items) {
        if (item.key == CopilotKey::budget) {
            EXPECT_EQ(item.evidence, QStringLiteral("primo"));
        }
    }

    // The repeated "a" and the empty "b" are removed before the cap of five applies. From a, c, d,
    // e, f and g the first five stay, which puts "f" at index 4; capping first would have ended
    // the list at "d".
    const auto objectives = decode<CopilotPrepareResponse>(
        R"({"dealId":"d1","objectives":[{"id":"a","text":"uno"},{"id":"a","text":"doppio"},{"id":"b","text":""},)"
        R"({"id":"c","text":"tre"},{"id":"d","text":"quattro"},{"id":"e","text":"cinque"},{"id":"f","text":"sei"},)"
        R"({"id":"g","text":"sette"}]})");
    ASSERT_EQ(objectives.objectives.size(), 5);
    EXPECT_EQ(objectives.objectives[0].text, QStringLiteral("uno"));
    EXPECT_EQ(objectives.objectives[4].id, QStringLiteral("f"));

    // Each malformed optional part falls back by itself without failing the answer: the incomplete
    // stage, the blank brief and the text date read as unset, "yes" reads as false, and the
    // numeric title becomes empty.
    const auto broken = decode<CopilotPrepareResponse>(
        R"({"dealId":"d1","stage":{"current":{"key":"a"}},"brief":{"markdown":"  "},"briefGeneratedAt":"x",)"
        R"("briefAvailable":"yes","title":4})");
    EXPECT_FALSE(broken.stage);
    EXPECT_FALSE(broken.brief);
    EXPECT_FALSE(broken.briefAvailable);
    EXPECT_FALSE(broken.briefGeneratedAt);
    EXPECT_EQ(broken.title, QString());

    for (const char* json : {R"({"title":"x"})", R"({"dealId":null})", R"([])"})
        decodeFailure<CopilotPrepareResponse>(json);
}

// Evidence counts as seeded while it is non-empty and still equals the text stored for its key in
// seededEvidence.
TEST(DealPreparation, SeededEvidenceHoldsUntilCoachingChangesIt)
{
    CopilotState state;
    state.items = CopilotItem::initialChecklist();
    state.items[2].evidence = QStringLiteral("budget approvato");
    const CopilotKey key = state.items[2].key;
    const CopilotKey emptyKey = state.items[3].key;
    state.seededEvidence[key] = QStringLiteral("budget approvato");
    // An empty seed must not count, otherwise an item with nothing filled in would be reported as
    // seeded.
    state.seededEvidence[emptyKey] = QString();
    EXPECT_TRUE(state.isSeeded(key));
    EXPECT_FALSE(state.isSeeded(emptyKey));
    EXPECT_FALSE(state.isSeeded(state.items[0].key));
    // Just the item changes here and the stored seed stays as it was, so the comparison alone ends
    // the seeded state.
    state.items[2].evidence = QStringLiteral("ha detto 10k");
    EXPECT_FALSE(state.isSeeded(key));
}

// ---------------------------------------------------------------- deal link

TEST(CopilotDealLink, PhaseTransitionsFollowTheTable)
{
    // Candidate "a" has two matched contacts and "b" has none, so loading both proposes "a"
    // outright instead of offering a choice.
    const auto allowed = dealCandidate("a", true, 2);
    const auto loaded = QList<CopilotDealCandidate>{allowed, dealCandidate("b", true, 0)};
    // Equal to the phase linkIn() builds for proposing; rows that expect it check that the event
    // left the proposal untouched.
    const auto proposingP =
        CopilotDealLink::Phase::proposing(CopilotDealProposal::propose(dealCandidate("p", true, 1)));
    const auto of = CopilotDealLink::Phase::of;
    // Unlinking an accepted deal offers the whole list, even though loading the same candidates
    // would propose "a" by itself.
    const auto chooseLoaded = CopilotDealLink::Phase::proposing(CopilotDealProposal::choose(loaded));

    struct Case {
        LinkPhase before;
        LinkEvent event;
        CopilotDealLink::Phase after;
    };
    // Each row gives the phase before, the event and the phase after, with both loaded candidates
    // already present. Candidate answers, failures and new requests matter just in idle and
    // loadingCandidates; arriving later, they must not disturb a proposal or the seller's
    // decision. Confirming an allowed deal or linking one leads to accepted from any phase, even
    // declined, and declining works from any phase too. Losing the linked deal changes the phase
    // from accepted alone.
    const QList<Case> cases = {
        {LinkPhase::idle, LinkEvent::candidatesLoaded({allowed}),
         CopilotDealLink::Phase::proposing(CopilotDealProposal::propose(allowed))},
        {LinkPhase::idle, LinkEvent::candidatesLoaded({}), of(LinkPhase::idle)},
        {LinkPhase::loadingCandidates, LinkEvent::candidatesLoaded({}), of(LinkPhase::idle)},
        {LinkPhase::loadingCandidates, LinkEvent::candidatesLoaded(loaded),
         CopilotDealLink::Phase::proposing(CopilotDealProposal::propose(allowed))},
        {LinkPhase::proposing, LinkEvent::candidatesLoaded({allowed}), proposingP},
        {LinkPhase::declined, LinkEvent::candidatesLoaded({allowed}), of(LinkPhase::declined)},
        {LinkPhase::accepted, LinkEvent::candidatesLoaded({allowed}), of(LinkPhase::accepted)},

        {LinkPhase::idle, LinkEvent::confirm(allowed), of(LinkPhase::accepted)},
        {LinkPhase::loadingCandidates, LinkEvent::confirm(allowed), of(LinkPhase::accepted)},
        {LinkPhase::proposing, LinkEvent::confirm(allowed), of(LinkPhase::accepted)},
        {LinkPhase::declined, LinkEvent::confirm(allowed), of(LinkPhase::accepted)},
        {LinkPhase::accepted, LinkEvent::confirm(allowed), of(LinkPhase::accepted)},
        {LinkPhase::proposing, LinkEvent::confirm(dealCandidate("n", false, 3)), proposingP},

        {LinkPhase::idle, LinkEvent::linkedDealChanged(QStringLiteral("d")), of(LinkPhase::accepted)},
        {LinkPhase::loadingCandidates, LinkEvent::linkedDealChanged(QStringLiteral("d")), of(LinkPhase::accepted)},
        {LinkPhase::proposing, LinkEvent::linkedDealChanged(QStringLiteral("d")), of(LinkPhase::accepted)},
        {LinkPhase::declined, LinkEvent::linkedDealChanged(QStringLiteral("d")), of(LinkPhase::accepted)},
        {LinkPhase::accepted, LinkEvent::linkedDealChanged(QStringLiteral("d")), of(LinkPhase::accepted)},

        {LinkPhase::idle, LinkEvent::linkedDealChanged(std::nullopt), of(LinkPhase::idle)},
        {LinkPhase::loadingCandidates, LinkEvent::linkedDealChanged(std::nullopt), of(LinkPhase::loadingCandidates)},
        {LinkPhase::proposing, LinkEvent::linkedDealChanged(std::nullopt), proposingP},
        {LinkPhase::declined, LinkEvent::linkedDealChanged(std::nullopt), of(LinkPhase::declined)},
        {LinkPhase::accepted, LinkEvent::linkedDealChanged(std::nullopt), chooseLoaded},

        {LinkPhase::idle, LinkEvent::of(LinkEventKind::requestingCandidates), of(LinkPhase::loadingCandidates)},
        {LinkPhase::loadingCandidates, LinkEvent::of(LinkEventKind::requestingCandidates),
         of(LinkPhase::loadingCandidates)},
        {LinkPhase::proposing, LinkEvent::of(LinkEventKind::requestingCandidates), proposingP},
        {LinkPhase::declined, LinkEvent::of(LinkEventKind::requestingCandidates), of(LinkPhase::declined)},
        {LinkPhase::accepted, LinkEvent::of(LinkEventKind::requestingCandidates), of(LinkPhase::accepted)},

        {LinkPhase::idle, LinkEvent::of(LinkEventKind::candidatesFailed), of(LinkPhase::idle)},
        {LinkPhase::loadingCandidates, LinkEvent::of(LinkEventKind::candidatesFailed), of(LinkPhase::idle)},
        {LinkPhase::proposing, LinkEvent::of(LinkEventKind::candidatesFailed), proposingP},
        {LinkPhase::declined, LinkEvent::of(LinkEventKind::candidatesFailed), of(LinkPhase::declined)},
        {LinkPhase::accepted, LinkEvent::of(LinkEventKind::candidatesFailed), of(LinkPhase::accepted)},

        {LinkPhase::idle, LinkEvent::of(LinkEventKind::decline), of(LinkPhase::declined)},
        {LinkPhase::loadingCandidates, LinkEvent::of(LinkEventKind::decline), of(LinkPhase::declined)},
        {LinkPhase::proposing, LinkEvent::of(LinkEventKind::decline), of(LinkPhase::declined)},
        {LinkPhase::declined, LinkEvent::of(LinkEventKind::decline), of(LinkPhase::declined)},
        {LinkPhase::accepted, LinkEvent::of(LinkEventKind::decline), of(LinkPhase::declined)},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // A fresh link for each row keeps the rows independent. The index in the message counts
        // from 0 through the table, so "case 22" is the row that unlinks an accepted deal.
        CopilotDealLink link = linkIn(c.before, loaded);
        link.reduce(c.event);
        EXPECT_EQ(link.phase, c.after) << "case " << i;
    }

    // With nothing loaded, unlinking an accepted deal goes back to idle.
    CopilotDealLink bare = linkIn(LinkPhase::accepted);
    bare.reduce(LinkEvent::linkedDealChanged(std::nullopt));
    EXPECT_EQ(bare.phase, of(LinkPhase::idle));
}

TEST(CopilotDealLink, EventsChangeOnlyTheirFields)
{
    CopilotDealLink link;
    link.reduce(LinkEvent::of(LinkEventKind::requestingCandidates));
    link.reduce(LinkEvent::candidatesLoaded({dealCandidate("a", true, 0)}));
    // A lone candidate without matched contacts is offered as a choice, not proposed: being the
    // only one is not enough.
    EXPECT_EQ(link.proposal(), CopilotDealProposal::choose({dealCandidate("a", true, 0)}));
    EXPECT_TRUE(link.hasRequestedCandidates);

    // A confirm of a deal that forbids coaching changes nothing at all.
    const CopilotDealLink before = link;
    link.reduce(LinkEvent::confirm(dealCandidate("x", false, 4)));
    EXPECT_EQ(link, before);

    // Confirming does not link: the session's deal comes back as linkedDealChanged.
    link.reduce(LinkEvent::confirm(dealCandidate("a", true, 0)));
    EXPECT_FALSE(link.linkedDealID);
    EXPECT_FALSE(link.proposal());

    link.reduce(LinkEvent::linkedDealChanged(QStringLiteral("a")));
    // Deal "a" has to be linked before this answer arrives, as an answer for a deal other than the
    // linked one is dropped. It brings one objective and the next event adds the seller's own,
    // which makes two.
    link.reduce(LinkEvent::prepared(prepared("a", resolvedStage("discovery", CallStageSource::deal),
                                             {dealObjective("s1", "Capire il budget")},
                                             CopilotBrief{QStringLiteral("# Brief"), std::nullopt})));
    link.reduce(LinkEvent::objectiveAdded(QStringLiteral("Fissare la demo")));
    ASSERT_EQ(link.objectives.size(), 2);
    // The seller has picked no stage, so the chosen stage of the answer is in force.
    EXPECT_EQ(link.stageKeyInForce(), QStringLiteral("discovery"));
    EXPECT_EQ(link.nextStageKey(), QStringLiteral("proposal"));

    // The same id keeps the deal's context.
    link.reduce(LinkEvent::linkedDealChanged(QStringLiteral("a")));
    EXPECT_EQ(link.objectives.size(), 2);
    EXPECT_TRUE(link.brief);

    // Another id clears it, but keeps the candidates and the request flags.
    link.reduce(LinkEvent::of(LinkEventKind::briefRequested));
    link.reduce(LinkEvent::linkedDealChanged(QStringLiteral("b")));
    EXPECT_EQ(link.linkedDealID, QStringLiteral("b"));
    EXPECT_TRUE(link.objectives.isEmpty());
    EXPECT_FALSE(link.stage || link.brief || link.chosenStageKey || link.stageKeyInForce());
    EXPECT_EQ(link.candidates.size(), 1);
    EXPECT_TRUE(link.hasRequestedCandidates && link.hasRequestedBrief);
    EXPECT_FALSE(link.canRequestBrief());
    EXPECT_EQ(link.phase, CopilotDealLink::Phase::of(LinkPhase::accepted));
}

// Covers which parts of a prepare answer replace the link's state and which give way to what the
// seller picked, added or removed.
TEST(CopilotDealLink, PreparedAnswersMergeForTheLinkedDealOnly)
{
    CopilotDealLink link;
    link.reduce(LinkEvent::linkedDealChanged(QStringLiteral("a")));
    link.reduce(LinkEvent::objectiveAdded(QStringLiteral("Mio obiettivo")));

    // For another deal: ignored.
    CopilotDealLink other = link;
    // Works on a copy, so the comparison with the original covers stage, pick and objectives at
    // once.
    other.reduce(
        LinkEvent::prepared(prepared("z", resolvedStage("x", CallStageSource::user), {dealObjective("s", "s")})));
    EXPECT_EQ(other, link);

    // A user-sourced stage sets the seller's pick; a deal-sourced one leaves it.
    link.reduce(LinkEvent::prepared(prepared("a", resolvedStage("proposal", CallStageSource::user),
                                             {dealObjective("s1", "Uno"), dealObjective("s2", "Due")})));
    EXPECT_EQ(link.chosenStageKey, QStringLiteral("proposal"));
    EXPECT_EQ(link.objectives.size(), 3);
    // Removing an objective also records its id. Without that record the next answer, which lists
    // "s1" again, would bring it back.
    link.reduce(LinkEvent::objectiveRemoved(QStringLiteral("s1")));
    EXPECT_TRUE(link.removedObjectiveIDs.contains(QStringLiteral("s1")));
    link.reduce(LinkEvent::prepared(prepared("a", resolvedStage("discovery", CallStageSource::deal),
                                             {dealObjective("s1", "Uno"), dealObjective("s2", "Due")})));
    EXPECT_EQ(link.chosenStageKey, QStringLiteral("proposal"));
    QStringList ids;
    for (const CallObjective& o : link.objectives)
        ids.append(o.id);
    EXPECT_FALSE(ids.contains(QStringLiteral("s1"))) << ids.join(',').toStdString();

    // Without stage and objectives the objectives stay; with a stage and none only the seller's remain.
    const auto kept = link.objectives;
    link.reduce(LinkEvent::prepared(prepared("a", std::nullopt, {})));
    EXPECT_EQ(link.objectives, kept);
    EXPECT_FALSE(link.stage);
    link.reduce(LinkEvent::prepared(prepared("a", resolvedStage("discovery", CallStageSource::deal), {})));
    // The answer has a stage, so its empty list is taken as the new set and "s2" goes. Without a
    // stage, as just before, the same empty list changed nothing.
    ASSERT_EQ(link.objectives.size(), 1);
    EXPECT_EQ(link.objectives[0].origin, CallObjectiveOrigin::call);

    // A brief replaces an earlier one; an answer without one keeps it.
    link.reduce(
        LinkEvent::prepared(prepared("a", std::nullopt, {}, CopilotBrief{QStringLiteral("uno"), std::nullopt})));
    link.reduce(LinkEvent::prepared(prepared("a", std::nullopt, {})));
    ASSERT_TRUE(link.brief);
    EXPECT_EQ(link.brief->markdown, QStringLiteral("uno"));

    // With no deal linked the answer applies.
    CopilotDealLink unlinked;
    unlinked.reduce(LinkEvent::prepared(prepared("q", resolvedStage("discovery", CallStageSource::deal), {})));
    EXPECT_TRUE(unlinked.stage);

    // A removed objective may come back after another deal is linked.
    link.reduce(LinkEvent::linkedDealChanged(QStringLiteral("b")));
    // Linking "b" also forgot the removed ids, so "s1" is accepted again. The answer has no stage,
    // but its list is not empty and is therefore applied.
    link.reduce(LinkEvent::prepared(prepared("b", std::nullopt, {dealObjective("s1", "Uno")})));
    ASSERT_EQ(link.objectives.size(), 1);
    EXPECT_EQ(link.objectives[0].id, QStringLiteral("s1"));
}

TEST(CopilotDealLink, StageChoiceAndObjectiveInputs)
{
    // With no stage resolved there is nothing to ask. With no objectives the inputs are unset
    // rather than an empty list, and a prepare request built from them would omit the key instead
    // of sending [].
    CopilotDealLink link;
    EXPECT_FALSE(link.needsStageChoice());
    EXPECT_FALSE(link.objectiveInputs());
    link.reduce(LinkEvent::prepared(prepared("a", resolvedStage("discovery", CallStageSource::deal, true), {})));
    EXPECT_FALSE(link.needsStageChoice());
    // An unsure stage taken from the calendar makes the link ask the seller, whereas the confident
    // one from the deal did not.
    link.reduce(LinkEvent::prepared(prepared("a", resolvedStage("discovery", CallStageSource::calendar, false), {})));
    EXPECT_TRUE(link.needsStageChoice());

    // The checks below branch off copies of this link, since each needs the stage question still
    // open.
    CopilotDealLink blank = link;
    blank.reduce(LinkEvent::stageChosen(QStringLiteral("   ")));
    EXPECT_EQ(blank, link);
    CopilotDealLink padded = link;
    // The key is trimmed before it is stored, and the seller's pick then takes precedence over
    // "discovery" from the answer.
    padded.reduce(LinkEvent::stageChosen(QStringLiteral("  proposal \n")));
    EXPECT_EQ(padded.chosenStageKey, QStringLiteral("proposal"));
    EXPECT_TRUE(padded.stageAsked);
    EXPECT_FALSE(padded.needsStageChoice());
    EXPECT_EQ(padded.stageKeyInForce(), QStringLiteral("proposal"));
    // Putting the question off closes it just as a pick does, but without choosing a stage.
    CopilotDealLink deferred = link;
    deferred.reduce(LinkEvent::of(LinkEventKind::stageDeferred));
    EXPECT_FALSE(deferred.needsStageChoice());

    // Assigned directly, so the overlong text reaches objectiveInputs() uncut: 141 characters come
    // out as the first 139 plus the ellipsis. The temporary byte array lives until the end of the
    // statement, and dealObjective() has copied the text by then.
    link.objectives = {dealObjective("o", QString(141, u'x').toUtf8().constData())};
    const auto inputs = link.objectiveInputs();
    ASSERT_TRUE(inputs);
    EXPECT_EQ(inputs->at(0).text, QString(139, u'x') + ellipsis);
    EXPECT_EQ(inputs->at(0).id, QStringLiteral("o"));
}

// ---------------------------------------------------------------- matching

TEST(CopilotDealMatching, CandidateEmailsLeaveOutTheSellersSide)
{
    struct Case {
        const char* name;
        QList<CopilotAttendee> attendees;
        std::optional<QString> userEmail;
        QStringList expected;
    };
    auto guest = [](const char* email) { return CopilotAttendee{QString::fromUtf8(email), false}; };
    auto self = [](const char* email) { return CopilotAttendee{QString::fromUtf8(email), true}; };
    // Each address has a domain of its own, so neither duplicates nor the seller's domain can
    // remove any; what shortens the list to firstTen is the cap of ten.
    QList<CopilotAttendee> twelve;
    QStringList firstTen;
    for (int i = 0; i < 12; ++i) {
        const QString email = QStringLiteral("p%1@cliente%1.it").arg(i);
        twelve.append(CopilotAttendee{email, false});
        if (i < 10)
            firstTen.append(email);
    }
    const QList<Case> cases = {
        {"colleague at own domain", {guest("collega@talvo.it")}, QStringLiteral("io@talvo.it"), {}},
        {"padded and in capitals, twice",
         {guest("  Anna@Cliente.IT "), guest("anna@cliente.it"), guest("bruno@cliente.it")},
         std::nullopt,
         {"anna@cliente.it", "bruno@cliente.it"}},
        {"self attendee excluded with its domain",
         {self("me@venditore.it"), guest("boss@venditore.it"), guest("c@cliente.it")},
         QStringLiteral("other@altrove.it"),
         {"c@cliente.it"}},
        {"self attendee without user e-mail", {self("ME@venditore.it"), guest("x@venditore.it")}, std::nullopt, {}},
        {"no @ or nothing after it",
         {guest("nobody"), guest("trailing@"), guest("ok@c.it")},
         std::nullopt,
         {"ok@c.it"}},
        {"two @ judged after the second",
         {guest("a@talvo.it@cliente.it"), guest("b@cliente.it@talvo.it")},
         QStringLiteral("io@talvo.it"),
         {"a@talvo.it@cliente.it"}},
        {"subdomain is another domain", {guest("x@eu.talvo.it")}, QStringLiteral("io@talvo.it"), {"x@eu.talvo.it"}},
        {"own address listed as guest", {guest("IO@talvo.it")}, QStringLiteral("io@talvo.it"), {}},
        {"attendee without e-mail", {CopilotAttendee{std::nullopt, false}}, std::nullopt, {}},
        {"twelve foreign domains", twelve, QStringLiteral("io@talvo.it"), firstTen},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CopilotDealMatching::candidateEmails(c.attendees, c.userEmail), c.expected) << c.name;
}

TEST(CopilotDealMatching, RequestOnlyWhenEverythingAllows)
{
    const QStringList emails{QStringLiteral("a@b.it")};
    // The one combination that permits a request. Each line below changes a single argument, so
    // every condition is shown to block by itself; the last flag works the other way round and
    // blocks when true.
    EXPECT_TRUE(CopilotDealMatching::shouldRequestCandidates(true, true, true, emails, false));
    EXPECT_FALSE(CopilotDealMatching::shouldRequestCandidates(false, true, true, emails, false));
    EXPECT_FALSE(CopilotDealMatching::shouldRequestCandidates(true, false, true, emails, false));
    EXPECT_FALSE(CopilotDealMatching::shouldRequestCandidates(true, true, false, emails, false));
    EXPECT_FALSE(CopilotDealMatching::shouldRequestCandidates(true, true, true, {}, false));
    EXPECT_FALSE(CopilotDealMatching::shouldRequestCandidates(true, true, true, emails, true));
}

TEST(CopilotDealMatching, ProposalPicksTheOneEligibleDeal)
{
    // A deal is eligible if it allows coaching and has more than zero matched contacts. Here that
    // holds for "a" and "d"; "n" fails on permission despite its five contacts, and "m" fails
    // because -1 is no match.
    const auto a = dealCandidate("a", true, 3);
    const auto b = dealCandidate("b", true, 0);
    const auto c = dealCandidate("c", true, 0);
    const auto d = dealCandidate("d", true, 1);
    const auto barred = dealCandidate("n", false, 5);
    const auto negative = dealCandidate("m", true, -1);
    EXPECT_EQ(CopilotDealMatching::proposal({a, b, c}), CopilotDealProposal::propose(a));
    // Two eligible deals rule out a single proposal. The choice then lists the full input in its
    // order, including "b", which matched nobody.
    EXPECT_EQ(CopilotDealMatching::proposal({a, d, b}), CopilotDealProposal::choose({a, d, b}));
    // A barred deal is never proposed, yet it stays in the list to choose from. The reducer in
    // turn ignores a confirm for such a deal.
    EXPECT_EQ(CopilotDealMatching::proposal({barred}), CopilotDealProposal::choose({barred}));
    EXPECT_EQ(CopilotDealMatching::proposal({negative}), CopilotDealProposal::choose({negative}));
    // No candidates give none, which is distinct from a choice with an empty list.
    EXPECT_EQ(CopilotDealMatching::proposal({}), CopilotDealProposal::none());
}

// ---------------------------------------------------------------- prepare gate

TEST(CopilotPrepareGate, HoldsTheDealsRequestsForTheWaitLimit)
{
    // The gate is handed the time with each call, so fixed instants replace real waiting.
    const Date t = Date::fromSecondsSince1970(1'700'000'000.0);
    CopilotPrepareGate gate(5);
    const QString a = QStringLiteral("A");
    const QString b = QStringLiteral("B");
    gate.begin(a, t);
    // The limit itself is already open: 4.9 seconds after begin() the deal is held, at exactly 5
    // it is allowed. Other deals, and calls without a deal, are not held at all.
    EXPECT_FALSE(gate.allows(a, t.addingSeconds(4.9)));
    EXPECT_TRUE(gate.allows(a, t.addingSeconds(5)));
    EXPECT_TRUE(gate.allows(b, t));
    EXPECT_TRUE(gate.allows(std::nullopt, t));

    // Ending a deal that is not the held one must leave the hold in place.
    gate.end(b);
    EXPECT_FALSE(gate.allows(a, t));
    // A second begin() restarts the wait from its own time. At t+7 just 4 seconds have passed
    // since t+3, so the deal is held although the first wait would be over; at t+8 the 5 seconds
    // are up.
    gate.begin(a, t.addingSeconds(3));
    EXPECT_FALSE(gate.allows(a, t.addingSeconds(7)));
    EXPECT_TRUE(gate.allows(a, t.addingSeconds(8)));
    gate.end(a);
    // Asked for the very instant the hold began, so it is end() that opened the gate and not the
    // passing of time.
    EXPECT_TRUE(gate.allows(a, t.addingSeconds(3)));
    gate.begin(a, t);
    // Drops the hold without naming a deal, unlike end().
    gate.clear();
    EXPECT_TRUE(gate.allows(a, t));

    // A negative or NaN limit becomes 0, so begin() holds nothing even at the same instant. NaN
    // needs this care because ordered comparisons with it are false, which would make the
    // elapsed-time check meaningless.
    for (double limit : {-3.0, std::nan("")}) {
        CopilotPrepareGate zero(limit);
        EXPECT_EQ(zero.waitLimit(), 0.0);
        zero.begin(a, t);
        EXPECT_TRUE(zero.allows(a, t));
    }
}
