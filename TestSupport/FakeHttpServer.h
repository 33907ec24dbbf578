#pragma once

// A loopback HTTP server for tests: it records every request and answers from
// replies the test scripts beforehand. The fake services of the CRM and of the
// identity provider are built on it.
//
//     FakeHttpServer server;
//     server.route("GET", "/api/v1/me").reply(FakeReply::json(200, R"({"id":"u1"})"));
//     server.route("POST", "/api/v1/notes")
//         .reply(FakeReply::empty(503))                        // first request
//         .reply(FakeReply::json(201, R"({"id":"n1"})"));      // second and later
//     ... point the client at server.baseUrl() ...
//     ASSERT_TRUE(server.waitForRequests(2));
//     EXPECT_EQ(server.lastRequest()->header("Authorization"), "Bearer t");
//
// Threads: the server answers on its own threads. Scripting (route, reply) and
// reading the record are safe from any thread; the waits run the Qt event loop
// of the calling thread.
//
// Large uploads can go to disk as they arrive (FakeRoute::storeBodiesIn), and
// answers can be sent piece by piece (FakeReply::sentInChunks), so that a test
// sees a transfer break off on either side.
//
// What httplib refuses with a 400 before the fake sees it, unrecorded: methods
// other than GET, HEAD, POST, PUT, PATCH, DELETE and OPTIONS, and a target with
// a second "?" (one inside the query). A request whose body never fully
// arrives is not recorded either, unless its route stores bodies on disk.

#include "TestSupport/Coroutines.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QUrl>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace talvo::testing {

namespace detail {
struct FakeServerState;
}

// One request as the server received it.
struct RecordedRequest {
    // 0 for the first request the server received, then 1, 2, ... A request
    // counts as received once its whole body has arrived.
    qsizetype order = 0;
    QString method;
    // The path exactly as sent, percent-encoding kept ("/contacts/a%2Fb").
    QString path;
    // The query exactly as sent, without the "?".
    QString rawQuery;
    // The query items in the order sent, decoded the way web servers read a
    // query: "+" is a space, then percent-escapes are UTF-8 bytes.
    QList<std::pair<QString, QString>> queryItems;
    // Names as sent; the order is httplib's (sorted by name), not the wire's.
    QList<std::pair<QByteArray, QByteArray>> headers;
    // The body bytes as sent: neither decompressed nor split into form parts
    // (a chunked body is recorded joined, without the chunk framing). Empty
    // when the route stored the body on disk.
    QByteArray body;
    // The body stored on disk by the route (FakeRoute::storeBodiesIn), or empty.
    QString bodyFile;
    // The bytes of the body received, in memory or on disk.
    qint64 bodySize = 0;
    // False when the client went away before the whole body arrived (recorded
    // only for a route that stores bodies on disk; such a request gets no answer).
    bool bodyComplete = true;
    // False when no route answered it (the server said 404).
    bool matched = false;

    // Header lookups ignore the case of the name. header() gives the first
    // value, or a null QByteArray when the header is missing.
    bool hasHeader(QByteArrayView name) const;
    QByteArray header(QByteArrayView name) const;
    QList<QByteArray> headerValues(QByteArrayView name) const;

    // The first value of a query item; nothing when the item is missing.
    std::optional<QString> queryValue(QStringView name) const;
    QStringList queryValues(QStringView name) const;
};

// Lets held replies go. Copies share one gate; a gate serves any number of
// replies and requests. Once released it stays open.
class ReplyGate {
public:
    ReplyGate();

    void release();
    bool isReleased() const;
    // How many requests are waiting at the gate right now.
    int waitingCount() const;

private:
    friend struct detail::FakeServerState;
    struct State;
    std::shared_ptr<State> state_;
};

// A scripted answer. Built with the factories, then adjusted with the
// with... functions, which return a changed copy:
//     FakeReply::json(200, body).withHeader("ETag", "\"7\"").withDelay(50ms)
struct FakeReply {
    int status = 200;
    // Sent as given. Content-Length is always computed from the body (a
    // scripted one is ignored); a body without Content-Type goes out as
    // "text/plain".
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;
    // Waited after the request arrived (and after the gate, if any).
    std::chrono::milliseconds delay{0};
    // When set, the answer waits until the gate is released (or the server
    // stops, which then drops the connection).
    std::optional<ReplyGate> gate;
    // Closes the connection without any HTTP answer. QNetworkAccessManager
    // sends a request again, once, when its connection closes before any
    // answer: a single dropped reply followed by another is invisible to it.
    // Leave the drop as the route's last reply to make the client fail.
    bool dropConnection = false;
    // When set, the body goes out in pieces of this many bytes with a pause
    // before each piece but the first (chunked transfer encoding). A client
    // that goes away meanwhile is counted (FakeHttpServer::abandonedReplies).
    qsizetype chunkSize = 0;
    std::chrono::milliseconds chunkPause{0};
    // Sends the body (chunked), then closes the connection without ending the
    // answer: the client sees the answer break off after these bytes.
    bool cutAfterBody = false;

