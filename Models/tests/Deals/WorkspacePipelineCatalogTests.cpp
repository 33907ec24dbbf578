/*
 * Checks a workspace's own pipelines: how their JSON is read, which stage a key leads to, which
 * label is displayed, and how the holder passes its snapshot on. Decoding insists on pipeline ids
 * and stage keys and replaces other unreadable fields with defaults. A snapshot is set on the
 * holder as a whole; readers take a shared pointer or a copy, and a signal tells observers of each
 * assignment. Without a snapshot, the deal rules answer from the built-in tables.
 */
#include "Models/Deals/DealStatus.h"
#include "Models/Deals/WorkspacePipelineCatalog.h"

#include "../KeyEdits.h"
#include "DealTesting.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <thread>
#include <vector>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

WorkspacePipelineStage catalogStage(const char* key, bool archived = false, const char* label = nullptr,
                                    qint64 sortOrder = 0)
{
    WorkspacePipelineStage stage;
    stage.key = QString::fromUtf8(key);
    // Only nullptr falls back to the key. An empty string stays an empty label, which the label
    // tests rely on.
    stage.label = QString::fromUtf8(label ? label : key);
    stage.sortOrder = sortOrder;
    stage.archived = archived;
    return stage;
}

WorkspacePipeline catalogPipeline(const char* id, qint64 sortOrder, QList<WorkspacePipelineStage> stages)
{
    WorkspacePipeline pipeline;
    pipeline.id = QString::fromUtf8(id);
    pipeline.label = pipeline.id;
    pipeline.sortOrder = sortOrder;
    pipeline.stages = std::move(stages);
    return pipeline;
}

const QByteArray kCatalogPipeline = R"({"id":"consulting","label":"Consulenza","icon":"i-lucide-folder",
  "sortOrder":1,"archived":false,"stages":[{"id":"st-1","key":"lead","label":"Lead","probability":10,
  "kind":"open","tint":"neutral","sortOrder":0,"archived":false,"quoteRole":"prepare","bookingLinkId":"bl-1"}]})";

} // namespace

TEST(WorkspacePipelineCoding, UnreadableFieldsTakeTheirDefaults)
{
    const auto bare = decode<WorkspacePipelineStage>(R"({"key":"proposal_sent"})");
    EXPECT_EQ(bare.label, "proposal_sent");
    EXPECT_EQ(bare.probability, 50);
    EXPECT_EQ(bare.kind, "open");
    EXPECT_EQ(bare.tint, "neutral");
    EXPECT_EQ(bare.sortOrder, 0);
    EXPECT_FALSE(bare.archived);
    EXPECT_FALSE(bare.id || bare.quoteRole || bare.bookingLinkId);
    EXPECT_FALSE(encodedKeys(bare).contains("id"));

    // Wrong types are treated like missing fields, with no conversion: the text 12 gives the
    // default probability of 50, and a sort order of 1.5 is not cut to 1 but becomes 0.
    const auto odd = decode<WorkspacePipelineStage>(
        R"({"key":"lead","label":7,"probability":"12","kind":null,"tint":[],"sortOrder":1.5,"archived":null,
            "id":3,"quoteRole":false})");
    EXPECT_EQ(odd.label, "lead");
    EXPECT_EQ(odd.probability, 50);
    EXPECT_EQ(odd.kind, "open");
    EXPECT_EQ(odd.tint, "neutral");
    EXPECT_EQ(odd.sortOrder, 0);
    EXPECT_FALSE(odd.archived);
    EXPECT_FALSE(odd.id || odd.quoteRole);
    // An empty label is a label: the built-in status label answers for it later.
    EXPECT_EQ(decode<WorkspacePipelineStage>(R"({"key":"lead","label":""})").label, "");
    // The key has no default: if it is missing or not text, the stage fails to decode.
    decodeFailure<WorkspacePipelineStage>(R"({"label":"Lead"})");
    decodeFailure<WorkspacePipelineStage>(R"({"key":4})");

    const auto full = decode<WorkspacePipeline>(kCatalogPipeline);
    EXPECT_EQ(full.stages.size(), 1);
    EXPECT_EQ(full.stages.first().quoteRole, "prepare");
    EXPECT_EQ(decode<WorkspacePipeline>(encodeJson(full)), full);

    // One unreadable stage empties the whole list instead of being skipped: a valid lead followed
    // by a stage without a key gives 0 stages, not 1. The pipeline itself survives, and an
    // unreadable label is replaced by its id, consulting.
    const struct {
        const char* key;
        const char* raw;
        qsizetype stages;
        const char* label;
    } rows[] = {
        {"stages", R"([{"key":"lead"},{"label":"senza chiave"}])", 0, "Consulenza"},
        {"stages", R"([{"key":"lead"},3])", 0, "Consulenza"},
        {"stages", R"("lead")", 0, "Consulenza"},
        {"stages", nullptr, 0, "Consulenza"},
        {"label", nullptr, 1, "consulting"},
        {"label", "false", 1, "consulting"},
        {"extra", "{}", 1, "Consulenza"},
    };
    for (const auto& row : rows) {
        const auto pipeline = decode<WorkspacePipeline>(withKey(kCatalogPipeline, row.key, row.raw));
        EXPECT_EQ(pipeline.stages.size(), row.stages) << row.key << ' ' << (row.raw ? row.raw : "(absent)");
        EXPECT_EQ(pipeline.label, row.label);
        EXPECT_EQ(pipeline.icon, "i-lucide-folder");
    }
    expectEdits<WorkspacePipeline>(kCatalogPipeline, {{"id", nullptr, false}, {"id", "12", false}});

    const QByteArray snapshot = "{\"pipelines\":[" + kCatalogPipeline + "]}";
    EXPECT_EQ(decode<WorkspacePipelineSnapshot>(snapshot).pipelines.size(), 1);
    // A pipeline without an id fails the whole snapshot, unlike a bad stage, which costs only its
    // own pipeline's stages. The pipelines list has no default either.
    decodeFailure<WorkspacePipelineSnapshot>("{\"pipelines\":[" + kCatalogPipeline + R"(,{"label":"senza id"}]})");
    decodeFailure<WorkspacePipelineSnapshot>("{}");
    decodeFailure<WorkspacePipelineSnapshot>(R"({"pipelines":null})");

    WorkspacePipeline empty;
    empty.id = QStringLiteral("saas");
    empty.label = QStringLiteral("SaaS");
    EXPECT_TRUE(encodesAs(empty, R"({"id":"saas","label":"SaaS","sortOrder":0,"archived":false,"stages":[]})"));
}

