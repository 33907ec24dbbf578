/*
 * Checks how a call coach playbook (objection cards, answering styles, question bank and rules) is
 * read from JSON, and how a finished set then picks the lines to show. Most tests decode a small
 * JSON text and compare fields, or catch the decoding error and compare its kind, path and Italian
 * message. Rule tests start from one valid rule and change a single key, so a result can be traced
 * to that key. Later tests move from reading to choosing: variants matched against a quote, then
 * style lines laid over a card. Throughout, the built-in set is the yardstick for cards that a
 * playbook lacks.
 */
#include "CallCoach/Playbook/ObjectionCardSet.h"

#include "BuildPaths.h"
#include "CoachTesting.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo;
using namespace talvo::coach;
using namespace talvo::coach::testing;
using Type = CopilotObjectionType;

namespace {

// Reads a data file from the source tree, so the result does not depend on the directory the tests
// run in. A file that cannot be opened fails the test through EXPECT and yields empty bytes;
// ASSERT cannot be used in a function that returns a value.
QByteArray fixture(const char* name)
{
    QFile file(QString::fromUtf8(build::sourceDir) + QStringLiteral("/CallCoach/tests/data/")
               + QString::fromUtf8(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// A valid rule with `key` set to the JSON text `raw`, or removed when `raw` is null.
QByteArray ruleWith(const char* key, const char* raw)
{
    // Parsed afresh on each call, so a key changed for one case cannot leak into the next. As raw
    // is JSON text, a string value must bring its own quotes: "crm" with quotes is a string, 5
    // without them a number.
    json::object rule = parseJson(std::string_view(R"({"id":"r1","kind":"question","key":"budget","when":{},)"
                                                   R"("output":{"question":"Che budget avete?"}})"))
                            .as_object();
    if (raw)
        rule[key] = parseJson(std::string_view(raw));
    else
        rule.erase(key);
    return writeJson(rule);
}

} // namespace

// ---------------------------------------------------------------- rules

TEST(PlaybookRule, MinimalRuleTakesItsDefaults)
{
    // The \n stands inside a raw literal, so it reaches the parser as a JSON escape and becomes a
    // real newline, which is trimmed along with the spaces.
    const auto rule = decodeJson<CopilotRule>(ruleWith("id", R"("  r1\n")"));
    EXPECT_EQ(rule.id, QStringLiteral("r1"));
    EXPECT_EQ(rule.source, QStringLiteral("default"));
    EXPECT_EQ(rule.cooldownSeconds, 180);
    EXPECT_EQ(rule.maxPerCall, 1);
    EXPECT_FALSE(rule.intent);
    EXPECT_EQ(rule.when, CopilotRuleWhen{});
    // Encoding writes the defaults out in full, although the input had none of them, but leaves
    // out the absent intent. The key order is part of the expected text.
    EXPECT_EQ(encoded(rule),
              QStringLiteral(R"({"id":"r1","source":"default","kind":"question","key":"budget",)"
                             R"("when":{},"output":{"question":"Che budget avete?"},)"
                             R"("cooldown_seconds":180,"max_per_call":1})"));
}

// Values that a rule accepts, some of them only by falling back: a source or intent of the wrong
// type does not cost the rule, while a cooldown given as a string does, as the rejection test
// below shows.
TEST(PlaybookRule, AcceptedValues)
{
    // The check is a predicate over the whole rule because each case looks at a different field.
    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const CopilotRule&)> check;
    };
    // Both ends of the ranges belong to them: a cooldown of 0 or 14400 is kept as it is. Minus
    // zero must lose its sign, which == cannot see, hence signbit. A null cooldown counts as
    // absent and gives 180, and 2.0 is accepted as the whole number 2.
    const Case cases[] = {
        {"source", "5", [](const auto& r) { return r.source == QStringLiteral("default"); }},
        {"source", R"("crm")", [](const auto& r) { return r.source == QStringLiteral("crm"); }},
        {"cooldown_seconds", "0", [](const auto& r) { return r.cooldownSeconds == 0; }},
        {"cooldown_seconds", "-0.0",
         [](const auto& r) { return r.cooldownSeconds == 0 && !std::signbit(r.cooldownSeconds); }},
        {"cooldown_seconds", "14400", [](const auto& r) { return r.cooldownSeconds == 14400; }},
        {"cooldown_seconds", "null", [](const auto& r) { return r.cooldownSeconds == 180; }},
        {"max_per_call", "0", [](const auto& r) { return r.maxPerCall == 0; }},
        {"max_per_call", "2.0", [](const auto& r) { return r.maxPerCall == 2; }},
        {"intent", R"("whenever")", [](const auto& r) { return !r.intent; }},
        {"intent", "4", [](const auto& r) { return !r.intent; }},
        {"intent", R"("say_short")", [](const auto& r) { return r.intent == CopilotIntent::sayShort; }},
        {"when", R"({"phase":null})", [](const auto& r) { return !r.when.phase; }},
        {"when",
         R"({"after_seconds":14400,"remaining_seconds":0,"seller_talk_ratio":{"min":1,"window_seconds":14400}})",
         [](const auto& r) {
             // The talk ratio sits on its upper limits here, a share of 1 over a window of 14400
             // seconds; 1.2 and a window of 0 are refused in the next test.
             return r.when.afterSeconds == 14400 && r.when.remainingSeconds == 0
                 && r.when.sellerTalkRatio == CopilotRuleTalkRatio{1, 14400};
         }},
        {"when", R"({"say":[{"who":"seller","words":["Prezzo"]}],"missing":["budget"],"no_open_objection":true})",
         [](const auto& r) {
             // Dereferencing say and missing relies on this case having set both; a condition left
             // out of the JSON stays empty, as phase does above.
             return r.when.say->first().who == CopilotRuleSpeaker::seller
                 && r.when.missing->first() == CopilotKey::budget && r.when.noOpenObjection == true;
         }},
        {"output", R"({"question":"  due   parole\n","answer":"   "})",
         [](const auto& r) { return r.output.question == QStringLiteral("due parole") && !r.output.answer; }},
        {"output", R"({"question":"q","answer":7})", [](const auto& r) { return !r.output.answer; }},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(c.check(decodeJson<CopilotRule>(ruleWith(c.key, c.raw)))) << c.key << ' ' << c.raw;

    // 300 letters are cut to 239 followed by the ellipsis: an overlong question is shortened, not
    // refused. The byte array must stay a named variable, since ruleWith receives only a pointer
    // into it.
    const QByteArray longQuestion = R"({"question":")" + QByteArray(300, 'q') + R"("})";
    EXPECT_EQ(decodeJson<CopilotRule>(ruleWith("output", longQuestion.constData())).output.question,
              QString(239, u'q') + ellipsis);
}

// Each rejection is pinned by its kind and by the path to the exact spot, down to list positions
// such as when.say[0].who. Rules that the type checks itself have the kind custom and an Italian
// message; missing keys, wrong types and unknown enum names are ordinary decoding errors.
TEST(PlaybookRule, RejectedRulesSayWhyAtTheirKey)
{
    struct Case {
        const char* key;
        const char* raw;
        DecodeError::Kind kind;
        const char* path;
        const char* message; // nullptr: an ordinary decoding error
    };
    using K = DecodeError::Kind;
    // One unknown condition rejects the rule even beside a valid one: phase with seller_monologue
    // fails at when.seller_monologue. Ignoring it would leave a rule that fires under fewer
    // conditions than were written. The limits are tight: 14400 passes above, while 14400.5 and
    // 14401 fail here. A max_per_call of 2.5 or 1e30 is an invalid value because it does not fit a
    // whole number, whereas -1 fits and fails the rule's own check.
    const Case cases[] = {
        {"id", R"("   ")", K::custom, "id", "Regola senza id"},
        {"id", nullptr, K::missing, "id", nullptr},
        {"output", R"({"question":" \n "})", K::custom, "output.question", "Regola senza testo"},
        {"output", R"({"answer":"a"})", K::missing, "output.question", nullptr},
        {"cooldown_seconds", "14400.5", K::custom, "cooldown_seconds", "Cooldown fuori misura"},
        {"cooldown_seconds", "-1", K::custom, "cooldown_seconds", "Cooldown fuori misura"},
        {"cooldown_seconds", R"("60")", K::wrongType, "cooldown_seconds", nullptr},
        {"max_per_call", "-1", K::custom, "max_per_call", "Tetto negativo"},
        {"max_per_call", "2.5", K::invalidValue, "max_per_call", nullptr},
        {"max_per_call", "1e30", K::invalidValue, "max_per_call", nullptr},
        {"when", R"({"phse":["demo"]})", K::custom, "when.phse", "Condizione sconosciuta"},
        {"when", R"({"phase":["demo"],"seller_monologue":30})", K::custom, "when.seller_monologue",
         "Condizione sconosciuta"},
        {"when", R"({"after_seconds":14401})", K::custom, "when.after_seconds", "Secondi fuori misura"},
        {"when", R"({"seller_monologue_seconds":-2})", K::custom, "when.seller_monologue_seconds",
         "Secondi fuori misura"},
        {"when", R"({"remaining_seconds":"10"})", K::wrongType, "when.remaining_seconds", nullptr},
        {"when", R"({"seller_talk_ratio":{"min":1.2,"window_seconds":60}})", K::custom, "when.seller_talk_ratio",
         "Quota fuori misura"},
        {"when", R"({"seller_talk_ratio":{"min":0.5,"window_seconds":0}})", K::custom, "when.seller_talk_ratio",
         "Quota fuori misura"},
        {"when", R"({"seller_talk_ratio":{"min":0.5}})", K::missing, "when.seller_talk_ratio.window_seconds", nullptr},
        {"when", R"({"say":[{"who":"buyer","words":["x"]}]})", K::unknownCase, "when.say[0].who", nullptr},
        {"when", R"({"missing":["timeline"]})", K::unknownCase, "when.missing[0]", nullptr},
        {"when", nullptr, K::missing, "when", nullptr},
        {"kind", R"("whatever")", K::unknownCase, "kind", nullptr},
        {"key", R"("timeline")", K::unknownCase, "key", nullptr},
    };
    for (const Case& c : cases) {
        // A null raw removes the key, so the same loop covers missing keys and bad values.
        const DecodeError error = decodeFailure<CopilotRule>(ruleWith(c.key, c.raw));
        EXPECT_EQ(error.kind(), c.kind) << c.key << ' ' << (c.raw ? c.raw : "(removed)");
        EXPECT_EQ(error.path(), QString::fromUtf8(c.path)) << c.key << ' ' << (c.raw ? c.raw : "(removed)");
        // Only the messages of the rule's own checks are compared; the wording of ordinary
        // decoding errors is left open.
        if (c.message) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message)) << c.key;
        }
    }
    // A number beyond any double is refused as it is read.
    EXPECT_EQ(decodeFailure<CopilotRule>(R"({"id":"r","kind":"nudge","key":"goals","when":{},)"
                                         R"("output":{"question":"q"},"cooldown_seconds":1e400})")
                  .path(),
              QStringLiteral("cooldown_seconds"));
}

