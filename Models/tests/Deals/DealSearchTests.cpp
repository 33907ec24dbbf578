#include "Models/Deals/DealSearch.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;

namespace {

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

DealSearch::Fields titleOnly(const Deal& deal) { return {deal.title, std::nullopt, std::nullopt, std::nullopt}; }

} // namespace

TEST(DealSearchText, NormalisingFoldsCaseAndAccentsWithoutLocale)
{
    struct Case {
        const char* raw;
        const char* expected;
    };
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
    EXPECT_EQ(searchIds(DealSearch::ranked(deals, QString(), titleOnly, demoted)), searchIds(deals));
    EXPECT_TRUE(DealSearch::ranked(deals, QStringLiteral("zzz"), titleOnly, demoted).isEmpty());
}

TEST(DealSearchText, FastFoldingAgreesWithTheFullRuleForEveryCharacter)
{
    // The full rule on a whole text: canonical decomposition, marks dropped, lower case.
    const auto fullRule = [](const QString& text) {
        QString stripped;
        for (const QChar c : text.trimmed().normalized(QString::NormalizationForm_D))
            if (!c.isMark())
                stripped.append(c);
        return stripped.toLower();
    };
    for (char16_t code = 1; code < 0x3400; ++code) {
        const QString text = QStringLiteral("Ab") + QChar(code) + QStringLiteral("\u00C9z");
        ASSERT_EQ(DealSearch::normalize(text), fullRule(text)) << "U+" << std::hex << int(code);
    }
}
