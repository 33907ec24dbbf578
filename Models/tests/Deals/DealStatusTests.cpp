/*
 * Pins down the rules for deal statuses and pipelines: key identity, labels, tints, probabilities,
 * what counts as closed, and the lists shown on a board. Answers come from built-in tables unless
 * a workspace snapshot supplies stages, so many questions are asked both without data and with
 * statusWorkspace. Calls that take a snapshot depend on that argument; the shorter forms read the
 * shared WorkspacePipelineCatalog, which DealStatusRules clears after each of its tests. Built-in
 * labels also follow the current locale, so tests that compare translations set it first.
 */
#include "Models/Deals/DealHealth.h"
#include "Models/Deals/DealStatus.h"
#include "Models/Deals/WorkspacePipelineCatalog.h"
#include "Support/Coding/WireText.h"

#include "DealTesting.h"
#include "Models/tests/ModelTesting.h"

#include <QSet>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

WorkspacePipelineStage workspaceStage(const char* key, const char* label, qint64 probability, const char* kind,
                                      const char* tint, qint64 sortOrder = 0, bool archived = false)
{
    WorkspacePipelineStage stage;
    stage.key = QString::fromUtf8(key);
    stage.label = QString::fromUtf8(label);
    stage.probability = probability;
    stage.kind = QString::fromUtf8(kind);
    stage.tint = QString::fromUtf8(tint);
    stage.sortOrder = sortOrder;
    stage.archived = archived;
    return stage;
}

// A workspace that renamed and re-weighted some stages and added its own.
WorkspacePipelineSnapshot statusWorkspace(const char* qualifiedLabel)
{
    WorkspacePipeline consulting;
    consulting.id = QStringLiteral("consulting");
    // Listed out of sortOrder, with firmato_cliente (3) ahead of signed (2), so a list that comes
    // back in order was really sorted. The archived stage is left out of the lists but can still
    // be looked up by key.
    consulting.stages = {
        workspaceStage("lead", "Lead", 15, "open", "neutral", 0),
        workspaceStage("qualified", qualifiedLabel, 35, "open", "blue", 1),
        workspaceStage("firmato_cliente", "Firmato dal cliente", 95, "won", "teal", 3),
        workspaceStage("signed", "Firmato", 90, "won", "green", 2),
        workspaceStage("vecchio", "Vecchio", 5, "open", "grey", 4, true),
    };
    WorkspacePipeline saas;
    saas.id = QStringLiteral("saas");
    saas.sortOrder = 1;
    saas.stages = {workspaceStage("trial", "Prova", 25, "open", "blue")};
    return WorkspacePipelineSnapshot{{saas, consulting}};
}

} // namespace

TEST(DealStatusIdentity, KeysDecideEqualityHashingAndCoding)
{
    // A built-in key that arrives as text is the same value as the constant. Equality and hash
    // both follow the key, so the set below holds one entry.
    const auto custom = decode<DealStatus>(R"("lead")");
    EXPECT_EQ(custom, DealStatus::lead());
    EXPECT_FALSE(custom.isCustom());
    EXPECT_EQ(qHash(DealStatus(QStringLiteral("lead"))), qHash(DealStatus::lead()));
    EXPECT_EQ(QSet<DealStatus>({DealStatus(QStringLiteral("lead")), DealStatus::lead()}).size(), 1);
    EXPECT_EQ(encodeJson(DealStatus(QStringLiteral("lead"))), R"("lead")");

    // Keys are case-sensitive: "Lead" is kept as a custom status and written back unchanged.
    // fromRawValue is stricter than decoding: it returns nothing for a key that is not built in,
    // and it does not trim spaces.
    const auto capital = decode<DealStatus>(R"("Lead")");
    EXPECT_TRUE(capital.isCustom());
    EXPECT_NE(capital, DealStatus::lead());
    EXPECT_EQ(encodeJson(capital), R"("Lead")");
    EXPECT_FALSE(DealStatus::fromRawValue(QStringLiteral("Lead")));
    EXPECT_FALSE(DealStatus::fromRawValue(QStringLiteral(" lead")));
    EXPECT_EQ(DealStatus::fromRawValue(QStringLiteral("qualify_to_buy")), DealStatus::qualifyToBuy());
    EXPECT_EQ(DealStatus::allCases().size(), 12);
    EXPECT_EQ(DealStatus::allCases().at(4), DealStatus::signed_());

    for (const char* notText : {"null", "3", "{}", "[]", "true"})
        decodeFailure<DealStatus>(notText);
}

