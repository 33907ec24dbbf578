/*
 * Pins the exact JSON of the coach's requests and how far its answers may stray from the expected
 * form before decoding fails. Most requests are built through make, which drops or cuts members,
 * and are then compared as whole strings, so the order, the spelling and the omission of members
 * are all part of the check. Answers are read member by member: a bad optional member falls back
 * to a default or to absent, while a bad required one fails with its path. The equality checks
 * matter as well, since some members take part in comparison without being written.
 */
#include "CallCoach/Protocol/CoachBodies.h"
#include "CallCoach/Protocol/CoachContext.h"
#include "CallCoach/Protocol/CoachErrors.h"
#include "CallCoach/Protocol/CoachVocabulary.h"
#include "CallCoach/Protocol/SalesGaps.h"

#include "CoachTesting.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;

namespace {

// The second text is empty and there are seven entries, so the list tells apart the two orders of
// filtering and cutting. Dropping the empty text first and then keeping five gives o1, o3, o4, o5,
// o6; cutting first would leave only four.
QList<CallObjectiveInput> sevenObjectives()
{
    QList<CallObjectiveInput> list;
    for (int i = 1; i <= 7; ++i)
        list.append({QStringLiteral("o%1").arg(i), i == 2 ? QString() : QStringLiteral("Obiettivo %1").arg(i)});
    return list;
}
} // namespace

// ---------------------------------------------------------------- vocabulary

TEST(CoachVocabulary, ItemsReadTheirStatusLeniently)
{
    struct Case {
        const char* json;
        CopilotStatus status;
        const char* evidence;
    };
    // An unknown status, a number and null all read as missing, so a status that can't be read
    // never counts as covered. Evidence that is no text reads as empty.
    const Case cases[] = {
        {R"({"key":"budget","status":"covered","evidence":"50k"})", CopilotStatus::covered, "50k"},
        {R"({"key":"budget","status":"done"})", CopilotStatus::missing, ""},
        {R"({"key":"budget","status":3,"evidence":7})", CopilotStatus::missing, ""},
        {R"({"key":"budget","status":null,"evidence":null})", CopilotStatus::missing, ""},
        {R"({"key":"budget","status":"partial"})", CopilotStatus::partial, ""},
    };
    for (const Case& c : cases) {
        const auto item = decode<CopilotItem>(c.json);
        EXPECT_EQ(item.key, CopilotKey::budget) << c.json;
        EXPECT_EQ(item.status, c.status) << c.json;
        EXPECT_EQ(item.evidence, QString::fromUtf8(c.evidence)) << c.json;
    }
    // The key gets no such leniency: an unknown or absent one fails the item, because there is no
    // topic to attach it to.
    EXPECT_EQ(decodeFailure<CopilotItem>(R"({"key":"timeline"})").kind(), DecodeError::Kind::unknownCase);
    EXPECT_EQ(decodeFailure<CopilotItem>(R"({"status":"covered"})").path(), QStringLiteral("key"));
}

TEST(CoachVocabulary, ChecklistIsAlwaysSixItemsInTopicOrder)
{
    // An empty list still yields the full starting checklist.
    EXPECT_EQ(CopilotItem::normalizedChecklist({}), CopilotItem::initialChecklist());
    // Budget is given twice and ahead of goals, so this checks both rules at once: the first entry
    // for a key wins, and the result follows topic order instead of input order.
    const auto checklist = CopilotItem::normalizedChecklist({{CopilotKey::budget, CopilotStatus::covered, "x"},
                                                             {CopilotKey::budget, CopilotStatus::partial, ""},
                                                             {CopilotKey::goals, CopilotStatus::partial, "g"}});
    ASSERT_EQ(checklist.size(), 6);
    EXPECT_EQ(checklist[0], (CopilotItem{CopilotKey::goals, CopilotStatus::partial, "g"}));
    // Budget is the fifth topic, hence index 4. The later "partial" entry has not replaced
    // "covered".
    EXPECT_EQ(checklist[4], (CopilotItem{CopilotKey::budget, CopilotStatus::covered, "x"}));
    // The topics the input does not mention are filled in as missing.
    for (int i : {1, 2, 3, 5})
        EXPECT_EQ(checklist[i].status, CopilotStatus::missing);
    // The indices used above rest on this order, so moving an enumerator changes which topic each
    // position stands for.
    EXPECT_EQ(allCases<CopilotKey>(),
              (QList<CopilotKey>{CopilotKey::goals, CopilotKey::decisionCriteria, CopilotKey::decisionMaker,
                                 CopilotKey::urgency, CopilotKey::budget, CopilotKey::competition}));
}

