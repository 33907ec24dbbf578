#pragma once

// The probe of the new backend and its schedule: one probe at a time for the
// signed-in account, its outcome published to the selection (a change waits
// for the end of a recording), the next probe timed by the outcome, and a
// probe on demand once the last one is stale (a refusal of membership asks
// for it). A probe for an account that is no longer signed in decides
// nothing. Until a probe for the signed-in account has ended, the selection
// is only the default or the last record: whoever must not act on a guess
// (a delivery of a meeting that goes wherever the selection says) waits for
// it. Main thread only.

#include "Support/Async/TaskCount.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Shell/EnvironmentTask.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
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

    // Whether a probe for the account has ended since it signed in: its
    // answer (or the choice kept when it had none) is the selection now.
    bool knowsBackendOf(const QString& subject) const { return knownFor_ == subject; }
    // True once the prober knows the account's backend, probing for it when
    // no probe runs; false once the account is no longer the signed-in one,
    // or the prober is gone or halted before it knew. Each probe ends within
    // its time limit.
    static QCoro::Task<bool> awaitBackendOf(QPointer<BackendProber> prober, QString subject);

    const std::optional<EnvironmentTask>& task() const { return task_; }
    // Whether a probe still awaits its request's answer. A cancelled or
    // halted probe decides nothing, but its request runs on to its answer or
    // its time limit, after the task that started it has ended.
    bool isRequesting() const { return *requesting_ > 0; }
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
    // The account whose backend a probe told since it signed in.
    std::optional<QString> knownFor_;
    bool halted_ = false;
    // Counted by the probes themselves, which may outlive the prober.
    std::shared_ptr<std::atomic<int>> requesting_ = std::make_shared<std::atomic<int>>(0);
};

} // namespace talvo::desk
