/*
 * Turns a route row and one call's values into a request, sends it and hands back the answer's
 * bytes undecoded. Query and RouteHeaders gather their items in the order of the calls made on
 * them, and sendRoute copies both onto the request after routeRequest has filled the path. Values
 * that cannot go on the wire, and hole counts that do not match, throw invalidURL before the
 * client is called.
 */
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/Checked.h"

#include <cmath>
#include <limits>

namespace talvo::net {

Query& Query::text(const QString& name, const QString& value)
{
    items_.append({name, value});
    return *this;
}

Query& Query::integer(const QString& name, qint64 value) { return text(name, QString::number(value)); }

Query& Query::boolean(const QString& name, bool value)
{
    return text(name, value ? QStringLiteral("true") : QStringLiteral("false"));
}

Query& Query::text(const QString& name, const std::optional<QString>& value)
{
    // Dereferencing picks the plain QString overload, which appends unconditionally; the integer
    // and boolean pairs work the same way.
    return value ? text(name, *value) : *this;
}

Query& Query::integer(const QString& name, std::optional<qint64> value)
{
    return value ? integer(name, *value) : *this;
}

Query& Query::boolean(const QString& name, std::optional<bool> value) { return value ? boolean(name, *value) : *this; }

Query& Query::nonEmpty(const QString& name, const std::optional<QString>& value)
{
    return value && !value->isEmpty() ? text(name, *value) : *this;
}

Query& Query::flag(const QString& name, bool set) { return set ? text(name, QStringLiteral("true")) : *this; }

Query& Query::joined(const QString& name, const QStringList& values)
{
    return text(name, values.join(QLatin1Char(',')));
}

Query& Query::joinedNonEmpty(const QString& name, const std::optional<QStringList>& values)
{
    if (!values)
        return *this;
    // The test is on the joined text: an empty list and a list holding one empty string are both
    // left out, while two empty strings join to "," and are sent.
    return nonEmpty(name, values->join(QLatin1Char(',')));
}

qint64 wireMilliseconds(double milliseconds, MillisecondRounding rounding)
{
    // For 1500.7 truncation gives 1500 and rounding gives 1501; for -2.5 they give -2 and -3.
    const std::optional<qint64> whole = rounding == MillisecondRounding::truncated
        ? checkedInteger<qint64>(milliseconds)
        : roundedInteger<qint64>(milliseconds);
    if (!whole)
        throw APIError::invalidURL();
    return *whole;
}

// QUuid prints its hex digits in lower case, hence the conversion.
QString idempotencyText(const QUuid& key) { return key.toString(QUuid::WithoutBraces).toUpper(); }

RouteHeaders& RouteHeaders::add(const QByteArray& name, const QByteArray& value)
{
    items_.append({name, value});
    return *this;
}

RouteHeaders& RouteHeaders::crmIfMatch(std::optional<qint64> version)
{
    return version ? add(QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*version)) : *this;
}

RouteHeaders& RouteHeaders::crmIfMatchText(const std::optional<QString>& version)
{
    return version ? add(QByteArrayLiteral("X-CRM-If-Match"), version->toUtf8()) : *this;
}

RouteHeaders& RouteHeaders::ifMatch(std::optional<qint64> version)
{
    return version ? add(QByteArrayLiteral("If-Match"), QByteArray::number(*version)) : *this;
}

RouteHeaders idempotencyHeaders(const QUuid& key) { return idempotencyHeaders(idempotencyText(key)); }

RouteHeaders idempotencyHeaders(const QString& key)
{
    return RouteHeaders().add(QByteArrayLiteral("Idempotency-Key"), key.toUtf8());
}

RouteHeaders idempotencyHeaders(const std::optional<QString>& key)
{
    return key ? idempotencyHeaders(*key) : RouteHeaders();
}

APIRequest routeRequest(const Route& route, const QStringList& holes)
{
    const QByteArray pattern(route.path);
    QByteArray path;
    qsizetype used = 0;
    qsizetype from = 0;
    // Each pass copies the literal text up to the next "{}" and then one encoded value. For
    // "api/chats/{}" the first pass copies "api/chats/" and adds the value; the second finds no
    // hole, copies the empty rest and leaves the loop. The search runs over the pattern, so a
    // value containing "{}" is not taken for a hole.
    for (;;) {
        const qsizetype hole = pattern.indexOf("{}", from);
        path += pattern.mid(from, hole < 0 ? -1 : hole - from);
        if (hole < 0)
            break;
        if (used >= holes.size())
            throw APIError::invalidURL();
        // One encoded segment, refused when empty, "." or "..".
        const APIRequest segment(route.method, {PathPart(holes.at(used++), route.segments)});
        if (!segment.refusal().isEmpty())
            throw APIError::invalidURL();
        path += segment.encodedPath();
        from = hole + 2;
    }
    // Too few values already threw inside the loop; this catches values left over.
    if (used != holes.size())
        throw APIError::invalidURL();
    // The segments are already percent-encoded, so the path goes in as encoded; encoding it again
    // would turn "%20" into "%2520".
    return APIRequest::withEncodedPath(route.method, path);
}

// Row, call and token are taken by value and live in the coroutine's frame, but the client is a
// reference and must outlive the task. As this is a coroutine, an invalidURL thrown by
// routeRequest reaches whoever awaits it.
QCoro::Task<QByteArray> sendRoute(APIClient& client, Route route, RouteCall call, CancellationToken token)
{
    APIRequest request = routeRequest(route, call.holes);
    for (const auto& [name, value] : call.query.items())
        request.query(name, value);
    for (const auto& [name, value] : call.headers.items())
        request.header(name, QString::fromUtf8(value));
    if (call.body)
        request.json(*call.body);
    if (route.timeout != APIClient::requestTimeout)
        request.timeout(route.timeout);
    QCoro::Task<QByteArray> sent = client.send(std::move(request), std::move(token));
    co_return co_await sent;
}

QByteArray emptyJsonObject() { return QByteArrayLiteral("{}"); }

namespace detail {

void answerRuleMismatch(const Route& route)
{
    // qFatal ends the program, which keeps the [[noreturn]] promise readAnswer relies on after its
    // last branch.
    qFatal("La regola di risposta della rotta %s non corrisponde al tipo del risultato", route.path);
}

} // namespace detail

} // namespace talvo::net
