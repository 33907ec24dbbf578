/*
 * Maps each company operation to one Route row and one callRoute, which sends the request and
 * decodes the answer into the type named in the call. The methods are not coroutines: they build
 * query, body and headers at once and return callRoute's task. Creation and update differ from the
 * rest in taking just one member of the answer.
 */
#include "Networking/Endpoints/Companies.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

namespace talvo::net {

namespace {

constexpr Route companyListRoute{Method::get, "api/companies"};
constexpr Route companyRoute{Method::get, "api/companies/{}"};
// The member rule picks "company" out of the answer, so callRoute can decode a plain Company
// without a wrapper type.
constexpr Route companyCreateRoute{Method::post, "api/companies", AnswerRule::member, "company"};
constexpr Route companyPatchRoute{Method::patch, "api/companies/{}", AnswerRule::member, "company"};
constexpr Route companyPurchasesRoute{Method::get, "api/companies/{}/purchases"};
constexpr Route companyMergeRoute{Method::post, "api/companies/{}/merge"};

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
    // With limit 50, an empty entity, no stage and an empty query, the request carries limit=50
    // and an empty entity, but no "q".
    items.nonEmpty(QStringLiteral("q"), query);
    return callRoute<QList<models::CompanyListItem>>(client_, companyListRoute, {.query = items});
}

QCoro::Task<models::CompanyOverview> CompanyEndpoints::company(QString id)
{
    return callRoute<models::CompanyOverview>(client_, companyRoute, {.holes = {id}});
}

QCoro::Task<models::Company> CompanyEndpoints::createCompany(models::CompanyInsert insert, QUuid idempotencyKey)
{
    return callRoute<models::Company>(client_, companyCreateRoute,
                                      {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Company> CompanyEndpoints::updateCompany(QString id, models::CompanyPatch patch,
                                                             QUuid idempotencyKey,
                                                             std::optional<qint64> expectedUpdatedAt)
{
    // crmIfMatch adds to the header set that already holds the idempotency key, so both travel
    // with the one PATCH.
    return callRoute<models::Company>(client_, companyPatchRoute,
                                      {.holes = {id},
                                       .body = encodeJson(patch),
                                       .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(expectedUpdatedAt)});
}

QCoro::Task<models::CompanyPurchases> CompanyEndpoints::companyPurchases(QString id, std::optional<qint64> months)
{
    return callRoute<models::CompanyPurchases>(
        client_, companyPurchasesRoute, {.holes = {id}, .query = Query().integer(QStringLiteral("months"), months)});
}

QCoro::Task<models::CompanyMergeResult> CompanyEndpoints::mergeCompany(QString id, QString sourceId,
                                                                       QUuid idempotencyKey)
{
    // The direction matters: merging "B" into "A" means id "A" and sourceId "B". It posts to
    // api/companies/A/merge with {"sourceId":"B"}, and "A" is the company that remains.
    const CompanyMergeBody body{std::move(sourceId)};
    return callRoute<models::CompanyMergeResult>(
        client_, companyMergeRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyMergeBody)
