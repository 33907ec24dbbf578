#pragma once

// Turning a free-text list search into structured tokens and the text left
// over, within a time limit: a late, failed or unreadable answer gives no
// interpretation, never an error. Main thread, like the client.

#include "Models/ListSearch/SearchInterpretation.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Clock.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <optional>

namespace talvo::net {

namespace SearchInterpretRoutes {
inline constexpr char interpret[] = "/api/search/interpret";
} // namespace SearchInterpretRoutes

class SearchInterpretEndpoints {
public:
    // `clock` runs the time limit on its continuous time.
    explicit SearchInterpretEndpoints(APIClient& client, const Clock& clock = Clock::system())
        : client_(client), clock_(clock)
    {
    }

    // The request races a timer of `timeoutSeconds` (also the request's own
    // time-out). Whichever ends first decides; the other is cancelled and has
    // wound down before this returns. Never throws.
    QCoro::Task<std::optional<models::SearchInterpretation>>
    interpretSearch(models::ListSearchScope scope, QString text, QString locale, double timeoutSeconds);

private:
    APIClient& client_;
    const Clock& clock_;
};

} // namespace talvo::net
