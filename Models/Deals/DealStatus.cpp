/*
 * Works out what a status key means (label, closed or open, probability, tint) and which statuses
 * a pipeline offers. Most answers come from the workspace's own pipelines when a snapshot is held,
 * and from built-in tables otherwise. The shared catalogue keeps that snapshot behind a mutex as a
 * pointer to const data, replaces it whole and then signals the change. Methods without a snapshot
 * argument fetch the current one and forward to the overload that takes it; a caller with several
 * questions can pass one snapshot to all of them and get answers that agree.
 */
#include "Models/Deals/DealStatus.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/Deals/WorkspacePipelineCatalog.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <utility>

namespace talvo::models {

namespace {

// Keys are plain ASCII and are compared as Latin-1; labels hold accented letters ("Opportunità"),
// so they must be read with fromUtf8.
struct FixedStatus {
    const char* key;
    const char* labelIt;
    const char* labelEn;
};

// The twelve fixed statuses in table order, with their built-in labels.
constexpr FixedStatus fixedStatuses[] = {
    {"lead", "Lead", "Lead"},
    {"qualified", "Qualificato", "Qualified"},
    {"proposal_sent", "Proposta", "Proposal"},
    {"negotiation", "Negoziazione", "Negotiation"},
    {"signed", "Firmato", "Signed"},
    {"delivered", "Consegnato", "Delivered"},
    {"closed_won", "Vinto", "Won"},
    {"closed_lost", "Perso", "Lost"},
    {"potential_interest", "Interesse potenziale", "Potential Interest"},
    {"demo_booked", "Demo fissata", "Demo Booked"},
    {"opportunity", "Opportunità", "Opportunity"},
    {"qualify_to_buy", "Qualificato all'acquisto", "Qualify to Buy"},
};

// Exact, case-sensitive search: "lead" is found, "Lead" is not. The pointer leads into the static
// table and stays valid; null means the key is a custom one.
const FixedStatus* fixedStatus(const QString& key)
{
    for (const FixedStatus& fixed : fixedStatuses)
        if (key == QLatin1String(fixed.key))
            return &fixed;
    return nullptr;
}

// Every other kind, an empty or unfamiliar one included, counts as open.
bool isClosingKind(const QString& kind) { return kind == QLatin1String("won") || kind == QLatin1String("lost"); }

// The enum's wire text is what the workspace uses as pipeline id, so this value can be compared
// with WorkspacePipeline::id.
QString pipelineKey(Pipeline pipeline) { return wireString(pipeline); }

// `held` keeps the snapshot alive while the result is made from it, even if another thread
// replaces the current one meanwhile.
PipelineSnapshot currentSnapshot()
{
    const std::shared_ptr<const WorkspacePipelineSnapshot> held = WorkspacePipelineCatalog::currentSnapshot();
    return held ? PipelineSnapshot(*held) : std::nullopt;
}

} // namespace

// ---------------------------------------------------------------- workspace snapshot

std::optional<WorkspacePipelineStage> WorkspacePipelineSnapshot::stage(const QString& key) const
{
    // "consulting" first, then the others by ascending sortOrder, stable.
    QList<const WorkspacePipeline*> order;
    // Only pointers are collected, so no pipeline is copied. With consulting at sortOrder 5 and
    // another pipeline at 1, consulting still comes first.
    for (const WorkspacePipeline& pipeline : pipelines)
        if (pipeline.id == QLatin1String("consulting"))
            order.append(&pipeline);
    QList<const WorkspacePipeline*> others;
    for (const WorkspacePipeline& pipeline : pipelines)
        if (pipeline.id != QLatin1String("consulting"))
            others.append(&pipeline);
    std::stable_sort(others.begin(), others.end(), [](const WorkspacePipeline* a, const WorkspacePipeline* b) {
        return a->sortOrder < b->sortOrder;
    });
    order.append(others);
    // Only a pipeline's first stage with the key speaks for it; a live one
    // anywhere wins over an archived one, else the earliest archived one.
    std::optional<WorkspacePipelineStage> archivedFallback;
    for (const WorkspacePipeline* pipeline : order) {
        const auto match = std::find_if(pipeline->stages.cbegin(), pipeline->stages.cend(),
                                        [&key](const WorkspacePipelineStage& stage) { return stage.key == key; });
        if (match == pipeline->stages.cend())
            continue;
        // If consulting has the key archived and a later pipeline has it live, the search goes on
        // past consulting and returns the live stage.
        if (!match->archived)
            return *match;
        if (!archivedFallback)
            archivedFallback = *match;
    }
    // Empty when no pipeline has the key.
    return archivedFallback;
}

// Needs `key` to be filled already, since it is copied into the label.
void WorkspacePipelineStage::afterDecode()
{
    // Only an unreadable label is null; an empty one stays as the service sent it.
    if (label.isNull())
        label = key;
}

// Goes by the kind alone; neither the key nor the archived flag plays a part.
bool WorkspacePipelineStage::isClosed() const { return isClosingKind(kind); }

void WorkspacePipeline::afterDecode()
{
    // Same rule as for a stage: null is replaced by the id, an empty label is kept.
    if (label.isNull())
        label = id;
}

// Looks in the named pipeline only and does not skip archived stages, so a deal still standing in
// one keeps its label, tint and probability.
std::optional<WorkspacePipelineStage> WorkspacePipelineSnapshot::stage(const QString& key,
                                                                       const QString& pipelineId) const
{
    for (const WorkspacePipeline& pipeline : pipelines) {
        if (pipeline.id != pipelineId)
            continue;
        for (const WorkspacePipelineStage& stage : pipeline.stages)
            if (stage.key == key)
                return stage;
        // The first pipeline with the id settles the answer; a later one with the same id is not
        // consulted.
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QList<WorkspacePipelineStage>> WorkspacePipelineSnapshot::activeStages(const QString& pipelineId) const
{
    for (const WorkspacePipeline& pipeline : pipelines) {
        if (pipeline.id != pipelineId)
            continue;
        QList<WorkspacePipelineStage> active;
        for (const WorkspacePipelineStage& stage : pipeline.stages)
            if (!stage.archived)
                active.append(stage);
        // A pipeline whose stages are all archived gives the same answer as a missing one, and
        // callers then fall back to the built-in table. A returned list is therefore never empty.
        if (active.isEmpty())
            return std::nullopt;
        // Stable, so stages with the same sortOrder keep the order in which the snapshot lists
        // them.
        std::stable_sort(active.begin(), active.end(),
                         [](const auto& a, const auto& b) { return a.sortOrder < b.sortOrder; });
        return active;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------- built-in tables

const QList<PipelineCatalog::Stage>& PipelineCatalog::stages(Pipeline pipeline)
{
    // Each row holds key, Italian label, English label, probability, tint and kind. Row order is
    // the order statuses() returns. Probability does not tell whether a stage is closed:
    // "delivered" has 100 and is still "open".
    static const QList<Stage> consulting = {
        {"lead", "Lead", "Lead", 10, "neutral", "open"},
        {"qualified", "Qualificato", "Qualified", 30, "blue", "open"},
        {"proposal_sent", "Proposta", "Proposal", 60, "violet", "open"},
        {"negotiation", "Negoziazione", "Negotiation", 75, "amber", "open"},
        {"signed", "Firmato", "Signed", 90, "green", "open"},
        {"delivered", "Consegnato", "Delivered", 100, "green", "open"},
        {"closed_won", "Vinto", "Won", 100, "green", "won"},
        {"closed_lost", "Perso", "Lost", 0, "red", "lost"},
    };
    static const QList<Stage> saas = {
        {"potential_interest", "Interesse potenziale", "Potential Interest", 5, "neutral", "open"},
        {"demo_booked", "Demo fissata", "Demo Booked", 20, "blue", "open"},
        {"opportunity", "Opportunità", "Opportunity", 40, "violet", "open"},
        {"qualify_to_buy", "Qualificato all'acquisto", "Qualify to Buy", 60, "amber", "open"},
        {"negotiation", "Negoziazione", "Negotiation", 80, "amber", "open"},
        {"closed_won", "Vinto", "Won", 100, "green", "won"},
        {"closed_lost", "Perso", "Lost", 0, "red", "lost"},
    };
    // Lets an unknown pipeline return a reference too; callers simply loop over nothing.
    static const QList<Stage> none;
    switch (pipeline) {
    case Pipeline::consulting:
        return consulting;
    case Pipeline::saas:
        return saas;
    case Pipeline::unknown:
        break;
    }
    return none;
}

// Searches the twelve fixed statuses whatever their pipeline; a custom status gives nothing, and
// the caller chooses the fallback.
std::optional<std::pair<QString, QString>> PipelineCatalog::statusLabels(const DealStatus& status)
{
    if (const FixedStatus* fixed = fixedStatus(status.rawValue()))
        return std::pair{QString::fromUtf8(fixed->labelIt), QString::fromUtf8(fixed->labelEn)};
    return std::nullopt;
}

std::optional<QString> PipelineCatalog::statusLabel(const DealStatus& status)
{
    if (auto labels = statusLabels(status))
        return ModelLocalization::text(labels->first, labels->second);
    return std::nullopt;
}

QString PipelineCatalog::Stage::label() const
{
    return ModelLocalization::text(QString::fromUtf8(labelIt), QString::fromUtf8(labelEn));
}

QList<DealStatus> PipelineCatalog::statuses(Pipeline pipeline)
{
    QList<DealStatus> result;
    for (const Stage& stage : stages(pipeline))
        result.append(DealStatus(QString::fromUtf8(stage.statusKey)));
    return result;
}

int PipelineCatalog::probability(const DealStatus& status, Pipeline pipeline)
{
    for (const Stage& stage : stages(pipeline))
        if (status.rawValue() == QLatin1String(stage.statusKey))
            return stage.probability;
    // Reached when this pipeline's table lacks the key, even if the other one has it:
    // "demo_booked" gives 20 under saas and 50 under consulting.
    return 50;
}

// ---------------------------------------------------------------- catalogue

WorkspacePipelineCatalog& WorkspacePipelineCatalog::shared()
{
    // Created once, even if several threads ask at the same time, and never deleted, so the
    // returned reference holds until the process ends. The move happens inside the initialiser, on
    // the creating thread, before any other caller can get the object.
    static WorkspacePipelineCatalog* const catalog = [] {
        auto* created = new WorkspacePipelineCatalog;
        // The first reader may be a worker: observers still hear of changes on the main thread.
        if (QCoreApplication* app = QCoreApplication::instance())
            created->moveToThread(app->thread());
        return created;
    }();
    return *catalog;
}

std::shared_ptr<const WorkspacePipelineSnapshot> WorkspacePipelineCatalog::currentSnapshot()
{
    return shared().current();
}

// The lock covers only the copying of the pointer. The snapshot behind it is const, so the caller
// can read it unlocked and keep it after a replacement.
std::shared_ptr<const WorkspacePipelineSnapshot> WorkspacePipelineCatalog::current() const
{
    const QMutexLocker lock(&mutex_);
    return snapshot_;
}

// Copies the whole snapshot; current() is the cheaper choice when reading is enough.
std::optional<WorkspacePipelineSnapshot> WorkspacePipelineCatalog::snapshot() const
{
    const std::shared_ptr<const WorkspacePipelineSnapshot> held = current();
    if (!held)
        return std::nullopt;
    return *held;
}

// An empty optional becomes a null pointer, which stands for having no workspace snapshot. The
// other overload does the swap and the signal, so both ways in behave alike.
void WorkspacePipelineCatalog::setSnapshot(std::optional<WorkspacePipelineSnapshot> snapshot)
{
    setSnapshot(snapshot ? std::make_shared<const WorkspacePipelineSnapshot>(std::move(*snapshot))
                         : std::shared_ptr<const WorkspacePipelineSnapshot>());
}

void WorkspacePipelineCatalog::setSnapshot(std::shared_ptr<const WorkspacePipelineSnapshot> snapshot)
{
    std::shared_ptr<const WorkspacePipelineSnapshot> replaced;
    {
        const QMutexLocker lock(&mutex_);
        // The swap comes before the signal, so a slot that reads the catalogue finds the new
        // value. The signal comes after the unlock, because such a slot may run at once on this
        // thread and take the mutex again. Nothing is compared: setting an equal snapshot also
        // signals.
        replaced = std::exchange(snapshot_, std::move(snapshot));
    }
    // `replaced` is released here, outside the lock.
    notifyChange();
}

void WorkspacePipelineCatalog::notifyChange()
{
    // On the object's own thread the slots connected directly run before this returns. From
    // another thread the signal is queued and needs that thread's event loop. It carries no
    // snapshot, so observers read the current one, which may be newer than the one that caused it.
    if (QThread::currentThread() == thread()) {
        emit snapshotChanged();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { emit snapshotChanged(); }, Qt::QueuedConnection);
}

QString WorkspacePipelineCatalog::displayLabel(const WorkspacePipelineStage& stage, const QString& statusKey)
{
    const QString label = stage.label.trimmed();
    const DealStatus status(statusKey);
    // A blank label falls back to the built-in label, and for a custom key to the key itself.
    if (label.isEmpty())
        return PipelineCatalog::statusLabel(status).value_or(statusKey);
    // A label equal to the built-in Italian one counts as not renamed and is shown in English: for
    // "signed", "Firmato" becomes "Signed", while "Contratto" stays as it is. Both tables are
    // searched, as no pipeline is known here.
    if (ModelLocalization::isEnglish()) {
        for (const Pipeline pipeline : {Pipeline::consulting, Pipeline::saas})
            for (const PipelineCatalog::Stage& builtIn : PipelineCatalog::stages(pipeline))
                if (statusKey == QLatin1String(builtIn.statusKey) && label == QString::fromUtf8(builtIn.labelIt))
                    return QString::fromUtf8(builtIn.labelEn);
    }
    return label;
}

// ---------------------------------------------------------------- status

DealStatus DealStatus::lead() { return DealStatus(QStringLiteral("lead")); }
DealStatus DealStatus::qualified() { return DealStatus(QStringLiteral("qualified")); }
DealStatus DealStatus::proposalSent() { return DealStatus(QStringLiteral("proposal_sent")); }
DealStatus DealStatus::negotiation() { return DealStatus(QStringLiteral("negotiation")); }
// The underscore is needed because `signed` is a C++ keyword.
DealStatus DealStatus::signed_() { return DealStatus(QStringLiteral("signed")); }
DealStatus DealStatus::delivered() { return DealStatus(QStringLiteral("delivered")); }
DealStatus DealStatus::closedWon() { return DealStatus(QStringLiteral("closed_won")); }
DealStatus DealStatus::closedLost() { return DealStatus(QStringLiteral("closed_lost")); }
DealStatus DealStatus::potentialInterest() { return DealStatus(QStringLiteral("potential_interest")); }
DealStatus DealStatus::demoBooked() { return DealStatus(QStringLiteral("demo_booked")); }
DealStatus DealStatus::opportunity() { return DealStatus(QStringLiteral("opportunity")); }
DealStatus DealStatus::qualifyToBuy() { return DealStatus(QStringLiteral("qualify_to_buy")); }

// Accepts the twelve fixed keys only; the constructor takes any key and is the way to a custom
// status.
std::optional<DealStatus> DealStatus::fromRawValue(const QString& key)
{
    if (fixedStatus(key))
        return DealStatus(key);
    return std::nullopt;
}

const QList<DealStatus>& DealStatus::allCases()
{
    // Built once in table order; callers share this list by reference.
    static const QList<DealStatus> cases = [] {
        QList<DealStatus> all;
        for (const FixedStatus& fixed : fixedStatuses)
            all.append(DealStatus(QString::fromUtf8(fixed.key)));
        return all;
    }();
    return cases;
}

// Depends on the fixed table alone: a workspace stage keyed "lead" does not make that status
// custom.
bool DealStatus::isCustom() const { return fixedStatus(key_) == nullptr; }

QString DealStatus::label() const { return label(currentSnapshot()); }

// Without a pipeline the key is looked up across all of them, consulting first. After that come
// the built-in label and, last, the bare key.
QString DealStatus::label(const PipelineSnapshot& snapshot) const
{
    if (snapshot)
        if (auto stage = snapshot->stage(key_))
            return WorkspacePipelineCatalog::displayLabel(*stage, key_);
    return PipelineCatalog::statusLabel(*this).value_or(key_);
}

bool DealStatus::isClosed() const { return isClosed(currentSnapshot()); }

bool DealStatus::isClosed(const PipelineSnapshot& snapshot) const
{
    // A fixed status keeps its built-in meaning whatever kind the workspace gives its key.
    if (!isCustom())
        return *this == closedWon() || *this == closedLost();
    // A custom status counts as open when there is no snapshot or when the snapshot lacks its key.
    if (!snapshot)
        return false;
    const auto stage = snapshot->stage(key_);
    return stage && isClosingKind(stage->kind);
}

int DealStatus::probability(Pipeline pipeline) const { return probability(pipeline, currentSnapshot()); }

int DealStatus::probability(Pipeline pipeline, const PipelineSnapshot& snapshot) const
{
    // The workspace's figure for this pipeline wins over the table. If it sets "qualified" to 40
    // in consulting, the result is 40; without a snapshot it is 30.
    if (snapshot)
        if (auto stage = snapshot->stage(key_, pipelineKey(pipeline)))
            return static_cast<int>(stage->probability);
    return PipelineCatalog::probability(*this, pipeline);
}

QString DealStatus::label(Pipeline pipeline) const { return label(pipeline, currentSnapshot()); }

QString DealStatus::label(Pipeline pipeline, const PipelineSnapshot& snapshot) const
{
    if (snapshot)
        if (auto stage = snapshot->stage(key_, pipelineKey(pipeline)))
            return WorkspacePipelineCatalog::displayLabel(*stage, key_);
    // Reached when the workspace pipeline lacks the key or there is no snapshot; the built-in
    // label of this pipeline comes before a stage from another one.
    for (const PipelineCatalog::Stage& stage : PipelineCatalog::stages(pipeline))
        if (key_ == QLatin1String(stage.statusKey))
            return ModelLocalization::text(QString::fromUtf8(stage.labelIt), QString::fromUtf8(stage.labelEn));
    // Covers a status foreign to the pipeline: "demo_booked" under consulting is in neither place
    // above, yet still gets its label from another workspace pipeline or from the fixed table.
    return label(snapshot);
}

std::optional<QString> DealStatus::tint(Pipeline pipeline) const { return tint(pipeline, currentSnapshot()); }

std::optional<QString> DealStatus::tint(Pipeline pipeline, const PipelineSnapshot& snapshot) const
{
    // A stage found here ends the search, whatever its tint holds.
    if (snapshot)
        if (auto stage = snapshot->stage(key_, pipelineKey(pipeline)))
            return stage->tint;
    // Consulting serves as the second table: "lead" is missing from the saas rows and takes
    // "neutral" from there. When the pipeline is consulting itself, the second round finds nothing
    // new.
    for (const Pipeline table : {pipeline, Pipeline::consulting})
        for (const PipelineCatalog::Stage& stage : PipelineCatalog::stages(table))
            if (key_ == QLatin1String(stage.statusKey))
                return QString::fromUtf8(stage.tint);
    // Mostly for custom keys that belong to another workspace pipeline. With no stage there
    // either, the result is empty and the caller picks a colour.
    if (snapshot)
        if (auto stage = snapshot->stage(key_))
            return stage->tint;
    return std::nullopt;
}

// ---------------------------------------------------------------- pipeline

QString PipelineRules::label(Pipeline pipeline) { return models::label(pipeline); }

QString PipelineRules::symbolName(Pipeline pipeline)
{
    // The icon can be null, in which case a question mark symbol stands in.
    const char* icon = enumTable(pipeline).icon(pipeline);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("questionmark.circle");
}

// `unknown` is left out: it has no built-in stages to offer.
QList<Pipeline> PipelineRules::selectableCases() { return {Pipeline::consulting, Pipeline::saas}; }

QList<DealStatus> PipelineRules::statuses(Pipeline pipeline) { return statuses(pipeline, currentSnapshot()); }

QList<DealStatus> PipelineRules::statuses(Pipeline pipeline, const PipelineSnapshot& snapshot)
{
    // A usable workspace list replaces the built-in one entirely; the two are never merged.
    if (snapshot)
        if (auto active = snapshot->activeStages(pipelineKey(pipeline))) {
            QList<DealStatus> result;
            for (const WorkspacePipelineStage& stage : *active)
                result.append(DealStatus(stage.key));
            return result;
        }
    return PipelineCatalog::statuses(pipeline);
}

QList<DealStatus> PipelineRules::openStatuses(Pipeline pipeline) { return openStatuses(pipeline, currentSnapshot()); }

QList<DealStatus> PipelineRules::openStatuses(Pipeline pipeline, const PipelineSnapshot& snapshot)
{
    QList<DealStatus> result;
    if (snapshot)
        if (auto active = snapshot->activeStages(pipelineKey(pipeline))) {
            for (const WorkspacePipelineStage& stage : *active)
                if (!isClosingKind(stage.kind))
                    result.append(DealStatus(stage.key));
            // Returned even when empty: a workspace pipeline with only closing stages has no open
            // status, and the built-in table does not fill the gap.
            return result;
        }
    // In the built-in tables these two keys are exactly the rows of kind "won" and "lost", so
    // testing the keys is enough.
    for (const DealStatus& status : PipelineCatalog::statuses(pipeline))
        if (status != DealStatus::closedWon() && status != DealStatus::closedLost())
            result.append(status);
    return result;
}

QList<DealStatus> PipelineRules::boardStatuses(Pipeline pipeline, const QList<DealStatus>& seen)
{
    return boardStatuses(pipeline, seen, currentSnapshot());
}

QList<DealStatus> PipelineRules::boardStatuses(Pipeline pipeline, const QList<DealStatus>& seen,
                                               const PipelineSnapshot& snapshot)
{
    // The pipeline's open statuses come first in their own order; those seen on deals but missing
    // there follow. For consulting without a snapshot, seeing "demo_booked", "lead", "closed_won"
    // and "demo_booked" again gives the six open statuses plus one "demo_booked".
    QList<DealStatus> board = openStatuses(pipeline, snapshot);
    QSet<DealStatus> present(board.begin(), board.end());
    QList<DealStatus> added;
    for (const DealStatus& status : seen) {
        if (present.contains(status) || status == DealStatus::closedWon() || status == DealStatus::closedLost())
            continue;
        // Custom statuses that the workspace treats as won or lost get no column either. The key
        // is looked up in all pipelines, since the deal's status may come from another one.
        if (status.isCustom() && snapshot)
            if (auto stage = snapshot->stage(status.rawValue()); stage && isClosingKind(stage->kind))
                continue;
        // Recording the status at once keeps a repeated one from being added twice.
        present.insert(status);
        added.append(status);
    }
    // Sorted so that the extra columns do not change places with the order in which the deals were
    // seen.
    std::stable_sort(added.begin(), added.end());
    board.append(added);
    return board;
}

DealStatus PipelineRules::initialStatus(Pipeline pipeline) { return initialStatus(pipeline, currentSnapshot()); }

DealStatus PipelineRules::initialStatus(Pipeline pipeline, const PipelineSnapshot& snapshot)
{
    const QList<DealStatus> open = openStatuses(pipeline, snapshot);
    if (!open.isEmpty())
        return open.first();
    // Only reached without any open status. A pipeline made of closing stages gives its first one;
    // an unknown pipeline with no stages at all gives "lead".
    const QList<DealStatus> all = statuses(pipeline, snapshot);
    return all.isEmpty() ? DealStatus::lead() : all.first();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::WorkspacePipelineStage)
TALVO_DEFINE_JSON_CODEC(talvo::models::WorkspacePipeline)
TALVO_DEFINE_JSON_CODEC(talvo::models::WorkspacePipelineSnapshot)

// Hand-written: a raw value kept as written.
bool talvo::JsonCodec<talvo::models::DealStatus>::decode(const boost::json::value& v, talvo::models::DealStatus& out,
                                                         const talvo::Options&, talvo::DecodeContext& ctx)
{
    // The text may not end in a null character, so its length is passed along. An unfamiliar key
    // becomes a custom status instead of a failure, which is why this returns true in every case.
    const std::string_view key = coding::enumWire(v, ctx);
    out = models::DealStatus(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::DealStatus>::encode(const talvo::models::DealStatus& value,
                                                                       const talvo::Options&, talvo::EncodeContext&)
{
    // Writes the raw key, never a label, so a custom status read from the service goes back
    // unchanged.
    return coding::encodeString(value.rawValue());
}
