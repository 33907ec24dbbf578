#pragma once

// Where a contact's sync with the user's address book at Google or Microsoft
// stands, as the service reports it. Every field inside the records is
// lenient: a status the client cannot fully read is still shown, and a
// provider whose status is unreadable is simply absent.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// No catch-all case: decoded on its own, an unknown provider fails.
enum class ContactSyncProvider { google, microsoft };

inline const EnumTable<ContactSyncProvider>& enumTable(ContactSyncProvider)
{
    static const auto table = EnumTable<ContactSyncProvider>::strict({
        {ContactSyncProvider::google, "google"},
        {ContactSyncProvider::microsoft, "microsoft"},
    });
    return table;
}

enum class ContactSyncState {
    notConnected,
    off,
    unlinked,
    syncing,
    inSync,
    pendingLocal,
    conflict,
    remoteDeleted,
    needsReconnect,
    error,
    unknown
};

inline const EnumTable<ContactSyncState>& enumTable(ContactSyncState)
{
    using S = ContactSyncState;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::notConnected, "not_connected"},
                                                            {S::off, "off"},
                                                            {S::unlinked, "unlinked"},
                                                            {S::syncing, "syncing"},
                                                            {S::inSync, "in_sync"},
                                                            {S::pendingLocal, "pending_local"},
                                                            {S::conflict, "conflict"},
                                                            {S::remoteDeleted, "remote_deleted"},
                                                            {S::needsReconnect, "needs_reconnect"},
                                                            {S::error, "error"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

enum class ContactSyncErrorCode {
    rateLimited,
    scopeMissing,
    preconditionFailed,
    remoteDeleted,
    needsReconnect,
    accountMismatch,
    unknown
};

inline const EnumTable<ContactSyncErrorCode>& enumTable(ContactSyncErrorCode)
{
    using E = ContactSyncErrorCode;
    static const auto table = EnumTable<E>::withUnknown(E::unknown,
                                                        {
                                                            {E::rateLimited, "rate_limited"},
                                                            {E::scopeMissing, "scope_missing"},
                                                            {E::preconditionFailed, "precondition_failed"},
                                                            {E::remoteDeleted, "remote_deleted"},
                                                            {E::needsReconnect, "needs_reconnect"},
                                                            {E::accountMismatch, "account_mismatch"},
                                                            {E::unknown, "unknown"},
                                                        });
    return table;
}

namespace ContactSyncRules {
// Pending local changes, conflicts, remote deletions, reconnects and errors.
bool needsAttention(ContactSyncState state);
// A missing scope or a lost connection: only signing in again helps.
bool requiresReconnect(ContactSyncErrorCode code);
} // namespace ContactSyncRules

struct ContactSyncError {
    ContactSyncErrorCode code = ContactSyncErrorCode::unknown;
    QString message;
    std::optional<Date> at;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.code, "code", Field::optional | Field::lenient);
        v(r.message, "message", Field::optional | Field::lenient);
        v(r.at, "at", Field::lenient);
    }
    friend bool operator==(const ContactSyncError&, const ContactSyncError&) = default;
};

// One contact at one provider. Read on its own, a status whose provider is
// missing or unknown is taken as Google's.
struct ContactSyncStatus {
    ContactSyncProvider provider = ContactSyncProvider::google;
    ContactSyncState state = ContactSyncState::unknown;
    std::optional<Date> syncedAt;
    std::optional<ContactSyncError> error;
    std::optional<QString> accountId;
    std::optional<QString> accountLabel;

    bool requiresReconnect() const;
    ContactSyncStatus withState(ContactSyncState newState) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.provider, "provider", Field::optional | Field::lenient);
        v(r.state, "state", Field::optional | Field::lenient);
        v(r.syncedAt, "syncedAt", Field::lenient);
        v(r.error, "error", Field::lenient);
        v(r.accountId, "accountId", Field::lenient);
        v(r.accountLabel, "accountLabel", Field::lenient);
    }
    friend bool operator==(const ContactSyncStatus&, const ContactSyncStatus&) = default;
};

// Both providers of one contact. The key a status is found under names its
// provider, whatever the status itself says.
struct ContactSync {
    std::optional<ContactSyncStatus> google;
    std::optional<ContactSyncStatus> microsoft;

    // What the contact's own Google link fields tell: in sync when it has a
    // resource name, unlinked otherwise; Microsoft unknown.
    static ContactSync fromGoogleLink(const std::optional<QString>& googleResourceName,
                                      const std::optional<Date>& googleSyncedAt);

    QList<ContactSyncStatus> statuses() const;          // Google first
    QList<ContactSyncStatus> attentionStatuses() const; // those that need the user

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.google, "google", Field::lenient);
        v(r.microsoft, "microsoft", Field::lenient);
    }
    friend bool operator==(const ContactSync&, const ContactSync&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSyncError)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSyncStatus)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactSync)