TEST(DealStatusPipeline, OnlyTwoKeysAreKnownAndTheRestIsUnknown)
{
    struct Case {
        const char* json;
        Pipeline expected;
    };
    for (const Case& c : {Case{R"("consulting")", Pipeline::consulting}, Case{R"("saas")", Pipeline::saas},
                          Case{R"("SaaS")", Pipeline::unknown}, Case{R"("unknown")", Pipeline::unknown},
                          Case{R"("")", Pipeline::unknown}})
        EXPECT_EQ(decode<Pipeline>(c.json), c.expected) << c.json;
    // The fallback to unknown belongs to decoding: the plain wire look-up finds no case for the
    // same text. A number is not a key at all and fails.
    EXPECT_FALSE(caseFromWire<Pipeline>(QStringLiteral("SaaS")));
    decodeFailure<Pipeline>("7");
    EXPECT_EQ(PipelineRules::symbolName(Pipeline::saas), "bolt.fill");
    EXPECT_EQ(PipelineRules::selectableCases(), (QList<Pipeline>{Pipeline::consulting, Pipeline::saas}));
}

class DealStatusRules : public DealLocaleTest {
protected:
    // The catalogue is shared by the whole process, so a snapshot left in it would change the
    // answers of later tests that use the short forms. This override replaces the base TearDown,
    // which therefore has to be called explicitly.
    void TearDown() override
    {
        WorkspacePipelineCatalog::shared().setSnapshot(std::nullopt);
        DealLocaleTest::TearDown();
    }
};

TEST_F(DealStatusRules, AnswersWithoutAndWithWorkspaceData)
{
    const PipelineSnapshot none;
    const PipelineSnapshot workspace = statusWorkspace("Scoperta");
    const DealStatus capital(QStringLiteral("Qualified"));
    const DealStatus ownWon(QStringLiteral("firmato_cliente"));

    struct Case {
        const char* name;
        const PipelineSnapshot* snapshot;
        DealStatus status;
        Pipeline pipeline;
        bool closed;
        int probability;
    };
    // Without data, the probability comes from the table of the given pipeline: negotiation is 75
    // in consulting and 80 in saas, and a key missing from that table gives 50. With data, the
    // stage in that same pipeline decides, so qualified is 35 in consulting but 50 in saas, whose
    // one stage is trial. A stage of kind won closes the custom key firmato_cliente; signed is
    // built in and stays open even though its stage here is won too.
    const Case cases[] = {
        {"custom capital key", &none, capital, Pipeline::consulting, false, 50},
        {"custom capital key in saas", &none, capital, Pipeline::saas, false, 50},
        {"negotiation in consulting", &none, DealStatus::negotiation(), Pipeline::consulting, false, 75},
        {"negotiation in saas", &none, DealStatus::negotiation(), Pipeline::saas, false, 80},
        {"signed outside saas's table", &none, DealStatus::signed_(), Pipeline::saas, false, 50},
        {"won", &none, DealStatus::closedWon(), Pipeline::unknown, true, 50},
        {"own key unknown without data", &none, ownWon, Pipeline::consulting, false, 50},
        {"own key of kind won", &workspace, ownWon, Pipeline::consulting, true, 95},
        {"signed stays open though won here", &workspace, DealStatus::signed_(), Pipeline::consulting, false, 90},
        {"workspace probability", &workspace, DealStatus::qualified(), Pipeline::consulting, false, 35},
        {"archived stage still weighs", &workspace, DealStatus(QStringLiteral("vecchio")), Pipeline::consulting, false,
         5},
        {"pipeline the workspace lacks a stage in", &workspace, DealStatus::qualified(), Pipeline::saas, false, 50},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.status.isClosed(*c.snapshot), c.closed) << c.name;
        EXPECT_EQ(c.status.probability(c.pipeline, *c.snapshot), c.probability) << c.name;
    }
    EXPECT_EQ(capital.label(none), "Qualified") << "a custom key shows as received";
    EXPECT_EQ(capital.tint(Pipeline::consulting, none), std::nullopt);
    EXPECT_EQ(DealStatus::signed_().tint(Pipeline::saas, none), "green") << "taken from the consulting table";
    EXPECT_EQ(ownWon.tint(Pipeline::saas, workspace), "teal") << "found in any workspace pipeline";
}

