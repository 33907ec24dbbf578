/*
 * Reads contact suggestions and sends the user's decisions on them, one request per method.
 * Decisions carry the suggestion's id in the path; accept and reject add an empty JSON object,
 * while resolve sends a body built by one of two factories. The body types come from the models,
 * so no codecs are defined here.
 */
#include "Networking/Endpoints/ContactSuggestions.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route contactSuggestionsListRoute{Method::get, "api/contact-suggestions"};
constexpr Route contactSuggestionsCountRoute{Method::get, "api/contact-suggestions/count"};
constexpr Route contactSuggestionsGenerateRoute{Method::post, "api/contact-suggestions/generate"};
constexpr Route contactSuggestionsAcceptRoute{Method::post, "api/contact-suggestions/{}/accept"};
constexpr Route contactSuggestionsRejectRoute{Method::post, "api/contact-suggestions/{}/reject"};
// Serves both resolve overloads; the body alone says whether an existing contact or a new one is
// meant.
constexpr Route contactSuggestionsResolveRoute{Method::post, "api/contact-suggestions/{}/resolve"};

} // namespace

QCoro::Task<QList<models::ContactSuggestionWithDetails>>
ContactSuggestionEndpoints::listContactSuggestions(qint64 limit)
{
    // The limit goes into the query without a range check here. The answer is decoded as a bare
    // list, with no wrapping object to unpack.
    return callRoute<QList<models::ContactSuggestionWithDetails>>(
        client_, contactSuggestionsListRoute, {.query = Query().integer(QStringLiteral("limit"), limit)});
}

QCoro::Task<models::ContactSuggestionCountResponse> ContactSuggestionEndpoints::contactSuggestionCount()
{
    return callRoute<models::ContactSuggestionCountResponse>(client_, contactSuggestionsCountRoute, {});
}

QCoro::Task<models::ContactSuggestionGenerateResponse>
ContactSuggestionEndpoints::generateContactSuggestions(qint64 limit)
{
    // Unlike the listing, generation carries its limit in the JSON body.
    const models::GenerateContactSuggestionsBody body{limit};
    return callRoute<models::ContactSuggestionGenerateResponse>(client_, contactSuggestionsGenerateRoute,
                                                                {.body = encodeJson(body)});
}

QCoro::Task<models::ContactSuggestionAcceptResponse> ContactSuggestionEndpoints::acceptContactSuggestion(QString id)
{
    return callRoute<models::ContactSuggestionAcceptResponse>(client_, contactSuggestionsAcceptRoute,
                                                              {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::ContactSuggestion> ContactSuggestionEndpoints::rejectContactSuggestion(QString id)
{
    // The answer type is the plain suggestion, without the details that the listing returns.
    return callRoute<models::ContactSuggestion>(client_, contactSuggestionsRejectRoute,
                                                {.holes = {id}, .body = emptyJsonObject()});
}

// The number of arguments selects the overload, and none has a default. A call with two strings,
// such as an id and "Acme", therefore links to a contact whose id is "Acme"; it does not create
// one for that company.
QCoro::Task<models::ContactSuggestionResolveResponse>
ContactSuggestionEndpoints::resolveContactSuggestion(QString id, QString existingContactId)
{
    const auto body = models::ResolveContactSuggestionBody::existing(std::move(existingContactId));
    return callRoute<models::ContactSuggestionResolveResponse>(client_, contactSuggestionsResolveRoute,
                                                               {.holes = {id}, .body = encodeJson(body)});
}

QCoro::Task<models::ContactSuggestionResolveResponse>
ContactSuggestionEndpoints::resolveContactSuggestion(QString id, QString company, std::optional<QString> contactName,
                                                     std::optional<QString> email)
{
    // contactName and email have the same type, so swapping them still compiles; keep the order
    // company, name, e-mail.
    const auto body =
        models::ResolveContactSuggestionBody::new_(std::move(company), std::move(contactName), std::move(email));
    return callRoute<models::ContactSuggestionResolveResponse>(client_, contactSuggestionsResolveRoute,
                                                               {.holes = {id}, .body = encodeJson(body)});
}

} // namespace talvo::net
