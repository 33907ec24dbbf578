#pragma once

// The coach service over the real HTTP client against the fake CRM service and
// its coach routes, with the client's time-outs on a test clock.

#include "Talvo_Desk/Copilot/APICopilotTransport.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"

#include "Networking/APIClient.h"
#include "Networking/AccessTokenProvider.h"
#include "TestSupport/Crm/FakeCoachRoutes.h"
#include "TestSupport/Crm/FakeCrmService.h"
#include "TestSupport/ObservedNetwork.h"
#include "TestSupport/TestClock.h"

#include <memory>

namespace talvo::desk::testing {

class FixedCoachToken final : public net::AccessTokenProvider {
public:
    QCoro::Task<std::optional<QString>> accessToken(bool) override
    {
        const std::optional<QString> token = QString::fromLatin1(talvo::testing::FakeCrmService::defaultToken);
        co_return token;
    }
};

struct CoachNetwork {
    talvo::testing::TestClock clock;
    talvo::testing::FakeCrmService crm;
    talvo::testing::FakeCoachRoutes coach{crm};
    FixedCoachToken tokens;
    talvo::testing::ObservedNetwork network;
    std::optional<QString> workspace = QStringLiteral("ws-1");
    std::unique_ptr<net::APIClient> api;
    int noMembershipCalls = 0;

    explicit CoachNetwork(std::function<QString()> stamp = {}) : coach(crm, std::move(stamp))
    {
        net::APIClient::Options options;
        options.clock = &clock;
        options.workspaceId = [this] { return workspace; };
        api = std::make_unique<net::APIClient>(crm.baseUrl(), tokens, network, options);
    }

    std::unique_ptr<APICopilotTransport> transport()
    {
        return std::make_unique<APICopilotTransport>(*api, [this] { ++noMembershipCalls; });
    }
};

// Whether every request the coordinator started has its answer (none made:
// nothing to wait for).
inline bool coordinatorSettled(const CopilotCoordinator* coordinator)
{
    return !coordinator
        || (!coordinator->hasCallTask() && !coordinator->hasStatusTask() && !coordinator->hasDealTask()
            && !coordinator->hasPrepareTask() && !coordinator->hasContextTask() && !coordinator->hasCardsTask()
            && !coordinator->isAsking());
}

} // namespace talvo::desk::testing
