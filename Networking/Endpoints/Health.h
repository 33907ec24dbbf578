#pragma once

// The service's health check, asked before anything else is trusted to be
// up. Stateless: every call is one request. Main thread, like the client.

#include "Models/Deals/Intelligence.h"
#include "Networking/APIClient.h"

#include <QCoro/QCoroTask>

namespace talvo::net {

class HealthEndpoints {
public:
    explicit HealthEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::HealthResponse> health();

private:
    APIClient& client_;
};

} // namespace talvo::net
