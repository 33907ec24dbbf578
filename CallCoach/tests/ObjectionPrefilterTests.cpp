/*
 * Checks how counterpart speech is folded into plain words, matched against a phrase index and
 * judged into at most one objection. Fixed examples come first: the built-in vocabulary, the order
 * of precedence, exclusions, turns and the time window. After them, slow and simple versions of
 * the folding, the matching and the judging serve as the reference. Corpus generates repeatable
 * odd transcripts, and the production code must give the same result as the reference on them.
 */
#include "CallCoach/Text/CoachText.h"
#include "CallCoach/Text/ObjectionPrefilter.h"

#include "CopilotStateTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <tuple>

using namespace talvo::coach;
using Type = CopilotObjectionType;
using talvo::coach::testing::said;

namespace {

// A rule's key doubles as the marker reported for a hit. "|" separates alternatives within a group
// and "+" separates groups that must all be present.
const QString compoundMarker =
    QStringLiteral("budget|bagget|baget|badget|budjet+finito|finiti|esaurito|tagliato|tagliati|chiuso|bloccato");

// The words are derived from the same text that is stored, since a hit is found through the words
// but quotes the text.
ObjectionPrefilter::TurnPart part(const char* text, double offset)
{
    return {QString::fromUtf8(text), matchingWords(QString::fromUtf8(text)), offset};
}

} // namespace

TEST(ObjectionPrefilter, SharedIndexHoldsTheBuiltInVocabulary)
{
    // The exact counts pin the vocabulary, so adding or removing a phrase, rule or exclusion means
    // updating them. Phrases are counted after sharing, with one entry however many rules use
    // them.
    const ObjectionPrefilter::Index& index = ObjectionPrefilter::sharedIndex();
    EXPECT_EQ(index.phrases.size(), 286);
    EXPECT_EQ(index.rules.size(), 259);
    EXPECT_EQ(index.exclusions.size(), 3);
    EXPECT_EQ(index.exclusions.value(Type::price).size(), 12);
    EXPECT_EQ(index.exclusions.value(Type::authority).size(), 2);
    EXPECT_EQ(index.exclusions.value(Type::other).size(), 2);
    // Only a prefix that is a whole phrase by itself belongs in this list. Longer phrases ending
    // in a prefix are found through their first word, which is complete, as the pairs below check.
    ASSERT_EQ(index.prefixWords.size(), 1);
    EXPECT_EQ(index.prefixWords.first(), index.ids.value(QStringLiteral("costos*")));
    const std::pair<const char*, const char*> multiWordPrefixes[] = {
        {"troppo costos*", "troppo"}, {"non possiamo permetter*", "non"}, {"deve approvar*", "deve"},
        {"non vi conosc*", "non"},    {"non e costos*", "non"},
    };
    for (const auto& [phrase, first] : multiWordPrefixes) {
        ASSERT_TRUE(index.ids.contains(QString::fromLatin1(phrase))) << phrase;
        const int id = index.ids.value(QString::fromLatin1(phrase));
        EXPECT_TRUE(index.phrases[id].lastIsPrefix) << phrase;
        EXPECT_TRUE(index.byFirstWord.value(QString::fromLatin1(first)).contains(id)) << phrase;
    }
    // The price rules come first, then the compound rule, in the type priority's ranks.
    EXPECT_EQ(index.rules[0].key, QStringLiteral("troppo caro"));
    // A lower rank wins, so competitor at 0 comes before price at 6. The 69 price rules fill
    // positions 0 to 68.
    EXPECT_EQ(index.rules[0].rank, 6);
    EXPECT_EQ(index.rules[68].key, compoundMarker);
    EXPECT_EQ(index.rules[69].type, Type::competitor);
    EXPECT_EQ(index.rules[69].rank, 0);
    // Repeated calls must return the same object, because callers hold on to the reference.
    EXPECT_EQ(&ObjectionPrefilter::sharedIndex(), &index);
}

