#pragma once

// Starting the app when the user logs in. `LoginItem` switches the
// registration on and off through a `LoginItemService` (on the desktop, the
// XDG autostart entry of AutostartEntry.h) and logs a failure under
// "LoginItem"; it keeps no state. Main thread.

#include <QString>

#include <stdexcept>

namespace talvo::platform {

enum class LoginItemStatus {
    notRegistered,    // no registration for this copy of the app
    enabled,          // the app starts at login
    requiresApproval, // registered, but the user has not allowed it yet
    notFound,         // registered, but what it would start is gone
};

// Why the service could not change the registration; what() is the user text.
class LoginItemError : public std::runtime_error {
public:
    explicit LoginItemError(const QString& description) : std::runtime_error(description.toStdString()) {}
};

class LoginItemService {
public:
    virtual ~LoginItemService() = default;
    virtual LoginItemStatus status() const = 0;
    // Both throw LoginItemError.
    virtual void registerApp() = 0;
    virtual void unregisterApp() = 0;
};

class LoginItem {
public:
    explicit LoginItem(LoginItemService& service) : service_(service) {}

    // True when the registration is in the wanted state afterwards. Enabling
    // an enabled registration changes nothing; disabling always asks the
    // service. A registration that still needs the user's approval counts as
    // done: the caller reads the status again.
    bool setEnabled(bool enabled);
    LoginItemStatus status() const { return service_.status(); }

private:
    LoginItemService& service_;
};

} // namespace talvo::platform
