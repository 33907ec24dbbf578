#include "Networking/Endpoints/ContactEnrichment.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route contactStatsRoute{Method::get, "api/contacts/stats"};
constexpr Route contactTessorEnrichRoute{Method::post, "api/contacts/{}/enrich", AnswerRule::whole, nullptr,
                                         tessorEnrichTimeout};
constexpr Route contactEnrichRoute{Method::post, "api/contacts/{}/enrich"};
constexpr Route enrichmentProvidersRoute{Method::get, "api/enrichment/providers"};
constexpr Route contactApplyEnrichmentRoute{Method::post, "api/contacts/{}/apply-enrichment", AnswerRule::member,
                                            "contact"};
constexpr Route contactDismissEnrichmentRoute{Method::post, "api/contacts/{}/apply-enrichment"};
constexpr Route contactPushGoogleRoute{Method::post, "api/contacts/{}/push-google", AnswerRule::any2xx};

} // namespace

QCoro::Task<models::ContactStats> ContactEnrichmentEndpoints::contactStats()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactStatsRoute, {});
    co_return readAnswer<models::ContactStats>(contactStatsRoute, co_await sent);
}

QCoro::Task<models::ContactEnrichmentResponse>
ContactEnrichmentEndpoints::enrichContact(QString id, QString mode, std::optional<QString> provider)
{
    const bool tessor = mode == QLatin1String("tessor");
    const Route& route = tessor ? contactTessorEnrichRoute : contactEnrichRoute;
    const ContactEnrichBody body{std::move(mode), tessor ? std::move(provider) : std::nullopt};
    QCoro::Task<QByteArray> sent = sendRoute(client_, route, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ContactEnrichmentResponse>(route, co_await sent);
}

QCoro::Task<models::EnrichmentProvidersResponse> ContactEnrichmentEndpoints::enrichmentProviders(QString entity)
{
    Query query;
    query.text(QStringLiteral("entity"), entity);
    QCoro::Task<QByteArray> sent = sendRoute(client_, enrichmentProvidersRoute, {{}, query, {}, {}});
    co_return readAnswer<models::EnrichmentProvidersResponse>(enrichmentProvidersRoute, co_await sent);
}

QCoro::Task<models::Contact> ContactEnrichmentEndpoints::applyContactEnrichment(QString id, QMap<QString, bool> fields,
                                                                                QString source)
{
    const ContactApplyEnrichmentBody body{std::move(fields), std::move(source)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactApplyEnrichmentRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::Contact>(contactApplyEnrichmentRoute, co_await sent);
}

QCoro::Task<models::CompanyDismissResponse> ContactEnrichmentEndpoints::dismissContactEnrichment(QString id)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, contactDismissEnrichmentRoute, {{id}, {}, encodeJson(ContactDismissEnrichmentBody{}), {}});
    co_return readAnswer<models::CompanyDismissResponse>(contactDismissEnrichmentRoute, co_await sent);
}

QCoro::Task<> ContactEnrichmentEndpoints::pushContactToGoogle(QString id, std::optional<QString> connectionId)
{
    const ContactPushBody body{std::move(connectionId)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactPushGoogleRoute, {{id}, {}, encodeJson(body), {}});
    readAnswer<EmptyResponse>(contactPushGoogleRoute, co_await sent);
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::ContactEnrichBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactApplyEnrichmentBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::ContactDismissEnrichmentBody)
