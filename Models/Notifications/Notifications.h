/*
 * Holds the request bodies and responses of the notification calls as plain value records. Each
 * record names its members once more in a static fields template, which hands a visitor every
 * member together with its JSON key. The codec declarations at the end cover the same records, so
 * adding one means writing the struct, its fields list and its codec lines.
 */
#pragma once

// Push tokens, notification preferences and the marking of notifications as read.

#include "Models/Account/NotificationPreferences.h"
#include "Models/Common/RecordHash.h"
#include "Models/Today/InboxNotification.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct RegisterTokenBody {
    QString token;                   // the device's push token
    QString platform;                // as the service names it
    // Disengaged when no earlier token is being replaced, which is a different value from an
    // engaged empty string, also for operator==.
    std::optional<QString> replaces; // the token this one replaces

    // Because r is auto&, the same list accepts a const record as well as one that is being
    // filled. A member left out of the list would still be compared by operator== but would never
    // reach the visitor.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.token, "token");
        v(r.platform, "platform");
        v(r.replaces, "replaces");
    }
    friend bool operator==(const RegisterTokenBody&, const RegisterTokenBody&) = default;
};

struct RegisterTokenResponse {
    // Starts false, so a default-built response claims no success; the other boolean results here
    // follow the same rule.
    bool registered = false;
    bool updated = false; // an existing registration of the token was updated

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.registered, "registered");
        v(r.updated, "updated");
    }
    friend bool operator==(const RegisterTokenResponse&, const RegisterTokenResponse&) = default;
};

struct UnregisterTokenBody {
    QString token;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.token, "token");
    }
    friend bool operator==(const UnregisterTokenBody&, const UnregisterTokenBody&) = default;
};

struct UnregisterTokenResponse {
    bool unregistered = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.unregistered, "unregistered");
    }
    friend bool operator==(const UnregisterTokenResponse&, const UnregisterTokenResponse&) = default;
};

struct NotificationPreferencesResponse {
    QList<EffectivePreference> preferences;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.preferences, "preferences");
    }
    friend bool operator==(const NotificationPreferencesResponse&, const NotificationPreferencesResponse&) = default;
};

struct UpdateNotificationPreferenceBody {
    // Category and channel both start as unknown, so a body that nobody filled in does not name a
    // real preference by accident.
    NotificationCategory category = NotificationCategory::unknown;
    NotificationChannel channel = NotificationChannel::unknown;
    NotificationPreferencePatch patch;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.category, "category");
        v(r.channel, "channel");
        v(r.patch, "patch");
    }
    friend bool operator==(const UpdateNotificationPreferenceBody&, const UpdateNotificationPreferenceBody&) = default;
};

struct UpdateNotificationPreferenceResponse {
    EffectivePreference preference; // the one now in force

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.preference, "preference");
    }
    friend bool operator==(const UpdateNotificationPreferenceResponse&,
                           const UpdateNotificationPreferenceResponse&) = default;
};

struct NotificationInboxResponse {
    QList<InboxNotification> items;
    // Kept as a value of its own: nothing in this record ties it to the size of items or to the
    // entries in it.
    qint64 unreadCount = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items");
        v(r.unreadCount, "unreadCount");
    }
    friend bool operator==(const NotificationInboxResponse&, const NotificationInboxResponse&) = default;
};

struct MarkNotificationReadResponse {
    bool read = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.read, "read");
    }
    friend bool operator==(const MarkNotificationReadResponse&, const MarkNotificationReadResponse&) = default;
};

struct MarkAllNotificationsReadResponse {
    // A count, where MarkNotificationReadResponse has a boolean; 0 is also the value of a
    // default-built record.
    qint64 updated = 0; // notifications marked read

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.updated, "updated");
    }
    friend bool operator==(const MarkAllNotificationsReadResponse&, const MarkAllNotificationsReadResponse&) = default;
};

} // namespace talvo::models

// These stand after the namespace is closed, where every record is a complete type, and therefore
// name each one in full.
TALVO_DECLARE_JSON_CODEC(talvo::models::RegisterTokenBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::RegisterTokenResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::UnregisterTokenBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::UnregisterTokenResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::NotificationPreferencesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::UpdateNotificationPreferenceBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::UpdateNotificationPreferenceResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::NotificationInboxResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::MarkNotificationReadResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::MarkAllNotificationsReadResponse)
