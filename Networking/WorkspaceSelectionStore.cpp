/*
 * Keeps the active account and its workspace as a cached pair that changes under one lock, with
 * the settings as the lasting copy. Each change updates the cache first and writes the settings
 * afterwards, so an observer called during the write already reads the new pair.
 */
#include "Networking/WorkspaceSelectionStore.h"

namespace talvo::net {

WorkspaceSelectionStore::WorkspaceSelectionStore(SettingsStore& settings) : settings_(settings)
{
    std::lock_guard lock(mutex_);
    activeAccount_ = settings_.activeAccount();
    if (activeAccount_)
        cachedSelection_ = storedSelection(*activeAccount_);
}

std::optional<QString> WorkspaceSelectionStore::storedSelection(const QString& account) const
{
    return settings_.selectedWorkspace(account);
}

std::optional<QString> WorkspaceSelectionStore::selectedWorkspaceId() const
{
    std::lock_guard lock(mutex_);
    return cachedSelection_;
}

std::optional<QString> WorkspaceSelectionStore::activeAccount() const
{
    std::lock_guard lock(mutex_);
    return activeAccount_;
}

std::optional<QString> WorkspaceSelectionStore::selectedWorkspaceId(const QString& account) const
{
    std::lock_guard lock(mutex_);
    // With no active account the comparison is false for every account, and the stored selection
    // answers.
    if (activeAccount_ == account)
        return cachedSelection_;
    return storedSelection(account);
}

// The settings are written after the lock is released: they tell their
// observers at once, and an observer may read the selection again. Changes all
// come from the settings' thread, so they cannot interleave.

void WorkspaceSelectionStore::setActiveAccount(const std::optional<QString>& account)
{
    if (!account || account->isEmpty()) {
        {
            std::lock_guard lock(mutex_);
            // Clearing twice writes nothing the second time, so observers are not told again.
            if (!activeAccount_)
                return;
            activeAccount_.reset();
            cachedSelection_.reset();
        }
        settings_.setActiveAccount(std::nullopt);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (activeAccount_ == account)
            return;
        activeAccount_ = account;
        // Read under the same lock as the account's change, so no reader can meet the new account
        // with the previous one's workspace.
        cachedSelection_ = storedSelection(*account);
    }
    settings_.setActiveAccount(*account);
}

void WorkspaceSelectionStore::select(const QString& workspaceId, const QString& account)
{
    if (workspaceId.isEmpty() || account.isEmpty())
        return;
    {
        std::lock_guard lock(mutex_);
        activeAccount_ = account;
        cachedSelection_ = workspaceId;
    }
    // The workspace goes first, so that it is already written when the account becomes active in
    // the settings.
    settings_.setSelectedWorkspace(account, workspaceId);
    settings_.setActiveAccount(account);
}

} // namespace talvo::net
