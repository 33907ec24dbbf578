/*
 * Tests the search over deals from the bottom up: folding text, grading one match, scoring a
 * deal's fields, and ordering the results. Folding removes case and accents, a match level from 0
 * to 4 grades one text against the query, and weighted levels make the score that ranking sorts
 * by. Two of the tests compare the production code with a slow, plain version of the same rule
 * written in the test, one for folding and one for ranking. Scoring folds the fields but not the
 * query, so queries passed to it have to be folded beforehand.
 */
#include "Models/Deals/DealSearch.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;

namespace {

// Without `talkedAtSeconds` the deal has no last communication date, which ranks differently from
// a very old one.
Deal searchDeal(const char* id, const char* title, std::optional<double> talkedAtSeconds, double updatedAtSeconds)
{
    Deal deal;
    deal.id = QString::fromUtf8(id);
    deal.title = QString::fromUtf8(title);
    if (talkedAtSeconds)
        deal.lastCommunicationDate = Date::fromSecondsSince1970(*talkedAtSeconds);
    deal.updatedAt = Date::fromSecondsSince1970(updatedAtSeconds);
    return deal;
}

QStringList searchIds(const QList<Deal>& deals)
{
    QStringList ids;
    for (const Deal& deal : deals)
        ids.append(deal.id);
    return ids;
}

// With the other fields absent, the score depends on the title alone.
DealSearch::Fields titleOnly(const Deal& deal) { return {deal.title, std::nullopt, std::nullopt, std::nullopt}; }

} // namespace

