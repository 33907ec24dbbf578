/*
 * Checks the asset calls at two levels: through the endpoints against a fake server, and by asking
 * the route builder for its paths directly. Both rest on one rule, that an identifier fills
 * exactly one path segment whatever characters it holds. Identifiers that cannot do so are
 * refused.
 */
#include "Networking/Endpoints/Assets.h"

#include "EndpointTable.h"

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using AssetsRow = EndpointRow<AssetEndpoints>;

// The id is taken by value, so the coroutine's frame owns it after the calling lambda has
// returned. The endpoints are taken by reference and must outlive the task.
QCoro::Task<QString> assetsOfCompany(AssetEndpoints& e, QString companyId)
{
    co_return QString::number((co_await e.companyAssets(companyId)).assets.size());
}

QCoro::Task<QString> assetsDetailId(AssetEndpoints& e, QString id) { co_return (co_await e.asset(id)).asset.id; }

class AssetEndpointsTable : public EndpointTableTest<AssetEndpoints> {
protected:
    AssetEndpoints assets{client};
};

TEST_F(AssetEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<AssetsRow> rows{
        {.name = "assets of a company",
         .call = [](AssetEndpoints& e) -> QCoro::Task<QString> {
             // Both lists are counted, two assets and one location, so "2/1" would expose them if
             // they were swapped.
             const models::CompanyAssets answer = co_await e.companyAssets(QStringLiteral("co_1"));
             co_return QString::number(answer.assets.size()) + QStringLiteral("/")
                 + QString::number(answer.locations.size());
         },
         .reply = FakeReply::json(200, R"({"assets":[{"id":"a1"},{"id":"a2"}],"locations":[{"id":"l1"}]})"),
         .method = "GET",
         .path = "/api/companies/co_1/assets",
         .absent = {"Idempotency-Key"},
         .result = QStringLiteral("2/1")},
        {.name = "company id with / space é % ?",
         .call = [](AssetEndpoints& e) -> QCoro::Task<QString> {
             // The slash in the id becomes %2F and starts no new segment. The empty object still
             // decodes, with no assets.
             co_return QString::number((co_await e.companyAssets(QStringLiteral("a/b c\u00e9%?"))).assets.size());
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/companies/a%2Fb%20c%C3%A9%25%3F/assets",
         .result = QStringLiteral("0")},
        {.name = "an asset id with / stays on the asset route",
         .call = [](AssetEndpoints& e) -> QCoro::Task<QString> {
             // Left raw, this id would reach /api/assets/as-1/movements, another route. The reply
             // has no asset in it, so decoding fails.
             co_return (co_await e.asset(QStringLiteral("as-1/movements"))).asset.id;
         },
         .reply = FakeReply::json(200, R"({"movements":[]})"),
         .method = "GET",
         .path = "/api/assets/as-1%2Fmovements",
         .error = APIError::Kind::decoding},
        {.name = "an asset the service does not know",
         .call = [](AssetEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.asset(QStringLiteral("as-9"))).asset.id;
         },
         .reply = FakeReply::json(404, R"({"message":"Not found"})"),
         .method = "GET",
         .path = "/api/assets/as-9",
         .error = APIError::Kind::notFound},
    };
    for (const AssetsRow& row : rows)
        runRow(assets, row);

    // Percent-encoding cannot help here: an empty id leaves an empty segment, and
    // "/api/companies/../assets" resolves to /api/assets.
    for (const QString& refused : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        runRefused(assets, {.name = "company id refused", .call = [refused](AssetEndpoints& e) {
                                return assetsOfCompany(e, refused);
                            }});
        runRefused(assets, {.name = "asset id refused", .call = [refused](AssetEndpoints& e) {
                                return assetsDetailId(e, refused);
                            }});
    }
}

TEST(AssetsRoutes, EachIdentifierIsOneSegment)
{
    struct Case {
        QString id;
        QByteArray company;
        QByteArray asset;
    };
    // Hyphen, dot, colon and underscore stay readable, while slash, question mark and hash are
    // encoded. A dot inside a longer id is fine; it is the whole segment ".." that is refused.
    const Case cases[] = {
        {QStringLiteral("co_1A9"), "/api/companies/co_1A9/assets", "/api/assets/co_1A9"},
        {QStringLiteral("a-b.c:d"), "/api/companies/a-b.c:d/assets", "/api/assets/a-b.c:d"},
        {QStringLiteral("a/b?c#d"), "/api/companies/a%2Fb%3Fc%23d/assets", "/api/assets/a%2Fb%3Fc%23d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(AssetsRoutes::companyAssets(c.id), c.company);
        EXPECT_EQ(AssetsRoutes::asset(c.id), c.asset);
    }
    // The route builder itself throws, so no request has to exist for the refusal.
    EXPECT_THROW(AssetsRoutes::asset(QStringLiteral("..")), APIError);
}

} // namespace
} // namespace talvo::net::testing
