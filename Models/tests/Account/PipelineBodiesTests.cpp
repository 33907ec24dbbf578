/*
 * Follows pipeline stages from suggestion or built-in default through draft to request body, and
 * checks the key and ordering rules used on the way. Drafts receive a valid, unused key, while
 * their probability stays as given until the create body clamps it. Create bodies clean up their
 * text, whereas a stage patch writes its fields as set. Patches must keep unset, null and a value
 * apart, because each has a different JSON form. Reordering is tested separately from the sort
 * order updates that record it.
 */
#include "Models/Account/PipelineBodies.h"
#include "Support/Coding/WireText.h"

#include "../KeyEdits.h"
#include "AccountTesting.h"
#include "Models/Common/ModelLocalization.h"
#include "Models/Deals/DealStatus.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Leaves the id empty by default, which is what a stage without a stored record looks like to
// sortOrderUpdates.
WorkspacePipelineStage movableStage(const char* key, std::optional<QString> id = std::nullopt, qint64 sortOrder = 0)
{
    WorkspacePipelineStage stage;
    stage.id = std::move(id);
    stage.key = QString::fromUtf8(key);
    stage.label = stage.key;
    stage.sortOrder = sortOrder;
    return stage;
}

// Joins the keys without a separator, so with one-letter keys a whole order reads as a short text
// such as BCAD.
QString stageKeys(const QList<WorkspacePipelineStage>& stages)
{
    QString keys;
    for (const auto& stage : stages)
        keys += stage.key;
    return keys;
}

// TEST_F takes its suite name from the fixture class, so this empty subclass gives the locale
// tests a suite of their own.
class PipelineDraftDefaults : public WorkspaceLanguageTest {};

} // namespace