// Rules built in code go through make, which corrects numbers where decoding would refuse them, so
// there is no error for the caller to handle.
TEST(PlaybookRule, BuiltInCodeClampsItsNumbers)
{
    const auto rule = CopilotRule::make("r", "default", CopilotRuleKind::nudge, CopilotKey::urgency, {}, -5, -3,
                                        std::nullopt, {QStringLiteral("q"), std::nullopt});
    // The cooldown of -5 and the cap of -3 both rise to 0.
    EXPECT_EQ(rule.cooldownSeconds, 0);
    EXPECT_EQ(rule.maxPerCall, 0);
    // NaN makes every ordered comparison false, so a clamp built on comparisons alone could let it
    // through; it has to end as 0 too.
    EXPECT_EQ(CopilotRule::make("r", "default", CopilotRuleKind::nudge, CopilotKey::urgency, {},
                                std::numeric_limits<double>::quiet_NaN(), 2, std::nullopt, {})
                  .cooldownSeconds,
              0);
}

// ---------------------------------------------------------------- styles and question bank

TEST(ObjectionStyles, LineSetsNeedAQuestion)
{
    // A question of blanks counts as no question, and the error points at the question key.
    const DecodeError noQuestion = decodeFailure<CopilotStyleLines>(R"({"question":" \n ","answer":"a"})");
    EXPECT_EQ(noQuestion.path(), QStringLiteral("question"));
    EXPECT_EQ(noQuestion.message(), QStringLiteral("Stile senza domanda"));
    // An absent question gives the same message as a blank one, unlike a rule's output, where
    // absence is an ordinary missing-key error.
    EXPECT_EQ(decodeFailure<CopilotStyleLines>(R"({"answer":"a"})").message(), QStringLiteral("Stile senza domanda"));
    // Only the question is required. Qt treats a null and an empty QString as equal, so this
    // comparison holds for either.
    EXPECT_EQ(decode<CopilotStyleLines>(R"({"question":"q"})").answer, QString());
    // Style lines are shorter than rule questions: 100 letters become 89 and the ellipsis.
    EXPECT_EQ(decodeJson<CopilotStyleLines>(R"({"question":")" + QByteArray(100, 'x') + R"("})").question,
              QString(89, u'x') + ellipsis);
    // The two sets of lines come as a pair: with only probe given, decoding fails at merit.
    EXPECT_EQ(decodeFailure<CopilotObjectionStyles>(R"({"probe":{"question":"q"}})").path(), QStringLiteral("merit"));
    // Lines made in code are cut at the same length as decoded ones, here from 95 letters to 89
    // and the ellipsis.
    EXPECT_EQ(CopilotStyleLines::make(QStringLiteral("  a  b "), QString(95, u'z')).answer,
              QString(89, u'z') + ellipsis);
}

