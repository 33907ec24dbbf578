/*
 * Runs an API client against a local fake service and checks what each request looks like on
 * arrival: path, raw query, headers and body. Most tests register a route on crm, run client.send
 * to its end and then read crm.lastRequest(); the refusal tests take the error through failureOf
 * and check that no token was asked for. The fixture's tokens and workspace steer the headers, and
 * some tests change them between sends, so the order of change, send and read matters.
 */
#include "ClientFixture.h"

#include "Networking/WorkspaceHeaders.h"

#include <QCoreApplication>

using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;

namespace {

using RequestBuilding = ClientTest;

// A piece given as QString is encoded as one path segment, while a plain literal counts as path
// text already written. So a literal a%20b.png stays as it is, whereas %2F inside an identifier
// becomes %252F and a slash there becomes %2F.
TEST_F(RequestBuilding, PathPiecesAndQueryReachTheServiceAsWritten)
{
    struct Case {
        const char* name;
        APIRequest request;
        QString path;
        // Kept in encoded form, because a decoded query could not show whether the ampersand in
        // a+b&c=d was sent as %26.
        QString rawQuery;
    };
    // The rows also fix two rules of joining. Pieces meet at a single slash whichever side brings
    // it, so "api/deals/", "42" and "/x/" give /api/deals/42/x/ with the trailing slash kept. An
    // empty query value is sent as "empty=", while an optional without a value leaves its name out
    // altogether.
    const Case cases[] = {
        {"fixed path with a leading slash", APIRequest(Method::get, {"/api/copilot/status"}), "/api/copilot/status",
         ""},
        {"identifier with slash, space and an encoded-looking text",
         APIRequest(Method::get, {"api/deals", QStringLiteral("a/b c%2F")}), "/api/deals/a%2Fb%20c%252F", ""},
        {"identifier with query and fragment marks", APIRequest(Method::get, {"api/deals", QStringLiteral("x?y#z")}),
         "/api/deals/x%3Fy%23z", ""},
        {"what a path segment allows stays as it is",
         APIRequest(Method::get, {"api/deals", QStringLiteral("a!$&'()*+,:=@b-._~")}), "/api/deals/a!$&'()*+,:=@b-._~",
         ""},
        {"semicolon, brackets and quotes are encoded",
         APIRequest(Method::get, {"api/deals", QStringLiteral("a;b[c]\"d")}), "/api/deals/a%3Bb%5Bc%5D%22d", ""},
        {"accented identifier as UTF-8", APIRequest(Method::get, {"api/companies", QStringLiteral("città"), "notes"}),
         "/api/companies/citt%C3%A0/notes", ""},
        {"fixed piece already encoded stays", APIRequest(Method::get, {"api/files/a%20b.png"}), "/api/files/a%20b.png",
         ""},
        {"slashes between pieces are not doubled", APIRequest(Method::get, {"api/deals/", QStringLiteral("42"), "/x/"}),
         "/api/deals/42/x/", ""},
        {"query items in order, plus and ampersand encoded",
         APIRequest(Method::get, {"api/search"})
             .query(QStringLiteral("q"), QStringLiteral("a+b&c=d"))
             .query(QStringLiteral("empty"), QString())
             .query(QStringLiteral("absent"), std::optional<QString>())
             .query(QStringLiteral("limit"), std::optional<QString>(QStringLiteral("20"))),
         "/api/search", "q=a%2Bb%26c%3Dd&empty=&limit=20"},
    };
    // One route answers whatever path arrives, so a wrongly built path is still recorded and shows
    // up as a mismatch below instead of an unanswered request.
    crm.routeMatching("", QRegularExpression(".*")).reply(FakeReply::json(200, "{}"));
    for (const Case& c : cases) {
        run(client.send(c.request));
        const auto recorded = crm.lastRequest();
        // Stops the test when nothing was recorded, since the checks below dereference the
        // optional.
        ASSERT_TRUE(recorded) << c.name;
        EXPECT_EQ(recorded->path, c.path) << c.name;
        EXPECT_EQ(recorded->rawQuery, c.rawQuery) << c.name;
    }
    // Relies on the row with the query being the last of the table; a row added after it would
    // make lastRequest() return another request.
    EXPECT_EQ(crm.lastRequest()->queryValue(u"q"), QStringLiteral("a+b&c=d")) << "the service reads back what was sent";
}

// The base address may have a path of its own, which goes in front of the request's: /crm and
// api/deals/7 must arrive as /crm/api/deals/7.
TEST_F(RequestBuilding, BaseAddressPathIsKept)
{
    // Shares the fixture's token provider and network, so the base address is what this test
    // varies.
    APIClient nested([this] { return crm.server().url(QStringLiteral("/crm")); }, tokens, network, options());
    crm.route("GET", "/crm/api/deals/7").reply(FakeReply::json(200, "{}"));
    run(nested.send(nested.request(Method::get, {"api/deals", QStringLiteral("7")})));
    EXPECT_EQ(crm.lastRequest()->path, QStringLiteral("/crm/api/deals/7"));
}

// An empty or dot segment would address something else once the path is normalised:
// api/deals/../notes is api/notes, and deleting api/deals/. would mean the whole collection. A
// line break in a header value would begin a new header. Such requests fail as invalidURL instead.
TEST_F(RequestBuilding, RequestsThatCannotBeFormedFailBeforeAnythingIsSent)
{
    struct Case {
        const char* name;
        APIRequest request;
    };
    const Case cases[] = {
        {"empty identifier", APIRequest(Method::get, {"api/deals", QString()})},
        {"dot identifier", APIRequest(Method::delete_, {"api/deals", QStringLiteral(".")})},
        {"dot-dot identifier", APIRequest(Method::delete_, {"api/deals", QStringLiteral(".."), "notes"})},
        {"header value with a line break",
         APIRequest(Method::post, {"api/deals"}).ifMatch(QStringLiteral("7\r\nX-Injected: 1"))},
        {"header name with a space", APIRequest(Method::get, {"api/deals"}).header("X Bad", QStringLiteral("1"))},
    };
    // Anything that did go out would be answered with 200, so a failure below can come only from
    // the client.
    crm.routeMatching("", QRegularExpression(".*")).reply(FakeReply::json(200, "{}"));
    for (const Case& c : cases) {
        const APIError error = failureOf(client.send(c.request));
        EXPECT_EQ(error.kind(), APIError::Kind::invalidURL) << c.name;
        EXPECT_EQ(error.errorDescription(), QStringLiteral("URL non valido.")) << c.name;
    }
    EXPECT_EQ(crm.server().requestCount(), 0);
    EXPECT_TRUE(tokens.calls.isEmpty()) << "no token is asked for a request that cannot go out";
}

// Requests carry the bearer token, so the scheme and host of the base address are checked first.
// Plain http is refused for a remote host though it works for localhost, as the link test in the
// sending tests shows; ftp is refused even on the loopback address.
TEST_F(RequestBuilding, BaseAddressMustKeepTheTokenOffTheOpenNetwork)
{
    const QString bases[] = {"http://crm.example.com", "file:///etc/passwd", "ftp://127.0.0.1/", "not an address"};
    for (const QString& base : bases) {
        APIClient elsewhere([base] { return QUrl(base); }, tokens, network, options());
        const APIError error = failureOf(elsewhere.send(elsewhere.request(Method::get, {"api/me"})));
        EXPECT_EQ(error.kind(), APIError::Kind::invalidURL) << base.toStdString();
    }
    // Covers all four bases at once: the address is judged before the token provider is asked.
    EXPECT_TRUE(tokens.calls.isEmpty());
}

TEST_F(RequestBuilding, EveryRequestCarriesJsonHeadersAndTheBearerToken)
{
    crm.route("DELETE", "/api/deals/9").reply(FakeReply::empty(204));
    run(client.send(client.request(Method::delete_, {"api/deals", QStringLiteral("9")})));
    const auto recorded = crm.lastRequest();
    EXPECT_EQ(recorded->header("Content-Type"), "application/json") << "even without a body";
    EXPECT_EQ(recorded->header("Accept"), "application/json");
    EXPECT_EQ(recorded->header("Authorization"), "Bearer token-1");
    EXPECT_TRUE(recorded->body.isEmpty());
    // This test selects no workspace, so the request must not name one.
    EXPECT_FALSE(recorded->hasHeader("X-Workspace-Id"));
    // One call, with false: the flag says whether a new token is wanted, and a first attempt takes
    // the current one.
    EXPECT_EQ(tokens.calls, QList<bool>{false});
}

TEST_F(RequestBuilding, CallerHeadersReplaceTheClientsOwn)
{
    crm.route("POST", "/api/forms").reply(FakeReply::json(200, "{}"));
    // json() comes after the content type was set and must leave it alone: it supplies the body,
    // here one that is not JSON at all.
    run(client.send(client.request(Method::post, {"api/forms"})
                        .header("content-type", QStringLiteral("application/x-www-form-urlencoded"))
                        .idempotencyKey(QStringLiteral("k-1"))
                        .ifMatch(QStringLiteral("7"))
                        .json("a=1")));
    const auto recorded = crm.lastRequest();
    // Header names match without regard to case, so the caller's content-type takes the place of
    // the client's Content-Type. Comparing the whole list catches a second value sent beside it.
    EXPECT_EQ(recorded->headerValues("Content-Type"), QList<QByteArray>{"application/x-www-form-urlencoded"});
    EXPECT_EQ(recorded->header("Accept"), "application/json");
    EXPECT_EQ(recorded->header("Idempotency-Key"), "k-1");
    EXPECT_EQ(recorded->header("X-CRM-If-Match"), "7");
    EXPECT_EQ(recorded->body, "a=1");
}

TEST_F(RequestBuilding, CallerAuthorizationSurvivesOnlyWithoutAToken)
{
    // Both tokens are accepted, so neither send is refused and repeated, and lastRequest() is the
    // first and only attempt of each.
    crm.acceptTokens({QStringLiteral("token-1"), QStringLiteral("caller")});
    crm.route("GET", "/api/me").reply(FakeReply::json(200, "{}"));
    // The same request is sent twice, so the only difference between the two sends is what the
    // provider holds.
    const auto request =
        client.request(Method::get, {"api/me"}).header("Authorization", QStringLiteral("Bearer caller"));
    run(client.send(request));
    EXPECT_EQ(crm.lastRequest()->header("Authorization"), "Bearer token-1");

    // With no current token the provider gives none, and only then does the caller's own
    // Authorization go out.
    tokens.current.reset();
    run(client.send(request));
    EXPECT_EQ(crm.lastRequest()->header("Authorization"), "Bearer caller");
}

// The workspace can be named by the caller's header or by the provider, and the caller's header
// wins. An id always travels with a strict value of 1; without an id neither header is sent.
TEST_F(RequestBuilding, WorkspaceHeadersFollowTheProviderOrTheCaller)
{
    struct Case {
        const char* name;
        std::optional<QString> provided;
        QList<std::pair<QByteArray, QString>> callerHeaders;
        QByteArray sentId;     // null: not sent
        QByteArray sentStrict; // null: not sent
        // False when the caller has pinned the id: the provider is then left alone both before the
        // request and after the answer.
        bool providerAsked;
    };
    // From the provider, std::nullopt and an empty text count alike as no workspace. A strict
    // value without an id pins nothing, so in the last row the provider is still asked and the
    // caller's 0 gives way to 1.
    const Case cases[] = {
        {"provider names one", QStringLiteral("ws-1"), {}, "ws-1", "1", true},
        {"provider names none", std::nullopt, {}, {}, {}, true},
        {"provider names an empty one", QString(), {}, {}, {}, true},
        {"caller pins it in lower case", QStringLiteral("ws-1"), {{"x-workspace-id", "ws-9"}}, "ws-9", "1", false},
        {"caller pins it with its own strict value",
         QStringLiteral("ws-1"),
         {{"X-Workspace-Id", "ws-9"}, {"X-Workspace-Strict", "1"}},
         "ws-9",
         "1",
         false},
        {"caller strict value without id is replaced",
         QStringLiteral("ws-1"),
         {{"X-Workspace-Strict", "0"}},
         "ws-1",
         "1",
         true},
    };
    crm.route("GET", "/api/deals").reply(FakeReply::json(200, "[]"));
    for (const Case& c : cases) {
        workspace = c.provided;
        // The counter runs on across sends, so it starts again at zero for each case.
        workspaceAsked = 0;
        APIRequest request = client.request(Method::get, {"api/deals"});
        for (const auto& [name, value] : c.callerHeaders)
            request.header(name, value);
        run(client.send(request));
        const auto recorded = crm.lastRequest();
        EXPECT_EQ(recorded->header(WorkspaceHeaders::workspaceIdHeader), c.sentId) << c.name;
        // An absent header gives an empty list and a repeated one a list of two, so this check
        // tells both from a single value.
        EXPECT_EQ(recorded->headerValues(WorkspaceHeaders::strictHeader),
                  c.sentStrict.isNull() ? QList<QByteArray>{} : QList<QByteArray>{c.sentStrict})
            << c.name;
        // Asked once to build the request, and once more after the answer when one was sent.
        const int expectedAsks = !c.providerAsked ? 0 : (c.sentId.isNull() ? 1 : 2);
        EXPECT_EQ(workspaceAsked, expectedAsks) << c.name;
    }
}

// When the answer comes in, the client asks the provider again and compares. If the workspace is
// no longer the one the request was sent for, the call fails as cancelled, although the service
// has carried it out.
TEST_F(RequestBuilding, AnswerForAWorkspaceNoLongerSelectedIsDropped)
{
    struct Case {
        const char* name;
        QString before;
        std::optional<QString> after;
    };
    const Case cases[] = {
        {"another workspace selected", QStringLiteral("ws-1"), QStringLiteral("ws-2")},
        {"no workspace selected any more", QStringLiteral("ws-2"), std::nullopt},
    };
    // Read by the reply handler while a request is being served, so each case must set it before
    // its send.
    std::optional<QString> switchTo;
    auto route = crm.route("POST", "/api/notes");
    // The blocking call makes sure the workspace has changed before the reply is returned, and the
    // change itself runs on the application's thread. It needs the handler to run on another
    // thread: a blocking queued call to one's own thread never returns.
    route.replyWith([&](const talvo::testing::RecordedRequest&) {
        // The user switches workspace while the service works on the request.
        QMetaObject::invokeMethod(
            qApp, [&] { workspace = switchTo; }, Qt::BlockingQueuedConnection);
        // A plain success, so the failure seen by the caller can come only from the switch.
        return FakeReply::json(201, R"({"id":"n1"})");
    });
    for (const Case& c : cases) {
        workspace = c.before;
        switchTo = c.after;
        const APIError error = failureOf(client.send(client.request(Method::post, {"api/notes"}).json("{}")));
        EXPECT_EQ(error.kind(), APIError::Kind::transport) << c.name;
        EXPECT_EQ(error.transportError().code, TransportError::Code::cancelled) << c.name;
        EXPECT_EQ(error.errorDescription(), QStringLiteral("Operazione annullata.")) << c.name;
    }
    EXPECT_EQ(route.hits(), 2) << "the service did run them";
}

} // namespace
