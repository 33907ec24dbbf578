#include "DesktopAuth/HttpExchange.h"

#include "Networking/APIError.h"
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
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(
        post ? network.post(request, body) : network.get(request), [](QNetworkReply* r) { r->deleteLater(); });
    co_await qCoro(reply.get()).waitForFinished();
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
