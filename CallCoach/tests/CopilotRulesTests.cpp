/*
 * Checks the engine that turns transcript segments and meeting context into coaching cards. The
 * tests enter it at two levels: match asks whether one rule's conditions hold and changes nothing,
 * while evaluate also takes in the speech, offers the card to a CopilotState and counts the
 * firing. The engine remembers which speech it has seen and when each rule fired, so the order of
 * evaluate calls within a test matters. The state can still refuse a card on its own grounds,
 * which is why several tests reset parts of it between calls.
 */
#include "CallCoach/Rules/CopilotRules.h"

#include "CoachTesting.h"
#include "CopilotStateTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;
using Segment = CopilotRules::Segment;
using Speaker = CopilotRules::Speaker;
using RuleTrigger = CopilotRules::Trigger;
using Key = CopilotKey;

namespace {

CopilotRuleSay clientSays(QStringList words) { return {CopilotRuleSpeaker::client, std::move(words)}; }

// The defaults allow one firing per call and a cooldown of 180 seconds, so a test that expects a
// second card has to pass its own limits.
CopilotRule ruleOf(const char* id, CopilotRuleKind kind, Key key, CopilotRuleWhen when, const char* question,
                   double cooldown = 180, qint64 maxPerCall = 1, std::optional<QString> answer = std::nullopt)
{
    return CopilotRule::make(QString::fromUtf8(id), QStringLiteral("default"), kind, key, std::move(when), cooldown,
                             maxPerCall, std::nullopt, CopilotRuleOutput{QString::fromUtf8(question), answer});
}

// Sets a single say-condition and leaves the other conditions unset. Several phrases in the list
// are alternatives: one of them is enough.
CopilotRuleWhen whenClientSays(QStringList words)
{
    CopilotRuleWhen when;
    when.say = QList{clientSays(std::move(words))};
    return when;
}

Segment client(const char* text, double start, double end)
{
    return Segment::make(Speaker::client, QString::fromUtf8(text), start, end);
}

Segment seller(const char* text, double start, double end)
{
    return Segment::make(Speaker::seller, QString::fromUtf8(text), start, end);
}

// The 600 seconds elapsed matter to rules with afterSeconds: 0 and 600 are reached, 600.5 is not.
// Whatever else a condition reads, such as phase or remaining time, stays unset unless the test
// fills it in.
CopilotRules::Context contextOf(QList<Segment> segments, double elapsed = 600)
{
    CopilotRules::Context context;
    context.segments = std::move(segments);
    context.elapsed = elapsed;
    return context;
}

// A coaching state that takes rule cards: switched on, meeting started, no startup silence.
CopilotState takingState()
{
    CopilotState state(true);
    state.reduce(CopilotState::Event::MeetingStarted{t(0), false}, t(0));
    return state;
}

// The word a single rule hears in the last of `segments`, or none.
std::optional<QString> heardWord(const CopilotRule& rule, const QList<Segment>& segments)
{
    // Calls match directly, so neither the seen speech nor the state can influence one case
    // through another.
    CopilotRules rules({rule}, std::nullopt);
    const auto context = contextOf(segments);
    const auto sorted = CopilotRules::sortedSegments(context.segments);
    QSet<QString> newKeys;
    // Only the last segment counts as new; earlier ones are context that a phrase may begin in.
    // The list must not be empty, since last() needs an element.
    newKeys.insert(segments.last().key());
    const auto found = rules.match(rule, 0, context, sorted, newKeys, RuleTrigger::finalized, takingState(), false);
    // No match and a match without a word both come out as none, so this helper suits rules that
    // have a say-condition.
    return found ? found->word : std::nullopt;
}

} // namespace