TEST(CoachVocabulary, SuggestionComesFromTheModelAndWritesThreeKeys)
{
    const auto suggestion = decode<CopilotSuggestion>(R"({"key":"urgency","question":"Entro quando?"})");
    EXPECT_EQ(suggestion.reason, QString());
    // The source is not part of the JSON; decoding sets it to model.
    EXPECT_EQ(suggestion.source, CopilotSuggestionSource::model());
    // The absent reason was read as empty text and is written back as such, not left out. The
    // source is not written.
    EXPECT_EQ(encoded(suggestion), QStringLiteral(R"({"key":"urgency","question":"Entro quando?","reason":""})"));
    EXPECT_EQ(decodeFailure<CopilotSuggestion>(R"({"key":"urgency"})").path(), QStringLiteral("question"));
    EXPECT_EQ(decodeFailure<CopilotSuggestion>(R"({"key":"timeline","question":"q"})").path(), QStringLiteral("key"));

    CopilotSuggestion fromRule = suggestion;
    // Only the source changes here, so the inequality below shows that it takes part in comparison
    // even though the encoded text would be the same.
    fromRule.source = CopilotSuggestionSource::rule("r1", CopilotRuleKind::nudge, std::nullopt);
    EXPECT_NE(fromRule, suggestion);
    EXPECT_TRUE(fromRule.source.isNudge());
    // A rule made without an intent reports none, whereas the question bank always reports
    // discoveryQuestion.
    EXPECT_EQ(fromRule.source.intent(), std::nullopt);
    EXPECT_EQ(CopilotSuggestionSource::bank().intent(), CopilotIntent::discoveryQuestion);
    // Two sources with the same rule id and kind still differ when only one of them has an intent.
    EXPECT_NE(CopilotSuggestionSource::rule("r1", CopilotRuleKind::question, CopilotIntent::sayShort),
              CopilotSuggestionSource::rule("r1", CopilotRuleKind::question, std::nullopt));
}

TEST(CoachVocabulary, ObjectionIsCleanedAsItIsRead)
{
    const auto objection = decode<CopilotObjection>(
        R"({"type":"budgetary","response":"  Quanto   pesa il prezzo? ","steps":["","  Chiedi il budget  ","b","c"]})");
    // An unknown type reads as other, so the response is still usable.
    EXPECT_EQ(objection.type, CopilotObjectionType::other);
    EXPECT_EQ(objection.response, QStringLiteral("Quanto pesa il prezzo?"));
    EXPECT_EQ(objection.quote, QString());
    // The empty step is dropped before the list is cut to two; cutting first would have left only
    // "Chiedi il budget".
    EXPECT_EQ(objection.steps, (QStringList{QStringLiteral("Chiedi il budget"), QStringLiteral("b")}));
    EXPECT_FALSE(objection.card);

    // One entry that is no text empties the whole list of steps, so "a" is lost too, but the
    // objection itself survives.
    const auto mixed = decode<CopilotObjection>(R"({"type":7,"response":"R","quote":5,"steps":["a",3]})");
    EXPECT_EQ(mixed.type, CopilotObjectionType::other);
    EXPECT_TRUE(mixed.steps.isEmpty());

    // The response is the one member that can't be replaced, so a blank one fails the objection
    // even when its type is valid.
    const DecodeError blank = decodeFailure<CopilotObjection>(R"({"type":"price","response":"   "})");
    EXPECT_EQ(blank.kind(), DecodeError::Kind::custom);
    EXPECT_EQ(blank.path(), QStringLiteral("response"));
    EXPECT_EQ(blank.message(), QStringLiteral("Obiezione senza domanda"));

    CopilotObjection styled = objection;
    // The line style counts in comparison, so two objections that differ only in it are not equal.
    styled.lineStyle = ObjectionLineStyle::probe;
    EXPECT_NE(styled, objection);
}