TEST(WorkspacePipelineLookUps, OnlyEachPipelinesFirstMatchSpeaksForIt)
{
    // Each pipeline offers its first stage with the key, archived or not. Among these offers a
    // live stage beats an archived one; after that consulting goes first, then the smaller sort
    // order. In the second row both are archived, so A with sort order 1 wins although B is listed
    // first.
    const struct {
        const char* name;
        WorkspacePipelineSnapshot snapshot;
        const char* expected; // the label of the stage found, or nullptr
    } rows[] = {
        {"archived in A (1), live in B (2): B",
         {{catalogPipeline("a", 1, {catalogStage("k", true, "A")}),
           catalogPipeline("b", 2, {catalogStage("k", false, "B")})}},
         "B"},
        {"both archived: the earlier pipeline's",
         {{catalogPipeline("b", 2, {catalogStage("k", true, "B")}),
           catalogPipeline("a", 1, {catalogStage("k", true, "A")})}},
         "A"},
        {"consulting before a smaller sort order",
         {{catalogPipeline("saas", 0, {catalogStage("k", false, "saas")}),
           catalogPipeline("consulting", 5, {catalogStage("k", false, "consulting")})}},
         "consulting"},
        {"an archived first match hides a live one of the same pipeline",
         {{catalogPipeline("a", 1, {catalogStage("k", true, "archived"), catalogStage("k", false, "live")})}},
         "archived"},
        {"no match", {{catalogPipeline("a", 1, {catalogStage("j")})}}, nullptr},
    };
    for (const auto& row : rows) {
        const auto found = row.snapshot.stage(QStringLiteral("k"));
        // The look-up gives nothing when no stage matches. The empty fallback turns that into a
        // failed comparison instead of a null dereference.
        if (row.expected)
            EXPECT_EQ(found ? found->label : QString(), row.expected) << row.name;
        else
            EXPECT_FALSE(found) << row.name;
    }

    // activeStages drops the archived stage and sorts the others by sort order, with equal values
    // staying in list order. Here 2, 1, 0 (archived) and 1 come out as one-a, one-b, two.
    const WorkspacePipelineSnapshot ordered{
        {catalogPipeline("saas", 0,
                         {catalogStage("c", false, "two", 2), catalogStage("a", false, "one-a", 1),
                          catalogStage("x", true, "gone", 0), catalogStage("b", false, "one-b", 1)})}};
    QStringList labels;
    const auto active = ordered.activeStages(QStringLiteral("saas"));
    ASSERT_TRUE(active);
    for (const auto& stage : *active)
        labels.append(stage.label);
    EXPECT_EQ(labels, (QStringList{"one-a", "one-b", "two"}));
    EXPECT_EQ(ordered.stage(QStringLiteral("x"), QStringLiteral("saas"))->label, "gone");

    EXPECT_TRUE(catalogStage("k").isClosed() == false);
    for (const char* kind : {"won", "lost"}) {
        auto stage = catalogStage("k");
        stage.kind = QString::fromUtf8(kind);
        EXPECT_TRUE(stage.isClosed()) << kind;
    }
    // Kinds are compared with case, so Won does not close the stage.
    auto capital = catalogStage("k");
    capital.kind = QStringLiteral("Won");
    EXPECT_FALSE(capital.isClosed());
}