TEST(DealSearchText, NormalisingFoldsCaseAndAccentsWithoutLocale)
{
    struct Case {
        const char* raw;
        const char* expected;
    };
    // Accents go because letters are split into base and mark and the marks are dropped. Letters
    // without such a split stay: "ł", "ß", "æ" and the "ﬁ" ligature are not spelled out. "İ"
    // becomes a plain "i", with no dot left behind, whatever the system language.
    const Case cases[] = {
        {"  Èlite Caffè \n", "elite caffe"},
        {"NICOLÒ", "nicolo"},
        {"Ångström", "angstrom"},
        {"İstanbul", "istanbul"},
        {"Łódź", "łodz"},
        {"Straße", "straße"},
        {"ﬁne", "ﬁne"},
        {"", ""},
        {"Ἀθῆναι", "αθηναι"},
        {"Crème brûlée", "creme brulee"},
        {"L’Offerta – Fase 2", "l’offerta – fase 2"},
        {"ÅNGSTRÖM Å", "angstrom a"},
        {"Привет Ёлка", "привет елка"},
        {"東京 Café", "東京 cafe"},
        {"\u0130zmir", "izmir"},
        {"e\u0301\u0323x", "ex"},
        {"ÆSIR", "æsir"},
        {"a\u0301b", "ab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealSearch::normalize(QString::fromUtf8(c.raw)), QString::fromUtf8(c.expected)) << c.raw;
}

TEST(DealSearchText, MatchLevelsAndScores)
{
    struct Level {
        const char* text;
        const char* query;
        int level;
    };
    // 4 means equal, 3 a prefix, 2 the start of a later word, 1 anywhere else and 0 no match. "@",
    // "_" and "-" separate words just as a space does. A query containing a space can't reach
    // level 2: "la a" in "x la acme" gets 1, although it begins at a word.
    const Level levels[] = {
        {"acme", "acme", 4},       {"acme srl", "acme", 3}, {"la acme", "acme", 2},   {"info@acme.it", "acme", 2},
        {"rossi_acme", "acme", 2}, {"pre-acme", "acme", 2}, {"macme", "acme", 1},     {"acme", "beta", 0},
        {"big deal", " ", 1},      {"la acme", "la a", 3},  {"x la acme", "la a", 1}, {"", "", 4},
    };
    for (const Level& l : levels)
        EXPECT_EQ(DealSearch::matchLevel(QString::fromUtf8(l.text), QString::fromUtf8(l.query)), l.level)
            << l.text << " / " << l.query;

    struct Score {
        const char* name;
        DealSearch::Fields fields;
        const char* query;
        int score;
    };
    // Title and lead name weigh three times as much as company and next action: an equal lead name
    // gives 4 × 3 = 12 and a title prefix 3 × 3 = 9, but a word in the next action gives 2 × 1 =
    // 2. An empty query scores 0 here, even though two empty texts match at level 4.
    const Score scores[] = {
        {"lead name equal",
         {QStringLiteral("Rinnovo"), QStringLiteral(" Nicolò "), std::nullopt, std::nullopt},
         "nicolo",
         12},
        {"title starts", {QStringLiteral("Nicolò Rossi"), std::nullopt, std::nullopt, std::nullopt}, "nic", 9},
        {"company inside a word",
         {QStringLiteral("Rinnovo"), std::nullopt, QStringLiteral("Macme Srl"), std::nullopt},
         "acme",
         1},
        {"next action word",
         {QStringLiteral("Rinnovo"), std::nullopt, std::nullopt, QStringLiteral("Chiamare Èlena")},
         "elena",
         2},
        {"unnormalised query", {QStringLiteral("Nicolò"), std::nullopt, std::nullopt, std::nullopt}, "Nicolò", 0},
        {"empty query", {QStringLiteral("Nicolò"), std::nullopt, std::nullopt, std::nullopt}, "", 0},
        {"space between words", {QStringLiteral("Big deal"), std::nullopt, std::nullopt, std::nullopt}, " ", 3},
        {"empty fields count nothing", {QString(), QString(), QString(), QString()}, " ", 0},
    };
    for (const Score& s : scores)
        EXPECT_EQ(DealSearch::score(s.fields, QString::fromUtf8(s.query)), s.score) << s.name;
}

TEST(DealSearchRanking, DemotionScoreAndRecency)
{
    // The demoted deal has the best score and the latest talk, yet comes last. Among the equal
    // scores, `recent-talk` wins by its talk at 300 despite its older update, and deals without a
    // talk follow those with one. `old-talk` and `tie-a` agree in everything that is compared, so
    // they keep the list's order.
    const QList<Deal> deals = {
        searchDeal("old-talk", "Acme rinnovo", 100, 900),    searchDeal("no-match", "Beta", 500, 999),
        searchDeal("recent-talk", "Acme rinnovo", 300, 100), searchDeal("no-talk-new", "Acme rinnovo", {}, 800),
        searchDeal("no-talk-old", "Acme rinnovo", {}, 200),  searchDeal("exact-demoted", "acme", 900, 900),
        searchDeal("inside-word", "Macme", {}, 50),          searchDeal("tie-a", "Acme rinnovo", 100, 900),
    };
    const auto demoted = [](const Deal& deal) { return deal.id == QLatin1String("exact-demoted"); };
    EXPECT_EQ(searchIds(DealSearch::ranked(deals, QStringLiteral("acme"), titleOnly, demoted)),
              (QStringList{"recent-talk", "old-talk", "tie-a", "no-talk-new", "no-talk-old", "inside-word",
                           "exact-demoted"}));
    // An empty query filters and reorders nothing: even the demoted deal stays in its place.
    EXPECT_EQ(searchIds(DealSearch::ranked(deals, QString(), titleOnly, demoted)), searchIds(deals));
    EXPECT_TRUE(DealSearch::ranked(deals, QStringLiteral("zzz"), titleOnly, demoted).isEmpty());
}

TEST(DealSearchText, FastFoldingAgreesWithTheFullRuleForEveryCharacter)
{
    // The full rule on a whole text: canonical decomposition, marks dropped, lower case.
    const auto fullRule = [](const QString& text) {
        QString stripped;
        // Trimming comes before decomposition, and form D is the canonical one, so ligatures are
        // not taken apart.
        for (const QChar c : text.trimmed().normalized(QString::NormalizationForm_D))
            if (!c.isMark())
                stripped.append(c);
        return stripped.toLower();
    };
    for (char16_t code = 1; code < 0x3400; ++code) {
        // The letters on both sides keep a blank under test from being trimmed away, and give a
        // combining mark a base to attach to. The accented "É" makes sure there is a mark to drop
        // in every text.
        const QString text = QStringLiteral("Ab") + QChar(code) + QStringLiteral("\u00C9z");
        ASSERT_EQ(DealSearch::normalize(text), fullRule(text)) << "U+" << std::hex << int(code);
    }
}

namespace {

// A deal list made to tie: few dates (some missing), texts with accents,
// separators, blanks, empty and missing fields, and characters past the
// folding table, so that every rule of the ranking decides somewhere.
struct TieDeal {
    Deal deal;
    // Kept beside the deal because the lead name and company are handed to the search separately.
    DealSearch::Fields fields;
    bool demoted = false;
};

QList<TieDeal> tieDeals()
{
    const char* titles[] = {"Acme rinnovo",
                            "Nicolò Rossi",
                            "  Caffè Nerò – Fase 2 ",
                            "rossi_acme",
                            "info@acme.it",
                            "pre-acme",
                            "Ålborg Straße",
                            "東京 Café",
                            "ﬁne tuning",
                            "   ",
                            "",
                            "La acme",
                            "N",
                            "a"};
    const char* leads[] = {"Nicolò", "Niccolò Ferretti", "Élodie Dell'Acqua", " ", "Ana", "Rossi", "Giosuè Zanè"};
    const char* companies[] = {"Ferretti Srl", "Acme", "Macme Srl", "Caffè Nerò Spa", "Officine Lucà", "n.a."};
    const char* actions[] = {"Chiamare Èlena", "Fissare la demo", "Inviare l’offerta", "ri-chiamare", "la a"};
    QList<TieDeal> deals;
    // The different moduli make the properties drift against each other, so ties break at
    // different stages. Deal 10, for example, has an empty title, no talk date, an update at 20
    // seconds and the lead "Rossi", and is demoted. The moduli 14, 7, 6 and 5 used as indexes are
    // the lengths of the arrays above and must change with them.
    for (int i = 0; i < 420; ++i) {
        TieDeal entry;
        entry.deal.id = QStringLiteral("tie-%1").arg(i);
        entry.deal.title = QString::fromUtf8(titles[i % 14]);
        if (i % 5 != 0)
            entry.deal.lastCommunicationDate = Date::fromSecondsSince1970(100.0 * ((i * 7) % 4));
        entry.deal.updatedAt = Date::fromSecondsSince1970(10.0 * ((i * 11) % 3));
        entry.fields.title = entry.deal.title;
        if (i % 3 != 0)
            entry.fields.leadName = QString::fromUtf8(leads[(i / 2) % 7]);
        // Sets some companies to an empty string and leaves others absent; neither may add to a
        // score.
        if (i % 4 != 1)
            entry.fields.company = i % 9 == 0 ? QString() : QString::fromUtf8(companies[(i / 3) % 6]);
        if (i % 6 != 2)
            entry.fields.nextAction = QString::fromUtf8(actions[(i / 5) % 5]);
        entry.demoted = i % 7 == 3;
        deals.append(entry);
    }
    return deals;
}

} // namespace

TEST(DealSearchRanking, IndexRanksAsTheScoresAndDatesSay)
{
    const QList<TieDeal> entries = tieDeals();
    QList<Deal> deals;
    // The pointers refer to elements of `entries`, which is const and outlives the map, so they
    // stay valid.
    QHash<QString, const TieDeal*> byId;
    for (const TieDeal& entry : entries) {
        deals.append(entry.deal);
        byId.insert(entry.deal.id, &entry);
    }
    // The lookup is dereferenced without a check, so it works only for deals whose id was put into
    // the map above.
    const auto fields = [&byId](const Deal& deal) { return byId.value(deal.id)->fields; };
    const auto demoted = [&byId](const Deal& deal) { return byId.value(deal.id)->demoted; };
    const DealSearch::Index index(deals, fields, demoted);

    // The rule read plainly: score every deal, keep those that score, order
    // them undemoted first, by score, last communication (none last), last
    // update, and the list's order for the rest.
    const auto expectedIds = [&](const QString& query) {
        struct Found {
            const TieDeal* entry;
            int score;
        };
        QList<Found> found;
        for (const TieDeal& entry : entries)
            if (const int points = DealSearch::score(entry.fields, query); points > 0)
                found.append({&entry, points});
        // The sort has to be stable: deals that agree in all the criteria are left in list order,
        // and that order is part of the expected result.
        std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
            if (a.entry->demoted != b.entry->demoted)
                return b.entry->demoted;
            if (a.score != b.score)
                return a.score > b.score;
            const auto aTalk = a.entry->deal.lastCommunicationDate;
            const auto bTalk = b.entry->deal.lastCommunicationDate;
            if (aTalk.has_value() != bTalk.has_value())
                return aTalk.has_value();
            // When both talk dates are missing this step is skipped, and the last update decides.
            if (aTalk && *aTalk != *bTalk)
                return aTalk->secondsSince1970 > bTalk->secondsSince1970;
            return a.entry->deal.updatedAt.secondsSince1970 > b.entry->deal.updatedAt.secondsSince1970;
        });
        QStringList ids;
        for (const Found& f : found)
            ids.append(f.entry->deal.id);
        return ids;
    };

    // Written already folded, because scoring takes the query as it stands. They include lone
    // separators, letters outside ASCII and queries such as "zz" that find nothing.
    QStringList queries = {"acme", "nicolo", "rossi", "caffe", "cafe", "la a", " ",  "-",    "n.a", "l’",
                           "東京", "ﬁ",      "ße",    "zz",    "n",    "a",    "e",  "o",    "ri",  "ro",
                           "fe",   "ac",     "srl",   "2",     "q",    "@",    "na", "elena"};
    // Adds 64 two-character queries, including ones that begin with a space or an underscore.
    for (const char* first : {"a", "e", "n", "r", "o", "l", " ", "_"})
        for (const char* second : {"a", "e", "n", "r", "o", "l", " ", "c"})
            queries.append(QString::fromUtf8(first) + QString::fromUtf8(second));
    for (const QString& query : queries) {
        const QStringList expected = expectedIds(query);
        QStringList fromIndex;
        for (const Deal* deal : index.ranked(query)) {
            // The results must point into the index's own list, not at the caller's deals or at
            // temporaries.
            ASSERT_TRUE(deal >= index.deals().constData() && deal < index.deals().constData() + index.deals().size());
            fromIndex.append(deal->id);
        }
        EXPECT_EQ(fromIndex, expected) << "query \"" << query.toStdString() << '"';
        // Ranking without a prepared index must give the same order, so both ways are held to one
        // expected list.
        EXPECT_EQ(searchIds(DealSearch::ranked(deals, query, fields, demoted)), expected)
            << "query \"" << query.toStdString() << '"';
    }

    // The empty query is tested apart because the plain rule would expect nothing, as its score is
    // 0, while the search returns the full list in order.
    QStringList inOrder;
    for (const Deal* deal : index.ranked(QString()))
        inOrder.append(deal->id);
    EXPECT_EQ(inOrder, searchIds(deals));
}
