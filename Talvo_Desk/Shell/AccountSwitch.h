#pragma once

// What follows a change of the signed-in account: the countdown stops, the
// coach forgets the last account, the claims of the last sign-in go; a new
// account claims the meetings without owner, gets its own backend back and
// has it probed; a sign-out puts the default backend back and stops the
// probe. A finished meeting that is not the new account's leaves the panel
// unless a recording is running. Main thread only.

#include <functional>
#include <optional>

namespace talvo::auth {
struct AuthUser;
}

namespace talvo::desk {

class AutoDeliveryCountdown;
class BackendProber;
class BackendSelectionStore;
class CopilotCoordinator;
class LaunchRecovery;
class MeetingOwnership;
class MeetingSession;

class AccountSwitch final {
public:
    struct Services {
        AutoDeliveryCountdown& autoDelivery;
        CopilotCoordinator& copilot;
        LaunchRecovery& recovery;
        MeetingSession& session;
        BackendSelectionStore& backend;
        BackendProber& prober;
        const MeetingOwnership& ownership;
        // Called when the account's backend differs from the one before.
        std::function<void()> backendDidChange;
    };

    explicit AccountSwitch(Services services);

    void userDidChange(const std::optional<auth::AuthUser>& user);

private:
    Services services_;
};

} // namespace talvo::desk
