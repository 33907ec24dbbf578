#include "CallCoach/Text/CoachText.h"
#include "CallCoach/Text/ObjectionPrefilter.h"

#include "CopilotStateTesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace talvo::coach;
using Type = CopilotObjectionType;

namespace {

const QString compoundMarker =
    QStringLiteral("budget|bagget|baget|badget|budjet+finito|finiti|esaurito|tagliato|tagliati|chiuso|bloccato");

ObjectionPrefilter::TurnPart part(const char* text, double offset)
{
    return {QString::fromUtf8(text), matchingWords(QString::fromUtf8(text)), offset};
}

} // namespace

TEST(ObjectionPrefilter, SharedIndexHoldsTheBuiltInVocabulary)
{
    const ObjectionPrefilter::Index& index = ObjectionPrefilter::sharedIndex();
    EXPECT_EQ(index.phrases.size(), 286);
    EXPECT_EQ(index.rules.size(), 259);
    EXPECT_EQ(index.exclusions.size(), 3);
    EXPECT_EQ(index.exclusions.value(Type::price).size(), 12);
    EXPECT_EQ(index.exclusions.value(Type::authority).size(), 2);
    EXPECT_EQ(index.exclusions.value(Type::other).size(), 2);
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
    EXPECT_EQ(index.rules[0].rank, 6);
    EXPECT_EQ(index.rules[68].key, compoundMarker);
    EXPECT_EQ(index.rules[69].type, Type::competitor);
    EXPECT_EQ(index.rules[69].rank, 0);
    EXPECT_EQ(&ObjectionPrefilter::sharedIndex(), &index);
}

TEST(ObjectionPrefilter, PhraseSharedByTwoRulesIsStoredOnce)
{
    const ObjectionPrefilter::Index index({{Type::price, {{QStringLiteral("e caro")}}},
                                           {Type::other, {{QStringLiteral("e caro"), QStringLiteral("caro*")}}}},
                                          {{Type::other, {QStringLiteral("e caro")}}});
    ASSERT_EQ(index.phrases.size(), 2);
    EXPECT_EQ(index.rules[0].groups, (QList<QList<int>>{{0}}));
    EXPECT_EQ(index.rules[1].groups, (QList<QList<int>>{{0, 1}}));
    EXPECT_EQ(index.rules[1].key, QStringLiteral("e caro|caro*"));
    EXPECT_EQ(index.exclusions.value(Type::other), QList<int>{0});
    const auto positions = index.matchPositions(matchingWords(QStringLiteral("è caro, è caro, carosello")));
    EXPECT_EQ(positions[0], 2); // the last occurrence
    EXPECT_EQ(positions[1], 4); // "carosello" begins with the prefix

    const ObjectionPrefilter::Index plain(QStringList{QString(), QStringLiteral("ciao"), QStringLiteral("ciao")});
    EXPECT_EQ(plain.phrases.size(), 1);
}

TEST(ObjectionPrefilter, ClassifiesOneText)
{
    struct Case {
        const char* text;
        std::optional<Type> type;
        const char* marker;
    };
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
    const auto found =
        ObjectionPrefilter::hit({part("Abbiamo già un fornitore.", 10), part("E poi costa troppo", 12)}, 9);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, Type::price);
    EXPECT_EQ(found->marker, QStringLiteral("costa troppo"));
    EXPECT_EQ(found->offsetSeconds, 12);
    EXPECT_EQ(found->turnStartSeconds, 9);
    EXPECT_EQ(found->quote, QStringLiteral("E poi costa troppo"));
}

TEST(ObjectionPrefilter, PhraseSplitOverTwoUtterancesQuotesTheFirst)
{
    const auto found = ObjectionPrefilter::hit({part("Mah, ci devo", 20), part("pensare.", 21)}, 20);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, Type::timing);
    EXPECT_EQ(found->marker, QStringLiteral("ci devo pensare"));
    EXPECT_EQ(found->offsetSeconds, 20);
    EXPECT_EQ(found->quote, QStringLiteral("Mah, ci devo"));
}

TEST(ObjectionPrefilter, ExclusionCoversTheWholeTurn)
{
    const auto found = ObjectionPrefilter::hit({part("Non è caro.", 1), part("È troppo caro, per ora no", 2)}, 1);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, Type::timing); // price is ruled out for the turn
    EXPECT_EQ(found->marker, QStringLiteral("per ora no"));
}

TEST(ObjectionPrefilter, DetectsInTheNewestTurnWithinTheWindow)
{
    const ObjectionPrefilter prefilter(20, QStringLiteral("Io"));
    struct Case {
        const char* name;
        QList<CopilotUtterance> utterances;
        double now;
        std::optional<Type> type;
        double turnStart;
    };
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
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<CopilotUtterance> utterances = {said("Cliente", "È troppo caro", nan), said("Cliente", "ok", 14),
                                                said("Cliente", "bene", 12)};
    const auto turns = prefilter.turns(utterances, 15);
    ASSERT_EQ(turns.size(), 1);
    ASSERT_EQ(turns[0].parts.size(), 3);
    EXPECT_EQ(turns[0].parts[0].text, QStringLiteral("bene"));
    EXPECT_EQ(turns[0].parts[1].text, QStringLiteral("ok"));
    EXPECT_TRUE(std::isnan(turns[0].parts[2].offset));
    const auto found = prefilter.detect(utterances, 15);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->quote, QStringLiteral("È troppo caro"));
}

TEST(ObjectionPrefilter, WindowIsNeverBelowOneSecond)
{
    EXPECT_EQ(ObjectionPrefilter(0, QStringLiteral("Io")).windowSeconds, 1);
    EXPECT_EQ(ObjectionPrefilter(-5, QStringLiteral("Io")).windowSeconds, 1);
    EXPECT_EQ(ObjectionPrefilter(20, QStringLiteral("Io")).windowSeconds, 20);
}