TEST(CoachVocabulary, ObjectionTypesKeepTheirWireTexts)
{
    // The wire text is the enumerator's own spelling, without the underscore used for some other
    // vocabularies such as the intent "next_step".
    EXPECT_EQ(encoded(QList<CopilotObjectionType>{CopilotObjectionType::noNeed}), QStringLiteral(R"(["noNeed"])"));
    // caseFromWire is strict and reports an unknown text as nullopt; the fallback to other happens
    // only in decoding, two checks below.
    EXPECT_EQ(caseFromWire<CopilotObjectionType>(QStringLiteral("no_need")), std::nullopt);
    EXPECT_EQ(caseFromWire<CopilotObjectionType>(QStringLiteral("noNeed")), CopilotObjectionType::noNeed);
    EXPECT_EQ(decode<QList<CopilotObjectionType>>(R"(["no_need"])").first(), CopilotObjectionType::other);
    // Decoded on its own, a type that is no text fails. Inside an objection the same kind of value
    // reads as other, so the leniency there comes from the objection's decoding.
    EXPECT_EQ(decodeFailure<QList<CopilotObjectionType>>("[3]").kind(), DecodeError::Kind::wrongType);
}

TEST(CoachVocabulary, ServiceErrorsCompareByCaseAndPayload)
{
    using E = CopilotServiceError;
    EXPECT_EQ(E::rateLimited(std::nullopt), E::rateLimited(std::nullopt));
    // An unknown waiting time is not the same error as a known one of ten seconds.
    EXPECT_NE(E::rateLimited(std::nullopt), E::rateLimited(10.0));
    EXPECT_NE(E::rejected(403), E::rejected(404));
    EXPECT_NE(E::unavailable(CopilotUnavailableReason::notSignedIn),
              E::unavailable(CopilotUnavailableReason::serverUnavailable));
    EXPECT_EQ(E::of(E::Kind::cancelled), E::of(E::Kind::cancelled));
    EXPECT_NE(E::of(E::Kind::cancelled), E::of(E::Kind::callInFlight));
    EXPECT_EQ(wireString(CopilotUnavailableReason::aiConsentMissing), QStringLiteral("aiConsentMissing"));
    EXPECT_EQ(caseFromWire<CopilotUnavailableReason>(QStringLiteral("ai_consent_missing")), std::nullopt);
    // A count is pinned so that adding or removing a reason fails here and prompts a look at its
    // wire text.
    EXPECT_EQ(allCases<CopilotUnavailableReason>().size(), 7);
}

// ---------------------------------------------------------------- sales gaps

TEST(SalesGaps, RequestBodiesByteForByte)
{
    const QList<CopilotItem> previous = {{CopilotKey::budget, CopilotStatus::covered, "x"}};
    // One offset has a fraction and one is whole, to pin that 12 is written as 12 and not as 12.0.
    const QList<CopilotUtterance> transcript = {{"Io", "Buongiorno", 1.5}, {"Interlocutore", "Salve", 12}};

    const auto withoutDeal =
        SalesGapsRequest::make(std::nullopt, CopilotLanguage::it, previous, transcript, CopilotRequestMode::automatic,
                               std::nullopt, QList<CopilotContextTurn>{}, std::nullopt, QStringLiteral("discovery"),
                               sevenObjectives(), QList<CallObjectiveOutcome>{});
    // Absent and empty optional members leave no trace in the body: the deal, the context turns,
    // the intent and the previous objectives are all gone. The stage key "discovery" was passed
    // but is dropped as well, because without a deal there is no stage to send. The automatic mode
    // is written as "auto".
    EXPECT_EQ(encoded(withoutDeal),
              QStringLiteral(R"({"language":"it","previous":[{"key":"budget","status":"covered","evidence":"x"}],)"
                             R"("transcript":[{"speaker":"Io","text":"Buongiorno","offsetSeconds":1.5},)"
                             R"({"speaker":"Interlocutore","text":"Salve","offsetSeconds":12}],"mode":"auto",)"
                             R"("objectives":[{"id":"o1","text":"Obiettivo 1"},{"id":"o3","text":"Obiettivo 3"},)"
                             R"({"id":"o4","text":"Obiettivo 4"},{"id":"o5","text":"Obiettivo 5"},)"
                             R"({"id":"o6","text":"Obiettivo 6"}]})"));

    // Every optional member is filled here, to fix their order. The required lists are empty and
    // must still be written as [], unlike the optional ones.
    const auto full = SalesGapsRequest::make(
        QStringLiteral("d-1"), CopilotLanguage::en, {}, {}, CopilotRequestMode::refresh, CopilotObjectionType::noNeed,
        QList<CopilotContextTurn>{CopilotContextTurn::make("Io", "  ciao  ")}, CopilotIntent::nextStep,
        QStringLiteral("  negotiation \n"), QList<CallObjectiveInput>{{std::nullopt, " "}},
        QList<CallObjectiveOutcome>{{"o1", CallObjectiveStatus::met, "ok"}});
    // The stage key and the context turn are trimmed, but the objective whose text is a single
    // space goes through: only a text that is truly empty is dropped. Its absent id leaves no key
    // behind.
    EXPECT_EQ(encoded(full),
              QStringLiteral(R"({"dealId":"d-1","language":"en","previous":[],"transcript":[],"mode":"refresh",)"
                             R"("openObjectionType":"noNeed","contextTurns":[{"speaker":"Io","text":"ciao"}],)"
                             R"("intent":"next_step","stageKey":"negotiation","objectives":[{"text":" "}],)"
                             R"("previousObjectives":[{"id":"o1","status":"met","evidence":"ok"}]})"));

    // There is a deal this time, so the stage key is left out only because it is blank after
    // trimming.
    const auto blankStage = SalesGapsRequest::make(QStringLiteral("d-1"), CopilotLanguage::it, {}, {},
                                                   CopilotRequestMode::automatic, std::nullopt, std::nullopt,
                                                   std::nullopt, QStringLiteral("  \n"), std::nullopt, std::nullopt);
    EXPECT_EQ(encoded(blankStage),
              QStringLiteral(R"({"dealId":"d-1","language":"it","previous":[],"transcript":[],"mode":"auto"})"));

    // A retry with half the transcript goes through the same rules and keeps the rest.
    const auto retry = full.replacingTranscript({{"Io", "x", 3}});
    // The new transcript replaces the old one instead of being appended to it.
    EXPECT_EQ(retry.transcript.size(), 1);
    // The stage key survives, which needs the deal id to be carried over too, since make drops the
    // stage without it.
    EXPECT_EQ(retry.stageKey, QStringLiteral("negotiation"));
    EXPECT_EQ(retry.previousObjectives, full.previousObjectives);
    // The transcript is stored as given: compaction belongs to the run.
    EXPECT_EQ(withoutDeal.transcript, transcript);
}

TEST(SalesGaps, ContextTurnsAreTheLastTwoCut)
{
    const QList<CopilotUtterance> three = {{"A", "uno", 1}, {"B", "due", 2}, {"A", "  tre  ", 3}};
    // The last two utterances are kept in their order, trimmed and without their offsets.
    EXPECT_EQ(CopilotContextTurn::turns(three), (QList<CopilotContextTurn>{{"B", "due"}, {"A", "tre"}}));
    // A single utterance gives one turn, and none gives an empty list.
    EXPECT_EQ(CopilotContextTurn::turns({{"A", "uno", 1}}).size(), 1);
    EXPECT_TRUE(CopilotContextTurn::turns({}).isEmpty());
    const auto cut = CopilotContextTurn::turns({{"A", QString(400, u'x'), 1}});
    // A text of 400 letters keeps 299 and ends in the ellipsis.
    EXPECT_EQ(cut.first().text, QString(299, u'x') + ellipsis);
}

