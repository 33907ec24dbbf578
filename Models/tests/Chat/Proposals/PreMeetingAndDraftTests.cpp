/*
 * Checks two documents that are built from loosely typed JSON and rendered as Markdown: a
 * four-part meeting sheet and a commercial proposal. Builders clean the input first, trimming text
 * and dropping blank or mistyped entries, and the renderers then lay out what is left. Expected
 * texts are compared whole, so blank lines and section order are part of the contract. The
 * proposal renderer receives its labels and its money and category formatters as arguments, which
 * lets the tests use simple ones.
 */
#include "Models/Chat/Proposals/PreMeetingQuadrants.h"
#include "Models/Chat/Proposals/ProposalDraft.h"
#include "Models/tests/Deals/DealTesting.h"

#include <gtest/gtest.h>

using namespace talvo::models;

namespace {

// Unwraps the parsed object without a check, so the input must be valid JSON with an object at the
// root.
CodableJSON::Object proposalDraftInput(const char* json)
{
    return *CodableJSON::parse(QString::fromUtf8(json))->objectValue();
}

// A fixed format with two decimals and a dot keeps the expected Markdown independent of the
// locale.
QString proposalDraftMoney(double amount, const QString& currency)
{
    return QString::number(amount, 'f', 2) + QLatin1Char(' ') + currency;
}

// Uppercasing makes it visible that the renderer used this callback; an empty key shows how an
// item without a category is labelled.
QString proposalDraftCategory(const QString& key) { return key.isEmpty() ? QStringLiteral("Altro") : key.toUpper(); }

} // namespace

TEST(PreMeetingQuadrantsSheet, Renderings)
{
    // The three list headings stay even when their lists are empty, but the closing "Come stupire"
    // section appears only with content. A missing or blank title becomes "Meeting".
    EXPECT_EQ(PreMeetingQuadrants().markdown(std::nullopt),
              QStringLiteral("## Foglio 4 Quadranti - Meeting\n\n### Cosa so già\n\n\n"
                             "### Cosa voglio scoprire\n\n\n### Cosa voglio ottenere\n\n\n"));
    EXPECT_TRUE(PreMeetingQuadrants()
                    .markdown(QStringLiteral(" \n "))
                    .startsWith(QStringLiteral("## Foglio 4 Quadranti - Meeting\n\n")));

    // The blank second entry must not produce an empty bullet, and the remaining texts are printed
    // trimmed.
    const PreMeetingQuadrants sheet({QStringLiteral(" Usa Excel "), QStringLiteral("  ")}, {QStringLiteral("Budget?")},
                                    {QStringLiteral("Demo"), QStringLiteral("Prezzo")},
                                    QStringLiteral(" Caso Rossi\n"));
    EXPECT_EQ(sheet.markdown(QStringLiteral("  Call Ferretti ")),
              QStringLiteral("## Foglio 4 Quadranti - Call Ferretti\n\n### Cosa so già\n- Usa Excel\n\n"
                             "### Cosa voglio scoprire\n- Budget?\n\n### Cosa voglio ottenere\n- Demo\n- Prezzo\n\n"
                             "### Come stupire\nCaso Rossi"));
}

