#pragma once

// Notices through the desktop's notification server
// (org.freedesktop.Notifications on the session bus). Notices are sent one
// at a time in the order asked, so a withdrawal that follows a notice still
// on its way withdraws it. A notice of a category carries the category's
// actions; the body is escaped when the server reads it as markup.
//
// An action is believed only when it comes from the connection that owns the
// server's name and created the notice, and only for a notice this app
// showed: any other sender on the bus can emit the same signal.

#include "Platform/Notifications/UserNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include <memory>

namespace talvo::platform {

class FreedesktopNotificationCenter final : public UserNotificationCenter {
    Q_OBJECT
public:
    explicit FreedesktopNotificationCenter(QDBusConnection bus = QDBusConnection::sessionBus(),
                                           QObject* parent = nullptr);
    ~FreedesktopNotificationCenter() override;

    // True when a notification server answers.
    QCoro::Task<bool> requestAuthorization() override;
    void setCategories(const QList<NotificationCategory>& categories) override;
    void add(const NotificationRequest& request) override;
    void remove(const QStringList& identifiers) override;

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& actionKey, const QDBusMessage& message);
    void onNotificationClosed(uint id, uint reason, const QDBusMessage& message);
    void onOwnerChanged(const QString& service, const QString& oldOwner, const QString& newOwner);

private:
    QCoro::Task<> pump();

    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
