#pragma once

// The workspace pipelines currently known to the app: one process-wide
// holder of the latest snapshot. The snapshot is immutable and shared: the
// lock guards only the pointer, so readers take it in an instant and compute
// on it without the lock. `snapshotChanged` tells observing views to
// recompute labels, colours and stage lists, once per assignment, even when
// the new snapshot equals the old one. Any thread may read or assign; the
// signal is emitted on the catalogue's thread (the main thread), queued there
// when the assignment comes from another thread.

#include "Models/Deals/WorkspacePipelines.h"

#include <QMutex>
#include <QObject>

#include <memory>
#include <optional>

namespace talvo::models {

class WorkspacePipelineCatalog final : public QObject {
    Q_OBJECT
public:
    // A catalogue of its own with no snapshot, living on the calling thread.
    WorkspacePipelineCatalog() = default;

    static WorkspacePipelineCatalog& shared();
    // The snapshot of the shared catalogue.
    static std::shared_ptr<const WorkspacePipelineSnapshot> currentSnapshot();

    // The current snapshot, or nullptr when none was assigned.
    std::shared_ptr<const WorkspacePipelineSnapshot> current() const;
    // A copy of the current snapshot, for callers that keep their own.
    std::optional<WorkspacePipelineSnapshot> snapshot() const;
    void setSnapshot(std::optional<WorkspacePipelineSnapshot> snapshot);
    void setSnapshot(std::shared_ptr<const WorkspacePipelineSnapshot> snapshot);

    // The label to show for a workspace stage standing for `statusKey`: the
    // trimmed stage label; a built-in Italian label in an English workspace
    // becomes its English label; an empty one falls back to the built-in
    // status label, else the key.
    static QString displayLabel(const WorkspacePipelineStage& stage, const QString& statusKey);

signals:
    void snapshotChanged();

private:
    void notifyChange();

    mutable QMutex mutex_;
    std::shared_ptr<const WorkspacePipelineSnapshot> snapshot_;
};

} // namespace talvo::models
