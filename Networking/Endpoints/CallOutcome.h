#pragma once

// The call-outcome family: logging how a sales call ended, the objection
// library (all, or found by text) and the next actions of the deals.
// Stateless: every call is one request. Main thread, like the client.

#include "Models/CallOutcome/CallOutcome.h"
#include "Models/Cards/CallOutcome.h"
#include "Models/DealInsights/SalesObjections.h"
#include "Models/Deals/NextActions.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class CallOutcomeEndpoints {
public:
    explicit CallOutcomeEndpoints(APIClient& client) : client_(client) {}

    // "occurredAt" in milliseconds since 1970, truncated toward zero; a date
    // that is not finite or does not fit 64 bits fails with invalidURL and
    // nothing is sent.
    QCoro::Task<models::CallOutcomeResponse> logCallOutcome(QString contactId, std::optional<QString> dealId,
                                                            std::optional<QString> taskId, models::CallOutcome outcome,
                                                            std::optional<qint64> durationSec,
                                                            std::optional<QString> notes,
                                                            std::optional<Date> occurredAt, QUuid requestId);
    // Strict lists: one bad objection fails the read.
    QCoro::Task<QList<models::Objection>> objections(std::optional<QString> category);
    QCoro::Task<QList<models::Objection>> searchObjections(QString query, qint64 limit,
                                                           std::optional<QString> category);
    QCoro::Task<QList<models::DealNextAction>> dealNextActions();

private:
    APIClient& client_;
};

} // namespace talvo::net
