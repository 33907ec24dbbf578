/*
 * Exercises the list search from text folding to filters. A query is folded and split into words,
 * each word is scored against the fields of a ListSearchCandidate, and the best scores are summed;
 * a word found nowhere or a token that does not hold means no match. Matches can then be grouped
 * by pipeline. The token tests cover labels, identity, filter bounds and JSON forms, and the last
 * test fixes how a number is read from text. Labels follow a workspace locale shared between
 * tests, so the token fixture resets it.
 */
#include "Models/Common/ModelLocalization.h"
#include "Models/ListSearch/ListSearch.h"
#include "Models/ListSearch/ListSearchInterpreter.h"
#include "Models/ListSearch/ListSearchToken.h"
#include "Models/ListSearch/SearchInterpretation.h"
#include "Models/tests/ModelTesting.h"

#include <QSet>

#include <limits>

namespace talvo::models {
namespace {

// Sets only the fields and leaves the facts that tokens test, such as isMine, at their defaults.
ListSearchCandidate listSearchCandidateWith(QList<ListSearchField> fields)
{
    ListSearchCandidate candidate;
    candidate.fields = std::move(fields);
    return candidate;
}

// Folding drops case, accents and surrounding white space, so typed text and stored values meet in
// one form.
TEST(ListSearchText, NormalizeFoldsCaseAndAccentsAndTrims)
{
    EXPECT_EQ(ListSearch::normalize(QStringLiteral("Città")), QStringLiteral("citta"));
    EXPECT_EQ(ListSearch::normalize(QStringLiteral("CITTA")), QStringLiteral("citta"));
    // Decomposed input (a + combining grave) meets the composed one.
    EXPECT_EQ(ListSearch::normalize(QStringLiteral("  citta\u0300\n")), QStringLiteral("citta"));
    EXPECT_EQ(ListSearch::queryWords(QStringLiteral("  Mário  ROSSI ")),
              (QStringList{QStringLiteral("mario"), QStringLiteral("rossi")}));
    // U+2003 is an em space: it separates words like a plain blank, while the comma stays inside
    // its word.
    EXPECT_EQ(ListSearch::queryWords(QStringLiteral("a,b\u2003c")), (QStringList{QStringLiteral("a,b"), u"c"_qs}));
    EXPECT_TRUE(ListSearch::queryWords(QStringLiteral(" \t ")).isEmpty());
    // Field values break at more places than queries do: underscore, hyphen and dot also end a
    // part. This lets a query word match in the middle of a compound value.
    EXPECT_EQ(ListSearch::fieldParts(QStringLiteral("via_roma-12.b nord")),
              (QStringList{u"via"_qs, u"roma"_qs, u"12"_qs, u"b"_qs, u"nord"_qs}));
}

TEST(ListSearchText, FieldKeepsItsFoldedValueAndDefaultWeight)
{
    // The flag marks a field the user sees anyway. It raises the default weight from 1 to 3 and,
    // as the match cases show, suppresses the reason.
    ListSearchField obvious(u"Nome"_qs, u"Mário"_qs, true);
    EXPECT_EQ(obvious.normalized(), u"mario"_qs);
    EXPECT_EQ(obvious.weight(), 3);
    ListSearchField other(u"Azienda"_qs, std::nullopt, false);
    EXPECT_EQ(other.value(), QString());
    EXPECT_EQ(other.weight(), 1);
    // Setting the value has to refresh the folded form as well, since matching would otherwise run
    // on the old text.
    other.setValue(u"ÀCME"_qs);
    EXPECT_EQ(other.normalized(), u"acme"_qs);
}

struct ListSearchMatchCase {
    const char* name;
    QList<ListSearchField> fields;
    QString query;
    std::optional<qint64> score; // absent: no match
    // Absent when the best match lies in an obvious field or the query is blank.
    std::optional<QString> reason;
};

// A word earns 4 for the whole text, 3 for the start of the text, 2 for the start of a later part
// and 1 for a place inside a part, times the weight of the field. The best field counts for each
// word, and the sum is the score.
TEST(ListSearchMatching, ScoresTheBestFieldOfEachWord)
{
    const ListSearchField title(u"Nome"_qs, u"Mario Rossi"_qs, true, 3);
    const ListSearchField company(u"Azienda"_qs, u"Acme Srl"_qs, false, 1);
    // With weight 3, ros starts a later part of Mario Rossi and gives 2 * 3 = 6, and mar starts
    // the text and gives 3 * 3 = 9. For mario acme the title gives 9 and the company 3 * 1 = 3,
    // together 12; the reason names the company because the title is obvious. Weights of zero or
    // below take a field out of the match. A blank query has no words to fail, so it matches with
    // score 0.
    const ListSearchMatchCase cases[] = {
        {"part prefix", {title}, u"ros"_qs, 6, std::nullopt},
        {"whole text folded", {ListSearchField(u"Nome"_qs, u"mario"_qs, false, 1)}, u"MÀRIO"_qs, 4, u"Nome: mario"_qs},
        {"text prefix", {title}, u"mar"_qs, 9, std::nullopt},
        {"inside a part",
         {ListSearchField(u"Nome"_qs, u"Mario Rossi"_qs, false, 1)},
         u"oss"_qs,
         1,
         u"Nome: Mario Rossi"_qs},
        {"one word unmatched",
         {ListSearchField(u"Nome"_qs, u"Mario Bianchi"_qs, true)},
         u"mario rossi"_qs,
         std::nullopt,
         std::nullopt},
        {"reason from second word", {title, company}, u"mario acme"_qs, 12, u"Azienda: Acme Srl"_qs},
        {"tie goes to the earlier field",
         {ListSearchField(u"A"_qs, u"acme"_qs, false, 1), ListSearchField(u"B"_qs, u"acme"_qs, false, 1)},
         u"acme"_qs,
         4,
         u"A: acme"_qs},
        {"later field wins only when higher",
         {ListSearchField(u"A"_qs, u"xacme"_qs, false, 1), ListSearchField(u"B"_qs, u"acme"_qs, false, 1)},
         u"acme"_qs,
         4,
         u"B: acme"_qs},
        {"empty value never scored", {ListSearchField(u"A"_qs, u""_qs, false, 5)}, u"x"_qs, std::nullopt, std::nullopt},
        {"blank value takes part but holds nothing",
         {ListSearchField(u"A"_qs, u"   "_qs, false, 5)},
         u"x"_qs,
         std::nullopt,
         std::nullopt},
        {"weight zero never counts",
         {ListSearchField(u"A"_qs, u"acme"_qs, false, 0)},
         u"acme"_qs,
         std::nullopt,
         std::nullopt},
        {"negative weight never counts",
         {ListSearchField(u"A"_qs, u"acme"_qs, false, -2)},
         u"acme"_qs,
         std::nullopt,
         std::nullopt},
        {"no fields", {}, u"acme"_qs, std::nullopt, std::nullopt},
        {"blank query matches all", {title}, u"  "_qs, 0, std::nullopt},
        {"obvious field gives no reason", {title}, u"rossi"_qs, 6, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = ListSearch::match(listSearchCandidateWith(c.fields), c.query);
        // Checked with ASSERT because the lines below dereference both optionals.
        ASSERT_EQ(result.has_value(), c.score.has_value());
        if (!result)
            continue;
        EXPECT_EQ(result->score, *c.score);
        EXPECT_EQ(result->reason ? std::optional<QString>(result->reason->text()) : std::nullopt, c.reason);
        EXPECT_EQ(result->words, ListSearch::queryWords(c.query));
    }
}

// Uses the overload that takes ready-made words, since splitting a blank query yields no word at
// all. The blank value folds to an empty text, which equals the empty word and scores 4; acme
// merely starts with it and scores 3. A value that is empty from the outset is not scored, as the
// table above shows.
TEST(ListSearchMatching, EmptyWordIsInEveryField)
{
    const auto blank = ListSearch::match(listSearchCandidateWith({ListSearchField(u"A"_qs, u"  "_qs, false, 1)}),
                                         QStringList{QString()});
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank->score, 4);
    const auto filled = ListSearch::match(listSearchCandidateWith({ListSearchField(u"A"_qs, u"acme"_qs, false, 1)}),
                                          QStringList{QString()});
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->score, 3);
}

TEST(ListSearchMatching, ScoresSaturateAtTheLimit)
{
    // A whole-text match multiplies this by 4, which already exceeds qint64, and three words are
    // then added up. Both steps have to stop at the maximum, because signed overflow is undefined
    // behaviour.
    constexpr qint64 huge = std::numeric_limits<qint64>::max() / 2;
    const auto result = ListSearch::match(listSearchCandidateWith({ListSearchField(u"A"_qs, u"acme"_qs, true, huge)}),
                                          u"acme acme acme"_qs);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->score, std::numeric_limits<qint64>::max());
}