TEST(QuestionBank, ItemsAndNextQuestion)
{
    // The bank mixes good and bad entries on purpose. Of the five budget questions, the blank one
    // and the number 4 are dropped and three stay. The second budget item is a duplicate key and
    // the last item has no key, so both go, which leaves budget, urgency and goals.
    const auto bank = decode<CopilotQuestionBank>(
        R"({"phase":"   ","dealStatus":" aperta ","items":[)"
        R"({"key":"budget","questions":["Perché no?","   ","Che budget?",4,"Chi decide?"],"hint":" Ascolta "},)"
        R"({"key":"urgency","questions":"Quando?"},{"key":"budget","questions":["Doppione"]},)"
        R"({"key":"goals","questions":["a","b","c","d","e","f"]},{"questions":["senza chiave"]}]})");
    // Blank text reads as absent, while text with blanks around it is trimmed and kept.
    EXPECT_FALSE(bank.phase);
    EXPECT_EQ(bank.dealStatus, QStringLiteral("aperta"));
    // ASSERT stops the test here if the count is wrong, so that the indexing below cannot run past
    // the list.
    ASSERT_EQ(bank.items.size(), 3);
    EXPECT_EQ(
        bank.items[0].questions,
        (QStringList{QStringLiteral("Perché no?"), QStringLiteral("Che budget?"), QStringLiteral("Chi decide?")}));
    EXPECT_EQ(bank.items[0].hint, QStringLiteral("Ascolta"));
    // A bare string in place of a list does not cost the item: it stays, with no questions.
    EXPECT_TRUE(bank.items[1].questions.isEmpty());
    // Six questions were given and three are kept, so an item is capped at three.
    EXPECT_EQ(bank.items[2].questions.size(), 3);
    EXPECT_FALSE(decode<CopilotQuestionBank>(R"({"phase":5})").phase);

    // With nothing asked yet, the first question comes back together with the hint of its item.
    EXPECT_EQ(bank.nextQuestion(CopilotKey::budget, {}),
              (CopilotBankQuestion{QStringLiteral("Perché no?"), QStringLiteral("Ascolta")}));
    // Questions already asked are given in a reduced form, and "perche no" must match "Perché
    // no?": case, accents and punctuation do not count. With the first two asked, the third is
    // next.
    EXPECT_EQ(
        bank.nextQuestion(CopilotKey::budget, {QStringLiteral("perche no"), QStringLiteral("che budget")})->question,
        QStringLiteral("Chi decide?"));
    // Once all three have been asked there is no result; the bank does not start over.
    EXPECT_FALSE(bank.nextQuestion(
        CopilotKey::budget, {QStringLiteral("perche no"), QStringLiteral("che budget"), QStringLiteral("chi decide")}));
    // Nothing to ask has two causes: urgency is in the bank with an empty list, and competition is
    // not in it at all.
    EXPECT_FALSE(bank.nextQuestion(CopilotKey::urgency, {}));
    EXPECT_FALSE(bank.nextQuestion(CopilotKey::competition, {}));
}

