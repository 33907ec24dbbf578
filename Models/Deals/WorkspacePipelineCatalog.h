#pragma once

// The workspace pipelines currently known to the app: one process-wide
// holder of the latest snapshot. Readers copy the snapshot under the lock and
// compute on the copy; `snapshotChanged` tells observing views to recompute
// labels, colours and stage lists. Any thread may read or write; the signal
// is emitted on the writing thread.

#include "Models/Deals/WorkspacePipelines.h"

#include <QMutex>
#include <QObject>

#include <optional>

namespace talvo::models {

class WorkspacePipelineCatalog final : public QObject {
    Q_OBJECT
public:
    static WorkspacePipelineCatalog& shared();

    std::optional<WorkspacePipelineSnapshot> snapshot() const;
    void setSnapshot(std::optional<WorkspacePipelineSnapshot> snapshot);

    // The label to show for a workspace stage standing for `statusKey`: the
    // trimmed stage label; a built-in Italian label in an English workspace
    // becomes its English label; an empty one falls back to the built-in
    // status label, else the key.
    static QString displayLabel(const WorkspacePipelineStage& stage, const QString& statusKey);

signals:
    void snapshotChanged();

private:
    WorkspacePipelineCatalog() = default;
    mutable QMutex mutex_;
    std::optional<WorkspacePipelineSnapshot> snapshot_;
};

} // namespace talvo::models
