#include "Networking/Endpoints/Assets.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route companyAssetsRoute{Method::get, "api/companies/{}/assets"};
constexpr Route assetRoute{Method::get, "api/assets/{}"};

} // namespace

namespace AssetsRoutes {

QByteArray companyAssets(const QString& companyId)
{
    return '/' + routeRequest(companyAssetsRoute, {companyId}).encodedPath();
}

QByteArray asset(const QString& assetId) { return '/' + routeRequest(assetRoute, {assetId}).encodedPath(); }

} // namespace AssetsRoutes

QCoro::Task<models::CompanyAssets> AssetEndpoints::companyAssets(QString companyId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyAssetsRoute, {{companyId}, {}, {}, {}});
    co_return readAnswer<models::CompanyAssets>(companyAssetsRoute, co_await sent);
}

QCoro::Task<models::CustomerAssetDetail> AssetEndpoints::asset(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, assetRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::CustomerAssetDetail>(assetRoute, co_await sent);
}

} // namespace talvo::net