// ---------------------------------------------------------------- the playbook

TEST(ObjectionCardSet, BrokenPlaybookKeepsWhatReads)
{
    // Decoding must succeed here although parts of the playbook do not read: what cannot be used
    // is left out and the rest is kept.
    const auto set = decodeJson<ObjectionCardSet>(fixture("broken-playbook.json"));
    EXPECT_EQ(set.playbookVersion, QStringLiteral("v7"));
    EXPECT_TRUE(set.personalized);
    EXPECT_EQ(set.generatedAt, 1700000000000.0);

    // Stops the test unless price is the only card, since the next line takes a reference to it.
    ASSERT_EQ(set.cards.keys(), QList<Type>{Type::price});
    const ObjectionCard& price = set.cards[Type::price];
    EXPECT_EQ(price.type, Type::price); // the key, not the card's own "trust"
    EXPECT_EQ(price.question, QStringLiteral("Quanto vale per voi?"));
    ASSERT_EQ(price.variants.size(), 4); // the blank one dropped before counting
    EXPECT_EQ(price.variants[0].question, QStringLiteral("Troppo rispetto a cosa?"));
    EXPECT_EQ(price.variants[3].trigger, QStringLiteral("cinque"));
    // Types without a card of their own in the playbook are answered by card() from the built-in
    // set, though cards itself does not list them.
    EXPECT_EQ(set.card(Type::timing), ObjectionCardSet::builtIn().card(Type::timing));
    EXPECT_EQ(set.card(Type::trust), ObjectionCardSet::builtIn().card(Type::trust));

    EXPECT_EQ(set.styles.keys(), QList<Type>{Type::price});
    EXPECT_EQ(set.askAnswers.keys(), QList<AskTopic>{AskTopic::priceObjection});
    ASSERT_TRUE(set.questionBank);
    EXPECT_EQ(set.questionBank->phase, QStringLiteral("scoperta"));
    EXPECT_FALSE(set.questionBank->dealStatus);
    ASSERT_EQ(set.questionBank->items.size(), 1);
    EXPECT_EQ(set.questionBank->items[0].questions.size(), 3);
    EXPECT_FALSE(set.questionBank->items[0].hint);

    // The surviving rules are found by position, so their order is checked as well as their ids.
    ASSERT_EQ(set.rules.size(), 2);
    EXPECT_EQ(set.rules[0].id, QStringLiteral("r1"));
    EXPECT_EQ(set.rules[1].id, QStringLiteral("r3"));
    EXPECT_EQ(set.rulesMode, CopilotRulesMode::off); // "ON" is not "on"
    EXPECT_EQ(set.rulesVersion, QStringLiteral("rv1"));
    EXPECT_EQ(set.callStage, (CallStageRef{"demo", "Demo"}));

    // Written back, it reads as the same playbook.
    EXPECT_EQ(decodeJson<ObjectionCardSet>(encodeJson(set)), set);
}