// Adds nothing to DealLocaleTest except a suite name; useEnglish comes from that base.
class WorkspacePipelineLabels : public DealLocaleTest {};

TEST_F(WorkspacePipelineLabels, OnlyUntouchedBuiltInLabelsAreTranslated)
{
    // A label is translated only if, once trimmed, it equals the built-in Italian label of its
    // key. Vinto becomes Won in English, while Chiuso bene and a typed Won stay the same in both
    // languages. A blank label gives way to the built-in one, and a key without a built-in label
    // is shown itself.
    const struct {
        const char* key;
        const char* label;
        const char* italian;
        const char* english;
    } rows[] = {
        {"closed_won", "  Vinto \n", "Vinto", "Won"},
        {"closed_won", "Chiuso bene", "Chiuso bene", "Chiuso bene"},
        {"closed_won", "Won", "Won", "Won"},
        {"opportunity", "Opportunità", "Opportunità", "Opportunity"},
        {"closed_won", " ", "Vinto", "Won"},
        {"demo_booked", "", "Demo fissata", "Demo Booked"},
        {"firmato_cliente", "", "firmato_cliente", "firmato_cliente"},
        {"firmato_cliente", "Vinto", "Vinto", "Vinto"},
    };
    for (const bool english : {false, true}) {
        useEnglish(english);
        for (const auto& row : rows) {
            auto stage = catalogStage(row.key, false, row.label);
            EXPECT_EQ(WorkspacePipelineCatalog::displayLabel(stage, QString::fromUtf8(row.key)),
                      QString::fromUtf8(english ? row.english : row.italian))
                << row.key << " '" << row.label << "' english " << english;
        }
    }
}

TEST_F(WorkspacePipelineLabels, BuiltInStageLabelsFollowTheStoredLanguage)
{
    // The reference is taken once and label() is asked again after each locale change, so the text
    // must be chosen at the call, not kept from the first one. Both English locales give English;
    // French gives Italian.
    const PipelineCatalog::Stage& opportunity = PipelineCatalog::stages(Pipeline::saas).at(2);
    const struct {
        const char* stored;
        const char* label;
    } rows[] = {{"en-US", "Opportunity"}, {"en-GB", "Opportunity"}, {"it-IT", "Opportunità"}, {"fr-FR", "Opportunità"}};
    for (const auto& row : rows) {
        ModelLocalization::useWorkspaceLocale(QString::fromUtf8(row.stored));
        EXPECT_EQ(opportunity.label(), QString::fromUtf8(row.label)) << row.stored;
    }
    EXPECT_EQ(PipelineCatalog::probability(DealStatus(QStringLiteral("signed")), Pipeline::consulting), 90);
    EXPECT_EQ(PipelineCatalog::probability(DealStatus::closedLost(), Pipeline::consulting), 0);
    EXPECT_EQ(PipelineCatalog::probability(DealStatus::demoBooked(), Pipeline::consulting), 50);
    EXPECT_TRUE(PipelineCatalog::statuses(Pipeline::unknown).isEmpty());
    EXPECT_FALSE(PipelineCatalog::statusLabels(DealStatus(QStringLiteral("firmato_cliente"))));
}

