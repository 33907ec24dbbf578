#pragma once

// Customer assets: the assets of one company with their summary, and one
// asset in detail. `AssetsRoutes` are the family's paths; each identifier is
// one encoded segment, so it can never add a segment, a query or a fragment.
// Stateless; main thread, like the client.

#include "Models/Assets/AssetDetail.h"
#include "Models/Assets/CompanyAssets.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace talvo::net {

// The family's paths below the service's root, each identifier one encoded
// segment. Throw APIError invalidURL for an empty identifier, "." or "..".
namespace AssetsRoutes {
// "/api/companies/{companyId}/assets"
QByteArray companyAssets(const QString& companyId);
// "/api/assets/{assetId}"
QByteArray asset(const QString& assetId);
} // namespace AssetsRoutes

class AssetEndpoints {
public:
    explicit AssetEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::CompanyAssets> companyAssets(QString companyId);
    QCoro::Task<models::CustomerAssetDetail> asset(QString id);

private:
    APIClient& client_;
};

} // namespace talvo::net
