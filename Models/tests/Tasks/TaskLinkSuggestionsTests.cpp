/*
 * Checks how a free text is matched against candidate names to suggest links. Both sides are
 * compared as folded words, and a candidate qualifies only when its usable name words all occur in
 * the text. Qualifying candidates are ranked by score, reduced to one per id and cut to the limit.
 */
#include "Models/Tasks/TaskLinkSuggestions.h"

#include <gtest/gtest.h>

namespace talvo::models {
namespace {

// Joins id and name because the duplicate cases share one id, so the id alone would not show which
// candidate won.
QStringList linkIds(const QList<TaskLinkCandidate>& candidates)
{
    QStringList ids;
    for (const auto& candidate : candidates)
        ids.append(candidate.id + u'/' + candidate.name);
    return ids;
}

TEST(TaskLinkWords, FoldedLetterAndNumberRuns)
{
    EXPECT_EQ(TaskLinkSuggestions::words(u"Offerta / preventivo!!"_qs), (QStringList{u"offerta"_qs, u"preventivo"_qs}));
    // Case and accents are folded, and the apostrophe, hyphen and emoji separate words. Repeated
    // words are kept, so alfa appears twice.
    EXPECT_EQ(TaskLinkSuggestions::words(u"SOCIETÀ dell'Alfa-2 😀 alfa"_qs),
              (QStringList{u"societa"_qs, u"dell"_qs, u"alfa"_qs, u"2"_qs, u"alfa"_qs}));
    EXPECT_TRUE(TaskLinkSuggestions::words(u" ,.;!? "_qs).isEmpty());
    // A letter beyond the basic plane stays inside its word.
    EXPECT_EQ(TaskLinkSuggestions::words(QString::fromUcs4(U"ab\U0001D400c d")),
              (QStringList{QString::fromUcs4(U"ab\U0001D400c"), u"d"_qs}));
}

struct TaskLinkCase {
    const char* name;
    QString text;
    QList<TaskLinkCandidate> candidates;
    // The cut comes after ranking: with 3, quattro is kept although it is third in the input.
    qint64 limit;
    QStringList expected;
};

TEST(TaskLinkSuggesting, EveryNameWordMustBeInTheText)
{
    // The expected orders fit a score that adds the lengths of the matched name words: "SOCIETA
    // ALFA" gets 7 + 4 = 11 against 4 for "Alfa", and "Bora Bora" gets 8 against 5 for "Lungo".
    // Words of two characters are ignored, so AB and 3M have nothing left to match, while the
    // three letters of srl count and must be present. On equal scores the earlier input wins,
    // which is why uno stays ahead of due and tre.
    const TaskLinkCase cases[] = {
        {"all name words required",
         u"Chiamare Rossi per offerta"_qs,
         {{u"d1"_qs, u"Offerta Rossi"_qs}, {u"c1"_qs, u"Mario Rossi"_qs}},
         10,
         {u"d1/Offerta Rossi"_qs}},
        {"accents and scores",
         u"richiamare la società alfa"_qs,
         {{u"a"_qs, u"Alfa"_qs}, {u"s"_qs, u"SOCIETA ALFA"_qs}},
         10,
         {u"s/SOCIETA ALFA"_qs, u"a/Alfa"_qs}},
        {"hyphenated name, any order",
         u"bianchi poi rossi"_qs,
         {{u"h"_qs, u"Rossi-Bianchi"_qs}},
         10,
         {u"h/Rossi-Bianchi"_qs}},
        {"short name words ignored", u"ab 3m acme"_qs, {{u"x"_qs, u"AB"_qs}, {u"y"_qs, u"3M"_qs}}, 10, {}},
        {"srl counts", u"acme"_qs, {{u"z"_qs, u"ACME srl"_qs}}, 10, {}},
        {"srl present", u"acme srl"_qs, {{u"z"_qs, u"ACME srl"_qs}}, 10, {u"z/ACME srl"_qs}},
        {"punctuation text", u" !? "_qs, {{u"z"_qs, u"ACME"_qs}}, 10, {}},
        {"equal scores keep input order",
         u"alfa beta srl"_qs,
         {{u"b"_qs, u"Beta Srl"_qs}, {u"a"_qs, u"Alfa Srl"_qs}},
         10,
         {u"b/Beta Srl"_qs, u"a/Alfa Srl"_qs}},
        {"duplicate id keeps the higher score",
         u"alfa beta gamma"_qs,
         {{u"d"_qs, u"Alfa"_qs}, {u"d"_qs, u"Alfa Beta"_qs}},
         10,
         {u"d/Alfa Beta"_qs}},
        {"duplicate id on a tie keeps the first",
         u"alfa beta"_qs,
         {{u"d"_qs, u"Alfa"_qs}, {u"d"_qs, u"Beta"_qs}},
         10,
         {u"d/Alfa"_qs}},
        {"limit",
         u"uno due tre quattro cinque"_qs,
         {{u"1"_qs, u"uno"_qs},
          {u"2"_qs, u"due"_qs},
          {u"3"_qs, u"quattro"_qs},
          {u"4"_qs, u"cinque"_qs},
          {u"5"_qs, u"tre"_qs}},
         3,
         {u"3/quattro"_qs, u"4/cinque"_qs, u"1/uno"_qs}},
        {"limit 0", u"uno"_qs, {{u"1"_qs, u"uno"_qs}}, 0, {}},
        {"repeated name word counts twice",
         u"lungo bora"_qs,
         {{u"l"_qs, u"Lungo"_qs}, {u"r"_qs, u"Bora Bora"_qs}},
         10,
         {u"r/Bora Bora"_qs, u"l/Lungo"_qs}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(linkIds(TaskLinkSuggestions::suggest(c.text, c.candidates, c.limit)), c.expected);
    }
}

} // namespace
} // namespace talvo::models