TEST(ObjectionPrefilter, PhraseSharedByTwoRulesIsStoredOnce)
{
    // Phrase ids follow first use: "e caro" gets 0 and "caro*" gets 1. Both rules and the
    // exclusion refer to id 0 instead of storing the phrase again.
    const ObjectionPrefilter::Index index({{Type::price, {{QStringLiteral("e caro")}}},
                                           {Type::other, {{QStringLiteral("e caro"), QStringLiteral("caro*")}}}},
                                          {{Type::other, {QStringLiteral("e caro")}}});
    ASSERT_EQ(index.phrases.size(), 2);
    EXPECT_EQ(index.rules[0].groups, (QList<QList<int>>{{0}}));
    EXPECT_EQ(index.rules[1].groups, (QList<QList<int>>{{0, 1}}));
    EXPECT_EQ(index.rules[1].key, QStringLiteral("e caro|caro*"));
    EXPECT_EQ(index.exclusions.value(Type::other), QList<int>{0});
    // Positions are word indexes. The folded words are e, caro, e, caro, carosello, so "e caro"
    // starts at 0 and at 2.
    const auto positions = index.matchPositions(matchingWords(QStringLiteral("è caro, è caro, carosello")));
    EXPECT_EQ(positions[0], 2); // the last occurrence
    EXPECT_EQ(positions[1], 4); // "carosello" begins with the prefix

    // The empty phrase is not stored, and the repeated one is stored once.
    const ObjectionPrefilter::Index plain(QStringList{QString(), QStringLiteral("ciao"), QStringLiteral("ciao")});
    EXPECT_EQ(plain.phrases.size(), 1);
}

TEST(ObjectionPrefilter, ClassifiesOneText)
{
    // A null marker stands for compoundMarker. Where no type is expected, the marker is not looked
    // at.
    struct Case {
        const char* text;
        std::optional<Type> type;
        const char* marker;
    };
    // Inside one text the rank decides before the position, so competitor beats price in either
    // word order. The budget rule needs both of its groups, but accepts them in any order. An
    // exclusion removes its type even when a clear phrase of that type follows, as in "Non è caro,
    // è che è troppo caro per noi".
    const Case cases[] = {
        {"Non c'è budget", Type::price, "non c e budget"},
        {"È TROPPO caro!!!", Type::price, "troppo caro"},
        {"Costoso", Type::price, "costos*"},
        {"troppo costosa", Type::price, "costos*"}, // equal rank: the later start wins
        {"Abbiamo già un fornitore, ed è troppo caro", Type::competitor, "gia un fornitore"},
        {"è troppo caro e abbiamo già un fornitore", Type::competitor, "gia un fornitore"},
        {"il budget è finito", Type::price, nullptr},
        {"finito il budget", Type::price, nullptr},
        {"Il prezzo non è un problema", std::nullopt, ""},
        {"È un problema", Type::other, "e un problema"},
        {"non è un problema", std::nullopt, ""},
        {"Non lo so, ne parlo con il mio capo", Type::authority, "il mio capo"},
        {"Decido io, ne parlo con il mio capo", std::nullopt, ""},
        {"Si ma costa troppo", Type::other, "si ma"},
        {"Non è caro, è che è troppo caro per noi", std::nullopt, ""},
        {"Deve approvarlo il direttore", Type::authority, "deve approvar*"},
        // The exclusion "decido io" lies inside "non decido io": it never gives authority.
        {"Non decido io", std::nullopt, ""},
        {"Non decido io, decide il mio socio", std::nullopt, ""},
        {"Buongiorno a tutti", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        const auto found = ObjectionPrefilter::classify(QString::fromUtf8(c.text));
        ASSERT_EQ(found.has_value(), c.type.has_value()) << c.text;
        if (!found)
            continue;
        EXPECT_EQ(found->first, *c.type) << c.text;
        EXPECT_EQ(found->second, c.marker ? QString::fromUtf8(c.marker) : compoundMarker) << c.text;
    }
}

TEST(ObjectionPrefilter, LaterUtteranceOfATurnWins)
{
    // Between utterances the later one wins before ranks are compared. Here price at rank 6 beats
    // competitor at rank 0, the opposite of what happens when both stand in one utterance.
    const auto found =
        ObjectionPrefilter::hit({part("Abbiamo già un fornitore.", 10), part("E poi costa troppo", 12)}, 9);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, Type::price);
    EXPECT_EQ(found->marker, QStringLiteral("costa troppo"));
    EXPECT_EQ(found->offsetSeconds, 12);
    // The turn start is the value passed in, independent of the offset of the utterance that gave
    // the hit.
    EXPECT_EQ(found->turnStartSeconds, 9);
    EXPECT_EQ(found->quote, QStringLiteral("E poi costa troppo"));
}

