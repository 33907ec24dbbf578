#include "Talvo_Desk/Shell/BackendSelectionStore.h"

#include "Networking/APIClient.h"
#include "Support/Async/TimeLimit.h"
#include "Support/Settings.h"

namespace talvo::desk {

QCoro::Task<routing::BackendProbeOutcome> BackendClients::probe(net::APIClient& client, const Clock& clock)
{
    const net::APIRequest request = client.request(net::Method::get, {routing::BackendProbe::statusPath});
    auto running = TimeLimit::run<QByteArray>(
        clock, probeTimeout, /*cancelOnTimeout=*/true,
        [&client, request](CancellationToken token) { return client.send(request, std::move(token)); });
    const auto run = co_await running;
    switch (run.outcome.kind()) {
    case TimeLimitOutcome<QByteArray>::Kind::finished:
        co_return routing::BackendProbe::outcome(run.outcome.value());
    case TimeLimitOutcome<QByteArray>::Kind::failed:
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

BackendSelectionStore::BackendSelectionStore(routing::BackendPair pair, routing::BackendSelectionStorage storage,
                                             QObject* parent)
    : QObject(parent), pair_(std::move(pair)), originBox_(pair_.legacy), state_(std::move(storage))
{
}

routing::BackendSelectionStorage BackendSelectionStore::settingsStorage(SettingsStore& settings)
{
    const QString key = QString::fromLatin1(routing::BackendSelectionRecord::settingsKey);
    routing::BackendSelectionStorage storage;
    storage.load = [&settings, key] { return settings.dataValue(key); };
    storage.save = [&settings, key](const std::optional<QByteArray>& data) {
        if (data)
            settings.set(key, *data);
        else
            settings.remove(key);
    };
    return storage;
}

bool BackendSelectionStore::publish(bool changed)
{
    if (!changed)
        return false;
    originBox_.setOrigin(pair_.url(state_.selected));
    if (selected_ != state_.selected) {
        selected_ = state_.selected;
        Q_EMIT selectedChanged();
    }
    return true;
}

bool BackendSelectionStore::applyPendingSelection() { return publish(state_.applyPending()); }

} // namespace talvo::desk