// The order of the groups does not depend on the input, which starts with the closed item. Within
// a group the items keep their input order, as 2 before 6 in pipeline B shows. Groups without
// items are not created.
TEST(ListSearchGrouping, CurrentThenPipelinesByNameThenClosed)
{
    struct Item {
        int id;
        ListSearchGroup group;
        // Comparing by id is enough here and lets the expected lists be written as copies of the
        // input items.
        bool operator==(const Item& other) const { return id == other.id; }
    };
    const QList<Item> items{{1, ListSearchGroup::closed()},  {2, ListSearchGroup::otherPipeline(u"B"_qs)},
                            {3, ListSearchGroup::current()}, {4, ListSearchGroup::otherPipeline(u"A"_qs)},
                            {5, ListSearchGroup::current()}, {6, ListSearchGroup::otherPipeline(u"B"_qs)}};
    const auto groups = ListSearch::grouped(items, [](const Item& item) { return item.group; });
    ASSERT_EQ(groups.size(), 4);
    EXPECT_EQ(groups[0].group, ListSearchGroup::current());
    EXPECT_EQ(groups[0].items, (QList<Item>{items[2], items[4]}));
    EXPECT_EQ(groups[1].group, ListSearchGroup::otherPipeline(u"A"_qs));
    EXPECT_EQ(groups[2].group, ListSearchGroup::otherPipeline(u"B"_qs));
    EXPECT_EQ(groups[2].items, (QList<Item>{items[1], items[5]}));
    EXPECT_EQ(groups[3].group, ListSearchGroup::closed());
    // No items means no groups, not a set of empty ones.
    EXPECT_TRUE(ListSearch::grouped(QList<Item>{}, [](const Item& item) { return item.group; }).isEmpty());
    // By scalar value: a name beyond the basic plane sorts after U+FFFD, unlike UTF-16 order.
    EXPECT_TRUE(ListSearch::pipelineNameLess(u"\uFFFD"_qs, QString::fromUcs4(U"\U0001F600")));
}

