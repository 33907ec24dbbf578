#pragma once

// The probe of the new backend and its schedule: one probe at a time for the
// signed-in account, its outcome published to the selection (a change waits
// for the end of a recording), the next probe timed by the outcome, and a
// probe on demand once the last one is stale (a refusal of membership asks
// for it). A probe for an account that is no longer signed in decides
// nothing. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/Shell/EnvironmentTask.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace talvo::desk {

class BackendSelectionStore;
class MeetingOwnership;
class MeetingSession;
struct BackendClients;

class BackendProber final : public QObject {
    Q_OBJECT

public:
    struct Services {
        BackendSelectionStore& backend;
        const BackendClients& clients;
        const MeetingOwnership& ownership;
        const MeetingSession& session;
        const Clock& clock;
        // What follows a published change of the selection.
        std::function<void()> backendDidChange;
    };

    explicit BackendProber(Services services, QObject* parent = nullptr);
    ~BackendProber() override;

    // Probes for the signed-in account when the last probe is stale.
    void probeIfStale();
    // The running probe, or a new one.
    EnvironmentTask start(const QString& subject, bool cancelExisting);
    // Cancels the running probe and the next one, and forgets the inconclusive ones.
    void cancel();
    void scheduleNext(const QString& subject, Duration after);
    // The app is ending: the running probe decides nothing and the next one never comes.
    void halt();

    const std::optional<EnvironmentTask>& task() const { return task_; }
    // The timer of the next probe.
    const std::optional<TimerHandle>& nextProbe() const { return nextProbe_; }
    const std::optional<Date>& lastProbeAt() const { return lastProbeAt_; }
    int inconclusiveProbes() const { return inconclusiveProbes_; }

private:
    QCoro::Task<> run(EnvironmentTask task, QString subject);

    Services services_;
    std::optional<EnvironmentTask> task_;
    std::optional<TimerHandle> nextProbe_;
    std::optional<Date> lastProbeAt_;
    int inconclusiveProbes_ = 0;
};

} // namespace talvo::desk
