#pragma once

// A stand-in for the CRM service on a loopback FakeHttpServer, speaking its
// conventions: every route checks the bearer token and the workspace headers
// before it answers, a request carrying an "Idempotency-Key" runs once, and a
// storage area takes presigned uploads to disk. Tests and later endpoint
// families add routes in one line:
//
//     FakeCrmService crm;
//     crm.route("POST", "/api/interactions").reply(FakeReply::json(201, R"({"id":"i1"})"));
//     crm.refuseNextRequests(1);                  // the next request gets 401
//     ... client with base crm.baseUrl() and token crm.token() ...
//     EXPECT_EQ(crm.lastRequest()->header("X-Workspace-Id"), "ws-1");
//
// What the service answers on its own, before a route's reply:
// - 401 {"statusMessage":"Unauthorized"} without "Authorization: Bearer <t>"
//   for an accepted token t, and for each request refused on purpose;
// - 400 when "X-Workspace-Id" comes without "X-Workspace-Strict: 1";
// - 403 {"data":{"code":"WORKSPACE_UNAVAILABLE"}} for a workspace the account
//   may not use (once the test named the ones it may);
// - for a repeated "Idempotency-Key" (same method and path): the answer the
//   first request got, when it succeeded; 409 {"data":{"code":
//   "idempotency_pending"}} while the route has not yet decided the first
//   one's answer (a reply function still running).
// Such answers do not count as hits of the route and take none of its replies.
//
// Threads: as FakeHttpServer; scripting is safe from any thread.

#include "TestSupport/FakeHttpServer.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace talvo::testing {

namespace detail {
struct CrmState;
struct CrmRouteState;
} // namespace detail

// A route of the fake service; replies queue as on FakeRoute.
class CrmRoute {
public:
    CrmRoute& reply(FakeReply reply);
    CrmRoute& replyWith(ReplyFunction compute);
    // Bodies go to disk as they arrive (FakeRoute::storeBodiesIn).
    CrmRoute& storeBodiesIn(const QString& folder, qint64 bytesPerSecond = 0);
    // Requests the route answered with one of its replies.
    qsizetype hits() const;

private:
    friend class FakeCrmService;
    CrmRoute(std::shared_ptr<detail::CrmRouteState> state, FakeRoute route);

    std::shared_ptr<detail::CrmRouteState> state_;
    FakeRoute route_;
};

class FakeCrmService {
public:
    static constexpr char defaultToken[] = "token-1";

    FakeCrmService();
    ~FakeCrmService();
    FakeCrmService(const FakeCrmService&) = delete;
    FakeCrmService& operator=(const FakeCrmService&) = delete;

    FakeHttpServer& server() { return server_; }
    QUrl baseUrl() const { return server_.baseUrl(); }

    // The tokens the service accepts (at first only defaultToken).
    void acceptTokens(const QStringList& tokens);
    QString token() const;
    // The next `count` requests to any route get 401, whatever their token.
    void refuseNextRequests(int count = 1);
    // The workspaces the account may use; until called, any.
    void allowWorkspaces(const QStringList& workspaceIds);

    // Routes are tried newest first; the method "" matches any.
    CrmRoute route(const QString& method, const QString& path);
    CrmRoute routeMatching(const QString& method, const QRegularExpression& pathPattern);

    // The storage behind presigned uploads: a PUT to this address needs no
    // token and stores its body on disk (RecordedRequest::bodyFile), read at
    // most `bytesPerSecond` (0: at once). The storage answers 200 unless the
    // test scripts storageRoute(key) otherwise.
    QUrl presignedUploadUrl(const QString& key, qint64 bytesPerSecond = 0);
    // Replies of the storage for that key, newest first; the body still goes to disk.
    FakeRoute storageRoute(const QString& key, qint64 bytesPerSecond = 0);

    QList<RecordedRequest> requests() const { return server_.requests(); }
    std::optional<RecordedRequest> lastRequest() const { return server_.lastRequest(); }
    ::testing::AssertionResult waitForRequests(qsizetype count) const { return server_.waitForRequests(count); }

private:
    CrmRoute add(const QString& method, std::function<bool(const QString&)> pathMatches);

    std::shared_ptr<detail::CrmState> state_;
    QTemporaryDir storage_;
    FakeHttpServer server_;
};

} // namespace talvo::testing