TEST(ObjectionCardSet, EmptyPlaybook)
{
    // An empty object is a valid playbook: everything in it is optional.
    const auto empty = decode<ObjectionCardSet>("{}");
    EXPECT_TRUE(empty.cards.isEmpty());
    EXPECT_TRUE(empty.styles.isEmpty());
    EXPECT_TRUE(empty.askAnswers.isEmpty());
    EXPECT_TRUE(empty.rules.isEmpty());
    EXPECT_FALSE(empty.personalized);
    EXPECT_FALSE(empty.rulesMode);
    // Only personalized and cards are written when the set is empty; the other parts are left out.
    EXPECT_EQ(encoded(empty), QStringLiteral(R"({"personalized":false,"cards":{}})"));
    for (const Type type : allCases<Type>())
        EXPECT_EQ(empty.card(type), ObjectionCardSet::builtIn().card(type));
    // Every key here holds a value of the wrong type, and each reads as if it were absent.
    // Comparing the whole set with the empty one also covers the fields not checked one by one
    // above.
    const auto odd = decode<ObjectionCardSet>(
        R"({"cards":[],"styles":3,"askAnswers":"x","rules":{},"rulesMode":true,"questionBank":[],)"
        R"("generatedAt":"ieri"})");
    EXPECT_EQ(odd, empty);
    EXPECT_EQ(decode<ObjectionCardSet>(R"({"rulesMode":"on"})").rulesMode, CopilotRulesMode::on);
    // The tolerance stops at the outermost value: a playbook that is not an object is an error.
    EXPECT_EQ(decodeFailure<ObjectionCardSet>("[]").kind(), DecodeError::Kind::wrongType);
}

