/*
 * Checks how a memory document's path yields its scope, entity name and localized title, and how
 * list entries and whole documents are read from JSON and written back. The label test sets the
 * workspace locale, which is shared state, so it runs in a language fixture; the coding tests use
 * plain suites. One sample document is decoded whole and then damaged one key at a time, so a row
 * shows what a single bad field does to the rest.
 */
#include "Models/Account/MemoryDocuments.h"

#include "../KeyEdits.h"
#include "AccountTesting.h"
#include "Models/Common/ModelLocalization.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

class MemoryDocumentLabels : public WorkspaceLanguageTest {};

// The proposed flag sits only inside the frontmatter, and entity reads Acme where the file name
// would give acme-srl, so a test can tell which source a value came from.
const QByteArray kMemoryDocument = R"({"path":"competitors/acme-srl.md","scope":"competitors",
  "frontmatter":{"scope":"competitors","isCore":false,"updatedAt":"2026-11-02","proposed":true,"entity":"Acme"},
  "preamble":"Concorrente diretto.","sections":[{"heading":"Prezzi","level":2,"body":"Bassi","raw":"## Prezzi\nBassi"}],
  "raw":"---\nscope: competitors\n---\nConcorrente diretto."})";

} // namespace

TEST_F(MemoryDocumentLabels, ScopeEntityAndTitleFromPaths)
{
    const struct {
        const char* path;
        MemoryScope scope;
        // nullopt means the path names no entity, and an empty text is a different answer:
        // lessons/.md has a scope that takes entities, but nothing stands before .md.
        // competitors.md has no folder, yet its stem still counts as an entity.
        std::optional<const char*> entity;
        const char* titleIt;
        // Titles split the entity at dashes and underscores and capitalize the words, lowering the
        // rest: TONO-formale becomes Tono Formale. Without an entity the title is the scope's own
        // label, which is where the two languages can differ, as in Profilo and Profile.
        const char* titleEn;
    } rows[] = {
        {"competitors/acme-srl.md", MemoryScope::competitors, "acme-srl", "Acme Srl", "Acme Srl"},
        {"lessons/deal_persa_q3.md", MemoryScope::lessons, "deal_persa_q3", "Deal Persa Q3", "Deal Persa Q3"},
        {"preferences/TONO-formale", MemoryScope::preferences, "TONO-formale", "Tono Formale", "Tono Formale"},
        {"pricing.md", MemoryScope::pricing, std::nullopt, "Pricing", "Pricing"},
        {"profile.md", MemoryScope::profile, std::nullopt, "Profilo", "Profile"},
        {"competitors.md", MemoryScope::competitors, "competitors", "Competitors", "Competitors"},
        {"lessons/.md", MemoryScope::lessons, "", "", ""},
        {"notes/company.md", MemoryScope::unknown, std::nullopt, "Altro", "Other"},
        {"Company.md", MemoryScope::unknown, std::nullopt, "Altro", "Other"},
        {"linking", MemoryScope::linking, std::nullopt, "Collegamenti", "Linking"},
    };
    for (const bool english : {false, true}) {
        ModelLocalization::useWorkspaceLocale(english ? QStringLiteral("en-US") : QStringLiteral("it-IT"));
        for (const auto& row : rows) {
            const auto meta = MemoryDocumentMeta::make(QString::fromUtf8(row.path));
            EXPECT_EQ(meta.scope, row.scope) << row.path;
            EXPECT_EQ(meta.entityName(),
                      row.entity ? std::optional<QString>(QString::fromUtf8(*row.entity)) : std::nullopt)
                << row.path;
            EXPECT_EQ(meta.displayTitle(), QString::fromUtf8(english ? row.titleEn : row.titleIt)) << row.path;
        }
    }
    // The loop ends in English, so Italian has to be set again before the summary text is
    // compared.
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    EXPECT_EQ(MemoryScopes::summary(MemoryScope::preferences), "Come vuoi che l'AI si comporti");
    EXPECT_EQ(MemoryScopes::symbolName(MemoryScope::pricing), "eurosign.circle.fill");
    EXPECT_EQ(MemoryScopes::displayOrder().size(), 9);
    // linking is a known scope that the display order leaves out, hence nine entries there against
    // ten known cases.
    EXPECT_FALSE(MemoryScopes::displayOrder().contains(MemoryScope::linking));
    EXPECT_EQ(MemoryScopes::knownCases().size(), 10);
    EXPECT_TRUE(MemoryScopes::knownCases().contains(MemoryScope::linking));
    EXPECT_EQ(MemoryScopes::displayOrder().at(6), MemoryScope::lessons);
}

