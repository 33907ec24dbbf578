#pragma once

// The app's answers to the desktop: what it does at launch, when it is asked
// to quit (by the user, by the end of the session, by SIGTERM), at its end,
// on a reopen and when the user answers one of its notices. It is made
// before the root environment; whoever makes both hands it the services it
// answers from (attach()), which it uses while the session they came with
// lives. Before that, and once that session has gone, it decides on the
// session's state as it last saw it (idle before any was handed over).
//
// Every quit request goes through the quit policy with the recording phase,
// whether the services are attached, whether meetings are unsaved or their
// audio is still closing, and how far a quit already went. A protected quit
// stops and saves the running meeting within 20 s (continuous time); a
// watchdog, which also runs while a dialog is open, ends it at the limit with
// a rescue file written; where the interface thread is too busy for either,
// the quit backstop (QuitBackstop) ends it a little later from a thread of
// its own. Main thread only.

#include "Platform/Notifications/UserNotificationCenter.h"
#include "QuitPolicy/QuitPolicy.h"
#include "QuitPolicy/TerminationGate.h"
#include "QuitPolicy/UnsavedQuitSummary.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Common/RecordingPhase.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace talvo::capture {
class MeetingWatcher;
}

namespace talvo::library {
class MeetingStore;
}

namespace talvo::platform {
class ShutdownNotices;
class TerminationSignal;
} // namespace talvo::platform

namespace talvo::desk {

class AlertPresenter;
class MeetingOwnership;
class MeetingSession;
class QuitBackstop;
class QuitRequests;
class RecordingControl;

class AppDelegate final : public QObject {
    Q_OBJECT

public:
    enum class TerminateReply { cancel, now, later };

    // The interval of the protected quit's watchdog.
    static constexpr Duration watchdogInterval = std::chrono::milliseconds(250);
    // How long after launch the services must be attached.
    static constexpr Duration attachDeadline = std::chrono::seconds(5);
    static constexpr Duration legacyCleanupDelay = std::chrono::seconds(3);

    struct Dependencies {
        AlertPresenter* alerts = nullptr;
        const Clock* clock = &Clock::system();
        // Ends the event loop: the app quits in order (willTerminate runs on the way).
        std::function<void()> exitApplication;
        // Ends the process at once, without unwinding: the safety limit of a
        // protected quit, where destructors would run under a save still going.
        // Also called on the quit backstop's thread.
        std::function<void()> exitImmediately;
        // Where the recordings, their journals and the store are: made durable
        // by the quit backstop before it ends a quit the interface thread
        // cannot end.
        QStringList durableFolders;
        // Brings the app to the front.
        std::function<void()> activateApp;
        // Whether any window of the app is on screen.
        std::function<bool()> hasVisibleWindows;
        // Looks for earlier copies of the app; runs a few seconds after launch.
        std::function<QCoro::Task<>()> legacyCleanup;
        // The machine's shutdown: announced as the end of the session, and
        // delayed while a meeting records or waits to be saved. None: not heard.
        platform::ShutdownNotices* shutdown = nullptr;
    };

    // What the delegate answers from once the app's services exist: the
    // meeting, the store, the notices and the recording's control, the
    // account a rescue file belongs to and the quit as the windows see it.
    struct Services {
        MeetingSession& session;
        library::MeetingStore& library;
        platform::UserNotificationCenter& notifications;
        capture::MeetingWatcher& watcher;
        RecordingControl& recording;
        const MeetingOwnership& ownership;
        QuitRequests& quitRequests;
    };

    explicit AppDelegate(Dependencies dependencies, QObject* parent = nullptr);
    ~AppDelegate() override;

    // Hands the delegate the services; a second call replaces the first ones.
    void attach(Services services);

    // ---- launch, reopen, end
    // Installs the SIGTERM handler and the quit backstop (once).
    void applicationWillFinishLaunching();
    // Starts the legacy clean-up and the environment check.
    void applicationDidFinishLaunching();
    void applicationWillTerminate();
    bool applicationShouldTerminateAfterLastWindowClosed() const { return false; }
    // A later start of the app: the library comes up unless a window is on screen.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    void handleNotificationResponse(const platform::NotificationResponse& response);

    // ---- quit flow
    // A quit request with the quit reason of the request (a four-character
    // code; a session end gives one that the quit policy accepts as such).
    TerminateReply applicationShouldTerminate(std::optional<std::uint32_t> quitReason = std::nullopt);
    // Asks the app to quit, as a user's request does; a request answered now quits.
    void terminate();
    quit::QuitAction quitDecision(quit::QuitOrigin origin);
    TerminateReply perform(quit::QuitAction action, quit::QuitOrigin origin);
    bool askStopAndQuit();
    static QString unsavedQuitMessage(const quit::UnsavedQuitSummary& summary);
    static QString quotedTitle(const QString& title);
    void beginProtectedQuit(quit::QuitOrigin origin);
    void finishProtectedQuit(quit::TerminationGate::Outcome outcome);
    // The answer to a request answered later: quits when allowed.
    void replyToApplicationShouldTerminate(bool shouldTerminate);
    void handleTerminationSignal();
    // The machine is shutting down: a quit at the end of the session.
    void handleShutdownRequest();

    // ---- state
    // Whether the services are attached and their session still lives.
    bool isAttached() const { return services() != nullptr; }
    quit::QuitProgress progress() const { return progress_; }
    bool isQuitting() const { return progress_ != quit::QuitProgress::none; }
    const quit::TerminationGate& gate() const { return gate_; }
    bool pendingLaterReply() const { return pendingLaterReply_; }
    bool hasWatchdog() const { return watchdog_ != nullptr; }
    const QuitBackstop* backstop() const { return backstop_.get(); }

    // The state of the session handed over as the delegate last saw it, also
    // once that session has gone; idle before any was handed over.
    quit::RecordingPhase mirroredPhase() const;
    // The quit policy's phase of the session's.
    static quit::RecordingPhase quitPhase(RecordingPhase phase);

Q_SIGNALS:
    // The library window should open, or come to the front.
    void reopenLibraryRequested();
    // A request answered later got its answer.
    void terminationReplied(bool shouldTerminate);

private:
    // The attached services while their session lives; none otherwise.
    const Services* services() const;
    void detach();
    // Holds the shutdown back while there is something to save.
    void updateShutdownDelay();
    std::optional<QString> rescueOwner(const Services& services) const;
    bool writeEmergencyRescue(const Services* services);
    QCoro::Task<> runProtectedQuit(Duration startedAt);
    void watchdogTick(Duration startedAt);
    Duration elapsedSince(Duration start) const;

    Dependencies deps_;
    const Clock& clock_;
    std::optional<Services> services_;
    // The services end with the root that owns them, the session among them.
    QPointer<MeetingSession> servicesAlive_;
    // Followed from the session handed over; what is left of it once it has gone.
    RecordingPhase sessionState_ = RecordingPhase::idle;
    quit::QuitProgress progress_ = quit::QuitProgress::none;
    quit::TerminationGate gate_;
    bool pendingLaterReply_ = false;
    std::unique_ptr<QObject> watchdog_;
    std::optional<Duration> protectedQuitStart_;
    std::unique_ptr<platform::TerminationSignal> terminationSignal_;
    std::unique_ptr<QuitBackstop> backstop_;
};

} // namespace talvo::desk