TEST(ObjectionPrefilter, PhraseSplitOverTwoUtterancesQuotesTheFirst)
{
    // Words of all parts are matched as one sequence, so a phrase may cross an utterance border.
    // Its first word, "ci", is in the first part, which therefore supplies the time and the quote.
    const auto found = ObjectionPrefilter::hit({part("Mah, ci devo", 20), part("pensare.", 21)}, 20);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, Type::timing);
    EXPECT_EQ(found->marker, QStringLiteral("ci devo pensare"));
    EXPECT_EQ(found->offsetSeconds, 20);
    EXPECT_EQ(found->quote, QStringLiteral("Mah, ci devo"));
}

TEST(ObjectionPrefilter, ExclusionCoversTheWholeTurn)
{
    // The phrase ruling out price is in the first utterance and the price phrase in the second.
    // Only a check over the joined turn lets timing come through.
    const auto found = ObjectionPrefilter::hit({part("Non è caro.", 1), part("È troppo caro, per ora no", 2)}, 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, Type::timing); // price is ruled out for the turn
    EXPECT_EQ(found->marker, QStringLiteral("per ora no"));
}

TEST(ObjectionPrefilter, DetectsInTheNewestTurnWithinTheWindow)
{
    const ObjectionPrefilter prefilter(20, QStringLiteral("Io"));
    // turnStart is compared only when a hit is expected, so the 0 in the other cases has no
    // meaning.
    struct Case {
        const char* name;
        QList<CopilotUtterance> utterances;
        double now;
        std::optional<Type> type;
        double turnStart;
    };
    // With a 20 s window and now at 100, lines before 80 are too old, yet the counterpart's latest
    // line is still examined. So 10 is found when it is the last counterpart line, but not when a
    // line at 50 follows it. In the unsorted case, sorting by time joins "ci devo" at 12 and
    // "pensare" at 14 into one phrase.
    const Case cases[] = {
        {"a seller line splits two turns; the newer is examined first",
         {said("Cliente", "È troppo caro", 10), said("Io", "Capisco", 12), said("Cliente", "ci devo pensare", 14)},
         15,
         Type::timing,
         14},
        {"the newer turn without a hit leaves the older",
         {said("Cliente", "È troppo caro", 10), said("Io", "Capisco", 12), said("Cliente", "va bene", 14)},
         15,
         Type::price,
         10},
        {"the latest counterpart line is examined even out of the window",
         {said("Cliente", "È troppo caro", 10), said("Io", "Allora", 60)},
         100,
         Type::price,
         10},
        {"an older counterpart line out of the window is not",
         {said("Cliente", "È troppo caro", 10), said("Cliente", "va bene", 50)},
         100,
         std::nullopt,
         0},
        {"lines out of time order are sorted first",
         {said("Cliente", "pensare", 14), said("Cliente", "ci devo", 12)},
         15,
         Type::timing,
         12},
        {"the seller's own words are never matched", {said("Io", "È troppo caro", 10)}, 15, std::nullopt, 0},
        {"blank lines are skipped", {said("Cliente", "   ", 10)}, 15, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto found = prefilter.detect(c.utterances, c.now);
        ASSERT_EQ(found.has_value(), c.type.has_value()) << c.name;
        if (found) {
            EXPECT_EQ(found->type, *c.type) << c.name;
            EXPECT_EQ(found->turnStartSeconds, c.turnStart) << c.name;
        }
    }
}

TEST(ObjectionPrefilter, TimeThatIsNotANumberSortsLast)
{
    const ObjectionPrefilter prefilter(20, QStringLiteral("Io"));
    // NaN compares false with every number, so an ordinary less-than is not a valid sort order
    // once it appears. Such a line must get a fixed place, after all real times, and must not be
    // dropped by the window.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<CopilotUtterance> utterances = {said("Cliente", "È troppo caro", nan), said("Cliente", "ok", 14),
                                                said("Cliente", "bene", 12)};
    const auto turns = prefilter.turns(utterances, 15);
    ASSERT_EQ(turns.size(), 1);
    ASSERT_EQ(turns[0].parts.size(), 3);
    EXPECT_EQ(turns[0].parts[0].text, QStringLiteral("bene"));
    EXPECT_EQ(turns[0].parts[1].text, QStringLiteral("ok"));
    // NaN is not equal to itself, so an equality check would fail here even with the right value.
    EXPECT_TRUE(std::isnan(turns[0].parts[2].offset));
    const auto found = prefilter.detect(utterances, 15);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->quote, QStringLiteral("È troppo caro"));
}

