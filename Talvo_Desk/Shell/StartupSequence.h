#pragma once

// The app's start, in its order: the global shortcuts, the notices' actions,
// the sign-in restored with the first backend probe (not awaited: the
// windows know whose meetings to list while the library is still read back),
// the meetings brought back from a store set aside as damaged (awaited off
// the interface's thread), launch recovery, the meeting watcher, the store's
// notice (modal: what follows waits for its answer), the purge of the
// expired trash; then, without holding the caller, once the sign-in is back,
// the note templates of a signed-in account and the deliveries a quit or a
// crash interrupted. Done once all of it ran. Runs once. Main thread only.

#include "Support/Async/WorkCompletion.h"

#include <QCoro/QCoroTask>
#include <QObject>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::capture {
class MeetingWatcher;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::platform {
class UserNotificationCenter;
}

namespace talvo::desk {

class AppSettings;
class BackendProber;
class CrmDelivery;
class GlobalShortcuts;
class LaunchRecovery;
class MeetingOwnership;
class NoteTemplateStore;
class StoreNotices;
class TrashKeeper;

class StartupSequence final : public QObject {
    Q_OBJECT

public:
    struct Services {
        GlobalShortcuts& shortcuts;
        platform::UserNotificationCenter& notifications;
        LaunchRecovery& recovery;
        capture::MeetingWatcher& watcher;
        StoreNotices& storeNotices;
        TrashKeeper& trash;
        auth::DesktopAuthStore& auth;
        const MeetingOwnership& ownership;
        BackendProber& prober;
        NoteTemplateStore& templates;
        CrmDelivery& delivery;
        library::MeetingStore& store;
        const AppSettings& settings;
    };

    explicit StartupSequence(Services services, QObject* parent = nullptr);

    // Returns once the store's notice was answered; the rest goes on after it.
    QCoro::Task<> run();
    // The saved session back, and the backend probed for a signed-in account.
    QCoro::Task<> restoreSignIn();

    // Whether the sequence ran to its end (the store notice answered, the
    // sign-in restored and the backend probed).
    bool hasStartedUp() const { return done_.isFinished(); }
    const WorkCompletion& done() const { return done_; }
    // The store's notice of the launch was answered (or there was none to give).
    const WorkCompletion& storeNoticeAnswered() const { return storeNoticeAnswered_; }

private:
    QCoro::Task<> finish();

    Services services_;
    WorkCompletion signInRestored_;
    WorkCompletion storeNoticeAnswered_;
    WorkCompletion done_;
};

} // namespace talvo::desk
