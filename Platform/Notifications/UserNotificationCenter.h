#pragma once

// Local notifications with actions: the app shows a notice at once, replaces
// or withdraws it by its identifier, and hears which action the user chose.
// The Linux backend speaks org.freedesktop.Notifications
// (FreedesktopNotificationCenter.h); tests use
// Platform/Testing/FakeNotificationCenter.h. Main thread only.

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::platform {

struct NotificationAction {
    QString identifier;
    QString title;
    // Choosing it brings the app to the front.
    bool foreground = false;

    friend bool operator==(const NotificationAction&, const NotificationAction&) = default;
};

// The actions of the notices that name the category.
struct NotificationCategory {
    QString identifier;
    QList<NotificationAction> actions;

    friend bool operator==(const NotificationCategory&, const NotificationCategory&) = default;
};

struct NotificationRequest {
    // A later request with the same identifier replaces this one.
    QString identifier;
    QString title;
    // Plain text.
    QString body;
    std::optional<QString> categoryIdentifier;
    bool playsSound = false;

    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

struct NotificationResponse {
    QString requestIdentifier;
    // One of the category's actions, or "default": a click on the notice itself.
    QString actionIdentifier;

    friend bool operator==(const NotificationResponse&, const NotificationResponse&) = default;
};

class UserNotificationCenter : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~UserNotificationCenter() override = default;

    // Whether notices can be shown.
    virtual QCoro::Task<bool> requestAuthorization() = 0;
    // Replaces every category set before.
    virtual void setCategories(const QList<NotificationCategory>& categories) = 0;
    // Shows the notice, replacing the one shown under its identifier. Does
    // not wait; a failure is logged and otherwise ignored.
    virtual void add(const NotificationRequest& request) = 0;
    // Withdraws the notices with these identifiers, shown or still on their way.
    virtual void remove(const QStringList& identifiers) = 0;

Q_SIGNALS:
    // The user chose an action of a notice of this app.
    void responded(const talvo::platform::NotificationResponse& response);
};

} // namespace talvo::platform
