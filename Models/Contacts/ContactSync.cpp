/*
 * Judges a contact's sync statuses and builds them from the older link fields or puts them right
 * after decoding. The rules look at a bare state or error code; the status and the pair of
 * providers apply them to what they hold. An absent provider is left out of the lists and never
 * stands for a problem.
 */
#include "Models/Contacts/ContactSync.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

namespace ContactSyncRules {

bool needsAttention(ContactSyncState state)
{
    using S = ContactSyncState;
    return state == S::pendingLocal || state == S::conflict || state == S::remoteDeleted || state == S::needsReconnect
        || state == S::error;
}

bool requiresReconnect(ContactSyncErrorCode code)
{
    return code == ContactSyncErrorCode::scopeMissing || code == ContactSyncErrorCode::needsReconnect;
}

} // namespace ContactSyncRules

bool ContactSyncStatus::requiresReconnect() const
{
    // Either sign is enough: a status in state error whose code is scopeMissing needs a reconnect
    // although its state does not say so.
    return state == ContactSyncState::needsReconnect || (error && ContactSyncRules::requiresReconnect(error->code));
}

ContactSyncStatus ContactSyncStatus::withState(ContactSyncState newState) const
{
    ContactSyncStatus copy = *this;
    copy.state = newState;
    return copy;
}

ContactSync ContactSync::fromGoogleLink(const std::optional<QString>& googleResourceName,
                                        const std::optional<Date>& googleSyncedAt)
{
    ContactSyncStatus status;
    status.provider = ContactSyncProvider::google;
    const bool linked = googleResourceName && !googleResourceName->isEmpty();
    status.state = linked ? ContactSyncState::inSync : ContactSyncState::unlinked;
    // An empty resource name counts as no link, and its sync date is then dropped.
    if (linked)
        status.syncedAt = googleSyncedAt;
    return ContactSync{status, std::nullopt};
}

QList<ContactSyncStatus> ContactSync::statuses() const
{
    QList<ContactSyncStatus> out;
    if (google)
        out.append(*google);
    if (microsoft)
        out.append(*microsoft);
    return out;
}

QList<ContactSyncStatus> ContactSync::attentionStatuses() const
{
    QList<ContactSyncStatus> out;
    for (const auto& status : statuses())
        if (ContactSyncRules::needsAttention(status.state))
            out.append(status);
    return out;
}

void ContactSync::afterDecode()
{
    // A provider that was missing or unreadable under "microsoft" has decoded to the default,
    // Google, so the key must overwrite it.
    if (google)
        google->provider = ContactSyncProvider::google;
    if (microsoft)
        microsoft->provider = ContactSyncProvider::microsoft;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSyncError)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSyncStatus)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactSync)