    static FakeReply empty(int status);
    static FakeReply json(int status, QByteArray body);
    static FakeReply text(int status, QByteArray body);
    static FakeReply bytes(int status, QByteArray body, QByteArray contentType);
    static FakeReply dropped();

    [[nodiscard]] FakeReply withHeader(QByteArray name, QByteArray value) const;
    [[nodiscard]] FakeReply withDelay(std::chrono::milliseconds delay) const;
    [[nodiscard]] FakeReply heldBy(ReplyGate gate) const;
    [[nodiscard]] FakeReply sentInChunks(qsizetype size, std::chrono::milliseconds pause) const;
    [[nodiscard]] FakeReply cutAfterSendingBody() const;
};

// Computes a reply from the request, for fakes that need logic. It runs on a
// server thread, outside the server's lock (it may read the record). An
// exception it throws fails the running test and becomes a 500 answer.
using ReplyFunction = std::function<FakeReply(const RecordedRequest&)>;
// Decides whether a route answers a request. It runs under the server's lock:
// it must not call the server.
using RequestPredicate = std::function<bool(const RecordedRequest&)>;

// A route's queue of replies. Each matched request takes the next one; the
// last one stays and answers every later request. A route with nothing queued
// yet does not match.
class FakeRoute {
public:
    FakeRoute& reply(FakeReply reply);
    FakeRoute& replyWith(ReplyFunction compute);

    // Writes the bodies of the requests this route answers to files in the
    // folder as they arrive ("<n>.body"), instead of keeping them in memory;
    // with a rate, reads them no faster than that many bytes a second. Such a
    // route is chosen before the body arrives, by method, path and predicate
    // seeing an empty body.
    FakeRoute& storeBodiesIn(const QString& folder, qint64 bytesPerSecond = 0);

    // How many requests this route has answered.
    qsizetype hits() const;

private:
    friend struct detail::FakeServerState;
    FakeRoute(std::shared_ptr<detail::FakeServerState> state, qsizetype index);

    std::shared_ptr<detail::FakeServerState> state_;
    qsizetype index_ = 0;
};

class FakeHttpServer {
public:
    // https: TLS with the process's loopback certificate (LoopbackTls.h),
    // which Qt's default configuration then trusts.
    enum class Scheme { http, https };

    // Starts at once on 127.0.0.1 with a port chosen by the system.
    explicit FakeHttpServer(Scheme scheme = Scheme::http);
    // Stops: releases held replies, cuts open connections, joins the threads.
    ~FakeHttpServer();

    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int port() const;
    // "http://127.0.0.1:<port>" (or "https://...")
    QUrl baseUrl() const;
    // The base URL followed by an already encoded path and query ("/a?b=c").
    QUrl url(const QString& encodedPathAndQuery) const;

    // Routes are tried newest first, so that a test can override what a fake
    // service set up before it. Methods are matched exactly ("GET"); an empty
    // method matches any. Paths are compared with the path as sent.
    FakeRoute route(const QString& method, const QString& path);
    // The pattern must match the whole path.
    FakeRoute routeMatching(const QString& method, const QRegularExpression& pathPattern);
    FakeRoute routeWhere(RequestPredicate predicate);

    QList<RecordedRequest> requests() const;
    qsizetype requestCount() const;
    // Answers sent in chunks whose client went away before the last one.
    qsizetype abandonedReplies() const;
    std::optional<RecordedRequest> lastRequest() const;
    // Runs the Qt event loop until at least `count` requests have arrived.
    ::testing::AssertionResult waitForRequests(qsizetype count,
                                               std::chrono::milliseconds ceiling = kEventLoopCeiling) const;

    // The body of the 404 answer to a request no route matched starts with
    // this text.
    static const QByteArray unmatchedBodyPrefix;

    // Stops serving, as the destructor does; later connections are refused.
    // Not from a reply function: it waits for the server's threads.
    void stop();

private:
    std::shared_ptr<detail::FakeServerState> state_;
};

} // namespace talvo::testing
