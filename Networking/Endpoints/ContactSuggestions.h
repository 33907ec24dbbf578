#pragma once

// The contact suggestion family: the people the service extracted from
// recorded interactions, their count, generating more, and the decisions on
// one (accept as proposed, reject, or resolve by hand onto an existing
// contact or a new one). Stateless: every call is one request. Main thread,
// like the client.

#include "Models/ContactSuggestions/ContactSuggestion.h"
#include "Models/ContactSuggestions/ContactSuggestionBodies.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::net {

class ContactSuggestionEndpoints {
public:
    explicit ContactSuggestionEndpoints(APIClient& client) : client_(client) {}

    // Strict: one suggestion that cannot be read fails the whole list.
    QCoro::Task<QList<models::ContactSuggestionWithDetails>> listContactSuggestions(qint64 limit);
    QCoro::Task<models::ContactSuggestionCountResponse> contactSuggestionCount();
    QCoro::Task<models::ContactSuggestionGenerateResponse> generateContactSuggestions(qint64 limit);
    QCoro::Task<models::ContactSuggestionAcceptResponse> acceptContactSuggestion(QString id);
    QCoro::Task<models::ContactSuggestion> rejectContactSuggestion(QString id);
    // Links the suggestion to a contact that exists.
    QCoro::Task<models::ContactSuggestionResolveResponse> resolveContactSuggestion(QString id,
                                                                                   QString existingContactId);
    // Creates a contact: the company is always sent, an empty one included; a
    // nil name or e-mail is left out.
    QCoro::Task<models::ContactSuggestionResolveResponse> resolveContactSuggestion(QString id, QString company,
                                                                                   std::optional<QString> contactName,
                                                                                   std::optional<QString> email);

private:
    APIClient& client_;
};

} // namespace talvo::net