// One test switches the locale to English, so Italian is restored after each test, even when an
// ASSERT has ended it early.
class ListSearchTokens : public ::testing::Test {
protected:
    void TearDown() override { ModelLocalization::useWorkspaceLocale(u"it-IT"_qs); }
};

TEST_F(ListSearchTokens, LabelsAndIdsInBothLanguages)
{
    ModelLocalization::useWorkspaceLocale(u"en-US"_qs);
    const auto english = ListSearchToken::staleDays(14);
    EXPECT_EQ(english.label, u"Stalled for over 14 days"_qs);
    // The id joins the kind and the value; a whole number is written with a decimal place, so it
    // does not depend on the language of the label.
    EXPECT_EQ(english.id(), u"staleDays:14.0"_qs);
    EXPECT_EQ(ListSearchToken::owner(u"Mario"_qs).label, u"By: Mario"_qs);
    EXPECT_EQ(ListSearchToken::stage(u"neg"_qs, u"Negotiation"_qs).label, u"Stage: Negotiation"_qs);
    ModelLocalization::useWorkspaceLocale(u"it-IT"_qs);
    EXPECT_EQ(ListSearchToken::staleDays(14).label, u"Fermi da più di 14 giorni"_qs);
    EXPECT_EQ(ListSearchToken::notContactedDays(30).label, u"Non sentiti da più di 30 giorni"_qs);
    EXPECT_EQ(ListSearchToken::city(u"Milano"_qs).label, u"Città: Milano"_qs);
    EXPECT_EQ(ListSearchToken::tag(u"VIP"_qs).label, u"Tag: VIP"_qs);
    EXPECT_EQ(ListSearchToken::mine().id(), u"mine:1.0"_qs);
    // A text value enters the id folded and trimmed, which is what makes tokens comparable across
    // spellings.
    EXPECT_EQ(ListSearchToken::city(u"  Città "_qs).id(), u"city:citta"_qs);
    // A built token keeps the label of the moment it was made.
    EXPECT_EQ(english.label, u"Stalled for over 14 days"_qs);
    const auto deals = ListSearch::suggestedTokens(ListSearchScope::deals);
    // Tokens compare by identity, so this fixes kinds, values and order but not the labels.
    EXPECT_EQ(deals,
              (QList<ListSearchToken>{ListSearchToken::mine(), ListSearchToken::staleDays(14),
                                      ListSearchToken::dueThisWeek()}));
    EXPECT_EQ(ListSearch::suggestedTokens(ListSearchScope::people),
              (QList<ListSearchToken>{ListSearchToken::mine(), ListSearchToken::notContactedDays(30)}));
}

