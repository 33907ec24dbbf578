#include "Networking/Endpoints/CompanyProspecting.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route companyTimelineRoute{Method::get, "api/companies/{}/timeline"};
constexpr Route companyProspectingRoute{Method::get, "api/companies/prospecting"};
constexpr Route contactCompaniesRoute{Method::get, "api/contacts/{}/companies"};
constexpr Route contactCompanyLinkRoute{Method::post, "api/contacts/{}/companies"};
constexpr Route companyEnrichRoute{Method::post, "api/companies/{}/enrich"};
// The outside provider searches the web and may take minutes.
constexpr Route companyTessorEnrichRoute{Method::post, "api/companies/{}/enrich", AnswerRule::whole, nullptr,
                                         std::chrono::seconds(220)};
constexpr Route companyApplyEnrichmentRoute{Method::post, "api/companies/{}/apply-enrichment"};
constexpr Route companyRegistrySearchRoute{Method::get, "api/companies/registry-search"};

const QString companyTessorMode = QStringLiteral("tessor");
const QString companyRegistryMode = QStringLiteral("registry");

} // namespace

QCoro::Task<QList<models::CompanyTimelineEvent>> CompanyProspectingEndpoints::companyTimeline(QString id, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyTimelineRoute, {{id}, query, {}, {}});
    co_return readAnswer<QList<models::CompanyTimelineEvent>>(companyTimelineRoute, co_await sent);
}

QCoro::Task<QList<models::CompanyProspectingItem>> CompanyProspectingEndpoints::companyProspecting(
    std::optional<QString> entity, std::optional<models::CompanyLifecycleStage> lifecycleStage, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("entity"), entity);
    if (lifecycleStage)
        query.text(QStringLiteral("lifecycleStage"), wireString(*lifecycleStage));
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyProspectingRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::CompanyProspectingItem>>(companyProspectingRoute, co_await sent);
}

QCoro::Task<QList<models::ContactCompanyAssociation>> CompanyProspectingEndpoints::contactCompanies(QString contactId)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactCompaniesRoute, {{contactId}, {}, {}, {}});
    co_return readAnswer<QList<models::ContactCompanyAssociation>>(contactCompaniesRoute, co_await sent);
}

QCoro::Task<models::CompanyAssociationResponse>
CompanyProspectingEndpoints::linkContactToCompany(QString contactId, QString companyId, std::optional<bool> isPrimary,
                                                  std::optional<QString> roleAtCompany, QUuid idempotencyKey)
{
    const CompanyLinkBody body{std::move(companyId), isPrimary, std::move(roleAtCompany)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactCompanyLinkRoute,
                                             {{contactId}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CompanyAssociationResponse>(contactCompanyLinkRoute, co_await sent);
}

QCoro::Task<models::CompanyEnrichmentResponse>
CompanyProspectingEndpoints::enrichCompany(QString id, QString mode, std::optional<QString> vatNumber,
                                           std::optional<QString> ceoName, std::optional<QString> provider)
{
    const Route& route = mode == companyTessorMode ? companyTessorEnrichRoute : companyEnrichRoute;
    const CompanyEnrichBody body{std::move(mode), std::move(vatNumber), std::move(ceoName), std::move(provider)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, route, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::CompanyEnrichmentResponse>(route, co_await sent);
}

QCoro::Task<models::CompanyRegistryEnrichResponse> CompanyProspectingEndpoints::enrichCompanyFromRegistry(QString id)
{
    const CompanyEnrichBody body{companyRegistryMode, std::nullopt, std::nullopt, std::nullopt};
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyEnrichRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::CompanyRegistryEnrichResponse>(companyEnrichRoute, co_await sent);
}

QCoro::Task<models::CompanyMutationResponse>
CompanyProspectingEndpoints::applyCompanyEnrichment(QString id, QMap<QString, bool> accepted, QUuid idempotencyKey)
{
    const CompanyEnrichmentAcceptanceBody body{std::move(accepted)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyApplyEnrichmentRoute,
                                             {{id}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CompanyMutationResponse>(companyApplyEnrichmentRoute, co_await sent);
}

QCoro::Task<models::CompanyDismissResponse> CompanyProspectingEndpoints::dismissCompanyEnrichment(QString id,
                                                                                                  QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, companyApplyEnrichmentRoute,
                  {{id}, {}, encodeJson(CompanyEnrichmentDismissalBody{}), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::CompanyDismissResponse>(companyApplyEnrichmentRoute, co_await sent);
}

QCoro::Task<models::RegistrySearchResponse> CompanyProspectingEndpoints::searchCompanyRegistry(QString query)
{
    Query items;
    items.text(QStringLiteral("q"), query);
    QCoro::Task<QByteArray> sent = sendRoute(client_, companyRegistrySearchRoute, {{}, items, {}, {}});
    co_return readAnswer<models::RegistrySearchResponse>(companyRegistrySearchRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyLinkBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyEnrichBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyEnrichmentAcceptanceBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyEnrichmentDismissalBody)
