#pragma once

// The shape every endpoint family follows. A family is one file pair
// (`Networking/Endpoints/<Family>.{h,cpp}`) holding one table of route rows
// and, per operation, one call that fills the row's holes, its query, its
// body and its headers, naming only the parts the call has:
//
//     constexpr Route transcriptRoute{Method::get, "api/transcripts/{}"};
//
//     QCoro::Task<models::Transcript> TranscriptEndpoints::transcript(QString id)
//     {
//         return callRoute<models::Transcript>(client_, transcriptRoute, {.holes = {id}});
//     }
//
// An operation that must look at the answer before it returns stays a
// coroutine and names the call's task before awaiting it (GCC 12 mishandles
// temporaries that live across a co_await); so does one whose preparation
// may fail (a date that has no wire form), so that the failure reaches the
// caller through the task like every other.
//
// Each "{}" of a path takes one value as exactly one segment, percent-encoded
// by the row's segment rule (what a URL path allows stays, unless the row
// says otherwise): "/", "?", "#", "%" are data, and an empty value, "." or
// ".." fails with invalidURL before anything is sent. No family builds a
// request by hand.

#include "Networking/APIClient.h"
#include "Networking/APIError.h"
#include "Networking/APIRequest.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Clock.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::net {

// How a route's answer is read.
enum class AnswerRule {
    whole,       // the answer decoded as the result (decoding on failure)
    member,      // one member of the answer object, named by the row
    lenientList, // a JSON array whose bad elements are dropped and counted
    raw,         // the bytes as they came
    any2xx,      // nothing is read: every accepted status is success
};

struct Route {
    Method method;
    const char* path; // below the base address, "{}" for each caller value
    AnswerRule answer = AnswerRule::whole;
    const char* member = nullptr; // for AnswerRule::member
    Duration timeout = APIClient::requestTimeout;
    SegmentRule segments = SegmentRule::pathCharacters; // how the holes are encoded
};

// The query of one request: items in the order added.
class Query {
public:
    // Always sent.
    Query& text(const QString& name, const QString& value);
    Query& integer(const QString& name, qint64 value);
    // "true" or "false", always sent.
    Query& boolean(const QString& name, bool value);
    // Sent only when present.
    Query& text(const QString& name, const std::optional<QString>& value);
    Query& integer(const QString& name, std::optional<qint64> value);
    Query& boolean(const QString& name, std::optional<bool> value);
    // Sent only when present and not empty.
    Query& nonEmpty(const QString& name, const std::optional<QString>& value);
    // "true" only when set; nothing otherwise.
    Query& flag(const QString& name, bool set);
    // The values joined with a single ",", sent even when that is empty.
    Query& joined(const QString& name, const QStringList& values);
    // Sent only when present and its joined text is not empty.
    Query& joinedNonEmpty(const QString& name, const std::optional<QStringList>& values);

    const APIRequest::QueryItems& items() const { return items_; }

private:
    APIRequest::QueryItems items_;
};

enum class MillisecondRounding { truncated, halfAwayFromZero };

// Milliseconds since 1970 as they go on the wire. A value that is not finite
// or does not fit 64 bits fails with invalidURL: nothing is sent.
qint64 wireMilliseconds(double milliseconds, MillisecondRounding rounding);

// The headers of one call, in the order added.
class RouteHeaders {
public:
    RouteHeaders() = default;
    // A list the caller made, sent as it is.
    RouteHeaders(APIRequest::Headers items) : items_(std::move(items)) {}

    RouteHeaders& add(const QByteArray& name, const QByteArray& value);
    // "X-CRM-If-Match": the version of the record the change was made
    // against, sent only when there is one.
    RouteHeaders& crmIfMatch(std::optional<qint64> version);
    // The same with a version text the caller was handed, sent as it is.
    RouteHeaders& crmIfMatchText(const std::optional<QString>& version);
    // "If-Match": the same under the standard name.
    RouteHeaders& ifMatch(std::optional<qint64> version);

    const APIRequest::Headers& items() const { return items_; }

private:
    APIRequest::Headers items_;
};

// "Idempotency-Key": the UUID's 36 characters, upper case.
QString idempotencyText(const QUuid& key);
// The "Idempotency-Key" header of a call the service may receive twice, first
// of the call's headers: a UUID as idempotencyText, or the caller's own text
// as it is (none: no header).
RouteHeaders idempotencyHeaders(const QUuid& key);
RouteHeaders idempotencyHeaders(const QString& key);
RouteHeaders idempotencyHeaders(const std::optional<QString>& key);

// The request of a row with its holes filled. Throws APIError invalidURL when
// the count of values differs from the holes or a value is refused.
APIRequest routeRequest(const Route& route, const QStringList& holes);

// One request: the row, its hole values and the rest of the call.
struct RouteCall {
    QStringList holes;
    Query query;
    std::optional<QByteArray> body; // encoded JSON; none: no body
    RouteHeaders headers;
};

// Sends the row's request through the client and gives back the answer's bytes.
QCoro::Task<QByteArray> sendRoute(APIClient& client, Route route, RouteCall call, CancellationToken token = {});

// "{}": the body of a POST that has nothing to say.
QByteArray emptyJsonObject();

} // namespace talvo::net
