/*
 * Turns contact enrichment calls into single HTTP requests: a method picks a constexpr Route,
 * supplies its path hole, query or JSON body as needed, and returns the task that callRoute gives
 * back. None of the methods awaits anything itself. They share only the client_ reference, so the
 * APIClient must outlive the endpoints object and its requests.
 */
#include "Networking/Endpoints/ContactEnrichment.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route contactStatsRoute{Method::get, "api/contacts/stats"};
// The nullptr fills the member-name position, which has no use when the whole answer is read, so
// that the timeout can follow it.
constexpr Route contactTessorEnrichRoute{Method::post, "api/contacts/{}/enrich", AnswerRule::whole, nullptr,
                                         tessorEnrichTimeout};
constexpr Route contactEnrichRoute{Method::post, "api/contacts/{}/enrich"};
constexpr Route enrichmentProvidersRoute{Method::get, "api/enrichment/providers"};
constexpr Route contactApplyEnrichmentRoute{Method::post, "api/contacts/{}/apply-enrichment", AnswerRule::member,
                                            "contact"};
// Applying and dismissing post to the same path, and only the body tells them apart. The routes
// stay separate because this answer is not read from a "contact" member.
constexpr Route contactDismissEnrichmentRoute{Method::post, "api/contacts/{}/apply-enrichment"};
constexpr Route contactPushGoogleRoute{Method::post, "api/contacts/{}/push-google", AnswerRule::any2xx};

} // namespace

QCoro::Task<models::ContactStats> ContactEnrichmentEndpoints::contactStats()
{
    return callRoute<models::ContactStats>(client_, contactStatsRoute, {});
}

QCoro::Task<models::ContactEnrichmentResponse>
ContactEnrichmentEndpoints::enrichContact(QString id, QString mode, std::optional<QString> provider)
{
    // Must be computed before mode is moved into the body below; a moved-from string could select
    // the wrong route.
    const bool tessor = mode == QLatin1String("tessor");
    const Route& route = tessor ? contactTessorEnrichRoute : contactEnrichRoute;
    const ContactEnrichBody body{std::move(mode), tessor ? std::move(provider) : std::nullopt};
    return callRoute<models::ContactEnrichmentResponse>(client_, route, {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::EnrichmentProvidersResponse> ContactEnrichmentEndpoints::enrichmentProviders(QString entity)
{
    return callRoute<models::EnrichmentProvidersResponse>(client_, enrichmentProvidersRoute,
                                                          {.query = Query().text(QStringLiteral("entity"), entity)});
}

QCoro::Task<models::Contact> ContactEnrichmentEndpoints::applyContactEnrichment(QString id, QMap<QString, bool> fields,
                                                                                QString source)
{
    // The map is moved in unfiltered, so a field marked false is not removed here.
    const ContactApplyEnrichmentBody body{std::move(fields), std::move(source)};
    return callRoute<models::Contact>(client_, contactApplyEnrichmentRoute, {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::CompanyDismissResponse> ContactEnrichmentEndpoints::dismissContactEnrichment(QString id)
{
    return callRoute<models::CompanyDismissResponse>(
        client_, contactDismissEnrichmentRoute, {.holes = {id}, .body = encodeJson(ContactDismissEnrichmentBody{})});
}

QCoro::Task<> ContactEnrichmentEndpoints::pushContactToGoogle(QString id, std::optional<QString> connectionId)
{
    const ContactPushBody body{std::move(connectionId)};
    return callRoute<void>(client_, contactPushGoogleRoute, {.holes = {id}, .body = encodeJson(body)});
}

} // namespace talvo::net

// One definition for each codec the header declares. ContactPushBody, which the Google push also
// encodes, has its definition in ContactSharing.cpp.
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactEnrichBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactApplyEnrichmentBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDismissEnrichmentBody)