TEST_F(DealStatusRules, WorkspaceLabelsAndBuiltInLabelsFollowTheLocale)
{
    struct Case {
        const char* name;
        PipelineSnapshot snapshot;
        bool english;
        const char* expected;
    };
    // The workspace label is trimmed and compared with the built-in Italian one. A match counts as
    // not renamed, so padded "Qualificato" becomes "Qualified" in English, while a real rename
    // such as "Scoperta" is shown unchanged in both languages. A label made of spaces falls back
    // to the built-in text.
    const Case cases[] = {
        {"own label, Italian", statusWorkspace("Scoperta"), false, "Scoperta"},
        {"own label, English", statusWorkspace("Scoperta"), true, "Scoperta"},
        {"built-in Italian label, English", statusWorkspace("  Qualificato \n"), true, "Qualified"},
        {"built-in Italian label, Italian", statusWorkspace("  Qualificato \n"), false, "Qualificato"},
        {"empty label, English", statusWorkspace("   "), true, "Qualified"},
        {"no workspace, English", std::nullopt, true, "Qualified"},
        {"no workspace, Italian", std::nullopt, false, "Qualificato"},
    };
    for (const Case& c : cases) {
        useEnglish(c.english);
        EXPECT_EQ(DealStatus::qualified().label(c.snapshot), c.expected) << c.name;
    }

    useEnglish(true);
    const PipelineSnapshot workspace = statusWorkspace("Scoperta");
    EXPECT_EQ(DealStatus::opportunity().label(Pipeline::saas, workspace), "Opportunity");
    EXPECT_EQ(DealStatus(QStringLiteral("firmato_cliente")).label(Pipeline::saas, workspace), "Firmato dal cliente");
    EXPECT_EQ(PipelineRules::label(Pipeline::unknown), "Other");
    EXPECT_EQ(label(DealHealthLabel::unknown), "Not assessed");
    useEnglish(false);
    EXPECT_EQ(PipelineRules::label(Pipeline::consulting), "Consulenza");
    EXPECT_EQ(label(DealHealthLabel::atRisk), "A rischio");
}

TEST_F(DealStatusRules, StatusListsOfThePipelines)
{
    const PipelineSnapshot none;
    const QList<DealStatus> saasOpen = {DealStatus::potentialInterest(), DealStatus::demoBooked(),
                                        DealStatus::opportunity(), DealStatus::qualifyToBuy(),
                                        DealStatus::negotiation()};
    EXPECT_EQ(PipelineRules::openStatuses(Pipeline::saas, none), saasOpen);
    EXPECT_EQ(PipelineRules::initialStatus(Pipeline::saas, none), DealStatus::potentialInterest());
    // An unknown pipeline has no open statuses but still yields lead as the initial one, so a
    // caller gets a usable status without checking for an empty list.
    EXPECT_EQ(PipelineRules::openStatuses(Pipeline::unknown, none), QList<DealStatus>());
    EXPECT_EQ(PipelineRules::initialStatus(Pipeline::unknown, none), DealStatus::lead());
    EXPECT_EQ(PipelineRules::statuses(Pipeline::consulting, none).size(), 8);

    const DealStatus a(QStringLiteral("a_custom"));
    const DealStatus b(QStringLiteral("b_custom"));
    QList<DealStatus> board = PipelineRules::openStatuses(Pipeline::consulting, none);
    ASSERT_EQ(board.size(), 6);
    board << a << b;
    // The board is the open columns plus one for each custom key in use. Of the five statuses
    // passed in, negotiation already has a column, closedWon is closed and the second b is a
    // duplicate; a is placed before b although b arrived first.
    EXPECT_EQ(PipelineRules::boardStatuses(Pipeline::consulting,
                                           {DealStatus::negotiation(), b, DealStatus::closedWon(), a, b}, none),
              board);

    // Workspace stages by sortOrder, archived ones left out; its own won key stays off the board.
    const PipelineSnapshot workspace = statusWorkspace("Scoperta");
    EXPECT_EQ(PipelineRules::statuses(Pipeline::consulting, workspace),
              (QList<DealStatus>{DealStatus::lead(), DealStatus::qualified(), DealStatus::signed_(),
                                 DealStatus(QStringLiteral("firmato_cliente"))}));
    // Here the kind of the stage decides, so signed is left out as won, although isClosed reports
    // the same status as open with this workspace.
    EXPECT_EQ(PipelineRules::openStatuses(Pipeline::consulting, workspace),
              (QList<DealStatus>{DealStatus::lead(), DealStatus::qualified()}));
    EXPECT_EQ(PipelineRules::boardStatuses(Pipeline::consulting, {DealStatus(QStringLiteral("firmato_cliente")), a},
                                           workspace),
              (QList<DealStatus>{DealStatus::lead(), DealStatus::qualified(), a}));
    EXPECT_EQ(PipelineRules::initialStatus(Pipeline::saas, workspace), DealStatus(QStringLiteral("trial")));
}