TEST(SalesGaps, AnswerReadsMemberByMember)
{
    // An answer with no members is valid and reads as evaluated and consumed, with the starting
    // checklist and nothing to show.
    const auto empty = decode<SalesGapsResponse>("{}");
    EXPECT_EQ(empty.items, CopilotItem::initialChecklist());
    EXPECT_FALSE(empty.suggestion);
    EXPECT_EQ(empty.gate, CopilotGate::evaluated);
    EXPECT_FALSE(empty.objection);
    EXPECT_FALSE(empty.objectionResolved);
    EXPECT_TRUE(empty.consumed);
    EXPECT_FALSE(empty.retryAfterSeconds);
    EXPECT_TRUE(empty.objectivesStatus.isEmpty());

    struct Case {
        const char* json;
        // Each row brings its own check, since the rows look at different members.
        std::function<bool(const SalesGapsResponse&)> check;
    };
    // Unknown text for the gate reads as skipped, but a value that is no text keeps the default,
    // evaluated. A waiting time counts only when it is a finite number above zero; 1e400 is beyond
    // the range of a double. A broken suggestion or objection becomes absent and leaves the other
    // members intact.
    const Case cases[] = {
        {R"({"gate":"paused"})", [](const auto& r) { return r.gate == CopilotGate::skipped; }},
        {R"({"gate":1})", [](const auto& r) { return r.gate == CopilotGate::evaluated; }},
        {R"({"gate":"unavailable"})", [](const auto& r) { return r.gate == CopilotGate::unavailable; }},
        {R"({"retryAfterSeconds":0})", [](const auto& r) { return !r.retryAfterSeconds; }},
        {R"({"retryAfterSeconds":-3})", [](const auto& r) { return !r.retryAfterSeconds; }},
        {R"({"retryAfterSeconds":"10"})", [](const auto& r) { return !r.retryAfterSeconds; }},
        {R"({"retryAfterSeconds":1e400})", [](const auto& r) { return !r.retryAfterSeconds; }},
        {R"({"retryAfterSeconds":12.5})", [](const auto& r) { return r.retryAfterSeconds == 12.5; }},
        {R"({"consumed":false})", [](const auto& r) { return !r.consumed; }},
        {R"({"consumed":"no"})", [](const auto& r) { return r.consumed; }},
        {R"({"objectionResolved":true})", [](const auto& r) { return r.objectionResolved; }},
        {R"({"items":"all"})", [](const auto& r) { return r.items == CopilotItem::initialChecklist(); }},
        {R"({"items":[{"status":"covered"},{"key":"timeline"},{"key":"budget","status":"covered","evidence":"a"},)"
         R"({"key":"budget","status":"partial"}]})",
         [](const auto& r) {
             // The item without a key and the one with an unknown key are dropped, and the rest
             // goes through the checklist rules: six items, with the first budget entry winning.
             // The stray "covered" of the item without a key must not land on goals.
             return r.items.size() == 6 && r.items[4] == CopilotItem{CopilotKey::budget, CopilotStatus::covered, "a"}
             && r.items[0].status == CopilotStatus::missing;
         }},
        {R"({"suggestion":{"key":"budget"},"objection":{"response":"  "},)"
         R"("items":[{"key":"goals","status":"covered"}]})",
         [](const auto& r) { return !r.suggestion && !r.objection && r.items[0].status == CopilotStatus::covered; }},
        {R"({"objectivesStatus":[{"id":"1"},{"id":"2"},{"id":" "},{"id":"3"},{"id":"4"},{"id":"5"},)"
         R"({"id":"6"},{"id":"7"},{"id":"8"}]})",
         [](const auto& r) {
             // The blank id is dropped before the cut to five, so position 2 holds "3" and the
             // last one kept is "5". Cutting first would have ended at "4".
             return r.objectivesStatus.size() == 5 && r.objectivesStatus[2].id == QStringLiteral("3")
                 && r.objectivesStatus[4].id == QStringLiteral("5");
         }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(decode<SalesGapsResponse>(c.json))) << c.json;
    // Leniency applies to members only; an answer that is not an object at all fails.
    EXPECT_EQ(decodeFailure<SalesGapsResponse>("[]").kind(), DecodeError::Kind::wrongType);
}

// ---------------------------------------------------------------- ask, status, digest, context

TEST(CoachBodies, AskRequestBodies)
{
    const QList<CopilotUtterance> tail = {{"Interlocutore", "Costa troppo", 40.25}};
    // The stage key is given without a deal and is dropped, as in the sales gaps request. The
    // question is sent exactly as given, even though it is only spaces.
    const auto noDeal = AskRequest::make(std::nullopt, CopilotLanguage::it, AskTopic::priceObjection,
                                         QStringLiteral("   "), tail, QStringLiteral("discovery"), std::nullopt);
    EXPECT_EQ(encoded(noDeal),
              QStringLiteral(R"({"language":"it","topic":"priceObjection","question":"   ",)"
                             R"("transcriptTail":[{"speaker":"Interlocutore","text":"Costa troppo",)"
                             R"("offsetSeconds":40.25}]})"));
    QList<CallObjectiveInput> six;
    for (int i = 1; i <= 6; ++i)
        six.append({std::nullopt, QStringLiteral("O%1").arg(i)});
    // This body covers the other omissions: no question, a blank stage key despite the deal, and
    // six objectives cut to five. The empty transcript tail is still written.
    const auto withDeal = AskRequest::make(QStringLiteral("d"), CopilotLanguage::en, AskTopic::free, std::nullopt, {},
                                           QStringLiteral(" "), six);
    EXPECT_EQ(encoded(withDeal),
              QStringLiteral(R"({"dealId":"d","language":"en","topic":"free","transcriptTail":[],)"
                             R"("objectives":[{"text":"O1"},{"text":"O2"},{"text":"O3"},)"
                             R"({"text":"O4"},{"text":"O5"}]})"));
    const auto onlyEmpty = AskRequest::make(QStringLiteral("d"), CopilotLanguage::en, AskTopic::free, std::nullopt, {},
                                            std::nullopt, QList<CallObjectiveInput>{{std::nullopt, ""}});
    // When filtering leaves no objectives, the member becomes absent instead of an empty list, so
    // the key disappears from the body.
    EXPECT_FALSE(onlyEmpty.objectives);
}

TEST(CoachBodies, AskAnswerStatusAndDigest)
{
    EXPECT_TRUE(decode<AskResponse>(R"({"answer":"Sì"})").bullets.isEmpty());
    // One bullet that is no text empties the list, but the answer is kept; only an absent answer
    // fails.
    EXPECT_TRUE(decode<AskResponse>(R"({"answer":"Sì","bullets":["a",2]})").bullets.isEmpty());
    EXPECT_EQ(decode<AskResponse>(R"({"answer":"Sì","bullets":["a","b"]})").bullets.size(), 2);
    EXPECT_EQ(decodeFailure<AskResponse>(R"({"bullets":[]})").path(), QStringLiteral("answer"));

    EXPECT_EQ(decode<CopilotAvailability>("{}"), CopilotAvailability{});
    // Every member but the message has a wrong type or an unknown value. Each falls back
    // separately, so the message still gets through.
    const auto odd = decode<CopilotAvailability>(
        R"({"available":"true","gateMode":"strict","reason":4,"message":"Ciao","zefAvailable":"no"})");
    // The text "true" is not accepted as a boolean, so a malformed status can't switch the feature
    // on.
    EXPECT_FALSE(odd.available);
    EXPECT_FALSE(odd.gateMode);
    EXPECT_FALSE(odd.reason);
    EXPECT_EQ(odd.message, QStringLiteral("Ciao"));
    // This tests that the optional is empty, not that it holds false.
    EXPECT_FALSE(odd.zefAvailable);
    EXPECT_EQ(decode<CopilotAvailability>(R"({"gateMode":"enforce"})").gateMode, CopilotGateMode::enforce);
    CopilotAvailability status;
    EXPECT_EQ(encoded(status), QStringLiteral(R"({"salesMethodEnabled":false,"available":false})"));
    // Absent and false are distinct states: the default status omitted this key, and an explicit
    // false writes it.
    status.zefAvailable = false;
    EXPECT_EQ(encoded(status),
              QStringLiteral(R"({"salesMethodEnabled":false,"available":false,"zefAvailable":false})"));

    // Both the previous digest and the speaker are optional and leave no key when absent.
    EXPECT_EQ(encoded(LiveDigestRequest{std::nullopt, {{std::nullopt, "ciao"}}}),
              QStringLiteral(R"({"segments":[{"text":"ciao"}]})"));
    EXPECT_EQ(
        encoded(LiveDigestRequest{LiveDigestPrevious{"H", {"p"}}, {{QStringLiteral("Io"), "x"}}}),
        QStringLiteral(R"({"previous":{"headline":"H","points":["p"]},"segments":[{"speaker":"Io","text":"x"}]})"));
    // The points must be present, yet an empty list is accepted, so the two checks tell absent
    // from empty.
    EXPECT_EQ(decodeFailure<LiveDigestResponse>(R"({"headline":"H"})").path(), QStringLiteral("points"));
    EXPECT_TRUE(decode<LiveDigestResponse>(R"({"headline":"H","points":[]})").points.isEmpty());
}

TEST(CoachContext, RequestAndLenientAnswer)
{
    EXPECT_EQ(encoded(CopilotContextRequest{std::nullopt, CopilotLanguage::it}),
              QStringLiteral(R"({"language":"it"})"));
    EXPECT_EQ(encoded(CopilotContextRequest{QStringLiteral("d"), CopilotLanguage::en}),
              QStringLiteral(R"({"dealId":"d","language":"en"})"));
    EXPECT_EQ(decode<CopilotContextResponse>("{}"), CopilotContextResponse{});
    // As with availability, the text "true" does not count, and ready stays false.
    EXPECT_FALSE(decode<CopilotContextResponse>(R"({"ready":"true"})").ready);
    // Zero is a valid duration here, unlike retryAfterSeconds, where zero reads as absent.
    // Negative, textual and overflowing values are dropped below.
    EXPECT_EQ(decode<CopilotContextResponse>(R"({"ms":0})").ms, 0.0);
    for (const char* json : {R"({"ms":-1})", R"({"ms":"5"})", R"({"ms":1e400})"})
        EXPECT_FALSE(decode<CopilotContextResponse>(json).ms) << json;
    // An array where an object belongs makes only versions absent; the members on both sides of it
    // are still read.
    const auto listVersions = decode<CopilotContextResponse>(R"({"ready":true,"versions":[],"ms":3.5})");
    EXPECT_TRUE(listVersions.ready);
    EXPECT_FALSE(listVersions.versions);
    EXPECT_EQ(listVersions.ms, 3.5);
    // The same holds one level down: the numeric deal version is dropped and its two neighbours
    // stay.
    const auto versions = decode<CopilotContextResponse>(R"({"versions":{"context":"c1","deal":3,"workspace":"w"}})");
    ASSERT_TRUE(versions.versions);
    EXPECT_EQ(versions.versions->context, QStringLiteral("c1"));
    EXPECT_FALSE(versions.versions->deal);
    EXPECT_EQ(versions.versions->workspace, QStringLiteral("w"));
}

TEST(CoachAnswers, EmptyObjectReadsAsDefaultsOrNamesTheMissingKey)
{
    // Comparing with a default-constructed value ties the decoder's fallbacks to the struct's own
    // initial values; changing just one of them fails here.
    EXPECT_EQ(decode<SalesGapsResponse>("{}"), SalesGapsResponse{});
    EXPECT_EQ(decode<CopilotAvailability>("{}"), CopilotAvailability{});
    EXPECT_EQ(decode<CopilotContextResponse>("{}"), CopilotContextResponse{});
    // Answers with a required member name it.
    EXPECT_EQ(decodeFailure<AskResponse>("{}").path(), QStringLiteral("answer"));
    // Headline and points are both absent, and the error names the headline.
    EXPECT_EQ(decodeFailure<LiveDigestResponse>("{}").path(), QStringLiteral("headline"));
    // The second input is a JSON string that contains braces, which must not be unwrapped and read
    // as an object.
    for (const char* notAnObject : {"[]", "\"{}\"", "3"}) {
        EXPECT_EQ(decodeFailure<SalesGapsResponse>(notAnObject).kind(), DecodeError::Kind::wrongType);
        EXPECT_EQ(decodeFailure<CopilotAvailability>(notAnObject).kind(), DecodeError::Kind::wrongType);
        EXPECT_EQ(decodeFailure<CopilotContextResponse>(notAnObject).kind(), DecodeError::Kind::wrongType);
    }
}
