/*
 * Covers two ways from a typed query to filter tokens. ListSearch::interpret matches the words
 * against keywords and a vocabulary of cities, owners, stages and tags. For the other way,
 * SearchInterpretGate decides whether a query is worth asking about, SearchInterpretRequest
 * carries it as JSON, SearchInterpretation decodes the answer, and ListSearch::accept joins that
 * answer to the tokens already applied. Token labels depend on the workspace locale, which the
 * fixture sets before its tests.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/ListSearch/ListSearchInterpreter.h"
#include "Models/ListSearch/SearchInterpretation.h"
#include "Models/tests/ModelTesting.h"

namespace talvo::models {
namespace {

// Expected labels such as "Fase: Trattativa" are Italian, and a token takes its label when it is
// built. The locale is therefore set before the test body creates a token.
class ListSearchInterpreting : public ::testing::Test {
protected:
    void SetUp() override { ModelLocalization::useWorkspaceLocale(u"it-IT"_qs); }
};

struct ListSearchInterpretCase {
    const char* name;
    QString query;
    ListSearchScope scope;
    // Tokens already applied to the list; interpret does not propose them again.
    QList<ListSearchToken> existing;
    qint64 limit;
    QList<ListSearchToken> expected;
};

// A word matches a vocabulary entry at the start of one of its pieces. So mil finds Milano and
// Milazzo but not Reggio Emilia, which holds those letters only inside a piece, while emil finds
// it through its second piece.
TEST_F(ListSearchInterpreting, WordsProposeNewTokens)
{
    ListSearch::Vocabulary vocabulary;
    vocabulary.cities = {u"Milano"_qs, u"Milazzo"_qs, u"Reggio Emilia"_qs, u"Emilia-Romagna"_qs};
    vocabulary.owners = {u"Mario Rossi"_qs, u"Anna Rossini"_qs};
    // A stage is a key with a display label: the query is matched against the label, and the token
    // carries the key.
    vocabulary.stages = {{u"negotiation"_qs, u"Trattativa"_qs}};
    vocabulary.tags = {u"VIP"_qs};
    const auto deals = ListSearchScope::deals;
    const auto people = ListSearchScope::people;
    const auto mine = ListSearchToken::mine();
    const auto stale = ListSearchToken::staleDays(14);
    // Proposals follow the words of the query, and the limit cuts the list from the end: limit 2
    // keeps mine and stale and drops both cities. Words of one character propose nothing. Keywords
    // depend on the scope, so fermi proposes a token for deals and none for people. A repeated
    // word adds its token once.
    const ListSearchInterpretCase cases[] = {
        {"keywords and cities",
         u"Miei clienti FERMI a mil"_qs,
         deals,
         {},
         10,
         {mine, stale, ListSearchToken::city(u"Milano"_qs), ListSearchToken::city(u"Milazzo"_qs)}},
        {"limit 2", u"Miei clienti FERMI a mil"_qs, deals, {}, 2, {mine, stale}},
        {"limit 0", u"Miei clienti FERMI a mil"_qs, deals, {}, 0, {}},
        {"people scope", u"non sentiti da mesi"_qs, people, {}, 10, {ListSearchToken::notContactedDays(30)}},
        {"deal words in people scope", u"fermi week"_qs, people, {}, 10, {}},
        {"this week", u"this week"_qs, deals, {}, 10, {ListSearchToken::dueThisWeek()}},
        {"mycompany", u"mycompany"_qs, deals, {}, 10, {mine}},
        {"mi is no keyword",
         u"mi"_qs,
         deals,
         {},
         10,
         {ListSearchToken::city(u"Milano"_qs), ListSearchToken::city(u"Milazzo"_qs)}},
        {"already applied", u"miei"_qs, deals, {mine}, 10, {}},
        {"repeated word", u"miei miei"_qs, deals, {}, 10, {mine}},
        {"owners by piece",
         u"rossi"_qs,
         deals,
         {},
         10,
         {ListSearchToken::owner(u"Mario Rossi"_qs), ListSearchToken::owner(u"Anna Rossini"_qs)}},
        {"stage label", u"tratt"_qs, deals, {}, 10, {ListSearchToken::stage(u"negotiation"_qs, u"Trattativa"_qs)}},
        {"split at white space only",
         u"emil romagna"_qs,
         deals,
         {},
         10,
         {ListSearchToken::city(u"Reggio Emilia"_qs), ListSearchToken::city(u"Emilia-Romagna"_qs)}},
        {"tag", u"vip"_qs, deals, {}, 10, {ListSearchToken::tag(u"VIP"_qs)}},
        {"blank", u"   "_qs, deals, {}, 10, {}},
        {"one-character words", u"a b m"_qs, deals, {}, 10, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto proposals = ListSearch::interpret(c.query, c.scope, vocabulary, c.existing, c.limit);
        // The loop below indexes both lists by the same i, so a difference in size must stop the
        // test first.
        ASSERT_EQ(proposals.size(), c.expected.size());
        for (qsizetype i = 0; i < proposals.size(); ++i) {
            // Token equality ignores the label, so id and label are compared separately.
            EXPECT_EQ(proposals[i].id(), c.expected[i].id());
            EXPECT_EQ(proposals[i].label, c.expected[i].label);
        }
    }
    const auto stage = ListSearch::interpret(u"tratt"_qs, deals, vocabulary, {}, 10);
    ASSERT_EQ(stage.size(), 1);
    EXPECT_EQ(stage[0].label, u"Fase: Trattativa"_qs);
    EXPECT_EQ(stage[0].value, ListSearchTokenValue::text(u"negotiation"_qs));
}

// The text is trimmed before it is cut to 200 characters. With the steps swapped, the two leading
// blanks would use up part of the limit and leave 198 letters.
TEST(SearchInterpretRequests, TextTrimmedAndCutByCharacter)
{
    const QString long250 = QString(250, u'a');
    const SearchInterpretRequest request(ListSearchScope::people, u"  "_qs + long250 + u"\n "_qs, u"it-IT"_qs);
    EXPECT_EQ(request.text, QString(200, u'a'));
    // An emoji is two UTF-16 units and one character: 199 letters then the emoji stay whole.
    const QString emoji = QString::fromUcs4(U"\U0001F600");
    // A cut at 200 UTF-16 units would keep only the first half of the emoji's surrogate pair.
    const SearchInterpretRequest cut(ListSearchScope::deals, QString(199, u'b') + emoji + u"cc"_qs, u"en"_qs);
    EXPECT_EQ(cut.text, QString(199, u'b') + emoji);
    EXPECT_TRUE(testing::sameJson(encodeJson(SearchInterpretRequest(ListSearchScope::deals, u" x "_qs, u"it"_qs)),
                                  R"({"scope":"deals","text":"x","locale":"it"})"));
    // A request decodes strictly: a missing locale or an unknown scope fails it as a whole, unlike
    // the answer tested next.
    testing::decodeFailure<SearchInterpretRequest>(R"({"scope":"deals","text":"x"})");
    testing::decodeFailure<SearchInterpretRequest>(R"({"scope":"all","text":"x","locale":"it"})");
}

// An answer is read leniently below its top level. The token of unknown kind price drops out and
// the city stays; a wrong type for tokens gives an empty list, and one for remainder gives no
// value. Only an answer that is no JSON object, such as [], fails.
TEST(SearchInterpretAnswers, BadTokensDropAlone)
{
    const auto answer = testing::decode<SearchInterpretation>(
        R"({"tokens":[{"kind":"city","label":"Città: Milano","value":"Milano"},{"kind":"price","label":"x","value":3}],
            "remainder":" sopra "})");
    ASSERT_EQ(answer.tokens.size(), 1);
    EXPECT_EQ(answer.tokens[0].id(), u"city:milano"_qs);
    // Decoding keeps the blanks; ListSearch::accept trims them later.
    EXPECT_EQ(answer.remainder, u" sopra "_qs);
    const auto empty = testing::decode<SearchInterpretation>(R"({"remainder":12})");
    EXPECT_TRUE(empty.tokens.isEmpty());
    EXPECT_FALSE(empty.remainder);
    EXPECT_TRUE(testing::decode<SearchInterpretation>(R"({"tokens":"x"})").tokens.isEmpty());
    testing::decodeFailure<SearchInterpretation>("[]");
}

// A query is worth asking about from three words on and up to 200 characters, the length a request
// can carry uncut.
TEST(SearchInterpretGates, AsksOncePerFoldedQuery)
{
    EXPECT_TRUE(SearchInterpretGate::isWorthAsking(u"deal fermi milano"_qs));
    EXPECT_FALSE(SearchInterpretGate::isWorthAsking(u"deal fermi"_qs));
    EXPECT_FALSE(SearchInterpretGate::isWorthAsking(u"   "_qs));
    // "a b " has 4 characters, so 197 more make 201 and fail, while 196 more make exactly 200 and
    // pass.
    EXPECT_FALSE(SearchInterpretGate::isWorthAsking(u"a b "_qs + QString(197, u'c')));
    EXPECT_TRUE(SearchInterpretGate::isWorthAsking(u"a b "_qs + QString(196, u'c')));
    // The gate remembers what it let through in folded form, so the same words with other capitals
    // or spacing are refused the second time. A query that is too short is refused without being
    // remembered, which is why the set holds one entry.
    SearchInterpretGate gate;
    EXPECT_TRUE(gate.shouldAsk(u"Deal  Fermi Milano"_qs));
    EXPECT_FALSE(gate.shouldAsk(u"deal fermi milano"_qs));
    EXPECT_FALSE(gate.shouldAsk(u"deal fermi"_qs));
    EXPECT_EQ(gate.asked(), (QSet<QString>{u"deal fermi milano"_qs}));
    EXPECT_TRUE(gate.shouldAsk(u"déal fermi roma"_qs));
}

TEST_F(ListSearchInterpreting, AnswersJoinTheAppliedTokens)
{
    const QStringList owners{u"Mario Rossi"_qs, u"Anna Rossini"_qs};
    // Builds an owner token as an answer would bring it, with a label that resolving has to
    // replace.
    const auto owner = [](const QString& text) {
        return ListSearchToken(ListSearchTokenKind::owner, u"service"_qs, ListSearchTokenValue::text(text));
    };
    // ROSSI fits both owners, and the first in the list wins. Verdi, the blank name and the
    // numeric owner fit nobody and are dropped. The minValue token is no owner and passes through
    // with its label, so two of five remain.
    const auto resolved = ListSearch::resolveOwners(
        {owner(u"ROSSI"_qs), owner(u"Verdi"_qs), owner(u"  "_qs),
         ListSearchToken(ListSearchTokenKind::owner, u"n"_qs, ListSearchTokenValue::number(2)),
         ListSearchToken(ListSearchTokenKind::minValue, u"Da 10"_qs, ListSearchTokenValue::number(10))},
        owners);
    ASSERT_EQ(resolved.size(), 2);
    EXPECT_EQ(resolved[0].label, u"Di: Mario Rossi"_qs);
    EXPECT_EQ(resolved[0].value, ListSearchTokenValue::text(u"Mario Rossi"_qs));
    EXPECT_EQ(resolved[1].label, u"Da 10"_qs);

    const QList<ListSearchToken> applied{ListSearchToken::city(u"Milano"_qs)};
    const auto stage =
        ListSearchToken(ListSearchTokenKind::stage, u"Fase"_qs, ListSearchTokenValue::text(u"negotiation"_qs));
    // The city equals the applied one once folded and trimmed, so it adds nothing and its label c
    // is lost.
    SearchInterpretation answer{
        {ListSearchToken(ListSearchTokenKind::city, u"c"_qs, ListSearchTokenValue::text(u"milano "_qs)), stage, stage},
        u" sopra 10000 "_qs};
    // Applied tokens come first and new ones follow: one city plus the stage twice makes three.
    const auto accepted = ListSearch::accept(answer, applied, owners);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(accepted->tokens.size(), 3); // the same new token twice is kept twice
    EXPECT_EQ(accepted->tokens[0].label, u"Città: Milano"_qs);
    EXPECT_EQ(accepted->tokens[1], stage);
    EXPECT_EQ(accepted->remainder, u"sopra 10000"_qs);

    // An absent remainder becomes an empty text, so callers of accept get a string in either case.
    const auto noRemainder = ListSearch::accept(SearchInterpretation{{stage}, std::nullopt}, applied, owners);
    ASSERT_TRUE(noRemainder);
    EXPECT_EQ(noRemainder->remainder, QString());
    // Without a new token there is no result at all, even if a remainder is present. Owners are
    // resolved before that test, so an answer holding only the unknown Verdi counts as empty.
    EXPECT_FALSE(
        ListSearch::accept(SearchInterpretation{{ListSearchToken::city(u"MILANO"_qs)}, u"x"_qs}, applied, owners));
    EXPECT_FALSE(ListSearch::accept(SearchInterpretation{{}, u"x"_qs}, applied, owners));
    EXPECT_FALSE(ListSearch::accept(SearchInterpretation{{owner(u"Verdi"_qs)}, std::nullopt}, applied, owners));
}

} // namespace
} // namespace talvo::models
