/*
 * Probes the new backend under a time limit and keeps the published selection in line with the
 * stored state. A change is made in the state first; publish() then copies it to the origin box,
 * which the shared client reads from its own thread, and to the observable selection.
 */
#include "Talvo_Desk/Shell/BackendSelectionStore.h"

#include "Networking/APIClient.h"
#include "Networking/Endpoints/Coach.h"
#include "Support/Async/TimeLimit.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <memory>

namespace talvo::desk {

QCoro::Task<routing::BackendProbeOutcome> BackendClients::probe(net::APIClient& client, const Clock& clock)
{
    // The request holds the client by reference, so the client must live until the request has
    // ended.
    auto running =
        TimeLimit::run<QByteArray>(clock, probeTimeout, /*cancelOnTimeout=*/true, [&client](CancellationToken token) {
            return net::CoachEndpoints(client).send(net::CoachEndpoints::statusRoute, std::nullopt, std::move(token));
        });
    const auto run = co_await running;
    switch (run.outcome.kind()) {
    case TimeLimitOutcome<QByteArray>::Kind::finished:
        co_return routing::BackendProbe::outcome(run.outcome.value());
    case TimeLimitOutcome<QByteArray>::Kind::failed:
        // Rethrown to reach the error as a std::exception, from which the outcome is derived.
        // Anything else thrown falls through to inconclusive.
        try {
            std::rethrow_exception(run.outcome.failure());
        } catch (const std::exception& error) {
            co_return routing::BackendProbe::outcome(error);
        } catch (...) {
        }
        co_return routing::BackendProbeOutcome::inconclusive;
    case TimeLimitOutcome<QByteArray>::Kind::timedOut:
        break;
    }
    co_return routing::BackendProbeOutcome::inconclusive;
}

// Selection and origin both start at legacy whatever the storage holds; a stored choice takes
// effect with the first publish(true). The origin is read from pair_, declared before it, because
// the parameter has already been moved from.
BackendSelectionStore::BackendSelectionStore(routing::BackendPair pair, routing::BackendSelectionStorage storage,
                                             QObject* parent)
    : QObject(parent), pair_(std::move(pair)), originBox_(pair_.legacy), state_(std::move(storage))
{
}

routing::BackendSelectionStorage BackendSelectionStore::settingsStorage(AppSettings& settings)
{
    routing::BackendSelectionStorage storage;
    // A record that does not decode counts as none (the legacy backend until the
    // next probe records a new one); it is reported the first time it is read.
    storage.load = [&settings, reported = std::make_shared<bool>(false)] {
        // An unreadable record is still returned unchanged; only the warning is added. The flag is
        // shared so that copies of this closure warn once between them. The settings must outlive
        // the storage.
        std::optional<QByteArray> data = settings.backendSelectionRecord();
        if (data && !*reported && !routing::BackendSelectionRecord::isReadable(*data)) {
            *reported = true;
            qCWarning(lcBackend).noquote() << QStringLiteral(
                "Scelta del backend registrata illeggibile: vale il backend precedente fino al prossimo controllo");
        }
        return data;
    };
    storage.save = [&settings](const std::optional<QByteArray>& data) { settings.setBackendSelectionRecord(data); };
    return storage;
}

bool BackendSelectionStore::publish(bool changed)
{
    if (!changed)
        return false;
    // The origin changes before the signal, so a request made by a listener already goes to the
    // new backend. A change that leaves the selected kind as it was emits nothing but still
    // returns true.
    originBox_.setOrigin(pair_.url(state_.selected));
    if (selected_ != state_.selected) {
        selected_ = state_.selected;
        Q_EMIT selectedChanged();
    }
    return true;
}

bool BackendSelectionStore::applyPendingSelection() { return publish(state_.applyPending()); }

} // namespace talvo::desk

#include "moc_BackendSelectionStore.cpp"
