#pragma once

// A notification centre for tests: it keeps what is on show by identifier,
// as the desktop would, records every call, and lets a test answer a notice
// with an action.

#include "Platform/Notifications/UserNotificationCenter.h"

#include <QMap>

namespace talvo::platform::testing {

class FakeNotificationCenter final : public UserNotificationCenter {
public:
    QList<NotificationCategory> categories;
    // Every request added, in order.
    QList<NotificationRequest> added;
    // Every identifier list removed, in order.
    QList<QStringList> removals;
    // What is on show now, by identifier.
    QMap<QString, NotificationRequest> shown;
    int authorizationRequests = 0;

    QCoro::Task<bool> requestAuthorization() override
    {
        authorizationRequests += 1;
        co_return true;
    }
    void setCategories(const QList<NotificationCategory>& newCategories) override { categories = newCategories; }
    void add(const NotificationRequest& request) override
    {
        added.append(request);
        shown.insert(request.identifier, request);
    }
    void remove(const QStringList& identifiers) override
    {
        removals.append(identifiers);
        for (const QString& identifier : identifiers)
            shown.remove(identifier);
    }

    // The user chose `action` on the notice `identifier`.
    void respond(const QString& identifier, const QString& action) { Q_EMIT responded({identifier, action}); }
};

} // namespace talvo::platform::testing