TEST(ObjectionPrefilter, WindowIsNeverBelowOneSecond)
{
    // Zero and negative windows are raised to 1 s, while larger values stay as given.
    EXPECT_EQ(ObjectionPrefilter(0, QStringLiteral("Io")).windowSeconds, 1);
    EXPECT_EQ(ObjectionPrefilter(-5, QStringLiteral("Io")).windowSeconds, 1);
    EXPECT_EQ(ObjectionPrefilter(20, QStringLiteral("Io")).windowSeconds, 20);
}

// ---------------------------------------------------------------- the plain matcher as the contract

namespace {

// The matching form as first written: the whole text decomposed, then one
// pass over its scalars.
QString plainFold(const QString& text)
{
    // Full decomposition splits an accented letter into base letter and mark, so "è" becomes "e"
    // plus an accent that the loop drops. For example, "  Sì, è!" ends up as "si e".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    // Starting as if a separator had just been written keeps leading blanks and punctuation from
    // producing a space.
    bool lastWasSeparator = true;
    // Iterating over UCS-4 scalars keeps characters beyond 16 bits, such as 𝐀, in one piece when
    // they are classified.
    for (const char32_t scalar : decomposed.toUcs4()) {
        // An accent is skipped before the separator flag is touched, so it neither splits a word
        // nor starts one.
        if (QChar::category(scalar) == QChar::Mark_NonSpacing)
            continue;
        const char32_t folded = QChar::toCaseFolded(scalar);
        if (QChar::isLetterOrNumber(folded) || QChar::isMark(folded)) {
            out.append(QString::fromUcs4(&folded, 1));
            lastWasSeparator = false;
        } else if (!lastWasSeparator) {
            // A whole run of separators writes one space, so at most one can be left at the end
            // for the final chop.
            out.append(u' ');
            lastWasSeparator = true;
        }
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

// Every phrase tried at every word position.
std::vector<qsizetype> plainPositions(const ObjectionPrefilter::Index& index, const QStringList& words)
{
    // -1 means that the phrase was not found. The outer loop goes forward through the words and
    // overwrites, so the last occurrence is the one that remains.
    std::vector<qsizetype> positions(static_cast<std::size_t>(index.phrases.size()), -1);
    for (qsizetype position = 0; position < words.size(); ++position)
        for (qsizetype id = 0; id < index.phrases.size(); ++id) {
            const auto& phrase = index.phrases[id];
            const qsizetype length = phrase.words.size();
            // Skipping phrases longer than the words that are left also keeps position + k inside
            // the list.
            if (length == 0 || length > words.size() - position)
                continue;
            bool matches = true;
            // Only the last word of a phrase may match as a prefix; the words before it must be
            // equal. "molto car*" accepts "molto caro", but not "moltissimo caro".
            for (qsizetype k = 0; k < length && matches; ++k)
                matches = k == length - 1 && phrase.lastIsPrefix ? words[position + k].startsWith(phrase.words[k])
                                                                 : words[position + k] == phrase.words[k];
            if (matches)
                positions[static_cast<std::size_t>(id)] = position;
        }
    return positions;
}

// Every rule of the shared index judged over the plain positions.
std::optional<ObjectionPrefilter::Hit> plainHit(const QList<ObjectionPrefilter::TurnPart>& parts, double turnStart)
{
    const ObjectionPrefilter::Index& index = ObjectionPrefilter::sharedIndex();
    // words holds the whole turn and partOfWord runs parallel to it, giving the utterance of each
    // word. The words are folded again from the text with plainFold, so the comparison covers the
    // folding as well as the matching.
    QStringList words;
    QList<qsizetype> partOfWord;
    for (qsizetype p = 0; p < parts.size(); ++p)
        for (const QString& word : plainFold(parts[p].text).split(u' ', Qt::SkipEmptyParts)) {
            words.append(word);
            partOfWord.append(p);
        }
    const std::vector<qsizetype> positions = plainPositions(index, words);
    // One matched exclusion phrase anywhere in the turn rules out its type before any rule is
    // judged.
    QList<Type> excluded;
    for (auto it = index.exclusions.cbegin(); it != index.exclusions.cend(); ++it)
        for (const int id : it.value())
            if (positions[static_cast<std::size_t>(id)] >= 0)
                excluded.append(it.key());
    std::optional<std::tuple<qsizetype, int, qsizetype, qsizetype>> best; // part, rank, position, rule
    for (qsizetype r = 0; r < index.rules.size(); ++r) {
        const auto& rule = index.rules[r];
        if (excluded.contains(rule.type))
            continue;
        // A group is satisfied by any of its phrases and counts with the latest of them; the rule
        // counts with its latest group. In "il budget è finito" the groups stand at 1 and 3, so
        // the rule's position is 3.
        qsizetype position = -1;
        // A rule without groups must not fire: its position would stay at -1 and could not be
        // looked up in partOfWord.
        bool fires = !rule.groups.isEmpty();
        for (const QList<int>& group : rule.groups) {
            qsizetype groupPosition = -1;
            for (const int id : group)
                groupPosition = std::max(groupPosition, positions[static_cast<std::size_t>(id)]);
            fires = fires && groupPosition >= 0;
            position = std::max(position, groupPosition);
        }
        if (!fires)
            continue;
        const qsizetype part = partOfWord[position];
        // The order is later utterance, then lower rank, then later position. The comparisons are
        // strict, so on a complete tie the rule that comes first in the index stays.
        if (!best || part > std::get<0>(*best)
            || (part == std::get<0>(*best)
                && (rule.rank < std::get<1>(*best)
                    || (rule.rank == std::get<1>(*best) && position > std::get<2>(*best)))))
            best = std::make_tuple(part, rule.rank, position, r);
    }
    if (!best)
        return std::nullopt;
    const auto& rule = index.rules[std::get<3>(*best)];
    const auto& part = parts[std::get<0>(*best)];
    return ObjectionPrefilter::Hit{rule.type, rule.key, part.offset, turnStart, part.text};
}

// Transcripts glued from the built-in phrases, spoken as people write them.
struct Corpus {
    // The fixed seed makes every run generate the same transcripts, so a failure can be repeated.
    // The C++ standard fixes the output of mt19937 for a given seed.
    std::mt19937 random{20261230};
    QStringList phrases;

    Corpus()
    {
        for (auto it = ObjectionPrefilter::sharedIndex().ids.cbegin();
             it != ObjectionPrefilter::sharedIndex().ids.cend(); ++it)
            phrases.append(it.key());
        // Sorting makes the phrase order independent of how the ids container iterates; without it
        // the same seed could pick other phrases.
        phrases.sort();
    }
    // Gives 0 to n - 1, and n must be above zero. Plain modulo is used because the results of the
    // standard distributions may differ between libraries.
    int below(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    // One phrase as someone says it: accented, in capitals, with the prefix
    // continued or the last word cut, next to filler or glued to a neighbour.
    QString spoken()
    {
        QString text = phrases[below(static_cast<int>(phrases.size()))];
        // The star is notation and is never spoken. It is removed, but remembered so that an
        // ending can be added further down.
        const bool prefix = text.endsWith(u'*');
        if (prefix)
            text.chop(1);
        static const char* const endings[] = {"", "a", "o", "issimo", "mente"};
        static const char* const fillers[] = {"mah", "guardi,", "però", "sì", "È", "già", "PIÙ", "ehm...", "e"};
        // Six of the eight values distort the phrase; 6 and 7 leave it as it is, so clean matches
        // occur as well.
        switch (below(8)) {
        case 0:
            text += QString::fromUtf8(endings[below(5)]);
            break;
        case 1:
            // Cuts one to three characters but leaves at least one, so a short phrase does not
            // vanish.
            text.chop(std::min<qsizetype>(text.size() - 1, 1 + below(3)));
            break;
        case 2:
            text = text.toUpper();
            break;
        case 3:
            // The e and a become ready-made accented letters, while u gets a separate combining
            // mark, so both ways of writing accents reach the folding.
            text.replace(u'e', QChar(0xE8)).replace(u'a', QChar(0xE0)).replace(u'u', QStringLiteral("u\u0308"));
            break;
        case 4:
            text.replace(u' ', QStringLiteral(", "));
            break;
        case 5:
            text.replace(u' ', QString());
            break; // glued
        default:
            break;
        }
        // Half of the prefix phrases are continued, for example "costos" as "costosissimo"; the
        // others end exactly where the prefix ends.
        if (prefix && below(2) == 0)
            text += QString::fromUtf8(endings[below(5)]);
        if (below(3) == 0)
            text = QString::fromUtf8(fillers[below(9)]) + u' ' + text;
        if (below(4) == 0)
            text += QStringLiteral("! ");
        return text;
    }
    QString utterance()
    {
        QStringList said;
        const int count = below(4);
        // The loop includes count, so there are one to four phrases, never none.
        for (int k = 0; k <= count; ++k)
            said.append(spoken());
        // One utterance in six has no words, either blanks or only dots. The dots are not blank as
        // text but fold to nothing, which is a separate edge case.
        if (below(6) == 0)
            return below(2) == 0 ? QStringLiteral("  ") : QStringLiteral("...");
        // One time in five the phrases are joined without a space, so the end of one can merge
        // with the start of the next and hide both borders.
        return said.join(below(5) == 0 ? QString() : QStringLiteral(" "));
    }
};

} // namespace

TEST(ObjectionPrefilter, FoldsLikeTheWholeTextDecomposed)
{
    QStringList texts = {QStringLiteral("Sì, è più caro: ÀÉÎÕÜ ßŁøÆ ǅǕ İı"), QStringLiteral("e\u0301 \u00A8a\u0308b"),
                         QStringLiteral("ℌ ﬁ 𝐀 €100,5"), QStringLiteral("\u00B7\u00B2\u00BD\u02B0\u02C6")};
    // All units from U+0080 to U+02FF are tried in one long string, then each between two letters,
    // after a space and at the end of a text, since a separator acts differently in those places.
    QString everyLatinUnit;
    for (char16_t unit = 0x80; unit < 0x300; ++unit)
        everyLatinUnit += QChar(unit);
    texts.append(everyLatinUnit);
    for (char16_t unit = 0x80; unit < 0x300; ++unit)
        texts.append(QStringLiteral("a") + QChar(unit) + QStringLiteral("b ") + QChar(unit));
    Corpus corpus;
    for (int k = 0; k < 300; ++k)
        texts.append(corpus.utterance());
    // The folding in use must agree with the reference on every text, whatever shortcuts it takes.
    for (const QString& text : texts)
        EXPECT_EQ(foldedForMatching(text), plainFold(text)) << qPrintable(text);
}

TEST(ObjectionPrefilter, MatchesLikeEveryPhraseTriedEverywhere)
{
    // Prefixes that nest and share their path with whole words.
    const ObjectionPrefilter::Index own(QStringList{
        QStringLiteral("c*"), QStringLiteral("ca*"), QStringLiteral("car"), QStringLiteral("caro*"),
        QStringLiteral("e caro"), QStringLiteral("molto car*"), QStringLiteral("molto caro e*"), QStringLiteral("*")});
    // In the first text the words are numbered 0 to 4. "c*" and "ca*" both last match "carissimo"
    // at 4, "caro*" stops at 3, and "car" matches only the exact word at 2.
    const QStringList ownTexts = {QStringLiteral("c ca car caro carissimo"), QStringLiteral("molto car molto"),
                                  QStringLiteral("e caro molto caro e e"), QStringLiteral("molto caro ecco"),
                                  QStringLiteral("cc molto c")};
    for (const QString& text : ownTexts) {
        const QStringList words = matchingWords(text);
        EXPECT_EQ(own.matchPositions(words), plainPositions(own, words)) << qPrintable(text);
    }
    Corpus corpus;
    const ObjectionPrefilter::Index& shared = ObjectionPrefilter::sharedIndex();
    int found = 0;
    for (int k = 0; k < 400; ++k) {
        // The space between the two utterances keeps their border words apart; glued words come
        // only from the corpus itself.
        const QStringList words = matchingWords(corpus.utterance() + u' ' + corpus.utterance());
        const auto positions = shared.matchPositions(words);
        EXPECT_EQ(positions, plainPositions(shared, words)) << qPrintable(words.join(u' '));
        found += static_cast<int>(std::count_if(positions.cbegin(), positions.cend(), [](auto p) { return p >= 0; }));
    }
    // If nothing matched, both sides would agree on lists full of -1 and the comparison would
    // prove nothing.
    EXPECT_GT(found, 400); // the corpus does reach the phrases
}

TEST(ObjectionPrefilter, DetectsLikeThePlainMatcherOverGeneratedCalls)
{
    Corpus corpus;
    const ObjectionPrefilter prefilter(8, QStringLiteral("Io"));
    int hits = 0;
    for (int call = 0; call < 150; ++call) {
        QList<CopilotUtterance> utterances;
        double t = 0;
        const int count = 1 + corpus.below(8);
        for (int k = 0; k < count; ++k) {
            // Steps of 0 to 3 s allow several lines with the same time, so the order among equal
            // times is exercised too.
            t += corpus.below(4);
            const bool seller = corpus.below(4) == 0;
            utterances.append({seller ? QStringLiteral("Io") : QStringLiteral("Cliente"), corpus.utterance(), t});
        }
        // Swapping the ends moves whole utterances with their times, which gives a list out of
        // time order. With a single utterance nothing changes.
        if (corpus.below(5) == 0)
            std::swap(utterances.first(), utterances.last()); // out of order
        // Now lies 0 to 11 s after the last line while the window is 8 s, so some calls end with
        // lines that are already too old.
        const double now = t + corpus.below(12);

        // The plain detection: the newest turn with a hit over the turns as listed.
        std::optional<ObjectionPrefilter::Hit> expected;
        const auto turns = prefilter.turns(utterances, now);
        // Turns are listed oldest first, so the walk goes backwards and stops at the first hit.
        // The turns come from the prefilter itself, which means that their splitting is checked by
        // the fixed cases above, not here.
        for (auto it = turns.crbegin(); it != turns.crend() && !expected; ++it)
            expected = plainHit(it->parts, it->start);
        const auto found = prefilter.detect(utterances, now);
        EXPECT_EQ(found, expected) << call;
        // detect stops at the newest turn with a hit, so each turn is also judged on its own to
        // cover the older ones.
        for (const auto& turn : turns)
            EXPECT_EQ(ObjectionPrefilter::hit(turn.parts, turn.start), plainHit(turn.parts, turn.start)) << call;
        hits += found ? 1 : 0;
    }
    // The two bounds make sure that the calls include both results, some with a detection and some
    // without.
    EXPECT_GT(hits, 50);
    EXPECT_LT(hits, 150);
}
