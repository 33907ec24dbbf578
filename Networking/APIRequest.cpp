/*
 * Builds a request as plain data and sends nothing. PathPart brings each piece of the path into
 * URL form, the APIRequest constructor joins the pieces, and the chained setters fill in the rest
 * in whatever order they are called. A refused path piece or header does not interrupt the chain:
 * the first reason is stored in refusal_ and building goes on, so the path and headers count only
 * while refusal() is empty.
 */
#include "Networking/APIRequest.h"

#include <QUrl>

#include <chrono>

namespace talvo::net {

QByteArray methodName(Method method)
{
    switch (method) {
    case Method::get:
        return QByteArrayLiteral("GET");
    case Method::post:
        return QByteArrayLiteral("POST");
    case Method::put:
        return QByteArrayLiteral("PUT");
    case Method::patch:
        return QByteArrayLiteral("PATCH");
    case Method::delete_:
        return QByteArrayLiteral("DELETE");
    }
    return QByteArrayLiteral("GET");
}

QByteArray percentEncoded(const QString& text) { return QUrl::toPercentEncoding(text); }

PathPart::PathPart(const char* fixed) : encoded_(fixed) {}

QByteArray pathSegmentEncoded(const QString& text, SegmentRule rule)
{
    if (rule == SegmentRule::unreservedOnly)
        return percentEncoded(text);
    // The second argument lists what stays besides letters, digits and "-._~": "a/b@c" becomes
    // "a%2Fb@c" here, but "a%2Fb%40c" under unreservedOnly.
    return QUrl::toPercentEncoding(text, QByteArrayLiteral("!$&'()*+,:=@"));
}

PathPart::PathPart(const QString& value, SegmentRule rule) : encoded_(pathSegmentEncoded(value, rule))
{
    // Encoding cannot defuse these: dots stay as they are under both rules, and append() drops an
    // empty piece, so an empty id between "api/deals" and "notes" would give "api/deals/notes".
    refused_ = value.isEmpty() || value == u"." || value == u"..";
}

namespace {

// Joins pieces with single slashes: "api/deals/" + "42" gives "api/deals/42".
void append(QByteArray& path, QByteArrayView piece)
{
    while (piece.startsWith('/'))
        piece = piece.sliced(1);
    // Returns before the path is touched, so a piece made only of slashes leaves the path's own
    // trailing slash.
    if (piece.isEmpty())
        return;
    while (path.endsWith('/'))
        path.chop(1);
    if (!path.isEmpty())
        path += '/';
    path += piece;
}

bool holdsLineBreak(QByteArrayView bytes)
{
    return bytes.contains('\r') || bytes.contains('\n') || bytes.contains('\0');
}

bool isToken(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    for (const char c : name) {
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')
            || QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

APIRequest::APIRequest(Method method, QByteArray path) : method_(method), path_(std::move(path)) {}

APIRequest::APIRequest(Method method, std::initializer_list<PathPart> path) : method_(method)
{
    for (const PathPart& part : path) {
        if (part.refused_)
            refuse(QStringLiteral("segmento del percorso vuoto o relativo"));
        append(path_, part.encoded_);
    }
    // A trailing slash written in the code stays.
    if (path.size() > 0 && (path.end() - 1)->encoded_.endsWith('/') && !path_.endsWith('/'))
        path_ += '/';
}

APIRequest APIRequest::withEncodedPath(Method method, QByteArray encodedPath)
{
    QByteArray path;
    // Only leading slashes go: "/api/deals/" gives "api/deals/", and "/" alone gives an empty
    // path.
    append(path, encodedPath);
    if (encodedPath.endsWith('/') && !path.isEmpty() && !path.endsWith('/'))
        path += '/';
    return APIRequest(method, std::move(path));
}

void APIRequest::refuse(const QString& reason)
{
    if (refusal_.isEmpty())
        refusal_ = reason;
}

APIRequest& APIRequest::query(const QString& name, const QString& value) &
{
    query_.append({name, value});
    return *this;
}

// Inside the body *this is an lvalue, so the call picks the & overload and does not recurse; the
// other && setters rely on the same rule.
APIRequest&& APIRequest::query(const QString& name, const QString& value) && { return std::move(query(name, value)); }

APIRequest& APIRequest::query(const QString& name, const std::optional<QString>& value) &
{
    if (value)
        query_.append({name, *value});
    return *this;
}

APIRequest&& APIRequest::query(const QString& name, const std::optional<QString>& value) &&
{
    return std::move(query(name, value));
}

APIRequest& APIRequest::header(const QByteArray& name, const QString& value) &
{
    const QByteArray bytes = value.toUtf8();
    // A line break in the value would end this header and start another. The check comes before
    // setHeader(), so after a refusal an earlier value of the name stays.
    if (!isToken(name) || holdsLineBreak(bytes)) {
        refuse(QStringLiteral("intestazione non valida"));
        return *this;
    }
    setHeader(headers_, name, bytes);
    return *this;
}

APIRequest&& APIRequest::header(const QByteArray& name, const QString& value) &&
{
    return std::move(header(name, value));
}

APIRequest& APIRequest::idempotencyKey(const QString& key) & { return header("Idempotency-Key", key); }

APIRequest&& APIRequest::idempotencyKey(const QString& key) && { return std::move(idempotencyKey(key)); }

APIRequest& APIRequest::ifMatch(const QString& version) & { return header("X-CRM-If-Match", version); }

APIRequest&& APIRequest::ifMatch(const QString& version) && { return std::move(ifMatch(version)); }

APIRequest& APIRequest::json(QByteArray body) &
{
    // Even an empty array makes the optional hold a value, so body() then differs from that of a
    // request without json().
    body_ = std::move(body);
    return *this;
}

APIRequest&& APIRequest::json(QByteArray body) && { return std::move(json(std::move(body))); }

APIRequest& APIRequest::timeout(Duration limit) &
{
    timeout_ = limit;
    return *this;
}

APIRequest&& APIRequest::timeout(Duration limit) && { return std::move(timeout(limit)); }

std::optional<QByteArray> headerValue(const APIRequest::Headers& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return std::nullopt;
}

void setHeader(APIRequest::Headers& headers, const QByteArray& name, const QByteArray& value)
{
    // Removing first keeps one entry per name: setting "accept" over "Accept" leaves a single
    // entry, spelled "accept" and now last in the list.
    removeHeader(headers, name);
    headers.append({name, value});
}

void removeHeader(APIRequest::Headers& headers, QByteArrayView name)
{
    headers.removeIf([&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace talvo::net