TEST(MemoryDocumentCoding, ListEntriesDeriveAMissingScopeFromThePath)
{
    // A scope given as text wins over the path, so company.md with linking stays linking. A
    // number, a null or no scope falls back to the path, giving icp for icp.md. The unrecognized
    // text roadmap does not fall back: it reads as unknown.
    const struct {
        const char* json;
        MemoryScope scope;
        bool proposed;
    } rows[] = {
        {R"({"path":"company.md","scope":"linking"})", MemoryScope::linking, false},
        {R"({"path":"icp.md","scope":5})", MemoryScope::icp, false},
        {R"({"path":"icp.md","scope":null,"proposed":true})", MemoryScope::icp, true},
        {R"({"path":"icp.md","scope":"roadmap","proposed":"yes"})", MemoryScope::unknown, false},
        {R"({"path":"lessons/x.md"})", MemoryScope::lessons, false},
    };
    for (const auto& row : rows) {
        const auto meta = decode<MemoryDocumentMeta>(row.json);
        EXPECT_EQ(meta.scope, row.scope) << row.json;
        EXPECT_EQ(meta.proposed, row.proposed) << row.json;
        EXPECT_EQ(decode<MemoryDocumentMeta>(encodeJson(meta)), meta);
    }
    // The path is the one field with no fallback here: leaving it out or giving a number fails the
    // whole entry.
    decodeFailure<MemoryDocumentMeta>(R"({"scope":"icp"})");
    decodeFailure<MemoryDocumentMeta>(R"({"path":7})");
}

TEST(MemoryDocumentCoding, DocumentsKeepTheirPartsAndFallBackPerField)
{
    const auto document = decode<MemoryDocument>(kMemoryDocument);
    EXPECT_EQ(document.frontmatter.entity, "Acme");
    // A section's id joins heading and level with a bar, so the same heading at another level gets
    // another id.
    EXPECT_EQ(document.sections.first().id(), "Prezzi|2");
    EXPECT_EQ(document.meta(), MemoryDocumentMeta::make("competitors/acme-srl.md", MemoryScope::competitors, true));
    const auto again = decode<MemoryDocument>(encodeJson(document));
    // Sections and frontmatter are compared one by one, because comparing the documents would look
    // at path and raw alone and miss a lost part.
    EXPECT_EQ(again.sections, document.sections);
    EXPECT_EQ(again.frontmatter, document.frontmatter);

    // The first section has no level and the second a level of the wrong type; both read as 2. A
    // heading left out becomes an empty text.
    const auto bare = decode<MemoryDocument>(R"({"path":"voice.md","sections":[{"heading":"Tono"},{"level":"x"}]})");
    EXPECT_EQ(bare.scope, MemoryScope::voice);
    EXPECT_EQ(bare.frontmatter, MemoryFrontmatter{});
    ASSERT_EQ(bare.sections.size(), 2);
    EXPECT_EQ(bare.sections.at(0).level, 2);
    EXPECT_EQ(bare.sections.at(1).heading, "");
    EXPECT_FALSE(bare.meta().proposed);

    // A null raw takes the key out. One bad element costs the whole section list, so an A section
    // followed by 3 gives 0 sections and not 1, while a damaged frontmatter or preamble leaves the
    // single section in place.
    const struct {
        const char* key;
        const char* raw;
        qsizetype sections;
    } rows[] = {
        {"sections", nullptr, 0},
        {"sections", R"([{"heading":"A"},3])", 0},
        {"sections", R"({"heading":"A"})", 0},
        {"frontmatter", R"("scope: icp")", 1},
        {"frontmatter", R"({"scope":"roadmap","isCore":"sì","dealId":9})", 1},
        {"preamble", "12", 1},
    };
    for (const auto& row : rows) {
        const auto edited = decode<MemoryDocument>(withKey(kMemoryDocument, row.key, row.raw));
        EXPECT_EQ(edited.sections.size(), row.sections) << row.key;
    }
    // A frontmatter object is read field by field: the unrecognized scope becomes unknown, the
    // text in isCore reads as false and the number in dealId as absent.
    const auto odd = decode<MemoryDocument>(
        withKey(kMemoryDocument, "frontmatter", R"({"scope":"roadmap","isCore":"sì","dealId":9})"));
    EXPECT_EQ(odd.frontmatter.scope, MemoryScope::unknown);
    EXPECT_FALSE(odd.frontmatter.isCore || odd.frontmatter.dealId);
    EXPECT_EQ(encodeJson(MemoryFrontmatter{}), "{}");

    // Equal by path and source text only.
    auto sameSource = document;
    sameSource.sections.clear();
    EXPECT_EQ(sameSource, document);
    // Equal documents must hash alike, or lookups in a QSet or QHash would miss them; sections
    // therefore must stay out of the hash too.
    EXPECT_EQ(qHash(sameSource), qHash(document));
    sameSource.raw += QLatin1Char('!');
    EXPECT_NE(sameSource, document);

    // The word archivio may stand anywhere in the heading and in any case, as both matches show;
    // the English Archive does not count. The outer parentheses keep the macro from splitting at
    // the commas inside the braces.
    EXPECT_TRUE((MemorySection{"Archivio 2024", 2, "", ""}.isArchive()));
    EXPECT_TRUE((MemorySection{"Vecchio ARCHIVIO", 3, "", ""}.isArchive()));
    EXPECT_FALSE((MemorySection{"Archive", 2, "", ""}.isArchive()));
}
