#pragma once

// One item of the in-app notification inbox: a notification the service sent
// the user, whatever channel carried it.

#include "Models/Account/NotificationPreferences.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

// Never fails to read: a payload that is not an object, or a field that is
// not a text, is left out.
struct InboxNotificationPayload {
    std::optional<QString> week;         // the week of a weekly report link
    std::optional<QString> actionItemId; // the action item of a send approval

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.week, "week", Field::lenient);
        v(r.actionItemId, "actionItemId", Field::lenient);
    }
    friend bool operator==(const InboxNotificationPayload&, const InboxNotificationPayload&) = default;
};

struct InboxNotification {
    QString id;
    NotificationCategory category = NotificationCategory::unknown;
    NotificationChannel channel = NotificationChannel::unknown;
    QString title;
    QString body;
    std::optional<QString> deepLink;
    std::optional<QString> nativeDeepLink;
    std::optional<QString> webPath;
    std::optional<InboxNotificationPayload> payload;
    std::optional<Date> sentAt;
    std::optional<Date> deliveredAt;
    std::optional<Date> readAt; // absent while unread
    Date createdAt;

    bool isUnread() const { return !readAt; }
    // A read copy; an item read already keeps its first read time.
    InboxNotification markedRead(Date at) const;
    // The native link, else the link, as an app URL decorated from the
    // payload; none when neither reads. The web path is not used.
    std::optional<QUrl> destinationURL() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.category, "category");
        v(r.channel, "channel");
        v(r.title, "title");
        v(r.body, "body");
        v(r.deepLink, "deepLink");
        v(r.nativeDeepLink, "nativeDeepLink");
        v(r.webPath, "webPath");
        v(r.payload, "payload");
        v(r.sentAt, "sentAt");
        v(r.deliveredAt, "deliveredAt");
        v(r.readAt, "readAt");
        v(r.createdAt, "createdAt");
    }
    friend bool operator==(const InboxNotification&, const InboxNotification&) = default;
};

// The inbox title of a category in the workspace language, read anew on every call.
QString inboxTitle(NotificationCategory category);
// The name of the category's symbol in the system symbol set.
QString inboxSymbolName(NotificationCategory category);

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::InboxNotificationPayload)
TALVO_DECLARE_JSON_CODEC(talvo::models::InboxNotification)