// A key joins the speaker letter, start, end and text length in UTF-16 units, so the emoji counts
// 2. Whole seconds keep their ".0" and other times print in full, as 0.30000000000000004 does. An
// end before the start is raised to it: 3 to 1 becomes 3.0 to 3.0.
TEST(CopilotRules, SegmentKeys)
{
    struct Case {
        Segment segment;
        const char* key;
    };
    const Case cases[] = {
        {seller("va bene", 12.5, 15.0), "s|12.5|15.0|7"},
        {client("è", 0.1, 0.30000000000000004), "c|0.1|0.30000000000000004|1"},
        {client("", 3, 1), "c|3.0|3.0|0"},
        {client("\U0001F600", 1e21, 1e21), "c|1e+21|1e+21|2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.segment.key(), QString::fromUtf8(c.key));
}

// An engine takes rules from a card set only when its mode is on; an unset mode gives none, just
// like off.
TEST(CopilotRules, RenewalKeepsHistory)
{
    const auto rule = ruleOf("r1", CopilotRuleKind::question, Key::budget, whenClientSays({"budget"}), "Che budget?");
    ObjectionCardSet off;
    off.rules = {rule};
    EXPECT_TRUE(CopilotRules(off).rules().isEmpty());
    off.rulesMode = CopilotRulesMode::off;
    EXPECT_TRUE(CopilotRules(off).rules().isEmpty());

    ObjectionCardSet on = off;
    on.rulesMode = CopilotRulesMode::on;
    on.rulesVersion = QStringLiteral("v1");
    CopilotRules engine;
    engine = engine.updated(on);
    ASSERT_EQ(engine.rules().size(), 1);
    auto state = takingState();
    // This firing creates the history that the renewals below must carry over: one count, a time
    // of t(10) and the seen segment.
    ASSERT_TRUE(
        engine.evaluate(contextOf({client("parliamo di budget", 1, 2)}), RuleTrigger::finalized, state, false, t(10)));
    const auto same = engine.updated(on);
    EXPECT_EQ(same.fireCount(QStringLiteral("r1")), 1);
    EXPECT_EQ(same.seen(), engine.seen());
    // A new version replaces the rules but keeps counts, times and seen speech. If they were lost,
    // a rule limited to one card per call could fire again on the same words after each renewal.
    on.rulesVersion = QStringLiteral("v2");
    const auto renewed = engine.updated(on);
    EXPECT_EQ(renewed.version(), QStringLiteral("v2"));
    EXPECT_EQ(renewed.fireCount(QStringLiteral("r1")), 1);
    EXPECT_EQ(renewed.lastFiredAt(QStringLiteral("r1")), t(10));
    EXPECT_EQ(renewed.seen(), engine.seen());
}

// Phrase and speech are both folded before comparing, but the word reported is the phrase as the
// rule spells it. A phrase must reach into the new segment: "troppo" plus "caro per noi" matches
// across two, while a phrase complete in the earlier segment does not count again. The star folds
// away as punctuation, so "caro*" means the whole word caro. Rule order decides between several
// hits, not the order of speaking.
TEST(CopilotRules, SayMatching)
{
    struct Case {
        const char* name;
        QStringList phrases;
        QList<Segment> segments;
        std::optional<QString> heard;
    };
    const Case cases[] = {
        {"folded phrase",
         {"Qual è il prezzo?"},
         {client("Ma, QUAL E' IL PREZZO, scusi?", 1, 3)},
         QStringLiteral("Qual è il prezzo?")},
        {"phrase split over two segments",
         {"troppo caro"},
         {client("è troppo", 1, 2), client("caro per noi", 2, 3)},
         QStringLiteral("troppo caro")},
        {"phrase wholly in the earlier segment",
         {"troppo caro"},
         {client("è troppo caro", 1, 2), client("per noi", 2, 3)},
         std::nullopt},
        {"seller in between breaks the pair",
         {"troppo caro"},
         {client("è troppo", 1, 2), seller("sì", 2, 2.5), client("caro per noi", 3, 4)},
         std::nullopt},
        {"star is no prefix: caro", {"caro*"}, {client("è caro", 1, 2)}, QStringLiteral("caro*")},
        {"star is no prefix: carissimo", {"caro*"}, {client("è carissimo", 1, 2)}, std::nullopt},
        {"first listed phrase wins",
         {"budget", "troppo caro"},
         {client("troppo caro, il budget è finito", 1, 2)},
         QStringLiteral("budget")},
        {"only the latest segment of the speaker",
         {"budget"},
         {client("il budget", 1, 2), client("altro", 3, 4)},
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rule = ruleOf("r", CopilotRuleKind::question, Key::budget, whenClientSays(c.phrases), "Q?");
        // The last segment is the client's in every case.
        EXPECT_EQ(heardWord(rule, c.segments), c.heard);
    }
}

// A monologue runs from its first start to its last end across short acknowledgements: 10 to 70
// gives 60, the client's second included. A real reply ends it, so with "ma no" added counting
// restarts at 41 and gives 29, and a reply at the end gives 0.
TEST(CopilotRules, MonologueRatioAndBackchannel)
{
    EXPECT_EQ(
        CopilotRules::sellerMonologueSeconds({seller("a", 10, 40), client("sì, certo", 40, 41), seller("b", 41, 70)}),
        60);
    EXPECT_EQ(CopilotRules::sellerMonologueSeconds(
                  {seller("a", 10, 40), client("sì, certo, ma no", 40, 41), seller("b", 41, 70)}),
              29);
    EXPECT_EQ(CopilotRules::sellerMonologueSeconds({seller("a", 10, 40), client("no", 40, 41)}), 0);
    EXPECT_EQ(CopilotRules::sellerMonologueSeconds({}), 0);
    // Text that folds to no words is not a backchannel, and neither is a run of six ok.
    EXPECT_TRUE(CopilotRules::isBackchannel(QStringLiteral("Va bene, d'accordo!")));
    EXPECT_FALSE(CopilotRules::isBackchannel(QStringLiteral("ok ok ok ok ok ok")));
    EXPECT_FALSE(CopilotRules::isBackchannel(QStringLiteral("...")));

    // The second argument is the window and the third the time elapsed. At 120 of 120 the seller
    // has 90 of 120 spoken seconds, 0.75. A window of 60 covers 60 to 120, where each side has 30,
    // so 0.5. There is no ratio while less time than the window has passed, for a window of 0, or
    // without speech.
    const QList<Segment> talk = {seller("a", 0, 90), client("b", 90, 120)};
    EXPECT_FALSE(CopilotRules::sellerTalkRatio(talk, 120, 119));
    EXPECT_EQ(CopilotRules::sellerTalkRatio(talk, 120, 120), 0.75);
    EXPECT_EQ(CopilotRules::sellerTalkRatio(talk, 60, 120), 0.5);
    EXPECT_FALSE(CopilotRules::sellerTalkRatio(talk, 0, 120));
    EXPECT_FALSE(CopilotRules::sellerTalkRatio({}, 60, 120));
}

// Each case changes one condition and, where needed, one context value on a shared base. A
// condition whose value is unknown fails rather than passes: no phase, no remaining time, or NaN.
// An empty phase list matches nothing instead of everything. Bounds are inclusive, so 600 seconds
// elapsed satisfies afterSeconds 600.
TEST(CopilotRules, ContextConditions)
{
    struct Case {
        const char* name;
        std::function<void(CopilotRuleWhen&)> when;
        std::function<void(CopilotRules::Context&)> context;
        bool openObjection;
        bool holds;
    };
    const auto none = [](CopilotRules::Context&) {};
    const Case cases[] = {
        {"phase ignores case", [](CopilotRuleWhen& w) { w.phase = QStringList{"Discovery"}; },
         [](CopilotRules::Context& c) { c.phase = QStringLiteral("discovery"); }, false, true},
        {"phase from the deal status", [](CopilotRuleWhen& w) { w.phase = QStringList{"WON"}; },
         [](CopilotRules::Context& c) { c.dealStatus = QStringLiteral("won"); }, false, true},
        {"empty phase list", [](CopilotRuleWhen& w) { w.phase = QStringList{}; },
         [](CopilotRules::Context& c) { c.phase = QStringLiteral("discovery"); }, false, false},
        {"no phase known", [](CopilotRuleWhen& w) { w.phase = QStringList{"discovery"}; }, none, false, false},
        {"missing key partial", [](CopilotRuleWhen& w) { w.missing = QList{Key::goals}; }, none, false, true},
        {"missing key covered", [](CopilotRuleWhen& w) { w.missing = QList{Key::budget}; }, none, false, false},
        {"after seconds reached", [](CopilotRuleWhen& w) { w.afterSeconds = 600; }, none, false, true},
        {"after seconds not reached", [](CopilotRuleWhen& w) { w.afterSeconds = 600.5; }, none, false, false},
        {"remaining unknown", [](CopilotRuleWhen& w) { w.remainingSeconds = 90; }, none, false, false},
        {"remaining 60 of 90", [](CopilotRuleWhen& w) { w.remainingSeconds = 90; },
         [](CopilotRules::Context& c) { c.remainingSeconds = 60; }, false, true},
        {"remaining 100 of 90", [](CopilotRuleWhen& w) { w.remainingSeconds = 90; },
         [](CopilotRules::Context& c) { c.remainingSeconds = 100; }, false, false},
        {"remaining NaN", [](CopilotRuleWhen& w) { w.remainingSeconds = 90; },
         [](CopilotRules::Context& c) { c.remainingSeconds = std::numeric_limits<double>::quiet_NaN(); }, false, false},
        {"no open objection", [](CopilotRuleWhen& w) { w.noOpenObjection = true; }, none, true, false},
        {"only without the answer engine", [](CopilotRuleWhen& w) { w.onlyWithoutZef = true; },
         [](CopilotRules::Context& c) { c.zefUnavailable = true; }, false, true},
        {"answer engine present", [](CopilotRuleWhen& w) { w.onlyWithoutZef = true; }, none, false, false},
        {"talk ratio",
         [](CopilotRuleWhen& w) {
             // In the base context the last 120 seconds run from 480 to 600, with the seller
             // speaking 90 of them. That is 0.75, above the 0.6 asked for.
             w.sellerTalkRatio = CopilotRuleTalkRatio{0.6, 120};
         },
         none, false, true},
        {"monologue", [](CopilotRuleWhen& w) { w.sellerMonologueSeconds = 60; }, none, false, false},
    };
    // One state serves all cases, which works because match leaves it unchanged. The item
    // positions have to line up with the keys in the two missing cases: a partial item still
    // counts as missing, a covered one does not.
    auto state = takingState();
    state.items[0].status = CopilotStatus::partial;
    state.items[4].status = CopilotStatus::covered;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotRuleWhen when;
        c.when(when);
        const auto rule = ruleOf("r", CopilotRuleKind::question, Key::goals, when, "Q?");
        // The client speaks last and with more than an acknowledgement, so the monologue is 0
        // seconds and the monologue case fails while the talk ratio case holds.
        auto context = contextOf({seller("a", 480, 570), client("b", 570, 600)});
        c.context(context);
        const CopilotRules rules({rule}, std::nullopt);
        const auto sorted = CopilotRules::sortedSegments(context.segments);
        // No keys are passed as new, since none of these rules has a say-condition that would need
        // fresh speech.
        const auto found = rules.match(rule, 0, context, sorted, {}, RuleTrigger::finalized, state, c.openObjection);
        EXPECT_EQ(found.has_value(), c.holds);
    }
}

// The cooldown is 0 and the maximum 2, so what stops the rule here is either speech already heard
// or the count.
TEST(CopilotRules, EvaluateHearsNewSpeechOnce)
{
    CopilotRules rules({ruleOf("prezzo", CopilotRuleKind::question, Key::budget, whenClientSays({"troppo caro"}),
                               "Hai capito {match}?", 0, 2)},
                       std::nullopt);
    auto state = takingState();
    auto context = contextOf({client("è troppo caro", 1, 2)});
    const auto fired = rules.evaluate(context, RuleTrigger::finalized, state, false, t(100));
    ASSERT_TRUE(fired);
    // The placeholder receives the matched phrase.
    EXPECT_EQ(fired->question, QStringLiteral("Hai capito troppo caro?"));
    EXPECT_EQ(state.suggestion->source.ruleId, QStringLiteral("prezzo"));
    const auto before = state;
    // The segment's key was stored by the first call, so the same context yields nothing and the
    // state must stay equal to its copy.
    EXPECT_FALSE(rules.evaluate(context, RuleTrigger::finalized, state, false, t(101)));
    EXPECT_EQ(state, before);
    // The card is removed by hand so that the next offer meets a state without one. The appended
    // segment then supplies a key not yet seen.
    state.suggestion.reset();
    context.segments.append(client("davvero troppo caro", 3, 4));
    EXPECT_TRUE(rules.evaluate(context, RuleTrigger::finalized, state, false, t(300)));
    state.suggestion.reset();
    context.segments.append(client("sempre troppo caro", 5, 6));
    EXPECT_FALSE(rules.evaluate(context, RuleTrigger::finalized, state, false, t(600))) << "max per call 2";
    EXPECT_EQ(rules.fireCount(QStringLiteral("prezzo")), 2);
}

// Speech is marked as seen even when the state is off. Otherwise switching coaching on would bring
// up a card for words spoken before that.
TEST(CopilotRules, DisabledStateStillConsumesSpeech)
{
    CopilotRules rules({ruleOf("r", CopilotRuleKind::question, Key::budget, whenClientSays({"budget"}), "Q?")},
                       std::nullopt);
    CopilotState off(false);
    const auto context = contextOf({client("il budget", 1, 2)});
    EXPECT_FALSE(rules.evaluate(context, RuleTrigger::finalized, off, false, t(10)));
    auto on = takingState();
    EXPECT_FALSE(rules.evaluate(context, RuleTrigger::finalized, on, false, t(11)));
}

TEST(CopilotRules, CooldownBoundaryAndRefusedOffer)
{
    CopilotRuleWhen when;
    // Zero seconds are always reached, so this rule depends on timing and limits rather than on
    // what is said.
    when.afterSeconds = 0;
    CopilotRules rules({ruleOf("tempo", CopilotRuleKind::nudge, Key::urgency, when, "Fissa il prossimo passo", 180, 2)},
                       std::nullopt);
    const Date ten = t(36000); // 10:00:00 on the meeting clock
    auto silenced = takingState();
    // The silence ends one second after the offer, so the state refuses the card although the
    // rule's conditions hold.
    silenced.startupSilenceUntil = ten.addingSeconds(1);
    int segment = 0;
    // Each call returns a segment with new times and therefore a new key. With a repeated context
    // the engine would see no new speech, and the cooldown would not be what is tested.
    const auto nextContext = [&] {
        ++segment;
        return contextOf({client("altro", segment, segment + 0.5)});
    };
    EXPECT_FALSE(rules.evaluate(nextContext(), RuleTrigger::finalized, silenced, false, ten));
    EXPECT_EQ(rules.fireCount(QStringLiteral("tempo")), 0) << "a refused offer counts nothing";
    auto state = takingState();
    // Firing at the very instant of the refused offer shows that the refusal started no cooldown.
    ASSERT_TRUE(rules.evaluate(nextContext(), RuleTrigger::finalized, state, false, ten));
    state.reduce(CopilotState::Event::DismissSuggestion{Key::urgency}, ten.addingSeconds(5));
    // The state paces cards by its own records as well. Clearing them keeps that pacing from
    // standing in for the rule's cooldown.
    state.lastSuggestedAt.clear();
    state.lastShownAt.reset();
    EXPECT_FALSE(rules.evaluate(nextContext(), RuleTrigger::finalized, state, false, ten.addingSeconds(179)));
    state.suppressedUntil.clear();
    // The cooldown is over at exactly 180 seconds, not just after. This is the second firing,
    // still within the maximum of 2.
    EXPECT_TRUE(rules.evaluate(nextContext(), RuleTrigger::finalized, state, false, ten.addingSeconds(180)));
}

// An objection rule may fire while another objection is open and replaces it, whereas a question
// rule has to wait.
TEST(CopilotRules, ObjectionRules)
{
    CopilotRuleWhen noSay;
    noSay.afterSeconds = 0;
    CopilotRules rules({ruleOf("obiezione", CopilotRuleKind::objection, Key::budget, noSay, "Rispetto a cosa?", 0, 5,
                               QStringLiteral("Vediamo il valore")),
                        ruleOf("domanda", CopilotRuleKind::question, Key::goals, noSay, "Obiettivi?")},
                       std::nullopt);
    ASSERT_TRUE(rules.hasObjectionRules());
    auto state = takingState();
    // The open objection is of type timing, so the price type found later can only come from the
    // rule's budget key.
    state.reduce(CopilotState::Event::ObjectionSuspected{CopilotObjectionType::timing, QStringLiteral("?"), 15}, t(50));
    auto context = contextOf({client("vediamo", 1, 2)});
    // Text still being recognised is kept apart from the segments and is evaluated with its own
    // trigger.
    context.volatileClient = client("non saprei davvero", 3, 4);
    const auto fired = rules.evaluate(context, RuleTrigger::volatileText, state, false, t(51));
    ASSERT_TRUE(fired);
    EXPECT_EQ(fired->ruleID, QStringLiteral("obiezione"));
    EXPECT_EQ(fired->answer, QStringLiteral("Vediamo il valore"));
    ASSERT_TRUE(state.objection);
    EXPECT_EQ(state.objection->type, CopilotObjectionType::price) << "budget stands for price";
    EXPECT_EQ(state.objection->quote, QString()) << "a rule without say-conditions heard nothing to quote";
    ASSERT_TRUE(state.objection->card);
    EXPECT_EQ(state.objection->card->answer, QStringLiteral("Vediamo il valore"));
    // Cooldown 0 and a maximum of 5 would allow another card, so the unchanged text is what holds
    // it back.
    EXPECT_FALSE(rules.evaluate(context, RuleTrigger::volatileText, state, false, t(52))) << "unchanged text";
    // A fresh segment rules out repeated speech as the reason for the refusal that follows.
    context.segments.append(client("ok", 5, 6));
    EXPECT_FALSE(rules.evaluate(context, RuleTrigger::finalized, state, false, t(53)))
        << "a question waits while an objection is open";
}

// Without a matched phrase the placeholder becomes empty text and the space before it remains. If
// nothing is left, the rule yields no card at all. The limit of 240 includes the ellipsis, so 300
// letters become 239 plus the mark.
TEST(CopilotRules, QuestionTexts)
{
    struct Case {
        const char* name;
        bool withSay;
        QString question;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"placeholder without say", false, QStringLiteral("Hai capito {match}?"), QStringLiteral("Hai capito ?")},
        {"only the placeholder", false, QStringLiteral("{match}"), std::nullopt},
        {"cut to 240", false, QString(300, QLatin1Char('a')), QString(239, QLatin1Char('a')) + ellipsis},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CopilotRuleWhen when;
        when.afterSeconds = 0;
        auto rule = ruleOf("r", CopilotRuleKind::question, Key::goals, when, "x");
        // Set on the finished rule, so that evaluate receives exactly the text of the case.
        rule.output.question = c.question;
        CopilotRules rules({rule}, std::nullopt);
        auto state = takingState();
        const auto fired =
            rules.evaluate(contextOf({client("bene", 1, 2)}), RuleTrigger::finalized, state, false, t(10));
        EXPECT_EQ(fired ? std::optional(fired->question) : std::nullopt, c.expected);
    }
}

// NaN compares false with every number, so ordering by plain less-than would break the consistency
// a sort relies on; such segments go last instead. Of the others, z starts at 1, a and c share 5
// to 7 and keep their transcript order, and b follows because it ends at 9.
TEST(CopilotRules, SortedSegmentsPutNaNLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<Segment> segments = {client("nan", nan, nan), seller("b", 5, 9), client("a", 5, 7), seller("c", 5, 7),
                                     client("z", 1, 2)};
    QStringList order;
    for (const auto& segment : CopilotRules::sortedSegments(segments))
        order.append(segment.text);
    EXPECT_EQ(order, (QStringList{"z", "a", "c", "b", "nan"})) << "start, then end, equal times in transcript order";
}