TEST(PreMeetingQuadrantsSheet, Builders)
{
    // A list may arrive as text, split into lines with blank ones dropped, or as an array, from
    // which only non-blank strings are taken. A bare number gives an empty list.
    const auto fromJson = PreMeetingQuadrants::fromJson(CodableJSON::parse(QStringLiteral(
        R"({"whatIKnow":"uno\n  \ndue","whatToDiscover":[" a ",3,""],"objectives":5,"wowMoment":"  "})")));
    EXPECT_EQ(fromJson.whatIKnow, (QStringList{"uno", "due"}));
    EXPECT_EQ(fromJson.whatToDiscover, (QStringList{"a"}));
    EXPECT_TRUE(fromJson.objectives.isEmpty());
    EXPECT_EQ(fromJson.wowMoment, std::nullopt);

    EXPECT_TRUE(PreMeetingQuadrants::fromJson(CodableJSON::parse(QStringLiteral(R"(["a"])"))).isEmpty());
    EXPECT_TRUE(PreMeetingQuadrants::fromJson(std::nullopt).isEmpty());

    // Windows line endings must split cleanly, without a carriage return left on "x".
    const auto fromTexts = PreMeetingQuadrants::fromTexts(QStringLiteral("x\r\ny"), std::nullopt, QStringLiteral("\n"),
                                                          QStringLiteral(" wow "));
    EXPECT_EQ(fromTexts,
              PreMeetingQuadrants({QStringLiteral("x"), QStringLiteral("y")}, {}, {}, QStringLiteral("wow")));
    EXPECT_FALSE(fromTexts.isEmpty());

    // What jsonObject writes, fromJson reads back.
    EXPECT_EQ(PreMeetingQuadrants::fromJson(CodableJSON::object(fromTexts.jsonObject())), fromTexts);
    // An absent wowMoment is left out of the object, not written as null.
    EXPECT_FALSE(PreMeetingQuadrants().jsonObject().contains(QStringLiteral("wowMoment")));
}

TEST(ProposalDraftBuilder, Rows)
{
    // The deal id is the one required field. Outer whitespace is trimmed, but a space inside or a
    // numeric id rejects the whole draft.
    const struct {
        const char* input;
        std::optional<QString> dealId;
    } identifierRows[] = {
        {R"({"dealId":"  deal-7 \n"})", QStringLiteral("deal-7")},
        {R"({"dealId":"deal 7"})", std::nullopt},
        {R"({"dealId":7})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto& row : identifierRows) {
        const auto draft = ProposalDraft::fromJson(proposalDraftInput(row.input));
        // Reduces the draft to an optional id, so accepted and rejected inputs fit the same
        // comparison.
        EXPECT_EQ(draft ? std::optional(draft->dealId) : std::nullopt, row.dealId) << row.input;
    }
    EXPECT_EQ(ProposalDraft::fromJson(std::nullopt), std::nullopt);

    const auto top = ProposalDraft::fromJson(proposalDraftInput(
        R"({"dealId":"d1","totalValueGenerated":"12,5","sections":{"totalValueGenerated":99,
            "objectives":"uno\ndue","valueItems":[{"description":"A"},"B"]}})"));
    ASSERT_TRUE(top);
    // The total is read from the top level, where "12,5" gives 12.5; the 99 inside sections is
    // ignored. The next draft has just the inner value and ends up with no total.
    EXPECT_EQ(top->totalValueGenerated, 12.5);
    // Unlike the meeting sheet, a proposal doesn't split text into objectives: a string here gives
    // an empty list.
    EXPECT_TRUE(top->objectives.isEmpty());
    // One non-object entry empties the whole list, while an object without a description, as in
    // the next draft, is dropped alone.
    EXPECT_TRUE(top->valueItems.isEmpty());

    const auto inner = ProposalDraft::fromJson(proposalDraftInput(
        R"({"dealId":"d1","sections":{"totalValueGenerated":99,"objectives":[" a ",1,"b"],
            "valueItems":[{"description":" A ","value":" 5"},{"category":"x"},
                          {"description":"C","category":"cost","value":"3,5","currency":"USD"}],
            "investment":{"amount":"1e3","breakdown":" ","paymentTerms":"30gg"}}})"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->totalValueGenerated, std::nullopt);
    EXPECT_EQ(inner->objectives, (QStringList{"a", "b"}));
    ASSERT_EQ(inner->valueItems.size(), 2);
    // Text with a leading space, " 5", isn't accepted as a number here, so the item stays but has
    // no value. The currency defaults to EUR.
    EXPECT_EQ(inner->valueItems[0],
              (ProposalDraft::ValueItem{QString(), QStringLiteral("A"), std::nullopt, QStringLiteral("EUR")}));
    EXPECT_EQ(inner->valueItems[1],
              (ProposalDraft::ValueItem{QStringLiteral("cost"), QStringLiteral("C"), 3.5, QStringLiteral("USD")}));
    // Exponent notation is accepted, so "1e3" gives 1000, and a blank breakdown counts as absent.
    EXPECT_EQ(inner->investment,
              (ProposalDraft::Investment{1000.0, QStringLiteral("EUR"), std::nullopt, QStringLiteral("30gg")}));
}

