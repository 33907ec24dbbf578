#include "Networking/Endpoints/Companies.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route companyListRoute{Method::get, "api/companies"};
constexpr Route companyRoute{Method::get, "api/companies/{}"};
constexpr Route companyCreateRoute{Method::post, "api/companies", AnswerRule::member, "company"};
constexpr Route companyPatchRoute{Method::patch, "api/companies/{}", AnswerRule::member, "company"};
constexpr Route companyPurchasesRoute{Method::get, "api/companies/{}/purchases"};
constexpr Route companyMergeRoute{Method::post, "api/companies/{}/merge"};

APIRequest::Headers companyKeyHeaders(const QUuid& key, std::optional<qint64> expectedUpdatedAt = std::nullopt)
{
    APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(key).toUtf8()}};
    if (expectedUpdatedAt)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*expectedUpdatedAt)});
    return headers;
}

} // namespace

QCoro::Task<QList<models::CompanyListItem>>
CompanyEndpoints::listCompanies(std::optional<QString> entity,
                                std::optional<models::CompanyLifecycleStage> lifecycleStage,
                                std::optional<QString> query, qint64 limit)
{
    Query items;
    items.integer(QStringLiteral("limit"), limit).text(QStringLiteral("entity"), entity);
    if (lifecycleStage)
        items.text(QStringLiteral("lifecycleStage"), wireString(*lifecycleStage));
    items.nonEmpty(QStringLiteral("q"), query);
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyListRoute, {{}, items, {}, {}});
    co_return readAnswer<QList<models::CompanyListItem>>(companyListRoute, co_await sent);
}

QCoro::Task<models::CompanyOverview> CompanyEndpoints::company(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::CompanyOverview>(companyRoute, co_await sent);
}

QCoro::Task<models::Company> CompanyEndpoints::createCompany(models::CompanyInsert insert, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, companyCreateRoute, {{}, {}, encodeJson(insert), companyKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::Company>(companyCreateRoute, co_await sent);
}

QCoro::Task<models::Company> CompanyEndpoints::updateCompany(QString id, models::CompanyPatch patch,
                                                             QUuid idempotencyKey,
                                                             std::optional<qint64> expectedUpdatedAt)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, companyPatchRoute,
                  {{id}, {}, encodeJson(patch), companyKeyHeaders(idempotencyKey, expectedUpdatedAt)});
    co_return readAnswer<models::Company>(companyPatchRoute, co_await sent);
}

QCoro::Task<models::CompanyPurchases> CompanyEndpoints::companyPurchases(QString id, std::optional<qint64> months)
{
    Query query;
    query.integer(QStringLiteral("months"), months);
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyPurchasesRoute, {{id}, query, {}, {}});
    co_return readAnswer<models::CompanyPurchases>(companyPurchasesRoute, co_await sent);
}

QCoro::Task<models::CompanyMergeResult> CompanyEndpoints::mergeCompany(QString id, QString sourceId,
                                                                       QUuid idempotencyKey)
{
    const CompanyMergeBody body{std::move(sourceId)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, companyMergeRoute, {{id}, {}, encodeJson(body), companyKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::CompanyMergeResult>(companyMergeRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyMergeBody)
