#pragma once

// One plain HTTP exchange with the identity provider: no redirect is
// followed, a POST goes out at most once, an answer past 1 MiB is cut off, a
// failed transfer is an APIError (transport; answerTooLarge for the size),
// any status is handed back with the body. Thread of the network manager.

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QNetworkRequest>

class QNetworkAccessManager;

namespace talvo::auth {

struct HttpAnswer {
    int status = 0;
    QByteArray body;
};

// `body` empty and `post` false: a GET.
QCoro::Task<HttpAnswer> exchangeHttp(QNetworkAccessManager& network, QNetworkRequest request, bool post,
                                     QByteArray body);

} // namespace talvo::auth
