#pragma once

// How the shell holds the choice between the new and the legacy backend: the
// observable selection with its stored record, the current origin that the
// shared CRM client reads on every request (behind a lock, since the client
// reads it from its own thread), the two clients fixed to one origin each,
// the relay through which a service that met a membership refusal asks for a
// new probe, and the probe itself. Main thread only, except the origin box.

#include "BackendRouting/BackendPair.h"
#include "BackendRouting/BackendProbe.h"
#include "BackendRouting/BackendSelectionState.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>
#include <mutex>

namespace talvo::net {
class APIClient;
}

namespace talvo::desk {

class AppSettings;

// The origin of the selected backend, read under its lock by the shared client.
class BackendOriginBox {
public:
    explicit BackendOriginBox(QUrl origin) : origin_(std::move(origin)) {}

    QUrl origin() const
    {
        std::lock_guard lock(mutex_);
        return origin_;
    }
    void setOrigin(const QUrl& origin)
    {
        std::lock_guard lock(mutex_);
        origin_ = origin;
    }

private:
    mutable std::mutex mutex_;
    QUrl origin_;
};

// One handler, set by the environment; the closures that fire it hold it.
class BackendRefusalRelay {
public:
    std::function<void()> handler;

    void fire() const
    {
        if (handler)
            handler();
    }
};

// The two clients with a fixed origin each.
struct BackendClients {
    net::APIClient* newBackend = nullptr;
    net::APIClient* legacy = nullptr;

    static constexpr Duration probeTimeout = std::chrono::seconds(15);

    net::APIClient& client(routing::BackendKind kind) const
    {
        return kind == routing::BackendKind::newBackend ? *newBackend : *legacy;
    }

    // Asks the status route of the new backend whether the signed-in account
    // belongs there. An answer that does not come within 15 s (continuous
    // time) is inconclusive, as is any failure other than a membership
    // refusal. Never throws.
    static QCoro::Task<routing::BackendProbeOutcome> probe(net::APIClient& client, const Clock& clock);
};

class BackendSelectionStore final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isNewBackend READ isNewBackend NOTIFY selectedChanged)

public:
    BackendSelectionStore(routing::BackendPair pair, routing::BackendSelectionStorage storage,
                          QObject* parent = nullptr);

    // The record as the app's settings keep it (backendSelectionRecord).
    static routing::BackendSelectionStorage settingsStorage(AppSettings& settings);

    const routing::BackendPair& pair() const { return pair_; }
    routing::BackendKind selected() const { return selected_; }
    bool isNewBackend() const { return selected_ == routing::BackendKind::newBackend; }
    const BackendOriginBox& originBox() const { return originBox_; }
    // The state machine; whoever mutates it publishes the result.
    routing::BackendSelectionState& state() { return state_; }

    // When `changed`, brings `selected` and the origin box in line with the
    // state. Returns `changed`.
    bool publish(bool changed);
    // The choice that waited for the end of a recording; whether the selection changed.
    bool applyPendingSelection();

Q_SIGNALS:
    void selectedChanged();

private:
    routing::BackendPair pair_;
    routing::BackendKind selected_ = routing::BackendKind::legacy;
    BackendOriginBox originBox_;
    routing::BackendSelectionState state_;
};

} // namespace talvo::desk