// Equality and qHash must rest on the same identity; if the hashes differed, a QSet could hold
// both spellings of Milano.
TEST_F(ListSearchTokens, IdentityIgnoresLabelsCaseAndAccents)
{
    const ListSearchToken a(ListSearchTokenKind::city, u"Città: Milano"_qs, ListSearchTokenValue::text(u"Milano"_qs));
    const ListSearchToken b(ListSearchTokenKind::city, u"City"_qs, ListSearchTokenValue::text(u" MILANO"_qs));
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_EQ((QSet<ListSearchToken>{a, b}).size(), 1);
    EXPECT_NE(a, ListSearchToken::tag(u"Milano"_qs));
    // Text 14 and number 14 are different tokens, although as filters both mean more than 14 days.
    const ListSearchToken text14(ListSearchTokenKind::staleDays, u"x"_qs, ListSearchTokenValue::text(u"14"_qs));
    EXPECT_NE(text14, ListSearchToken::staleDays(14));
    EXPECT_EQ(ListSearch::numberText(14.5), u"14.5"_qs);
    // Looks a token up by kind and value alone, so no label has to be made up for the question.
    EXPECT_TRUE(
        ListSearch::containsEquivalentToken(ListSearchTokenKind::city, ListSearchTokenValue::text(u"milano"_qs), {a}));
}

struct ListSearchFilterCase {
    const char* name;
    ListSearchToken token;
    // Sets only the facts the row is about; the others keep their defaults, which is how absent
    // values are tested.
    std::function<void(ListSearchCandidate&)> shape;
    bool passes;
};

// The label is a fixed filler because a filter reads only the kind and the value.
ListSearchToken listSearchTextToken(ListSearchTokenKind kind, const QString& text)
{
    return ListSearchToken(kind, u"label"_qs, ListSearchTokenValue::text(text));
}

ListSearchToken listSearchNumberToken(ListSearchTokenKind kind, double number)
{
    return ListSearchToken(kind, u"label"_qs, ListSearchTokenValue::number(number));
}

