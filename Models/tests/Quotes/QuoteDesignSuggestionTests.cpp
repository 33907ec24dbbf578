/*
 * Checks design proposals: how they are read from JSON, how a description is prepared for the
 * request, and what the built-in ones do to a design already edited. Reading forgives wrong fields
 * but not a wrong root, which must be an object. Applying a proposal replaces the fields it sets
 * and leaves the others as they were, so the built-ins must leave logo, texts and sections unset.
 */
#include "Models/Quotes/QuoteDesignSuggestion.h"

#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Sets every field, so that one wrongly replaced or dropped by a proposal shows up in the
// comparisons. Its image cover also differs from what the three built-ins bring.
QuoteDesign suggestionEditedDesign()
{
    return QuoteDesign(QuoteDesignStyle::quenta, "8A1C3B", QuoteDesignFont::sans, Patch<QString>("logo.png"), "Testa",
                       "Piede", QuoteCover::image("img-1"),
                       QList<QuoteDesignElement>{{"cover", true}, {"lines", true}, {"signature", true}});
}

} // namespace

TEST(QuoteDesignProposal, ReadsLeniently)
{
    const QuoteDesignProposal empty = decode<QuoteDesignProposal>("{}");
    EXPECT_EQ(empty.name, "");
    EXPECT_EQ(empty.note, "");
    EXPECT_TRUE(empty.design.isEmpty());
    // The id is the name, a bar and the note, so two empty texts still give a bar. Proposals that
    // share both texts share the id as well.
    EXPECT_EQ(empty.id(), "|");
    // A name of the wrong type reads as empty and does not spoil the note beside it.
    EXPECT_EQ(decode<QuoteDesignProposal>(R"({"name": 3, "note": "n", "design": "x"})").id(), "|n");
    const QuoteDesignProposal p =
        decode<QuoteDesignProposal>(R"({"name": "Mare", "note": "Blu", "design": {"style": "modern"}})");
    EXPECT_EQ(p.id(), "Mare|Blu");
    EXPECT_EQ(p.design.style(), QuoteDesignStyle::modern);
    decodeFailure<QuoteDesignProposal>("5");
}

TEST(QuoteDesignSuggestResult, ReadsTheListWholeOrEmpty)
{
    const QuoteDesignSuggestResult empty = decode<QuoteDesignSuggestResult>("{}");
    EXPECT_EQ(empty.source, "template");
    EXPECT_TRUE(empty.proposals.isEmpty());
    // One bad entry empties the whole list: Lineare is readable but goes with the 5.
    EXPECT_TRUE(decode<QuoteDesignSuggestResult>(R"({"proposals": [{"name": "Lineare"}, 5]})").proposals.isEmpty());
    const QuoteDesignSuggestResult one =
        decode<QuoteDesignSuggestResult>(R"({"source": "ai", "proposals": [{"name": "Lineare"}]})");
    EXPECT_EQ(one.source, "ai");
    ASSERT_EQ(one.proposals.size(), 1);
    EXPECT_EQ(one.proposals[0], (QuoteDesignProposal{"Lineare", "", QuoteDesign()}));
    // A null source falls back to template, just like a missing one.
    EXPECT_EQ(decode<QuoteDesignSuggestResult>(R"({"source": null, "proposals": {}})"), QuoteDesignSuggestResult());
    decodeFailure<QuoteDesignSuggestResult>("[]");
}

TEST(QuoteDesignSuggestRequest, TrimsAndCutsTheDescription)
{
    EXPECT_EQ(encodeJson(QuoteDesignSuggestRequest(" \n Studio di architettura\t\n")),
              R"({"description":"Studio di architettura"})");
    // A blank description is still sent, as an empty string.
    EXPECT_EQ(encodeJson(QuoteDesignSuggestRequest("   ")), R"({"description":""})");
    // The cut starts beyond 300 characters; exactly 300 pass whole.
    EXPECT_EQ(QuoteDesignSuggestRequest(QString(301, 'x')).description, QString(300, 'x'));
    EXPECT_EQ(QuoteDesignSuggestRequest(QString(300, 'x')).description, QString(300, 'x'));
}

TEST(QuoteDesignProposal, BuiltInProposalsApplyOnlyTheirLook)
{
    const auto& builtIn = QuoteDesignProposal::builtIn();
    // Stops the test if the count is wrong, because the next lines index the list directly.
    ASSERT_EQ(builtIn.size(), 3);
    EXPECT_EQ(builtIn[0].id(), "Studio sobrio|Classico, blu notte, serif");
    EXPECT_EQ(builtIn[1].id(), "Notte editoriale|Moderno, copertina a texture, serif");
    EXPECT_EQ(builtIn[2].id(), "Lineare|Minimal, blu profondo, senza copertina");
    for (const QuoteDesignProposal& proposal : builtIn) {
        SCOPED_TRACE(proposal.name.toStdString());
        EXPECT_FALSE(proposal.design.isSet(QuoteDesignField::logoKey));
        EXPECT_FALSE(proposal.design.isSet(QuoteDesignField::headerText));
        EXPECT_FALSE(proposal.design.isSet(QuoteDesignField::footerText));
        EXPECT_FALSE(proposal.design.isSet(QuoteDesignField::elements));
    }

    const QuoteDesign edited = suggestionEditedDesign();
    const QuoteDesign editorial = edited.applying(builtIn[1].design);
    EXPECT_EQ(editorial.style(), QuoteDesignStyle::modern);
    EXPECT_EQ(editorial.accentColor, "1F2A5C");
    EXPECT_EQ(editorial.font(), QuoteDesignFont::serif);
    // The raw preset text and its typed form are both checked, since a cover can hold a name that
    // has no typed form.
    EXPECT_EQ(editorial.cover, QuoteCover::procedural("texture"));
    EXPECT_EQ(editorial.cover->preset(), QuoteCoverPreset::texture);
    EXPECT_EQ(editorial.logoKey, edited.logoKey);
    EXPECT_EQ(editorial.elements, edited.elements);
    EXPECT_EQ(editorial.headerText, edited.headerText);

    const QuoteDesign sober = edited.applying(builtIn[0].design);
    // A cover of none is a set value and replaces the image; only an unset cover would have kept
    // it.
    EXPECT_EQ(sober.cover, QuoteCover::none());
    EXPECT_EQ(sober.style(), QuoteDesignStyle::classic);
    const QuoteDesign linear = edited.applying(builtIn[2].design);
    EXPECT_EQ(linear.cover, QuoteCover::none());
    EXPECT_EQ(linear.accentColor, "2B2F3A");
    EXPECT_EQ(linear.font(), QuoteDesignFont::sans);
    EXPECT_EQ(linear.logoKey, edited.logoKey);

    // Proposals travel as designs: a built-in one reads back as itself.
    EXPECT_EQ(decode<QuoteDesignProposal>(encodeJson(builtIn[1])), builtIn[1]);
}
