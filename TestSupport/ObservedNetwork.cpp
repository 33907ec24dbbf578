#include "TestSupport/ObservedNetwork.h"

#include <QIODevice>
#include <QNetworkReply>

namespace talvo::testing {

bool ObservedNetwork::uploadsReported() const
{
    for (const QPointer<QNetworkReply>& reply : uploading_) {
        if (reply && !reply->isFinished())
            return false;
    }
    return true;
}

QNetworkReply* ObservedNetwork::createRequest(Operation operation, const QNetworkRequest& request,
                                              QIODevice* outgoingData)
{
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, request, outgoingData);
    // A body of unknown size reports no end to wait for.
    if (!outgoingData || outgoingData->isSequential() || outgoingData->size() <= 0)
        return reply;
    // A test reads uploadsReported() between events, so by then the caller's
    // own slots have seen the same report as this one.
    const QPointer<QNetworkReply> watched(reply);
    uploading_.append(watched);
    connect(reply, &QNetworkReply::uploadProgress, this, [this, watched](qint64 sent, qint64 total) {
        if (total > 0 && sent >= total)
            uploading_.removeAll(watched);
    });
    connect(reply, &QNetworkReply::finished, this, [this, watched] { uploading_.removeAll(watched); });
    return reply;
}

} // namespace talvo::testing
