/*
 * Covers the steps from finding a company to enriching it, each as one callRoute that sends a
 * request and decodes its typed answer. Enrichment is a two-step exchange: an enrich call asks for
 * data, and a later call to the apply path accepts or dismisses the proposal. Nothing is kept here
 * between the two, so the caller must hold the proposal and name the company again. Several rows
 * share a path and differ in method, time-out or body.
 */
#include "Networking/Endpoints/CompanyProspecting.h"

#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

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
// Serves both applying and dismissing. The path is the same, so the body alone tells the service
// which one is meant.
constexpr Route companyApplyEnrichmentRoute{Method::post, "api/companies/{}/apply-enrichment"};
constexpr Route companyRegistrySearchRoute{Method::get, "api/companies/registry-search"};

const QString companyTessorMode = QStringLiteral("tessor");
const QString companyRegistryMode = QStringLiteral("registry");

} // namespace

QCoro::Task<QList<models::CompanyTimelineEvent>> CompanyProspectingEndpoints::companyTimeline(QString id, qint64 limit)
{
    return callRoute<QList<models::CompanyTimelineEvent>>(
        client_, companyTimelineRoute, {.holes = {id}, .query = Query().integer(QStringLiteral("limit"), limit)});
}

QCoro::Task<QList<models::CompanyProspectingItem>> CompanyProspectingEndpoints::companyProspecting(
    std::optional<QString> entity, std::optional<models::CompanyLifecycleStage> lifecycleStage, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit).text(QStringLiteral("entity"), entity);
    // The stage needs its wire text first, so it is added only when there is one. Without it the
    // key is left out, and no empty value is sent.
    if (lifecycleStage)
        query.text(QStringLiteral("lifecycleStage"), wireString(*lifecycleStage));
    return callRoute<QList<models::CompanyProspectingItem>>(client_, companyProspectingRoute, {.query = query});
}

QCoro::Task<QList<models::ContactCompanyAssociation>> CompanyProspectingEndpoints::contactCompanies(QString contactId)
{
    return callRoute<QList<models::ContactCompanyAssociation>>(client_, contactCompaniesRoute, {.holes = {contactId}});
}

QCoro::Task<models::CompanyAssociationResponse>
CompanyProspectingEndpoints::linkContactToCompany(QString contactId, QString companyId, std::optional<bool> isPrimary,
                                                  std::optional<QString> roleAtCompany, QUuid idempotencyKey)
{
    // isPrimary keeps three states: true and false are both written, while none says nothing about
    // the link being primary.
    const CompanyLinkBody body{std::move(companyId), isPrimary, std::move(roleAtCompany)};
    return callRoute<models::CompanyAssociationResponse>(
        client_, contactCompanyLinkRoute,
        {.holes = {contactId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CompanyEnrichmentResponse>
CompanyProspectingEndpoints::enrichCompany(QString id, QString mode, std::optional<QString> vatNumber,
                                           std::optional<QString> ceoName, std::optional<QString> provider)
{
    // The row must be chosen before the next line moves mode into the body, since a moved-from
    // text can no longer be relied on for the comparison. "tessor" gets the 220 s row; "Tessor" or
    // "registry" gets the ordinary one. The reference is to a namespace constant, so nothing is
    // copied.
    const Route& route = mode == companyTessorMode ? companyTessorEnrichRoute : companyEnrichRoute;
    const CompanyEnrichBody body{std::move(mode), std::move(vatNumber), std::move(ceoName), std::move(provider)};
    return callRoute<models::CompanyEnrichmentResponse>(client_, route, {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::CompanyRegistryEnrichResponse> CompanyProspectingEndpoints::enrichCompanyFromRegistry(QString id)
{
    // The values follow the struct's field order, and the three empty ones leave their keys out,
    // which gives {"mode":"registry"}. enrichCompany with the mode "registry" would reach the same
    // path but decode a different answer type.
    const CompanyEnrichBody body{companyRegistryMode, std::nullopt, std::nullopt, std::nullopt};
    return callRoute<models::CompanyRegistryEnrichResponse>(client_, companyEnrichRoute,
                                                            {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::CompanyMutationResponse>
CompanyProspectingEndpoints::applyCompanyEnrichment(QString id, QMap<QString, bool> accepted, QUuid idempotencyKey)
{
    // Fields marked false are sent as well, so a map of nothing but false is still an acceptance
    // body and not a dismissal.
    const CompanyEnrichmentAcceptanceBody body{std::move(accepted)};
    return callRoute<models::CompanyMutationResponse>(
        client_, companyApplyEnrichmentRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::CompanyDismissResponse> CompanyProspectingEndpoints::dismissCompanyEnrichment(QString id,
                                                                                                  QUuid idempotencyKey)
{
    // The default-made body already has dismiss set to true, so this sends {"dismiss":true}.
    // Applying with an empty map sends {"accepted":{}} to the same path, which is a different
    // message.
    return callRoute<models::CompanyDismissResponse>(client_, companyApplyEnrichmentRoute,
                                                     {.holes = {id},
                                                      .body = encodeJson(CompanyEnrichmentDismissalBody{}),
                                                      .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::RegistrySearchResponse> CompanyProspectingEndpoints::searchCompanyRegistry(QString query)
{
    Query items;
    // text is used here, not the nonEmpty of the company list, so an empty search still sends its
    // "q" key.
    items.text(QStringLiteral("q"), query);
    return callRoute<models::RegistrySearchResponse>(client_, companyRegistrySearchRoute, {.query = items});
}

} // namespace talvo::net

// The three bodies with data and the fixed dismissal body each need a codec, because encodeJson is
// called on all four above.
TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyLinkBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyEnrichBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyEnrichmentAcceptanceBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::CompanyEnrichmentDismissalBody)
