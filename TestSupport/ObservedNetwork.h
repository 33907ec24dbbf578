#pragma once

// A QNetworkAccessManager that knows whether the client has heard that each
// request body went out. Qt's network thread reports an upload only after it
// has written it, so a fake server may hold a request before the client hears
// of its upload; a test that moved the clock in between would see the client
// note that movement after the clock had moved, and its inactivity limit
// begin that much later. Waiting for uploadsReported() as well as for the held
// request puts the two in order.

#include <QList>
#include <QNetworkAccessManager>
#include <QPointer>

namespace talvo::testing {

class ObservedNetwork final : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

    // Every running request with a body has reported the whole body sent.
    bool uploadsReported() const;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;

private:
    QList<QPointer<QNetworkReply>> uploading_;
};

} // namespace talvo::testing
