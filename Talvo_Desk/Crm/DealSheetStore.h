#pragma once

// The deal sheet of one deal at a time: the deal's overview, its stakeholders
// and its six most recent timeline events, fetched in parallel and applied in
// one step. Two of these live in the environment, one for the call being
// recorded and one for the library. Main thread only.
//
// A newer load or an invalidation makes every earlier load's answer stale
// (the generation token); a late answer is dropped without touching the
// state. The store never renders and never retries by itself.

#include "Models/DealInsights/DealStakeholders.h"
#include "Models/Deals/DealOverview.h"
#include "Models/Deals/DealTimeline.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Clock.h"
#include "Support/Date.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

class DealSheetStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(int generation READ generation NOTIFY generationChanged)

public:
    struct Snapshot {
        QString dealID;
        std::optional<models::DealOverviewMazzo> overview;
        QList<models::StakeholderWithContact> stakeholders; // empty when that request failed
        std::optional<models::MazzoDealTimelineResponse> timeline;
        // Set only when all three requests of the load succeeded.
        std::optional<Date> loadedAt;
        // Set only when the overview is missing and a request failed: the first failure's text.
        std::optional<QString> error;

        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    // How many timeline events the sheet asks for.
    static constexpr qint64 timelineLimit = 6;

    DealSheetStore(net::APIClient& api, const Clock& clock, QObject* parent = nullptr);
    ~DealSheetStore() override;

    const std::optional<Snapshot>& snapshot() const { return snapshot_; }
    // The held sheet only when it is this deal's: never a sheet of another deal.
    const Snapshot* snapshot(const std::optional<QString>& dealID) const;
    bool isLoading() const { return isLoading_; }
    int generation() const { return generation_; }

    // Decides at once whether to load and returns; the requests run in the
    // store's own task. Without force, a sheet of this deal that is loading,
    // or fully loaded and younger than maxAge (forever without one), is kept.
    void load(const QString& dealID, bool force, std::optional<double> maxAgeSeconds);
    // Drops the sheet and any running load.
    void invalidate();

    // Called once per load that met a membership refusal.
    std::function<void()> onNoMembership;

Q_SIGNALS:
    void snapshotChanged();
    void isLoadingChanged();
    void generationChanged();

private:
    struct Legs;
    void setSnapshot(std::optional<Snapshot> snapshot);
    void setLoading(bool loading);
    void bumpGeneration();
    void apply(int token, const QString& dealID, Legs legs);

    net::APIClient& api_;
    const Clock& clock_;
    std::optional<Snapshot> snapshot_;
    bool isLoading_ = false;
    int generation_ = 0;
    // The running load's; cancelled by a newer load and by invalidate().
    std::optional<CancellationSource> loadCancel_;
};

} // namespace talvo::desk