TEST(WorkspacePipelineCatalogHolder, EveryAssignmentNotifiesAndNoSnapshotMeansTheBuiltInTables)
{
    WorkspacePipelineCatalog catalog;
    int changes = 0;
    // With no receiver given, the lambda runs directly inside setSnapshot, so the count can be
    // checked right after each call.
    QObject::connect(&catalog, &WorkspacePipelineCatalog::snapshotChanged, [&changes] { ++changes; });
    EXPECT_EQ(catalog.current(), nullptr);
    EXPECT_EQ(catalog.snapshot(), std::nullopt);

    const WorkspacePipelineSnapshot snapshot{{catalogPipeline("saas", 0, {catalogStage("trial")})}};
    catalog.setSnapshot(snapshot);
    catalog.setSnapshot(snapshot);
    EXPECT_EQ(changes, 2) << "the same snapshot twice notifies twice";
    EXPECT_EQ(catalog.snapshot(), snapshot);
    // The pointer shares ownership of the snapshot. Clearing the catalog gives up only the
    // catalog's share, so the data stays alive for this reader.
    const auto held = catalog.current();
    catalog.setSnapshot(std::nullopt);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(catalog.current(), nullptr);
    EXPECT_EQ(held->pipelines.first().id, "saas") << "a reader's snapshot outlives its replacement";

    // With no snapshot the deal rules answer from the built-in tables.
    EXPECT_EQ(WorkspacePipelineCatalog::currentSnapshot(), nullptr);
    EXPECT_EQ(PipelineRules::statuses(Pipeline::saas).size(), 7);
    EXPECT_EQ(DealStatus::negotiation().probability(Pipeline::saas), 80);
}

// Readers and writers on several threads at once; observers on the main
// thread hear of each assignment once, on the main thread.
TEST(WorkspacePipelineCatalogHolder, ConcurrentReadersAndWritersNotifyMainThreadObserversOncePerAssignment)
{
    WorkspacePipelineCatalog catalog;
    int changes = 0;
    bool offMainThread = false;
    QThread* const mainThread = QThread::currentThread();
    QObject observer;
    // The observer lives on the main thread, so a signal from a writer is queued for that thread.
    // Without this receiver the lambda would run on the writers, and changing the plain int and
    // bool would be a data race.
    QObject::connect(&catalog, &WorkspacePipelineCatalog::snapshotChanged, &observer, [&] {
        ++changes;
        offMainThread = offMainThread || QThread::currentThread() != mainThread;
    });

    const WorkspacePipelineSnapshot first{{catalogPipeline("consulting", 0, {catalogStage("lead")})}};
    const WorkspacePipelineSnapshot second{
        {catalogPipeline("saas", 0, {catalogStage("trial"), catalogStage("demo_booked")})}};
    constexpr int writers = 3;
    constexpr int assignmentsEach = 200;
    std::atomic<bool> writing = true;
    std::atomic<int> torn = 0;
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            // Writers with neighbouring numbers start on different snapshots, so the value keeps
            // switching: at i = 0 writer 0 sets second and writer 1 sets first.
            for (int i = 0; i < assignmentsEach; ++i)
                catalog.setSnapshot((i + w) % 2 ? first : second);
        });
    for (int r = 0; r < 3; ++r)
        threads.emplace_back([&] {
            while (writing.load()) {
                // Null is possible until the first assignment. From then on a reader must see one
                // of the two snapshots whole; anything else counts as torn.
                const auto held = catalog.current();
                if (held && *held != first && *held != second)
                    ++torn;
                if (const auto copy = catalog.snapshot(); copy && *copy != first && *copy != second)
                    ++torn;
            }
        });
    // The order matters: writers finish, the flag ends the readers' loops, then the readers are
    // joined. Joining readers before clearing the flag would wait forever. The threads use this
    // function's locals by reference, so they must all end before it returns.
    for (int w = 0; w < writers; ++w)
        threads[w].join();
    writing = false;
    for (std::size_t t = writers; t < threads.size(); ++t)
        threads[t].join();

    EXPECT_EQ(changes, 0) << "delivery is queued to the main thread";
    // Delivers the queued calls on this thread: 3 writers with 200 assignments each give 600
    // changes, where none had arrived before.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(changes, writers * assignmentsEach);
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(torn.load(), 0);
}