TEST(ObjectionCardSet, BuiltInCards)
{
    const ObjectionCardSet& builtIn = ObjectionCardSet::builtIn();
    // Comparing addresses shows that both calls return the same object and not two equal copies.
    EXPECT_EQ(&builtIn, &ObjectionCardSet::builtIn());
    EXPECT_EQ(builtIn.cards.size(), 7);
    EXPECT_FALSE(builtIn.personalized);
    EXPECT_TRUE(builtIn.rules.isEmpty());
    const ObjectionCard price = builtIn.card(Type::price);
    EXPECT_EQ(price.label, QStringLiteral("Prezzo"));
    EXPECT_EQ(price.question, QStringLiteral("Rispetto a cosa le sembra alto: al budget o al valore che ne ricava?"));
    EXPECT_EQ(builtIn.card(Type::authority).label, QStringLiteral("Chi decide"));
    EXPECT_EQ(builtIn.card(Type::timing).avoid,
              QStringLiteral("Non accettare un «ci sentiamo» senza data né prossimo passo."));
    EXPECT_EQ(builtIn.card(Type::other).question, QStringLiteral("Mi aiuta a capire cosa la preoccupa esattamente?"));
    // A text cut for length ends in the ellipsis, so a built-in question ending in one would have
    // been written too long for its limit.
    for (const Type type : allCases<Type>()) {
        const ObjectionCard card = builtIn.card(type);
        EXPECT_EQ(card.type, type);
        EXPECT_FALSE(card.question.endsWith(ellipsis)) << card.label.toStdString();
        EXPECT_TRUE(card.variants.isEmpty());
    }
}

TEST(ObjectionCardSet, CardsAndTheirTexts)
{
    // The overlong label stands in an ordinary literal between two raw ones; the compiler joins
    // the three into one JSON text.
    const auto card = decode<ObjectionCard>(R"({"label":")"
                                            "Un'etichetta davvero molto più lunga di trenta"
                                            R"(","question":"q","variants":"no"})");
    // The cut counts characters and ignores words: 29 of them are kept, so "più" is left as "pi"
    // before the ellipsis.
    EXPECT_EQ(card.label, QStringLiteral("Un'etichetta davvero molto pi") + ellipsis);
    // Without a type in the JSON the card falls back to other, and the variants given as a string
    // read as an empty list.
    EXPECT_EQ(card.type, Type::other);
    EXPECT_TRUE(card.variants.isEmpty());
    const DecodeError blank = decodeFailure<ObjectionCard>(R"({"type":"price","question":"  "})");
    EXPECT_EQ(blank.path(), QStringLiteral("question"));
    EXPECT_EQ(blank.message(), QStringLiteral("Scheda senza domanda"));
    // A variant needs a question as a card does, with its own message to tell the two apart.
    const DecodeError variant = decodeFailure<ObjectionCardVariant>(R"({"trigger":"x"})");
    EXPECT_EQ(variant.path(), QStringLiteral("question"));
    EXPECT_EQ(variant.message(), QStringLiteral("Variante senza domanda"));

    // A stage makes sense only with a deal: without a deal id the stage key "demo" is dropped from
    // the request.
    EXPECT_EQ(encoded(ObjectionCardsRequest::make(std::nullopt, CopilotLanguage::it, QStringLiteral("demo"))),
              QStringLiteral(R"({"language":"it"})"));
    // With a deal the stage key is sent, trimmed; a blank one, as in the next check, is left out.
    EXPECT_EQ(encoded(ObjectionCardsRequest::make(QStringLiteral("d"), CopilotLanguage::en, QStringLiteral(" demo\n"))),
              QStringLiteral(R"({"dealId":"d","language":"en","stageKey":"demo"})"));
    EXPECT_EQ(encoded(ObjectionCardsRequest::make(QStringLiteral("d"), CopilotLanguage::en, QStringLiteral("  "))),
              QStringLiteral(R"({"dealId":"d","language":"en"})"));

    // The quote is tidied before it is cut: the runs of blanks shrink to "è troppo " with 9
    // characters, the 120 letters make 129, and the result is shortened to 100.
    const auto objection =
        CopilotObjection::fromCard(Type::price, ObjectionCardSet::builtIn().card(Type::price),
                                   QStringLiteral("  è   troppo ") + QString(120, u'x'), ObjectionLineStyle::probe);
    // What the seller is given to say first is the card's question, not its answer.
    EXPECT_EQ(objection.response, ObjectionCardSet::builtIn().card(Type::price).question);
    EXPECT_EQ(objection.quote.size(), 100);
    EXPECT_TRUE(objection.quote.startsWith(QStringLiteral("è troppo x")));
    EXPECT_TRUE(objection.steps.isEmpty());
    EXPECT_EQ(objection.lineStyle, ObjectionLineStyle::probe);
}

