#pragma once

// Which CRM workspace each signed-in account last selected, kept in the user's
// settings so that it survives restarts: "ves-quo.workspace.activeAccount"
// names the active account, "ves-quo.workspace.selected.<account>" holds each
// account's workspace.
//
// Threads: the active account and its selection are cached under one lock and
// may be read from any thread (an HTTP client's workspace provider reads them
// on the client's thread). Changes, and reading another account's selection,
// touch the settings and belong to the settings' thread, the main thread.

#include "Networking/WorkspaceSettings.h"

#include <QString>

#include <mutex>
#include <optional>

namespace talvo::net {

class WorkspaceSelectionStore {
public:
    // Reads the active account and, when there is one, its selection.
    explicit WorkspaceSelectionStore(SettingsStore& settings);

    // The active account's selection.
    std::optional<QString> selectedWorkspaceId() const;
    std::optional<QString> activeAccount() const;
    // For the active account its cached selection, for any other the stored one.
    std::optional<QString> selectedWorkspaceId(const QString& account) const;

    // An absent or empty account clears the active account (its stored
    // selection stays); another account becomes active with its stored
    // selection. The same account again changes nothing.
    void setActiveAccount(const std::optional<QString>& account);
    // Stores the workspace for the account and makes the account active.
    // Nothing happens when either is empty.
    void select(const QString& workspaceId, const QString& account);

private:
    std::optional<QString> storedSelection(const QString& account) const;

    mutable std::mutex mutex_;
    WorkspaceSettings settings_;
    std::optional<QString> activeAccount_;
    std::optional<QString> cachedSelection_;
};

} // namespace talvo::net
