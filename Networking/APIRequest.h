#pragma once

// One request to the CRM service as an endpoint describes it: method, path
// below the service's base address, query, extra headers, JSON body and
// time-out. The client adds what every request carries (JSON headers, bearer
// token, workspace headers) when it sends it.
//
//     const auto request = client_.request(Method::post, {"api/deals", dealId, "notes"})
//                              .idempotencyKey(key)
//                              .json(encodeJson(body));
//
// A plain value type: build it on any thread, copy it freely.

#include "Support/Clock.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>
#include <optional>
#include <utility>

namespace talvo::net {

enum class Method { get, post, put, patch, delete_ }; // `delete` is a keyword

QByteArray methodName(Method method);

// How a value becomes one path segment.
enum class SegmentRule {
    // What a URL path allows stays as it is: ASCII letters and digits and
    // "-._~!$&'()*+,:=@"; "/", ";", "%", "?", "#", spaces and every byte of a
    // letter outside ASCII are percent-encoded.
    pathCharacters,
    // Only ASCII letters, digits and "-._~" stay (percentEncoded).
    unreservedOnly,
};

// The value as one path segment by the rule.
QByteArray pathSegmentEncoded(const QString& text, SegmentRule rule = SegmentRule::pathCharacters);

// A piece of a request's path.
class PathPart {
public:
    // A fixed piece written in the code ("api/deals", "/api/copilot/status"):
    // taken as it stands, already in URL form; its slashes separate segments.
    PathPart(const char* fixed);
    // A value, such as an identifier: exactly one segment, percent-encoded by
    // `rule`, so that a "/", "?", "#" or "%" in it is data, never structure.
    // An empty value, "." and ".." are refused (the request fails with
    // invalidURL): they would address another resource.
    PathPart(const QString& value, SegmentRule rule = SegmentRule::pathCharacters);

private:
    friend class APIRequest;
    QByteArray encoded_;
    bool refused_ = false;
};

// Percent-encodes every byte of the UTF-8 text except letters, digits and "-._~".
QByteArray percentEncoded(const QString& text);

class APIRequest {
public:
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    using QueryItems = QList<std::pair<QString, QString>>;

    APIRequest(Method method, std::initializer_list<PathPart> path);
    // A path already in URL form, such as one the service handed out.
    static APIRequest withEncodedPath(Method method, QByteArray encodedPath);

    // Adds a query item; items go out in the order added, names and values
    // percent-encoded ("+" and "&" included). No items, no "?".
    APIRequest& query(const QString& name, const QString& value) &;
    APIRequest&& query(const QString& name, const QString& value) &&;
    // Adds the item only when the value is present.
    APIRequest& query(const QString& name, const std::optional<QString>& value) &;
    APIRequest&& query(const QString& name, const std::optional<QString>& value) &&;

    // Sets a header, replacing one of the same name (in any case), also one of
    // those the client sets by itself: "Content-Type" and "Accept" replace the
    // JSON ones, "X-Workspace-Id" pins the workspace. A name or value holding a
    // line break is refused (the request fails with invalidURL).
    APIRequest& header(const QByteArray& name, const QString& value) &;
    APIRequest&& header(const QByteArray& name, const QString& value) &&;
    // "Idempotency-Key": the service runs a repeated request only once.
    APIRequest& idempotencyKey(const QString& key) &;
    APIRequest&& idempotencyKey(const QString& key) &&;
    // "X-CRM-If-Match": the change applies only to this version of the record.
    APIRequest& ifMatch(const QString& version) &;
    APIRequest&& ifMatch(const QString& version) &&;

    // The JSON body (from encodeJson). Without one the request has no body.
    APIRequest& json(QByteArray body) &;
    APIRequest&& json(QByteArray body) &&;

    // Inactivity time-out: the request fails when no byte moves for this long.
    // Unset: 60 s, or 120 s for an answer read as a stream.
    APIRequest& timeout(Duration limit) &;
    APIRequest&& timeout(Duration limit) &&;

    Method method() const { return method_; }
    // Without a leading "/".
    const QByteArray& encodedPath() const { return path_; }
    const QueryItems& queryItems() const { return query_; }
    const Headers& headers() const { return headers_; }
    const std::optional<QByteArray>& body() const { return body_; }
    const std::optional<Duration>& timeoutLimit() const { return timeout_; }
    // Why the request cannot be sent, when a piece of it was refused.
    const QString& refusal() const { return refusal_; }

private:
    APIRequest(Method method, QByteArray path);
    void refuse(const QString& reason);

    Method method_;
    QByteArray path_;
    QueryItems query_;
    Headers headers_;
    std::optional<QByteArray> body_;
    std::optional<Duration> timeout_;
    QString refusal_;
};

// Header lists: the first value of a name, in any case, and setting one in
// place of every earlier value of that name.
std::optional<QByteArray> headerValue(const APIRequest::Headers& headers, QByteArrayView name);
void setHeader(APIRequest::Headers& headers, const QByteArray& name, const QByteArray& value);
void removeHeader(APIRequest::Headers& headers, QByteArrayView name);

} // namespace talvo::net
