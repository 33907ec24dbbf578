#pragma once

// The desktop calendar service's registry as the store's thread follows it:
// its name on the session bus (asked to start when it is not running, as the
// desktop's calendar does), the registry's client once the service answers,
// kept through the service's restarts however fast they come, the calendars
// it lists as enabled with the title, account and colour the settings show,
// and the addresses the user is invited with. What it hears of the service
// it says through its Events, on the same thread.
//
// Made and used on the store's own thread, whose GLib main context is the
// thread-default one, after the client's libraries were loaded
// (eds::load()). Part of EdsCalendarStore.cpp; include only from it and its
// other parts.

#include "Platform/Calendar/EdsGlib.h"
#include "Platform/Calendar/EdsLibrary.h"

#include <QSet>
#include <QString>

#include <functional>
#include <vector>

namespace talvo::platform {

class EdsSourceRegistry {
public:
    struct Events {
        // The registry answered, or the service is back: its calendars can
        // be listed (again).
        std::function<void()> opened;
        // The service did not answer the registry's opening.
        std::function<void()> failed;
        // The service went away: nothing can be opened through it until it
        // is back.
        std::function<void()> vanished;
        // A calendar was added, removed, enabled, disabled or changed.
        std::function<void()> sourcesChanged;
        // The service asks for the credentials of a source: a calendar, or
        // the collection whose sign-in its calendars share.
        std::function<void(ESource*, ESourceCredentialsReason, const GError*)> credentialsRequired;
    };

    // A calendar the registry lists as enabled.
    struct Listed {
        eds::GRef<ESource> source;
        QString uid;
        QString title;
        // The account's name and the address it signs in with.
        QString account;
        // "#rrggbb", or empty.
        QString color;
    };

    EdsSourceRegistry(Events events, eds::CallsInFlight& calls);
    ~EdsSourceRegistry();
    EdsSourceRegistry(const EdsSourceRegistry&) = delete;
    EdsSourceRegistry& operator=(const EdsSourceRegistry&) = delete;

    // Starts following the service's name on the bus.
    void follow();
    // Stops following it and closes the registry's client.
    void stop();

    // The registry answered and the service is there.
    bool isOpen() const { return registry_ != nullptr && held_; }
    // Its opening was asked and has not been answered.
    bool isOpening() const { return cancellable_ != nullptr && registry_ == nullptr; }

    // Every calendar the registry lists as enabled, in its order, after the
    // user's addresses were gathered again from the desktop's mail
    // identities, the accounts' identities and these calendars' own.
    std::vector<Listed> enabledCalendars();
    // Normalised addresses ("anna@x.it") of the user, as of the last listing.
    const QSet<QString>& ownAddresses() const { return ownAddresses_; }

private:
    void appeared();
    void vanished();
    void open();
    void failed(const QString& why);
    void opened(ESourceRegistry* registry);
    Listed describe(ESource* source) const;
    void collectOwnAddresses();

    Events events_;
    eds::CallsInFlight& calls_;
    GMainContext* context_ = nullptr;
    guint watch_ = 0;
    // The service's name has an owner.
    bool held_ = false;
    GCancellable* cancellable_ = nullptr;
    ESourceRegistry* registry_ = nullptr;
    // The next opening after one that failed while the name was held.
    GSource* retry_ = nullptr;
    int retryDelayS_ = 1;
    QSet<QString> ownAddresses_;
};

} // namespace talvo::platform
