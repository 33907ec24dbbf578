#pragma once

// The login item of the desktop: an XDG autostart entry,
// "<autostart folder>/<app id>.desktop", whose Exec starts this executable.
// The session starts every entry of that folder at login unless it says
// Hidden=true (the user turned it off in the desktop's settings). Written
// atomically: a crash leaves the old entry or the new one.
//
// Status: no entry, or a hidden or disabled one: notRegistered; an entry
// whose program is gone: notFound; otherwise enabled, also when it starts
// another copy of the app (the clean-up of earlier copies registers this one
// again). requiresApproval never occurs: the desktop asks no one.

#include "Platform/LoginItem/LoginItem.h"

#include <QString>

namespace talvo::platform {

class AutostartEntry final : public LoginItemService {
public:
    struct Location {
        QString folder;         // the autostart folder
        QString appId;          // the entry's file name without ".desktop"
        QString executablePath; // what the entry starts
        QString name;           // the entry's Name
    };

    explicit AutostartEntry(Location location);
    // $XDG_CONFIG_HOME/autostart, the app's identifier and this process's executable.
    static Location thisApp();

    LoginItemStatus status() const override;
    void registerApp() override;
    void unregisterApp() override;

    QString entryPath() const;
    // The entry starts this very executable.
    bool startsThisCopy() const;
    const Location& location() const { return location_; }

    // The Exec value that starts `program` with no arguments: the path in
    // double quotes with ", `, $ and \ escaped, "%" doubled, then the
    // backslashes of the whole escaped again as the string type asks.
    static QString execLine(const QString& program);
    // The program of an Exec value: its first argument, unquoted; empty when malformed.
    static QString programOf(const QString& exec);

private:
    Location location_;
};

} // namespace talvo::platform
