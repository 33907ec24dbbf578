#pragma once

// The coach service's transport over the app's one HTTP client: the client
// adds the base address, the token, the workspace headers and the status
// check, the coach's row its method, path and time-out; this layer codes the
// bodies with the record coding and turns every client error into a coach
// transport error or a cancellation. Bodies stop here: no error text it makes
// carries a response body.
//
// Threads: the client's thread, like the client itself.

#include "CallCoach/Service/CopilotService.h"
#include "Networking/APIError.h"
#include "Networking/Endpoints/Coach.h"

#include <functional>

namespace talvo::desk {

class APICopilotTransport final : public coach::CopilotTransport {
public:
    // Called once for each coach request refused because the account is no
    // member; it must only start work and return.
    using NoMembershipHandler = std::function<void()>;

    APICopilotTransport(net::APIClient& api, NoMembershipHandler onNoMembership);

    // A row other than a GET without a body fails as a 400 before anything is sent.
    QCoro::Task<coach::CopilotAnswer> send(net::Route route, std::optional<coach::CopilotRequestBody> body,
                                           coach::CopilotAnswer expected, CancellationToken token) override;

    // Throws the CopilotTransportError (or CopilotCancelled) for a client error.
    [[noreturn]] static void throwTransportError(const net::APIError& error);
    // The error a client error becomes, when it is not a cancellation.
    static std::optional<coach::CopilotTransportError> transportError(const net::APIError& error);

private:
    net::CoachEndpoints coach_;
    NoMembershipHandler onNoMembership_;
};

} // namespace talvo::desk
