#pragma once

// The e-mail signature family: read the user's signature settings (asking
// the service to read Gmail's signature again when wanted) and change the
// chosen source. Stateless: every call is one request. Main thread, like the
// client.

#include "Models/Email/EmailSignature.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QCoro/QCoroTask>
#include <QUuid>

namespace talvo::net {

namespace EmailSignatureRoutes {
inline constexpr const char* settings = "/api/settings/email-signature";
} // namespace EmailSignatureRoutes

class EmailSignatureEndpoints {
public:
    explicit EmailSignatureEndpoints(APIClient& client) : client_(client) {}

    // "refreshGmail" = "1" only when asked; otherwise no query at all.
    QCoro::Task<models::EmailSignatureSettings> emailSignatureSettings(bool refreshGmail);
    QCoro::Task<models::EmailSignatureSettings> updateEmailSignature(models::EmailSignatureUpdateBody body,
                                                                     QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net
