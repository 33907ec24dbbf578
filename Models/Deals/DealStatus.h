#pragma once

// The stage of a deal and the pipeline it runs in. A status is one of twelve
// fixed keys or a key the workspace defined; every question about it (label,
// closed, probability, colour) is answered first from the workspace pipelines
// and then from the built-in tables. Each question comes in two forms: one
// that takes a snapshot (none meaning no workspace data) and one that reads
// the current snapshot of WorkspacePipelineCatalog::shared().

#include "Support/Coding/Record.h"

#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct WorkspacePipelineSnapshot;
using PipelineSnapshot = std::optional<WorkspacePipelineSnapshot>;

// The pipeline kind. Any text other than "consulting" and "saas" reads as `unknown`.
enum class Pipeline { consulting, saas, unknown };

inline const EnumTable<Pipeline>& enumTable(Pipeline)
{
    static const auto table = EnumTable<Pipeline>::withUnknown(
        Pipeline::unknown,
        {
            {Pipeline::consulting, "consulting", QT_TRID_NOOP("models.deal.pipeline.consulting"), "person.2.fill"},
            {Pipeline::saas, "saas", QT_TRID_NOOP("models.deal.pipeline.saas"), "bolt.fill"},
            {Pipeline::unknown, "unknown", QT_TRID_NOOP("models.deal.pipeline.unknown")},
        });
    return table;
}

class DealStatus {
public:
    // Identity is the key: a custom "lead" is `lead`.
    static DealStatus lead();
    static DealStatus qualified();
    static DealStatus proposalSent();
    static DealStatus negotiation();
    static DealStatus signed_();
    static DealStatus delivered();
    static DealStatus closedWon();
    static DealStatus closedLost();
    static DealStatus potentialInterest();
    static DealStatus demoBooked();
    static DealStatus opportunity();
    static DealStatus qualifyToBuy();

    DealStatus() : DealStatus(lead()) {}
    // The fixed status of a fixed key, else a custom one carrying the key. Never fails.
    explicit DealStatus(QString key) : key_(std::move(key)) {}
    // Only a fixed key, exact and case-sensitive.
    static std::optional<DealStatus> fromRawValue(const QString& key);
    // The twelve fixed statuses in table order.
    static const QList<DealStatus>& allCases();

    const QString& rawValue() const { return key_; }
    bool isCustom() const;

    QString label() const;
    QString label(const PipelineSnapshot& snapshot) const;
    bool isClosed() const;
    bool isClosed(const PipelineSnapshot& snapshot) const;
    int probability(Pipeline pipeline) const;
    int probability(Pipeline pipeline, const PipelineSnapshot& snapshot) const;
    QString label(Pipeline pipeline) const;
    QString label(Pipeline pipeline, const PipelineSnapshot& snapshot) const;
    std::optional<QString> tint(Pipeline pipeline) const;
    std::optional<QString> tint(Pipeline pipeline, const PipelineSnapshot& snapshot) const;

    friend bool operator==(const DealStatus& a, const DealStatus& b) { return a.key_ == b.key_; }
    friend bool operator<(const DealStatus& a, const DealStatus& b) { return a.key_ < b.key_; }

private:
    QString key_;
};

inline size_t qHash(const DealStatus& status, size_t seed = 0) noexcept { return qHash(status.rawValue(), seed); }

namespace PipelineRules {

QString label(Pipeline pipeline);
QString symbolName(Pipeline pipeline);
QList<Pipeline> selectableCases();
QList<DealStatus> statuses(Pipeline pipeline);
QList<DealStatus> statuses(Pipeline pipeline, const PipelineSnapshot& snapshot);
QList<DealStatus> openStatuses(Pipeline pipeline);
QList<DealStatus> openStatuses(Pipeline pipeline, const PipelineSnapshot& snapshot);
// The open statuses, then the further open-looking statuses of `seen` sorted by key.
QList<DealStatus> boardStatuses(Pipeline pipeline, const QList<DealStatus>& seen);
QList<DealStatus> boardStatuses(Pipeline pipeline, const QList<DealStatus>& seen, const PipelineSnapshot& snapshot);
DealStatus initialStatus(Pipeline pipeline);
DealStatus initialStatus(Pipeline pipeline, const PipelineSnapshot& snapshot);

} // namespace PipelineRules

} // namespace talvo::models

// One JSON string, its key; any string decodes, only a non-string fails.
TALVO_DECLARE_JSON_CODEC(talvo::models::DealStatus)
