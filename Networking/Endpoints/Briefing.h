#pragma once

// The day's actionable briefing, for the user's time zone. Stateless: every
// call is one request. Main thread, like the client.

#include "Models/Briefing/ActionableBriefing.h"
#include "Networking/APIClient.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace talvo::net {

class BriefingEndpoints {
public:
    explicit BriefingEndpoints(APIClient& client) : client_(client) {}

    // The zone as an IANA name, sent as "tz".
    QCoro::Task<models::ActionableBriefing> briefing(QString timeZone);

private:
    APIClient& client_;
};

} // namespace talvo::net