// Day limits are strict, so 14 days do not pass a limit of 14, while amounts include their bound.
// Absent facts differ by kind: a contact that never took place passes notContactedDays, an absent
// staleDays fails. Without an amount, minimum 0 passes but even a maximum of 1e9 fails.
TEST_F(ListSearchTokens, EachKindTestsItsFactAtTheBounds)
{
    using K = ListSearchTokenKind;
    const auto none = [](ListSearchCandidate&) {};
    // Numeric kinds also accept text that reads as a number in full, so 14 and 0x10 work but "14
    // giorni" and a leading blank fail. The reverse does not hold: a number never matches a city,
    // stage, owner or tag, even if the fact is the text 1. Stage keys compare exactly, cities and
    // tags after folding, and owners by substring, where a blank value matches nobody.
    const ListSearchFilterCase cases[] = {
        {"stale 15 over 14", ListSearchToken::staleDays(14), [](auto& c) { c.staleDays = 15; }, true},
        {"stale 14 not over 14", ListSearchToken::staleDays(14), [](auto& c) { c.staleDays = 14; }, false},
        {"stale absent", ListSearchToken::staleDays(14), none, false},
        {"stale as text", listSearchTextToken(K::staleDays, u"14"_qs), [](auto& c) { c.staleDays = 15; }, true},
        {"stale text with unit", listSearchTextToken(K::staleDays, u"14 giorni"_qs), [](auto& c) { c.staleDays = 15; },
         false},
        {"stale text with space", listSearchTextToken(K::staleDays, u" 14"_qs), [](auto& c) { c.staleDays = 15; },
         false},
        {"not contacted never", ListSearchToken::notContactedDays(30), none, true},
        {"not contacted 31", ListSearchToken::notContactedDays(30), [](auto& c) { c.notContactedDays = 31; }, true},
        {"not contacted 30", ListSearchToken::notContactedDays(30), [](auto& c) { c.notContactedDays = 30; }, false},
        {"min 0 without amount", listSearchNumberToken(K::minValue, 0), none, true},
        {"min above amount", listSearchNumberToken(K::minValue, 100), [](auto& c) { c.amount = 99.5; }, false},
        {"min at amount", listSearchNumberToken(K::minValue, 100), [](auto& c) { c.amount = 100; }, true},
        {"max without amount", listSearchNumberToken(K::maxValue, 1e9), none, false},
        {"max at amount", listSearchNumberToken(K::maxValue, 100), [](auto& c) { c.amount = 100; }, true},
        {"max as hex text", listSearchTextToken(K::maxValue, u"0x10"_qs), [](auto& c) { c.amount = 16; }, true},
        {"stage case differs", listSearchTextToken(K::stage, u"negotiation"_qs),
         [](auto& c) { c.stageKey = u"Negotiation"_qs; }, false},
        {"stage exact", listSearchTextToken(K::stage, u"negotiation"_qs),
         [](auto& c) { c.stageKey = u"negotiation"_qs; }, true},
        {"city accents and spaces", listSearchTextToken(K::city, u"Città "_qs), [](auto& c) { c.city = u"citta"_qs; },
         true},
        {"city absent", listSearchTextToken(K::city, u"Milano"_qs), none, false},
        {"owner substring", listSearchTextToken(K::owner, u"ross"_qs), [](auto& c) { c.ownerName = u"Mario Rossi"_qs; },
         true},
        {"owner blank", listSearchTextToken(K::owner, u"  "_qs), [](auto& c) { c.ownerName = u"Mario"_qs; }, false},
        {"tag case", listSearchTextToken(K::tag, u"VIP"_qs),
         [](auto& c) {
             // One matching tag is enough, wherever it stands in the list.
             c.tags = {u"x"_qs, u"vip"_qs};
         },
         true},
        {"city number", listSearchNumberToken(K::city, 1), [](auto& c) { c.city = u"1"_qs; }, false},
        {"stage number", listSearchNumberToken(K::stage, 1), [](auto& c) { c.stageKey = u"1"_qs; }, false},
        {"owner number", listSearchNumberToken(K::owner, 1), [](auto& c) { c.ownerName = u"1"_qs; }, false},
        {"tag number", listSearchNumberToken(K::tag, 1), [](auto& c) { c.tags = {u"1"_qs}; }, false},
        {"mine", ListSearchToken::mine(), [](auto& c) { c.isMine = true; }, true},
        {"not mine", ListSearchToken::mine(), none, false},
        {"due this week", ListSearchToken::dueThisWeek(), [](auto& c) { c.dueThisWeek = true; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh candidate for each row keeps facts set by one row out of the next.
        ListSearchCandidate candidate;
        c.shape(candidate);
        EXPECT_EQ(c.token.matches(candidate), c.passes);
    }
}

// All tokens must hold: mine and the text would match here, but dueThisWeek does not. With no
// words at all, tokens that hold still give a match, with score 0.
TEST_F(ListSearchTokens, FirstFailingTokenEndsTheMatch)
{
    ListSearchCandidate candidate = listSearchCandidateWith({ListSearchField(u"Nome"_qs, u"Acme"_qs, true)});
    candidate.isMine = true;
    EXPECT_FALSE(ListSearch::match(candidate, u"acme"_qs, {ListSearchToken::dueThisWeek(), ListSearchToken::mine()}));
    const auto passed = ListSearch::match(candidate, QStringList{}, {ListSearchToken::mine()});
    ASSERT_TRUE(passed);
    EXPECT_EQ(passed->score, 0);
}

// The JSON type of the value is kept, so 14 and "14" decode to different values, and numberValue
// bridges the two when a number is needed.
TEST_F(ListSearchTokens, JsonForms)
{
    const auto number = testing::decode<ListSearchToken>(R"({"kind":"staleDays","label":"x","value":14})");
    EXPECT_EQ(number.value, ListSearchTokenValue::number(14));
    const auto text = testing::decode<ListSearchToken>(R"({"kind":"staleDays","label":"x","value":"14"})");
    EXPECT_EQ(text.value, ListSearchTokenValue::text(u"14"_qs));
    EXPECT_EQ(text.value.numberValue(), 14.0);
    // Besides the unknown kind, these cover a boolean and a null value, a missing label, a label
    // that is no text, and a kind in the wrong letter case.
    const char* failing[] = {
        R"({"kind":"price","label":"x","value":1})",   R"({"kind":"city","label":"x","value":true})",
        R"({"kind":"city","label":"x","value":null})", R"({"kind":"city","value":"a"})",
        R"({"kind":"city","label":3,"value":"a"})",    R"({"kind":"City","label":"x","value":"a"})",
    };
    for (const char* raw : failing) {
        SCOPED_TRACE(raw);
        testing::decodeFailure<ListSearchToken>(raw);
    }
    EXPECT_TRUE(testing::sameJson(encodeJson(ListSearchToken::tag(u"VIP"_qs)),
                                  R"({"kind":"tag","label":"Tag: VIP","value":"VIP"})"));
    // A token without a natural value, such as mine, is written with the number 1, because value
    // is a required part of the form.
    EXPECT_TRUE(testing::sameJson(encodeJson(ListSearchToken::mine()), R"({"kind":"mine","label":"Miei","value":1})"));
    EXPECT_EQ(decodeJson<ListSearchScope>(QByteArray(R"("people")")), ListSearchScope::people);
    EXPECT_THROW(decodeJson<ListSearchScope>(QByteArray(R"("People")")), DecodeError);
}

// The whole text must be a number in C notation. Units, blanks, grouping with a decimal comma and
// a doubled sign all give no value instead of the part that could be read.
TEST(ListSearchNumbers, ReadingRule)
{
    // 0x1p4 is a hexadecimal float, 1 times 2 to the power 4, hence 16.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"14", 14.0},
        {"-1.5e2", -150.0},
        {"+3", 3.0},
        {"0x1p4", 16.0},
        {"14 giorni", std::nullopt},
        {" 14", std::nullopt},
        {"1.000,5", std::nullopt},
        {"", std::nullopt},
        {"10k", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ListSearch::readNumber(QString::fromUtf8(text)), expected);
    }
    // Infinity and NaN are read as numbers too, so a returned value need not be finite.
    const auto infinite = ListSearch::readNumber(u"inf"_qs);
    ASSERT_TRUE(infinite);
    EXPECT_TRUE(std::isinf(*infinite));
    // Only the presence is checked, because NaN does not compare equal even to itself.
    EXPECT_TRUE(ListSearch::readNumber(u"nan"_qs).has_value());
}

} // namespace
} // namespace talvo::models