TEST(ObjectionCardSet, VariantTriggersAreWholeWordsInOrder)
{
    // The middle variant has a blank trigger and must never be chosen; its question "Mai" appears
    // in none of the expected results.
    const ObjectionCard card =
        ObjectionCard::make(Type::price, "Prezzo", "Ack", "Domanda", "Risposta", "Evita",
                            {ObjectionCardVariant::make("costa troppo", "", "Troppo rispetto a cosa?", ""),
                             ObjectionCardVariant::make("   ", "", "Mai", ""),
                             ObjectionCardVariant::make("budget", "Giusto", "Che budget avete?", "Parti dal budget")});
    struct Case {
        const char* quote;
        const char* question; // nullptr: no variant
    };
    // Case, accents and punctuation are ignored, so "COSTA, troppo" and "BÙDGET" match. The
    // trigger words must be whole, adjacent and in order: a word in between, a swapped pair or
    // "troppissimo" prevents the match. When two triggers match, the variant listed first wins. A
    // blank quote matches nothing, not even the blank trigger.
    const Case cases[] = {
        {"Eh... COSTA, troppo!", "Troppo rispetto a cosa?"},
        {"Troppo costa", nullptr},
        {"costa davvero troppo", nullptr},
        {"costa troppissimo", nullptr},
        {"Il BÙDGET è finito", "Che budget avete?"},
        {"costa troppo e il budget", "Troppo rispetto a cosa?"},
        {"  ", nullptr},
    };
    for (const Case& c : cases) {
        const auto found = card.variant(QString::fromUtf8(c.quote));
        // The null question marks a case without a variant, so presence is compared first and the
        // text only when there is one.
        ASSERT_EQ(found.has_value(), c.question != nullptr) << c.quote;
        if (found) {
            EXPECT_EQ(found->question, QString::fromUtf8(c.question)) << c.quote;
        }
    }
}

