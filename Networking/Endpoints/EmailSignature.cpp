/*
 * Reads and changes the e-mail signature settings through two routes on one path, GET and PUT;
 * both decode the answer as the settings, so the caller of an update gets them back without a
 * second read.
 */
#include "Networking/Endpoints/EmailSignature.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route emailSignatureReadRoute{Method::get, "api/settings/email-signature"};
constexpr Route emailSignatureUpdateRoute{Method::put, "api/settings/email-signature"};

} // namespace

QCoro::Task<models::EmailSignatureSettings> EmailSignatureEndpoints::emailSignatureSettings(bool refreshGmail)
{
    Query query;
    if (refreshGmail)
        query.text(QStringLiteral("refreshGmail"), QStringLiteral("1"));
    return callRoute<models::EmailSignatureSettings>(client_, emailSignatureReadRoute, {.query = query});
}

QCoro::Task<models::EmailSignatureSettings>
EmailSignatureEndpoints::updateEmailSignature(models::EmailSignatureUpdateBody body, QUuid idempotencyKey)
{
    // The body is encoded before the task is returned, so an exception from encoding leaves this
    // call itself, not the await.
    return callRoute<models::EmailSignatureSettings>(
        client_, emailSignatureUpdateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net
