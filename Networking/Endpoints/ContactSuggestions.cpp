#include "Networking/Endpoints/ContactSuggestions.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route contactSuggestionsListRoute{Method::get, "api/contact-suggestions"};
constexpr Route contactSuggestionsCountRoute{Method::get, "api/contact-suggestions/count"};
constexpr Route contactSuggestionsGenerateRoute{Method::post, "api/contact-suggestions/generate"};
constexpr Route contactSuggestionsAcceptRoute{Method::post, "api/contact-suggestions/{}/accept"};
constexpr Route contactSuggestionsRejectRoute{Method::post, "api/contact-suggestions/{}/reject"};
constexpr Route contactSuggestionsResolveRoute{Method::post, "api/contact-suggestions/{}/resolve"};

} // namespace

QCoro::Task<QList<models::ContactSuggestionWithDetails>>
ContactSuggestionEndpoints::listContactSuggestions(qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit);
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSuggestionsListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::ContactSuggestionWithDetails>>(contactSuggestionsListRoute, co_await sent);
}

QCoro::Task<models::ContactSuggestionCountResponse> ContactSuggestionEndpoints::contactSuggestionCount()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSuggestionsCountRoute, {});
    co_return readAnswer<models::ContactSuggestionCountResponse>(contactSuggestionsCountRoute, co_await sent);
}

QCoro::Task<models::ContactSuggestionGenerateResponse>
ContactSuggestionEndpoints::generateContactSuggestions(qint64 limit)
{
    const models::GenerateContactSuggestionsBody body{limit};
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSuggestionsGenerateRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ContactSuggestionGenerateResponse>(contactSuggestionsGenerateRoute, co_await sent);
}

QCoro::Task<models::ContactSuggestionAcceptResponse> ContactSuggestionEndpoints::acceptContactSuggestion(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSuggestionsAcceptRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::ContactSuggestionAcceptResponse>(contactSuggestionsAcceptRoute, co_await sent);
}

QCoro::Task<models::ContactSuggestion> ContactSuggestionEndpoints::rejectContactSuggestion(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSuggestionsRejectRoute, {{id}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::ContactSuggestion>(contactSuggestionsRejectRoute, co_await sent);
}

QCoro::Task<models::ContactSuggestionResolveResponse>
ContactSuggestionEndpoints::resolveContactSuggestion(QString id, QString existingContactId)
{
    const auto body = models::ResolveContactSuggestionBody::existing(std::move(existingContactId));
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSuggestionsResolveRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ContactSuggestionResolveResponse>(contactSuggestionsResolveRoute, co_await sent);
}

QCoro::Task<models::ContactSuggestionResolveResponse>
ContactSuggestionEndpoints::resolveContactSuggestion(QString id, QString company, std::optional<QString> contactName,
                                                     std::optional<QString> email)
{
    const auto body =
        models::ResolveContactSuggestionBody::new_(std::move(company), std::move(contactName), std::move(email));
    QCoro::Task<QByteArray> sent = sendRoute(client_, contactSuggestionsResolveRoute, {{id}, {}, encodeJson(body), {}});
    co_return readAnswer<models::ContactSuggestionResolveResponse>(contactSuggestionsResolveRoute, co_await sent);
}

} // namespace talvo::net