TEST(ObjectionCardSet, MakeObjectionChoosesTheLines)
{
    // The set starts with one card and no styles; styles are added halfway through, so the same
    // quotes can be compared with and without them.
    ObjectionCardSet set;
    set.cards.insert(Type::price,
                     ObjectionCard::make(Type::price, "Prezzo", "Capisco", "Domanda della scheda",
                                         "Risposta della scheda", "Evita",
                                         {ObjectionCardVariant::make("costa troppo", "", "Rispetto a cosa?", "")}));
    const ObjectionCard base = set.cards[Type::price];

    // Without styles: the card, or its matching variant over it.
    EXPECT_EQ(set.makeObjection(Type::price, "Buongiorno", std::nullopt), (ShownObjectionCard{base, std::nullopt}));
    // The variant brings only a question. Its empty texts do not blank the card's, so acknowledge,
    // answer and avoid stay those of the card. The style is genuine, yet without style lines for
    // this type it changes nothing and no line style is reported.
    const ShownObjectionCard varied = set.makeObjection(Type::price, "Costa troppo!", ObjectionStyle::genuine);
    EXPECT_EQ(varied.card.question, QStringLiteral("Rispetto a cosa?"));
    EXPECT_EQ(varied.card.acknowledge, QStringLiteral("Capisco"));
    EXPECT_EQ(varied.card.answer, QStringLiteral("Risposta della scheda"));
    EXPECT_EQ(varied.card.avoid, QStringLiteral("Evita"));
    EXPECT_FALSE(varied.lineStyle);
    EXPECT_EQ(set.makeObjection(Type::trust, "x", std::nullopt).card, ObjectionCardSet::builtIn().card(Type::trust));

    // The first lines are the probe ones and the second the merit ones.
    set.styles.insert(Type::price,
                      {CopilotStyleLines::make("Caro rispetto a cosa?", "Ascolta prima"),
                       CopilotStyleLines::make("Cosa vi costa il problema?", "Parla del valore")});
    struct Case {
        const char* quote;
        std::optional<ObjectionStyle> style;
        const char* question;
        const char* answer;
        ObjectionLineStyle lineStyle;
    };
    // Genuine takes the merit lines, but a matching variant still supplies the question.
    // Smokescreen takes the probe lines and passes over the variant even when it matches. With no
    // style known yet, the probe question is paired with the merit answer and shown as probe.
    const Case cases[] = {
        {"Costa troppo", ObjectionStyle::genuine, "Rispetto a cosa?", "Parla del valore", ObjectionLineStyle::merit},
        {"Non so", ObjectionStyle::genuine, "Cosa vi costa il problema?", "Parla del valore",
         ObjectionLineStyle::merit},
        {"Costa troppo", ObjectionStyle::smokescreen, "Caro rispetto a cosa?", "Ascolta prima",
         ObjectionLineStyle::probe},
        {"Non so", std::nullopt, "Caro rispetto a cosa?", "Parla del valore", ObjectionLineStyle::probe},
    };
    for (const Case& c : cases) {
        const ShownObjectionCard shown = set.makeObjection(Type::price, QString::fromUtf8(c.quote), c.style);
        EXPECT_EQ(shown.card.type, Type::price) << c.quote;
        EXPECT_EQ(shown.card.label, QStringLiteral("Prezzo")) << c.quote;
        EXPECT_EQ(shown.card.question, QString::fromUtf8(c.question)) << c.quote;
        EXPECT_EQ(shown.card.answer, QString::fromUtf8(c.answer)) << c.quote;
        // Style lines replace the card's acknowledge and avoid texts with nothing, while its type,
        // label and variants are kept.
        EXPECT_EQ(shown.card.acknowledge, QString()) << c.quote;
        EXPECT_EQ(shown.card.avoid, QString()) << c.quote;
        EXPECT_EQ(shown.card.variants, base.variants) << c.quote;
        EXPECT_EQ(shown.lineStyle, c.lineStyle) << c.quote;
    }
    // No style and an empty merit answer: the probe answer.
    set.styles[Type::price].merit.answer.clear();
    // Without a style the answer normally comes from the merit lines, so clearing that one makes
    // the choice fall back to the probe answer.
    EXPECT_EQ(set.makeObjection(Type::price, "Non so", std::nullopt).card.answer, QStringLiteral("Ascolta prima"));
}

TEST(ObjectionCardSet, MadeSetDropsTheFreeAnswer)
{
    // Topics pass through a filter in make as well: free is dropped and askBudget stays.
    const auto set = ObjectionCardSet::make(std::nullopt, false, std::nullopt, {}, {},
                                            {{AskTopic::free, {"Libera", {}}}, {AskTopic::askBudget, {"Budget", {}}}},
                                            std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(set.askAnswers.keys(), QList<AskTopic>{AskTopic::askBudget});
    // Decoding drops free even with a good answer, and askBudget goes because its answer is blank,
    // so nothing is left.
    EXPECT_TRUE(decode<ObjectionCardSet>(R"({"askAnswers":{"free":{"answer":"a"},"askBudget":{"answer":" "}}})")
                    .askAnswers.isEmpty());
}
