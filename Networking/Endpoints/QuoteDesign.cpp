/*
 * Sends the quote template, cover, design and suggestion requests, and fetches assets by link.
 * Most methods pair a constant Route with an encoded body and let callRoute decode the answer.
 * Assets take another path: quoteDesignRelativeRequest splits the link into decoded segments and
 * query items, and quoteDesignAsset builds a Route from them at run time and returns the raw
 * bytes. Two body constructors convert their input before encoding, so callers pass plain image
 * bytes and plain designs.
 */
#include "Networking/Endpoints/QuoteDesign.h"

#include "Networking/Endpoints/RouteAnswer.h"

#include <QUrl>
#include <QUrlQuery>

#include <chrono>

namespace talvo::net {

namespace {

using namespace std::chrono_literals;

constexpr Route quoteTemplateRoute{Method::get, "api/settings/quote-template"};
constexpr Route quoteTemplatePatchRoute{Method::patch, "api/settings/quote-template"};
constexpr Route quoteTemplateLogoRoute{Method::post, "api/settings/quote-template/logo"};
constexpr Route quoteTemplateLogoDeleteRoute{Method::delete_, "api/settings/quote-template/logo"};
constexpr Route quoteCoverQuotaRoute{Method::get, "api/quotes/cover-quota"};
// The nullptr fills the member name, which only AnswerRule::member uses, so that the timeout can
// follow it.
constexpr Route quoteCoverRoute{Method::post, "api/quotes/cover-image", AnswerRule::whole, nullptr, 120s};
constexpr Route quoteDesignRoute{Method::get, "api/quotes/{}/design"};
// The quote sits under "quote" in the answer; only that member is decoded into the QuoteDetail.
constexpr Route quoteDesignPatchRoute{Method::patch, "api/quotes/{}", AnswerRule::member, "quote"};
constexpr Route quoteDesignSuggestRoute{Method::post, "api/quotes/design-suggest", AnswerRule::whole, nullptr, 90s};

} // namespace

// Base64 is pure ASCII, so fromLatin1 loses nothing. The text takes 4 characters per started group
// of 3 bytes: 10 bytes become 16 characters, and empty data an empty string. Inside the
// parentheses, mediaType is the parameter, not the field.
QuoteTemplateLogoBody::QuoteTemplateLogoBody(QString mediaType, const QByteArray& data)
    : mediaType(std::move(mediaType)), imageBase64(QString::fromLatin1(data.toBase64()))
{
}

// No design and an empty design both end as nullopt. The field is written with Field::writeNull,
// so the key still goes out as null instead of being dropped.
QuoteDesignOverrideBody::QuoteDesignOverrideBody(std::optional<models::QuoteDesign> design)
    : designOverride(design && design->isEmpty() ? std::nullopt : std::move(design))
{
}

// Traced: "/api/assets/a%20b.png?v=1&v=2" gives the segments "assets" and "a b.png" and the single
// query item v=2. A fragment is not carried over.
std::optional<QuoteDesignLink> quoteDesignRelativeRequest(const QString& link)
{
    if (!link.startsWith(QLatin1String("/api/")))
        return std::nullopt;
    // StrictMode makes a malformed link invalid; the tolerant mode would try to repair it.
    const QUrl url(link, QUrl::StrictMode);
    // isRelative only means that there is no scheme, so "//host/x" would pass it; hence the
    // separate host test.
    if (!url.isValid() || !url.isRelative() || !url.host().isEmpty())
        return std::nullopt;
    // Decoded first, then checked: "/api/%2E%2E/x" is "/api/../x".
    const QString path = url.path(QUrl::FullyDecoded);
    // mid(5) below cuts exactly this prefix, so the decoded path must have it too.
    if (!path.startsWith(QLatin1String("/api/")))
        return std::nullopt;
    QuoteDesignLink result;
    // Splitting the decoded path makes "%2F" a separator as well: "x%2F..%2Fy" yields a ".."
    // segment and is refused. Empty parts are kept, so "/api/" and a trailing slash are refused
    // too, and a result has at least one segment.
    result.segments = path.mid(5).split(QLatin1Char('/'));
    for (const QString& segment : std::as_const(result.segments))
        if (segment.isEmpty() || segment == QLatin1String(".") || segment == QLatin1String(".."))
            return std::nullopt;
    const QUrlQuery query(url);
    for (const auto& [name, value] : query.queryItems(QUrl::FullyDecoded)) {
        // A repeated name keeps its first position but takes the last value: a=1&b=2&a=3 becomes
        // a=3, b=2.
        const auto same = std::find_if(result.query.begin(), result.query.end(),
                                       [wanted = name](const auto& item) { return item.first == wanted; });
        if (same != result.query.end())
            same->second = value;
        else
            result.query.append({name, value});
    }
    return result;
}

QCoro::Task<models::QuoteTemplateView> QuoteDesignEndpoints::quoteTemplate()
{
    return callRoute<models::QuoteTemplateView>(client_, quoteTemplateRoute, {});
}

QCoro::Task<models::QuoteTemplateView> QuoteDesignEndpoints::updateQuoteTemplate(models::QuoteTemplatePatch patch,
                                                                                 QString idempotencyKey)
{
    return callRoute<models::QuoteTemplateView>(
        client_, quoteTemplatePatchRoute, {.body = encodeJson(patch), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::QuoteTemplateView> QuoteDesignEndpoints::uploadQuoteTemplateLogo(QuoteTemplateLogoBody body,
                                                                                     QString idempotencyKey)
{
    return callRoute<models::QuoteTemplateView>(
        client_, quoteTemplateLogoRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::QuoteTemplateView> QuoteDesignEndpoints::deleteQuoteTemplateLogo()
{
    // Sends neither body nor idempotency key, yet the answer must still decode as a template view.
    return callRoute<models::QuoteTemplateView>(client_, quoteTemplateLogoDeleteRoute, {});
}

QCoro::Task<models::QuoteCoverQuota> QuoteDesignEndpoints::quoteCoverQuota()
{
    return callRoute<models::QuoteCoverQuota>(client_, quoteCoverQuotaRoute, {});
}

QCoro::Task<models::QuoteCoverResult> QuoteDesignEndpoints::generateQuoteCover(models::QuoteCoverRequest request,
                                                                               QString idempotencyKey)
{
    return callRoute<models::QuoteCoverResult>(
        client_, quoteCoverRoute, {.body = encodeJson(request), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::QuoteDesignLevelView> QuoteDesignEndpoints::quoteDesign(QString id)
{
    return callRoute<models::QuoteDesignLevelView>(client_, quoteDesignRoute, {.holes = {id}});
}

QCoro::Task<models::QuoteDetail>
QuoteDesignEndpoints::patchQuoteDesign(QString id, std::optional<models::QuoteDesign> designOverride,
                                       std::optional<QString> ifMatch, QString idempotencyKey)
{
    // The constructor turns an empty design into null, so a caller can reset the override with
    // either form.
    const QuoteDesignOverrideBody body(std::move(designOverride));
    return callRoute<models::QuoteDetail>(client_, quoteDesignPatchRoute,
                                          {.holes = {id},
                                           .body = encodeJson(body),
                                           .headers = idempotencyHeaders(idempotencyKey).crmIfMatchText(ifMatch)});
}

QCoro::Task<models::QuoteDesignSuggestResult> QuoteDesignEndpoints::suggestQuoteDesigns(QString description,
                                                                                        QString idempotencyKey)
{
    // Trimming and cutting happen in the request type's constructor; the text is passed on
    // untouched here.
    const models::QuoteDesignSuggestRequest body(description);
    return callRoute<models::QuoteDesignSuggestResult>(
        client_, quoteDesignSuggestRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<QByteArray> QuoteDesignEndpoints::quoteDesignAsset(QString link)
{
    const std::optional<QuoteDesignLink> request = quoteDesignRelativeRequest(link);
    // This method is a coroutine, so the error surfaces when the caller awaits the task, not at
    // the call itself.
    if (!request)
        throw APIError::unexpectedResponse();
    // One hole per segment, so each goes through the client's segment rule.
    QByteArray pattern("api");
    // Two segments give "api/{}/{}". The number of holes must match the segments passed below.
    for (qsizetype i = 0; i < request->segments.size(); ++i)
        pattern += "/{}";
    // The Route gets a pointer into pattern's buffer, so pattern must not change or go away while
    // the Route is in use.
    const Route assetRoute{Method::get, pattern.constData(), AnswerRule::raw};
    Query query;
    for (const auto& [name, value] : request->query)
        query.text(name, value);
    QCoro::Task<QByteArray> sent =
        callRoute<QByteArray>(client_, assetRoute, {.holes = request->segments, .query = query});
    // Awaiting here, instead of returning the task as the other methods do, keeps pattern,
    // assetRoute and request alive in the coroutine frame until the bytes have arrived.
    co_return co_await sent;
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::QuoteTemplateLogoBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::QuoteDesignOverrideBody)
