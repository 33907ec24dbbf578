#pragma once

// The workspace's own pipelines and stages as the service defines them, and
// the built-in pipeline tables that answer wherever the workspace says nothing.
// Plain values and pure look-ups; the process-wide holder of the current
// snapshot is WorkspacePipelineCatalog.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

class DealStatus;
enum class Pipeline;

// Every field but `key` reads leniently: an unreadable one takes the default
// below (the label takes the key).
struct WorkspacePipelineStage {
    std::optional<QString> id;
    QString key; // the deal status key of the stage
    QString label;
    qint64 probability = 50;                  // percent, used without a range check
    QString kind = QStringLiteral("open");    // "open", "won" or "lost"
    QString tint = QStringLiteral("neutral"); // a colour name
    qint64 sortOrder = 0;
    bool archived = false;
    std::optional<QString> quoteRole;
    std::optional<QString> bookingLinkId;

    // The stage closes a deal: its kind is exactly "won" or "lost".
    bool isClosed() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.key, "key");
        v(r.label, "label", Field::optional | Field::lenient);
        v(r.probability, "probability", Field::optional | Field::lenient);
        v(r.kind, "kind", Field::optional | Field::lenient);
        v(r.tint, "tint", Field::optional | Field::lenient);
        v(r.sortOrder, "sortOrder", Field::optional | Field::lenient);
        v(r.archived, "archived", Field::optional | Field::lenient);
        v(r.quoteRole, "quoteRole", Field::lenient);
        v(r.bookingLinkId, "bookingLinkId", Field::lenient);
    }
    void afterDecode();
    friend bool operator==(const WorkspacePipelineStage&, const WorkspacePipelineStage&) = default;
};

// Every field but `id` reads leniently (the label takes the id); one bad
// stage empties the stage list and leaves the pipeline as it is.
struct WorkspacePipeline {
    QString id; // looked up by the key of a Pipeline
    QString label;
    std::optional<QString> icon;
    qint64 sortOrder = 0;
    bool archived = false;
    QList<WorkspacePipelineStage> stages;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.label, "label", Field::optional | Field::lenient);
        v(r.icon, "icon", Field::lenient);
        v(r.sortOrder, "sortOrder", Field::optional | Field::lenient);
        v(r.archived, "archived", Field::optional | Field::lenient);
        v(r.stages, "stages", Field::optional | Field::lenient | ListCoding::wholeOrEmpty);
    }
    void afterDecode();
    friend bool operator==(const WorkspacePipeline&, const WorkspacePipeline&) = default;
};

struct WorkspacePipelineSnapshot {
    QList<WorkspacePipeline> pipelines;

    // The stage that speaks for this key: pipelines are searched "consulting"
    // first, then by ascending sortOrder; in each only the first stage with the
    // key counts. The first live one wins, else the first archived one.
    std::optional<WorkspacePipelineStage> stage(const QString& key) const;
    // The first stage (archived or not) with this key in the first pipeline with this id.
    std::optional<WorkspacePipelineStage> stage(const QString& key, const QString& pipelineId) const;
    // The non-archived stages of the pipeline by ascending sortOrder; nothing
    // (not an empty list) when the pipeline is missing or has none.
    std::optional<QList<WorkspacePipelineStage>> activeStages(const QString& pipelineId) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pipelines, "pipelines");
    }
    friend bool operator==(const WorkspacePipelineSnapshot&, const WorkspacePipelineSnapshot&) = default;
};

// The built-in pipelines.
namespace PipelineCatalog {

struct Stage {
    const char* statusKey;
    const char* labelIt;
    const char* labelEn;
    int probability; // percent
    const char* tint;
    const char* kind; // "open", "won", "lost"

    // The label in the workspace language, read at every call.
    QString label() const;
};

// The built-in stages of a pipeline in table order; none for `unknown`.
const QList<Stage>& stages(Pipeline pipeline);
// The built-in Italian and English label of a fixed status; nothing for a custom one.
std::optional<std::pair<QString, QString>> statusLabels(const DealStatus& status);
// The built-in label of a fixed status in the workspace language.
std::optional<QString> statusLabel(const DealStatus& status);
QList<DealStatus> statuses(Pipeline pipeline);
// The built-in probability of the status in the pipeline, else 50.
int probability(const DealStatus& status, Pipeline pipeline);

} // namespace PipelineCatalog

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::WorkspacePipelineStage)
TALVO_DECLARE_JSON_CODEC(talvo::models::WorkspacePipeline)
TALVO_DECLARE_JSON_CODEC(talvo::models::WorkspacePipelineSnapshot)
