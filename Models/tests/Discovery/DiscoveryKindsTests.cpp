/*
 * Pins down the vocabulary of the discovery enums: wire texts, labels in two languages, icons and
 * which types are merges. One table row per suggestion type drives the main test, which runs on a
 * locale fixture so that it can switch language between reads. The remaining tests cover what
 * happens to texts outside the vocabulary and which types the accept parameter names.
 */
#include "Models/Discovery/DiscoveryKinds.h"
#include "Support/Coding/WireText.h"

#include "Models/tests/Deals/DealTesting.h"
#include "Models/tests/ModelTesting.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

struct DiscoveryKindRow {
    DiscoverySuggestionType type;
    const char* wire;
    const char* english;
    const char* italian;
    const char* icon;
};

// A new suggestion type needs a row here, or the count check fails before any row is tried. Labels
// need not be unique: linkDeal and relinkDeal both read "Link" and are told apart by icon.
const DiscoveryKindRow kDiscoveryKindRows[] = {
    {DiscoverySuggestionType::newDeal, "new_deal", "New deal", "Nuovo deal", "briefcase.fill"},
    {DiscoverySuggestionType::enrichDeal, "enrich_deal", "Enrichment", "Arricchimento", "sparkles"},
    {DiscoverySuggestionType::newContact, "new_contact", "New contact", "Nuovo contatto", "person.badge.plus"},
    {DiscoverySuggestionType::proactiveFollowup, "proactive_followup", "Proposed follow-up", "Follow-up proposto",
     "paperplane.fill"},
    {DiscoverySuggestionType::agentAction, "agent_action", "Proposed action", "Azione proposta", "wand.and.stars"},
    {DiscoverySuggestionType::playbookAction, "playbook_action", "Playbook", "Playbook", "book.closed.fill"},
    {DiscoverySuggestionType::linkDeal, "link_deal", "Link", "Aggancio", "link"},
    {DiscoverySuggestionType::relinkDeal, "relink_deal", "Link", "Aggancio", "arrow.triangle.swap"},
    {DiscoverySuggestionType::unlinkDeal, "unlink_deal", "Unlink", "Scollegamento", "link.badge.plus"},
    {DiscoverySuggestionType::linkContact, "link_contact", "Contact link", "Aggancio contatto",
     "person.crop.circle.badge.questionmark"},
    {DiscoverySuggestionType::newActionItem, "new_action_item", "New task", "Nuovo task", "checklist"},
    {DiscoverySuggestionType::newStakeholder, "new_stakeholder", "New stakeholder", "Nuovo referente",
     "person.2.badge.plus"},
    {DiscoverySuggestionType::prepareQuote, "prepare_quote", "Quote", "Preventivo", "doc.text.fill"},
    {DiscoverySuggestionType::mergeContacts, "merge_contacts", "Duplicate contacts", "Contatti doppi", "person.2.fill"},
    {DiscoverySuggestionType::mergeCompanies, "merge_companies", "Duplicate companies", "Aziende doppie",
     "building.2.fill"},
    {DiscoverySuggestionType::unknown, "unknown", "Suggestion", "Suggerimento", "lightbulb.fill"},
};

// TEST_F takes its suite name from the fixture class, so this gives the label tests their own
// suite while inheriting useEnglish. Googletest does not allow TEST and TEST_F in one suite, hence
// the separate DiscoveryKinds name below.
class DiscoveryKindLabels : public DealLocaleTest {};

} // namespace

TEST_F(DiscoveryKindLabels, EveryTypeHasItsWireTextLabelsAndIcon)
{
    ASSERT_EQ(allCases<DiscoverySuggestionType>().size(), std::size(kDiscoveryKindRows));
    for (const auto& row : kDiscoveryKindRows) {
        SCOPED_TRACE(row.wire);
        EXPECT_EQ(wireString(row.type), QString::fromUtf8(row.wire));
        // The added quotes turn the wire text into a JSON string, so each row is checked in both
        // directions.
        EXPECT_EQ(decode<DiscoverySuggestionType>(QByteArray("\"") + row.wire + "\""), row.type);
        EXPECT_EQ(discovery::iconName(row.type), QString::fromUtf8(row.icon));
        // Both languages are set explicitly for each row, because the previous row leaves Italian
        // active.
        useEnglish(true);
        EXPECT_EQ(discovery::label(row.type), QString::fromUtf8(row.english));
        useEnglish(false);
        EXPECT_EQ(discovery::label(row.type), QString::fromUtf8(row.italian));
        EXPECT_EQ(discovery::isMerge(row.type),
                  row.type == DiscoverySuggestionType::mergeContacts
                      || row.type == DiscoverySuggestionType::mergeCompanies);
    }
}

TEST_F(DiscoveryKindLabels, ASwitchOfLanguageShowsAtTheNextRead)
{
    // Reads the same type before and after the switch, so a label kept from the first read would
    // fail the second check.
    useEnglish(true);
    EXPECT_EQ(discovery::label(DiscoverySuggestionType::prepareQuote), QStringLiteral("Quote"));
    useEnglish(false);
    EXPECT_EQ(discovery::label(DiscoverySuggestionType::prepareQuote), QStringLiteral("Preventivo"));
}

TEST(DiscoveryKinds, UnknownTextsReadAsUnknownAndOtherTypesFail)
{
    // The match is exact: neither capitals nor the C++ case name "newDeal" is accepted, and an
    // empty text is tolerated too.
    for (const char* text : {"\"NEW_DEAL\"", "\"newDeal\"", "\"\"", "\"unknown\""})
        EXPECT_EQ(decode<DiscoverySuggestionType>(text), DiscoverySuggestionType::unknown) << text;
    EXPECT_EQ(decode<DiscoverySuggestionStatus>("\"Pending\""), DiscoverySuggestionStatus::unknown);
    EXPECT_EQ(decode<DiscoverySuggestionStatus>("\"dismissed\""), DiscoverySuggestionStatus::dismissed);
    EXPECT_EQ(decode<DiscoverySubjectKind>("\"Deal\""), DiscoverySubjectKind::unknown);
    EXPECT_EQ(decode<DiscoverySubjectKind>("\"company\""), DiscoverySubjectKind::company);
    // Tolerance ends at the JSON type: a number or a boolean is an error, not an unknown case.
    decodeFailure<DiscoverySuggestionType>("3");
    decodeFailure<DiscoverySubjectKind>("true");
    // An unrecognised text is not remembered. "NEW_DEAL" decodes to unknown and would be written
    // back as "unknown".
    EXPECT_EQ(encodeJson(DiscoverySuggestionType::unknown), QByteArray("\"unknown\""));
}

TEST(DiscoveryKinds, RawValuesMatchOnlyListedTexts)
{
    EXPECT_EQ(caseFromWire<DiscoverySuggestionType>(QStringLiteral("unknown")), DiscoverySuggestionType::unknown);
    // Unlike decode, caseFromWire does not fall back to unknown, so a caller can tell an unlisted
    // text from the listed "unknown".
    EXPECT_EQ(caseFromWire<DiscoverySuggestionType>(QStringLiteral("merge")), std::nullopt);
}

TEST(DiscoveryKinds, TheAcceptParameterNamesTheOptInTypes)
{
    // The query value is the wire text of the listed types. With one type it is just
    // "prepare_quote", so extending the list means updating both expectations.
    EXPECT_EQ(discovery::acceptedOptInTypes(), QList<DiscoverySuggestionType>{DiscoverySuggestionType::prepareQuote});
    EXPECT_EQ(discovery::acceptQueryValue(), QStringLiteral("prepare_quote"));
}