TEST(ProposalDraftRendering, ItalianWithValueItems)
{
    const auto draft = ProposalDraft::fromJson(proposalDraftInput(
        R"({"dealId":"d1","dealTitle":"Rinnovo","roi":"3x","totalValueGenerated":5000,
            "sections":{"context":"Ctx","objectives":["O1","O2"],"solution":"Sol","timeline":"Q1",
            "guarantees":"12 mesi","valueItems":[{"category":"time","description":"Ore","value":1200},
            {"description":"Zero","value":0},{"description":"Neg","value":-3,"currency":"USD"}],
            "investment":{"amount":2500,"currency":"CHF","breakdown":"Licenze","paymentTerms":"30gg"}}})"));
    ASSERT_TRUE(draft);
    // The item worth 1200 names no currency and prints in CHF, the investment's currency, as does
    // the total. Items valued at 0 or below keep their line but show no amount.
    EXPECT_EQ(draft->markdown(ProposalDraft::Labels::italian(), proposalDraftMoney, proposalDraftCategory),
              QStringLiteral("# Proposta Commerciale\n\n**Per:** Rinnovo\n\n---\n\n"
                             "## 1. Contesto\n\nCtx\n\n## 2. Obiettivi\n\n- O1\n- O2\n\n"
                             "## 3. Soluzione Proposta\n\nSol\n\n## 4. Valore Generato\n\n"
                             "- **TIME**: Ore \u2014 **1200.00 CHF**\n- **Altro**: Zero\n- **Altro**: Neg\n"
                             "\n**Valore Totale Stimato:** 5000.00 CHF\n**ROI:** 3x\n\n"
                             "## 5. Investimento\n\n**Importo:** 2500.00 CHF\n\nLicenze\n\n"
                             "**Condizioni:** 30gg\n\n## 6. Timeline e Prossimi Passi\n\nQ1\n\n"
                             "## 7. Garanzie e Supporto\n\n12 mesi\n\n"));
}

TEST(ProposalDraftRendering, EnglishBareDraft)
{
    const auto draft = ProposalDraft::fromJson(
        proposalDraftInput(R"({"dealId":"d1","totalValueGenerated":-1,"sections":{"investment":{"breakdown":"  "}}})"));
    ASSERT_TRUE(draft);
    // Headings 1 to 6 remain without content, while the guarantees section disappears. The
    // negative total is hidden, an investment without an amount prints 0.00 in the default EUR,
    // and a missing deal title falls back to the label's client name.
    EXPECT_EQ(draft->markdown(ProposalDraft::Labels::english(), proposalDraftMoney, proposalDraftCategory),
              QStringLiteral("# Commercial Proposal\n\n**For:** Client\n\n---\n\n## 1. Context\n\n\n\n"
                             "## 2. Objectives\n\n\n\n## 3. Proposed Solution\n\n\n\n## 4. Value Generated\n\n\n"
                             "## 5. Investment\n\n**Amount:** 0.00 EUR\n\n## 6. Timeline and Next Steps\n\n\n\n"));
}

using ProposalDraftLabelsTest = talvo::models::testing::DealLocaleTest;

TEST_F(ProposalDraftLabelsTest, FollowTheWorkspaceLanguage)
{
    useEnglish(true);
    EXPECT_EQ(ProposalDraft::Labels::current(), ProposalDraft::Labels::english());
    EXPECT_EQ(ProposalDraft::Labels::current().clientFallback, QStringLiteral("Client"));
    // Switching language within one test shows that current() follows the setting on a later call
    // instead of keeping its first answer.
    useEnglish(false);
    EXPECT_EQ(ProposalDraft::Labels::current().clientFallback, QStringLiteral("Cliente"));
}
