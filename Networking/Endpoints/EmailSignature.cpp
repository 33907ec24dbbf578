#include "Networking/Endpoints/EmailSignature.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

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
    QCoro::Task<QByteArray> sent = sendRoute(client_, emailSignatureReadRoute, {{}, query, {}, {}});
    co_return readAnswer<models::EmailSignatureSettings>(emailSignatureReadRoute, co_await sent);
}

QCoro::Task<models::EmailSignatureSettings>
EmailSignatureEndpoints::updateEmailSignature(models::EmailSignatureUpdateBody body, QUuid idempotencyKey)
{
    const APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(idempotencyKey).toUtf8()}};
    QCoro::Task<QByteArray> sent = sendRoute(client_, emailSignatureUpdateRoute, {{}, {}, encodeJson(body), headers});
    co_return readAnswer<models::EmailSignatureSettings>(emailSignatureUpdateRoute, co_await sent);
}

} // namespace talvo::net
