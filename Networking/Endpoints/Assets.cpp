/*
 * Pairs two read routes with typed calls, and offers the same routes as plain encoded paths, so a
 * path and its request cannot drift apart.
 */
#include "Networking/Endpoints/Assets.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route companyAssetsRoute{Method::get, "api/companies/{}/assets"};
constexpr Route assetRoute{Method::get, "api/assets/{}"};

} // namespace

namespace AssetsRoutes {

QByteArray companyAssets(const QString& companyId)
{
    // Route texts have no leading slash, so it is added here: "c1" gives
    // "/api/companies/c1/assets".
    return '/' + routeRequest(companyAssetsRoute, {companyId}).encodedPath();
}

QByteArray asset(const QString& assetId) { return '/' + routeRequest(assetRoute, {assetId}).encodedPath(); }

} // namespace AssetsRoutes

QCoro::Task<models::CompanyAssets> AssetEndpoints::companyAssets(QString companyId)
{
    return callRoute<models::CompanyAssets>(client_, companyAssetsRoute, {.holes = {companyId}});
}

QCoro::Task<models::CustomerAssetDetail> AssetEndpoints::asset(QString id)
{
    return callRoute<models::CustomerAssetDetail>(client_, assetRoute, {.holes = {id}});
}

} // namespace talvo::net
