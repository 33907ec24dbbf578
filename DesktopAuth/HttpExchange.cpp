#include "DesktopAuth/HttpExchange.h"

#include "Networking/APIError.h"
#include "Networking/AnswerLimit.h"
#include "Networking/SingleSendBody.h"
#include "Networking/TransportErrors.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

namespace talvo::auth {

QCoro::Task<HttpAnswer> exchangeHttp(QNetworkAccessManager& network, QNetworkRequest request, bool post,
                                     QByteArray body)
{
    // A redirect would carry the code or the refresh token to wherever it points.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // A code is good once and a refresh may rotate the refresh token: the
    // exchange reaches the provider at most once, even when the connection
    // closes before the answer.
    auto* sentBody = post ? new net::SingleSendBody(std::move(body)) : nullptr;
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        post ? network.post(request, sentBody) : network.get(request), [](QNetworkReply* r) { r->deleteLater(); });
    if (sentBody)
        sentBody->setParent(reply.get());
    const net::AnswerLimitWatch limit(*reply, net::AnswerLimit::identityProvider);
    co_await qCoro(reply.get()).waitForFinished();
    if (limit.exceeded())
        throw net::APIError::transport(
            net::TransportError::network(net::TransportError::Code::answerTooLarge,
                                         QStringLiteral("oltre il limite di %1 byte").arg(limit.limit())));
    // Any answer with a status is the provider's word, whatever Qt's error says about it.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw net::APIError::transport(net::transportError(reply->error(), reply->errorString()));
    HttpAnswer answer;
    answer.status = status.toInt();
    answer.body = reply->readAll();
    co_return std::move(answer);
}

} // namespace talvo::auth