TEST_F(DealStatusRules, PlainFormsReadTheCurrentCatalogue)
{
    useEnglish(false);
    int changes = 0;
    // Connected without a context object, so the connection lasts until the disconnect below. That
    // has to come before changes goes out of scope: TearDown sets the snapshot again, and a signal
    // sent then would write to a dead local.
    const auto connection = QObject::connect(&WorkspacePipelineCatalog::shared(),
                                             &WorkspacePipelineCatalog::snapshotChanged, [&changes] { ++changes; });
    EXPECT_EQ(DealStatus::qualified().label(), "Qualificato");
    EXPECT_EQ(PipelineRules::initialStatus(Pipeline::saas), DealStatus::potentialInterest());

    WorkspacePipelineCatalog::shared().setSnapshot(statusWorkspace("Scoperta"));
    EXPECT_EQ(changes, 1);
    QObject::disconnect(connection);
    EXPECT_EQ(DealStatus::qualified().label(), "Scoperta");
    EXPECT_TRUE(DealStatus(QStringLiteral("firmato_cliente")).isClosed());
    EXPECT_EQ(DealStatus::qualified().probability(Pipeline::consulting), 35);
    EXPECT_EQ(DealStatus::qualified().tint(Pipeline::consulting), "blue");
    EXPECT_EQ(PipelineRules::initialStatus(Pipeline::saas), DealStatus(QStringLiteral("trial")));
}

TEST(DealStatusWorkspaceSnapshot, StageLookUpOrder)
{
    WorkspacePipeline later;
    later.id = QStringLiteral("later");
    later.sortOrder = 5;
    later.stages = {workspaceStage("x", "later", 1, "open", "red")};
    WorkspacePipeline earlier;
    earlier.id = QStringLiteral("earlier");
    earlier.sortOrder = 2;
    earlier.stages = {workspaceStage("x", "earlier", 1, "open", "red"),
                      workspaceStage("y", "archived in earlier", 1, "open", "red", 0, true)};
    WorkspacePipeline consulting;
    consulting.id = QStringLiteral("consulting");
    consulting.sortOrder = 9;
    consulting.stages = {workspaceStage("x", "consulting, archived", 1, "open", "red", 0, true),
                         workspaceStage("y", "only live y", 1, "open", "red")};
    // The list order is later, earlier, consulting, but their sortOrder is 5, 2, 9. x is live in
    // later and earlier, so the lower sortOrder 2 wins; y is archived in earlier and live in
    // consulting, so the live one wins despite its 9.
    const WorkspacePipelineSnapshot snapshot{{later, earlier, consulting}};

    EXPECT_EQ(snapshot.stage(QStringLiteral("x"))->label, "earlier") << "live stages before archived ones";
    EXPECT_EQ(snapshot.stage(QStringLiteral("y"))->label, "only live y");
    // Naming a pipeline limits the search to it and accepts an archived stage there, even when
    // another pipeline has a live one.
    EXPECT_EQ(snapshot.stage(QStringLiteral("x"), QStringLiteral("consulting"))->label, "consulting, archived");
    EXPECT_FALSE(snapshot.stage(QStringLiteral("x"), QStringLiteral("nowhere")));
    EXPECT_FALSE(snapshot.activeStages(QStringLiteral("nowhere")));

    WorkspacePipeline allArchived;
    allArchived.id = QStringLiteral("saas");
    allArchived.stages = {workspaceStage("z", "z", 1, "open", "red", 0, true)};
    EXPECT_FALSE(WorkspacePipelineSnapshot{{allArchived}}.activeStages(QStringLiteral("saas")))
        << "no live stage counts as missing, not as an empty list";
    // Because activeStages gives nothing, the rules go back to the built-in saas table, which has
    // seven statuses, five of them open.
    EXPECT_EQ(PipelineRules::statuses(Pipeline::saas, WorkspacePipelineSnapshot{{allArchived}}).size(), 7);
}