TEST(PipelineBodyCoding, CreateBodiesTrimCutAndClamp)
{
    EXPECT_EQ(encodeJson(PipelineCreateBody::make(QStringLiteral("  Vendite\n"), QStringLiteral("i-lucide-rocket"))),
              R"({"label":"Vendite","icon":"i-lucide-rocket"})");
    // The text is 75 characters long and is cut to 60, so the accented last letter is gone.
    const QString seventyFive = QString(74, QLatin1Char('x')) + QString::fromUtf8("é");
    EXPECT_EQ(PipelineCreateBody::make(seventyFive, QString(), 3).label, QString(60, QLatin1Char('x')));
    // A combining accent stays with its letter at the cut.
    const QString decomposed = QString(59, QLatin1Char('a')) + QString::fromUtf8("e\u0301zz");
    // The limit counts characters as a reader sees them, not UTF-16 units: 59 letters plus one
    // accented e make 60, although the string holds 61 units.
    EXPECT_EQ(PipelineCreateBody::make(decomposed, QString()).label, QString(59, QLatin1Char('a')) + "e\u0301");
    EXPECT_EQ(PipelinePatchBody::make(QStringLiteral(" Nuovo "), std::nullopt, std::nullopt).label, "Nuovo");
    EXPECT_EQ(encodeJson(PipelinePatchBody::make(std::nullopt, std::nullopt, false)), R"({"archived":false})");

    const struct {
        qint64 probability;
        std::optional<PipelineStageQuoteRole> role;
        std::optional<QString> bookingLinkId;
        const char* json;
    } rows[] = {
        {-5, std::nullopt, std::nullopt,
         R"({"pipelineId":"p1","key":"Lead X","label":"Lead","probability":0,"kind":"Open","tint":"pink",)"
         R"("sortOrder":2})"},
        {150, PipelineStageQuoteRole::sent, QStringLiteral("bl-1"),
         R"({"pipelineId":"p1","key":"Lead X","label":"Lead","probability":100,"kind":"Open","tint":"pink",)"
         R"("sortOrder":2,"quoteRole":"sent","bookingLinkId":"bl-1"})"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(encodeJson(PipelineStageCreateBody::make("p1", "Lead X", " Lead ", row.probability, "Open", "pink", 2,
                                                           row.role, row.bookingLinkId)),
                  row.json);
}

TEST(PipelineBodyCoding, StagePatchesInTheirThreeStates)
{
    PipelineStagePatchBody patch;
    EXPECT_TRUE(patch.isEmpty());
    EXPECT_EQ(encodeJson(patch), "{}");
    // Null is an instruction to clear the field, so it must be written and must make the patch
    // non-empty. An unset field is simply absent.
    patch.quoteRole = Patch<QString>::null();
    EXPECT_FALSE(patch.isEmpty());
    EXPECT_EQ(encodeJson(patch), R"({"quoteRole":null})");
    patch.bookingLinkId = Patch<QString>(QStringLiteral("bl-2"));
    // Assigning the field directly skips the trimming that the make functions do, so the spaces
    // reach the JSON.
    patch.label = QStringLiteral("  non toccato ");
    EXPECT_EQ(encodeJson(patch), R"({"label":"  non toccato ","quoteRole":null,"bookingLinkId":"bl-2"})");

    PipelineStagePatchBody archivedOnly;
    // False is a change like any other; testing the value instead of its presence would make this
    // patch look empty.
    archivedOnly.archived = false;
    EXPECT_FALSE(archivedOnly.isEmpty());
    EXPECT_EQ(encodeJson(archivedOnly), R"({"archived":false})");
    EXPECT_EQ(encodeJson(PipelineStagePatchBody::withSortOrder(4)), R"({"sortOrder":4})");
}

TEST(PipelineBodyCoding, EnvelopesCarryTheRecordOrNothing)
{
    // A missing record and a null record both decode to none, so callers must check before use. A
    // record that is present but malformed, here without its id, fails the whole envelope.
    EXPECT_FALSE(decode<PipelineMutationEnvelope>(R"({"ok":true})").pipeline);
    EXPECT_FALSE(decode<PipelineMutationEnvelope>(R"({"pipeline":null})").pipeline);
    EXPECT_EQ(decode<PipelineMutationEnvelope>(R"({"pipeline":{"id":"p1","label":"Vendite"}})").pipeline->label,
              "Vendite");
    decodeFailure<PipelineMutationEnvelope>(R"({"pipeline":{"label":"senza id"}})");
    EXPECT_EQ(decode<PipelineStageMutationEnvelope>(R"({"stage":{"id":"s1","key":"demo"}})").stage->id, "s1");
    EXPECT_FALSE(decode<PipelineStageMutationEnvelope>("{}").stage);
    decodeFailure<PipelineStageMutationEnvelope>(R"({"stage":"demo"})");
    EXPECT_EQ(caseFromWire<PipelineStageKind>(QStringLiteral("WON")), std::nullopt);
    EXPECT_EQ(caseFromWire<PipelineStageQuoteRole>(QStringLiteral("sent")), PipelineStageQuoteRole::sent);
}

TEST(PipelineStageKeyRules, ValidityAndMaking)
{
    const struct {
        QString key;
        bool valid;
    } validity[] = {
        {"lead", true},
        {"s_2", true},
        {"closed_won", true},
        {"", false},
        {"Lead", false},
        {"2lead", false},
        {"_lead", false},
        {"lead-x", false},
        {"lead x", false},
        {QString(60, QLatin1Char('a')), true},
        {QString(61, QLatin1Char('a')), false},
        {"caffè", false},
    };
    for (const auto& row : validity)
        EXPECT_EQ(PipelineStageKeys::isValid(row.key), row.valid) << row.key.toStdString();

    const QString seventy(70, QLatin1Char('m'));
    // The base is cut to 57 characters, which leaves room for a suffix: 57 plus _2 is 59, within
    // the limit of 60. A leading digit gets s_ in front, because a key may not begin with one. The
    // cut comes after the separators are cleaned up, so 56 letters followed by " b" end in an
    // underscore, which is still valid.
    const struct {
        QString label;
        QSet<QString> taken;
        QString key;
    } making[] = {
        {"Proposta inviata", {}, "proposta_inviata"},
        {"Qualificato all'acquisto", {}, "qualificato_all_acquisto"},
        {"Città", {}, "citta"},
        {"Négociation", {}, "negociation"},
        {"  ¡¿!!  ", {}, "stage"},
        {"2 Demo", {}, "s_2_demo"},
        {"Lead", {"lead"}, "lead_2"},
        {"Lead", {"lead", "lead_2"}, "lead_3"},
        {seventy, {}, QString(57, QLatin1Char('m'))},
        {seventy, {QString(57, QLatin1Char('m'))}, QString(57, QLatin1Char('m')) + "_2"},
        {"--Demo -- fissata--", {}, "demo_fissata"},
        {QString(56, QLatin1Char('a')) + " b", {}, QString(56, QLatin1Char('a')) + "_"},
    };
    for (const auto& row : making)
        EXPECT_EQ(PipelineStageKeys::makeKey(row.label, row.taken), row.key) << row.label.toStdString();
}

TEST(PipelineStageKeyRules, SortOrderUpdatesAndMoving)
{
    const QList<WorkspacePipelineStage> stages = {movableStage("a", "ida", 0), movableStage("b", "idb", 2),
                                                  movableStage("c", std::nullopt, 1)};
    // The list position is the wanted sort order. Stage a already matches and is skipped; b stands
    // at 1 but holds 2, so it is updated; c also differs but has no id to send an update for.
    EXPECT_EQ(PipelineStageKeys::sortOrderUpdates(stages), (QList<QPair<QString, qint64>>{{"idb", 1}}));

    const QList<WorkspacePipelineStage> abcd = {movableStage("A"), movableStage("B"), movableStage("C"),
                                                movableStage("D")};
    // The destination is an offset in the list before removal. Moving offset 0 to 3 puts A in
    // front of D and gives BCAD, not BCDA. Moved stages keep their relative order, offsets outside
    // the list are ignored, and a destination beyond either end is pulled back to that end.
    const struct {
        QSet<qsizetype> offsets;
        qsizetype destination;
        const char* order;
    } rows[] = {
        {{0}, 3, "BCAD"},    {{3}, 0, "DABC"},  {{1, 2}, 4, "ADBC"}, {{7}, 1, "ABCD"},
        {{0, 9}, 4, "BCDA"}, {{2}, 99, "ABDC"}, {{1}, -3, "BACD"},   {{}, 2, "ABCD"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stageKeys(PipelineStageKeys::moving(abcd, row.offsets, row.destination)), row.order) << row.order;
}

TEST(PipelineStageDraftRules, SuggestionsBecomeValidDrafts)
{
    // The second demo must become demo_2, and its unrecognised kind and tint fall back to open and
    // neutral. The suggestion with a blank label is dropped. The last one has no key, so perso
    // comes from its label.
    const QList<OnboardingStageDraft> suggestions = {
        {"demo", "Demo", 20, std::nullopt, std::nullopt},
        {" demo ", "Demo 2", 30, QStringLiteral("WON"), QStringLiteral("purple")},
        {"x", "   ", 10, QStringLiteral("won"), QStringLiteral("green")},
        {"Chiuso!", " Chiuso ", 150, QStringLiteral("won"), QStringLiteral("green")},
        {"", "Perso", -4, QStringLiteral("lost"), QStringLiteral("red")},
    };
    const QList<PipelineStageDraft> drafts = PipelineStageDraft::drafts(suggestions);
    const QList<PipelineStageDraft> expected = {
        {"demo", "Demo", 20, "open", "neutral", std::nullopt},
        {"demo_2", "Demo 2", 30, "open", "neutral", std::nullopt},
        {"chiuso", "Chiuso", 150, "won", "green", std::nullopt},
        {"perso", "Perso", -4, "lost", "red", std::nullopt},
    };
    EXPECT_EQ(drafts, expected);
    // The draft still holds 150; only the body brings it down to 100. The quote role is unset and
    // therefore absent.
    EXPECT_EQ(encodeJson(drafts.at(2).createBody("p1", 3)),
              R"({"pipelineId":"p1","key":"chiuso","label":"Chiuso","probability":100,"kind":"won","tint":"green",)"
              R"("sortOrder":3})");

    // The set is both input and output: normalized avoids the keys in it and adds the one it
    // chose, so repeated calls with the same set cannot hand out a key twice.
    QSet<QString> used = {"demo"};
    EXPECT_EQ(PipelineStageDraft::normalized({"demo", "Demo", 1, std::nullopt, std::nullopt}, used)->key, "demo_2");
    EXPECT_TRUE(used.contains("demo_2"));
}

TEST_F(PipelineDraftDefaults, BuiltInStagesWithQuoteRolesInTheWorkspaceLanguage)
{
    // The locale has to be chosen before the defaults are built, since their labels are looked up
    // in the workspace language.
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    const QList<PipelineStageDraft> saas = PipelineStageDraft::defaults(Pipeline::saas);
    ASSERT_EQ(saas.size(), 7);
    EXPECT_EQ(saas.at(1),
              (PipelineStageDraft{"demo_booked", "Demo Booked", 20, "open", "blue", PipelineStageQuoteRole::prepare}));
    EXPECT_EQ(saas.at(2).quoteRole, PipelineStageQuoteRole::sent);
    EXPECT_EQ(saas.at(6), (PipelineStageDraft{"closed_lost", "Lost", 0, "lost", "red", std::nullopt}));

    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    const QList<PipelineStageDraft> consulting = PipelineStageDraft::defaults(Pipeline::consulting);
    ASSERT_EQ(consulting.size(), 8);
    EXPECT_EQ(consulting.at(1).label, "Qualificato");
    EXPECT_EQ(consulting.at(1).quoteRole, PipelineStageQuoteRole::prepare);
    EXPECT_EQ(consulting.at(2).quoteRole, PipelineStageQuoteRole::sent);
    // Each optional is tested for presence here, so this fails if either neighbouring stage
    // carries a quote role of any value.
    EXPECT_FALSE(consulting.at(0).quoteRole || consulting.at(3).quoteRole);
    EXPECT_TRUE(PipelineStageDraft::defaults(Pipeline::unknown).isEmpty());
    EXPECT_EQ(PipelineStageTint::all().size(), 6);
    EXPECT_EQ(PipelineIcon::all().size(), 12);
    EXPECT_EQ(PipelineIcon::all().first(), PipelineIcon::fallback());
}
