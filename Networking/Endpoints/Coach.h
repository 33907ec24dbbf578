#pragma once

// The coaching endpoints of the CRM service. The coach keeps its bodies and
// reads its own answers: a call here takes the body already encoded (none for
// the status GET) and gives back the answer's bytes as they came. Each row
// carries its time-out: a coach POST gives up sooner than the client would,
// the status GET waits the client's own. The coach names the call it makes
// by its row. Main thread, like the client.

#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Async/CancellationToken.h"

#include <QByteArray>
#include <QCoro/QCoroTask>

#include <optional>

namespace talvo::net {

class CoachEndpoints {
public:
    static const Route salesGapsRoute;      // POST "api/copilot/sales-gaps", 40 s
    static const Route askRoute;            // POST "api/copilot/ask", 45 s
    static const Route statusRoute;         // GET "api/copilot/status", the client's time-out
    static const Route objectionRoute;      // POST "api/copilot/objection", 6 s
    static const Route objectionCardsRoute; // POST "api/copilot/objection-cards", 30 s
    static const Route contextRoute;        // POST "api/copilot/context", 15 s
    static const Route dealCandidatesRoute; // POST "api/copilot/deal-candidates", 40 s
    static const Route prepareRoute;        // POST "api/copilot/prepare", 60 s
    static const Route liveDigestRoute;     // POST "api/copilot/digest", 30 s

    explicit CoachEndpoints(APIClient& client) : client_(client) {}

    // One of the rows above with its encoded body; the answer's bytes.
    // Cancelling the token aborts the transfer.
    QCoro::Task<QByteArray> send(Route route, std::optional<QByteArray> body, CancellationToken token = {});

private:
    APIClient& client_;
};

} // namespace talvo::net
