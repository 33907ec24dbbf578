/*
 * Follows requests through what can happen once they are sent: a refused token and the repeat,
 * cancellation, time-outs, redirects, lost connections, and the turning of statuses and bodies
 * into errors or records. Short tests run a send to its end with run or failureOf. Those that must
 * act in mid-flight begin it with start, hold the reply behind a ReplyGate and wait until the
 * service has the request. The fixture's clock is advanced by hand, and tokens records for each
 * call whether a refresh was asked for.
 */
#include "ClientFixture.h"

#include "Networking/Answer.h"
#include "Support/Coding/Json.h"

using namespace std::chrono_literals;
using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeHttpServer;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;

namespace sample {
// A small record with a date, used to check dates on their way out and back in.
struct Meeting {
    QString title;
    Date at;
    // One list of members and JSON names serves both encoding and decoding; auto& lets the record
    // be const when it is written and changeable when it is read. The order of the calls is the
    // order in the JSON, which the dates test compares as text.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
        v(r.at, "at");
    }
};
} // namespace sample

namespace {

using Sending = ClientTest;

// After the refusal the provider is asked again, this time with true, and the same request goes
// out with the token it returns. The caller sees only the second answer.
TEST_F(Sending, RefusedTokenIsRefreshedOnceAndTheRequestRepeated)
{
    crm.acceptTokens({QStringLiteral("token-2")}); // token-1 has expired
    auto route = crm.route("POST", "/api/notes").reply(FakeReply::json(201, R"({"id":"n1"})"));

    const QByteArray answer = run(client.send(client.request(Method::post, {"api/notes"}).json(R"({"text":"ciao"})")));

    EXPECT_EQ(answer, R"({"id":"n1"})");
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(tokens.calls, (QList<bool>{false, true}));
    const auto requests = crm.requests();
    // Must stop the test on a wrong count, as the lines below index both requests.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer token-1");
    EXPECT_EQ(requests[1].header("Authorization"), "Bearer token-2");
    EXPECT_EQ(requests[1].body, R"({"text":"ciao"})") << "the repeat carries the same body";
    // Two requests arrived but the route was hit once: a refused request is recorded by the
    // service without reaching the route's reply.
    EXPECT_EQ(route.hits(), 1);
}

TEST_F(Sending, SecondRefusalIsFinal)
{
    // Neither the first token nor the refreshed one can pass, so the repeat is refused too and the
    // call ends as unauthorized.
    crm.acceptTokens({QStringLiteral("nobody-has-this")});
    crm.route("GET", "/api/me").reply(FakeReply::json(200, "{}"));
    const APIError error = failureOf(client.send(client.request(Method::get, {"api/me"})));
    EXPECT_EQ(error.kind(), APIError::Kind::unauthorized);
    EXPECT_EQ(error.errorDescription(), QStringLiteral("Sessione scaduta, accedi di nuovo."));
    EXPECT_EQ(crm.server().requestCount(), 2) << "no third attempt";
    EXPECT_EQ(tokens.calls, (QList<bool>{false, true}));
}

TEST_F(Sending, RepeatWithoutTokenWhenTheRefreshGivesNone)
{
    // Two refusals, one for each attempt, so that the call ends in the failure failureOf expects.
    crm.refuseNextRequests(2);
    crm.route("GET", "/api/me").reply(FakeReply::json(200, "{}"));
    // The refresh now yields no token. The repeat still goes out, but without an Authorization
    // header, and does not fall back on the refused token.
    tokens.refreshed.reset();
    failureOf(client.send(client.request(Method::get, {"api/me"})));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_FALSE(requests[1].hasHeader("Authorization"));
}

// Only a refused token leads to a repeat. Each of these statuses may add one request and no more,
// and none may ask the provider for a refresh.
TEST_F(Sending, OtherRefusalsAreNeverRepeated)
{
    for (const int status : {403, 404, 409, 500, 503}) {
        const QString path = QStringLiteral("/api/status/%1").arg(status);
        crm.route("GET", path).reply(FakeReply::json(status, "{}"));
        // The server's count runs on through the loop, so each status is measured from where the
        // previous one left it.
        const qsizetype before = crm.server().requestCount();
        // withEncodedPath takes the whole path as already written, which keeps its slashes as
        // separators; given as a QString piece they would be encoded as %2F.
        failureOf(client.send(APIRequest::withEncodedPath(Method::get, path.toUtf8())));
        EXPECT_EQ(crm.server().requestCount(), before + 1) << status;
    }
    EXPECT_FALSE(tokens.calls.contains(true));
}

TEST_F(Sending, TokenProviderFailureReachesTheCallerUnchanged)
{
    crm.route("GET", "/api/me").reply(FakeReply::json(200, "{}"));
    tokens.failWithoutRefresh = true;
    EXPECT_THROW(run(client.send(client.request(Method::get, {"api/me"}))), std::runtime_error);
    EXPECT_EQ(crm.server().requestCount(), 0);

    // In the second half the first token is given out, the service refuses it once, and the
    // refresh that follows throws. The first half sent nothing, so the count of one below is this
    // single attempt.
    tokens.failWithoutRefresh = false;
    tokens.failOnRefresh = true;
    crm.refuseNextRequests(1);
    EXPECT_THROW(run(client.send(client.request(Method::get, {"api/me"}))), std::runtime_error);
    EXPECT_EQ(crm.server().requestCount(), 1) << "nothing more is sent once the refresh fails";
}

TEST_F(Sending, SeveralRequestsAreInFlightAtOnce)
{
    // Both replies wait at this gate, so a count of two is possible only if the second request is
    // sent without waiting for the first to be answered.
    ReplyGate gate;
    crm.route("GET", "/api/slow").reply(FakeReply::json(200, R"({"n":1})").heldBy(gate));
    auto first = start(client.send(client.request(Method::get, {"api/slow"})));
    auto second = start(client.send(client.request(Method::get, {"api/slow"})));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 2; }))
        << "both requests reach the service before either is answered";
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return first->done && second->done; }));
    EXPECT_EQ(first->value, QByteArray(R"({"n":1})"));
    EXPECT_EQ(second->value, QByteArray(R"({"n":1})"));
}

TEST_F(Sending, CancellationAbortsTheTransfer)
{
    ReplyGate gate;
    crm.route("GET", "/api/slow").reply(FakeReply::json(200, "{}").heldBy(gate));
    CancellationSource source;
    auto running = start(client.send(client.request(Method::get, {"api/slow"}), source.token()));
    // Waiting for the service to hold the request makes sure that cancel() meets a running
    // transfer; a token cancelled beforehand is the separate case at the end.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    source.cancel();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    // std::rethrow_exception must not be given a null pointer, so the test stops here if no error
    // was stored.
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::cancelled);
        EXPECT_EQ(error.errorDescription(), QStringLiteral("Operazione annullata."));
        EXPECT_EQ(error.failureKind(true), APIFailureKind::network);
    }
    // Lets the held reply go, as the service would otherwise still be waiting at the gate.
    gate.release();

    // The source stays cancelled, so this token is already cancelled when the send begins. The
    // count of one below is the earlier request.
    const APIError early = failureOf(client.send(client.request(Method::get, {"api/slow"}), source.token()));
    EXPECT_EQ(early.transportError().code, TransportError::Code::cancelled);
    EXPECT_EQ(crm.server().requestCount(), 1) << "a request cancelled beforehand is not sent";
}

// An application that quits with requests in flight destroys their client
// first; an answer that still arrives ends the request as cancelled and
// touches nothing of the client.
TEST_F(Sending, AnAnswerAfterItsClientIsGoneEndsTheRequestAsCancelled)
{
    ReplyGate gate;
    crm.route("GET", "/api/slow").reply(FakeReply::json(200, "{}").heldBy(gate));
    // Held by pointer so that the test can destroy it while its request runs; the tokens and the
    // network belong to the fixture and live on.
    auto gone = std::make_unique<APIClient>([this] { return crm.baseUrl(); }, tokens, network, options());
    auto running = start(gone->send(gone->request(Method::get, {"api/slow"})));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    // The client has to go before the gate opens. In the other order the answer could arrive while
    // the client still exists, and the test would prove nothing.
    gone.reset();
    gate.release();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::cancelled);
    }
}

TEST_F(Sending, SilenceBeyondTheTimeOutFailsTheRequest)
{
    ReplyGate gate;
    crm.route("GET", "/api/slow").reply(FakeReply::json(200, "{}").heldBy(gate));
    // The time-out belongs to this request and is measured on the fixture's clock, so no real half
    // minute goes by.
    auto running = start(client.send(client.request(Method::get, {"api/slow"}).timeout(30s)));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));

    // 29 s must leave the request running, and one more second makes the 30 s that end it.
    // Checking both sides shows that the limit is neither shorter nor longer.
    clock.advance(29s);
    EXPECT_FALSE(running->done);
    clock.advance(1s);
    // The failure is delivered through the event loop, so done is waited for and not read at once.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
        EXPECT_EQ(error.errorDescription(),
                  QStringLiteral("Il server non ha risposto in tempo. Riprova: nulla è andato perso."));
    }
    gate.release();
}

TEST_F(Sending, DefaultTimeOutIsSixtySeconds)
{
    ReplyGate gate;
    crm.route("GET", "/api/slow").reply(FakeReply::json(200, "{}").heldBy(gate));
    // No timeout() here, so the default applies: still running at 59 s, failed once 60 s have
    // passed.
    auto running = start(client.send(client.request(Method::get, {"api/slow"})));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    clock.advance(59s);
    EXPECT_FALSE(running->done);
    clock.advance(1s);
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    EXPECT_TRUE(running->error);
    gate.release();
}

TEST_F(Sending, DatesGoOutInMillisecondsAndComeBackInEitherForm)
{
    // The service answers with the very body it received, which is also what lastRequest() shows
    // below.
    crm.route("POST", "/api/meetings").replyWith([](const talvo::testing::RecordedRequest& request) {
        return FakeReply::json(201, request.body);
    });
    const sample::Meeting sent{
        QStringLiteral("Demo"),
        Date::fromQDateTime(QDateTime::fromString(QStringLiteral("1970-01-01T00:00:01Z"), Qt::ISODate))};
    // One second after the start of 1970 is 1 s since the epoch, so the date is encoded as the
    // whole number 1000 and not as a text.
    run(client.send(client.request(Method::post, {"api/meetings"}).json(encodeJson(sent))));
    EXPECT_EQ(crm.lastRequest()->body, R"({"title":"Demo","at":1000})");

    struct Case {
        const char* json;
        std::optional<double> seconds; // nothing: the answer does not decode
    };
    // A number is read as milliseconds and a text as a full date and time. 03:04:05 at +01:00 is
    // 02:04:05 in UTC, so the fourth row lies 3600 s before the whole second of the third:
    // 1704164645 - 3600 = 1704161045. A date without a time, a boolean and digits in quotes are
    // all rejected.
    const Case cases[] = {
        {R"({"title":"t","at":1700000000000})", 1700000000.0},
        {R"({"title":"t","at":1700000000000.5})", 1700000000.0005},
        {R"({"title":"t","at":"2024-01-02T03:04:05.123Z"})", 1704164645.123},
        {R"({"title":"t","at":"2024-01-02T03:04:05+01:00"})", 1704161045.0},
        {R"({"title":"t","at":"2024-01-02"})", std::nullopt},
        {R"({"title":"t","at":true})", std::nullopt},
        {R"({"title":"t","at":"1700000000000"})", std::nullopt},
    };
    int index = 0;
    for (const Case& c : cases) {
        // Each case gets a path of its own, so a route left from an earlier case cannot answer for
        // it.
        const QString id = QString::number(++index);
        crm.route("GET", "/api/meetings/" + id).reply(FakeReply::json(200, c.json));
        const QByteArray answer = run(client.send(client.request(Method::get, {"api/meetings", id})));
        if (c.seconds) {
            // Near 1.7e9 neighbouring doubles lie about 2.4e-7 apart, so fractions such as .123
            // cannot be compared exactly; the tolerance of 1e-6 still tells milliseconds apart.
            EXPECT_NEAR(decodeAnswer<sample::Meeting>(answer).at.secondsSince1970, *c.seconds, 1e-6) << c.json;
        } else {
            try {
                decodeAnswer<sample::Meeting>(answer);
                // Reached only when the decoding did not throw; without it a wrongly accepted date
                // would pass unnoticed.
                ADD_FAILURE() << "decoded: " << c.json;
            } catch (const APIError& error) {
                EXPECT_EQ(error.kind(), APIError::Kind::decoding) << c.json;
                // The detail begins with the JSON name of the member that failed, which tells a
                // bad date from any other error in the record.
                EXPECT_TRUE(error.decodingDetail().startsWith(u"at")) << error.decodingDetail().toStdString();
                EXPECT_EQ(error.errorDescription(), QStringLiteral("Risposta del server non valida."));
            }
        }
    }
}

TEST_F(Sending, AnswerRules)
{
    const QByteArray wrapped = R"({"deal":{"title":"Rinnovo","at":0},"auditId":"a1"})";
    // Given a member name, decodeAnswer reads the record from that member and pays no heed to its
    // neighbours, here auditId.
    EXPECT_EQ(decodeAnswer<sample::Meeting>(wrapped, "deal").title, QStringLiteral("Rinnovo"));
    try {
        decodeAnswer<sample::Meeting>(wrapped, "contact");
        ADD_FAILURE() << "a missing member decoded";
    } catch (const APIError& error) {
        EXPECT_EQ(error.kind(), APIError::Kind::decoding);
        // A missing member is reported under the name that was asked for, so the detail says
        // contact although the body holds a deal.
        EXPECT_EQ(error.decodingDetail(), QStringLiteral("contact: valore mancante"));
    }
    // An array has no members to look in, and a member that is null holds no record; both fail
    // like a missing one.
    EXPECT_THROW(decodeAnswer<sample::Meeting>("[]", "deal"), APIError);
    EXPECT_THROW(decodeAnswer<sample::Meeting>(R"({"deal":null})", "deal"), APIError);
    // A whole answer that is null, not JSON or not the record fails as a decoding.
    for (const QByteArray& body : {QByteArray("null"), QByteArray("{"), QByteArray("[]")}) {
        try {
            decodeAnswer<sample::Meeting>(body);
            ADD_FAILURE() << "decoded: " << body.constData();
        } catch (const APIError& error) {
            EXPECT_EQ(error.kind(), APIError::Kind::decoding) << body.constData();
        }
    }
    // EmptyResponse asks nothing of the body: no bytes at all, a text that is not JSON and an
    // array all pass.
    for (const QByteArray& body : {QByteArray(), QByteArray("<html>"), QByteArray("[1,2]")})
        EXPECT_NO_THROW(decodeAnswer<EmptyResponse>(body)) << body.constData();
}

// A redirect is never followed, whatever the method and whatever the
// status: the token and the workspace go nowhere else. It is the server's
// answer, with its status, for a request with a body as for one without: a
// 307 or 308, which asks for the body again, is no lost connection.
TEST_F(Sending, RedirectsAreNotFollowedAndAreTheServersAnswer)
{
    // A second server that would answer with 200 for each of the methods used, so a redirect that
    // was followed would turn into a success and be counted here.
    FakeHttpServer elsewhere;
    const QByteArray location = elsewhere.url(QStringLiteral("/steal")).toEncoded();
    for (const char* method : {"GET", "POST", "PUT", "PATCH", "DELETE"})
        elsewhere.route(QString::fromLatin1(method), "/steal").reply(FakeReply::json(200, "{}"));
    const std::pair<const char*, Method> methods[] = {{"GET", Method::get},
                                                      {"POST", Method::post},
                                                      {"PUT", Method::put},
                                                      {"PATCH", Method::patch},
                                                      {"DELETE", Method::delete_}};
    // Gives each of the 25 pairs of method and status its own path, so no pair is answered by the
    // route of another.
    int index = 0;
    for (const auto& [name, method] : methods) {
        for (const int status : {301, 302, 303, 307, 308}) {
            // Adds the method and status to any failure inside the loop, as the checks below carry
            // no text of their own.
            SCOPED_TRACE(std::string(name) + " " + std::to_string(status));
            const QString segment = QString::number(index++);
            crm.route(QString::fromLatin1(name), QStringLiteral("/api/moved/") + segment)
                .reply(FakeReply::empty(status).withHeader("Location", location));
            APIRequest request = client.request(method, {"api/moved", segment});
            if (method != Method::get && method != Method::delete_)
                request.json(QByteArray(R"({"nota":"Richiamare Rossi"})"));
            const APIError error = failureOf(client.send(request));
            EXPECT_EQ(error.kind(), APIError::Kind::http);
            EXPECT_EQ(error.status(), status);
            // A redirect counts as an answer from the server and not as a network failure, even
            // for 307 and 308 with a body.
            EXPECT_EQ(error.failureKind(true), APIFailureKind::server);
            // Said as a redirect that is not followed, not as a fault.
            EXPECT_EQ(error.errorDescription(QLocale::Italian),
                      QStringLiteral("Il server ha rimandato la richiesta a un altro indirizzo (%1): l'app non segue "
                                     "i reindirizzamenti.")
                          .arg(status));
        }
    }
    EXPECT_EQ(elsewhere.requestCount(), 0) << "the token went nowhere else";
}

TEST_F(Sending, TransportFailuresAreWordedByTheirMeaning)
{
    // The service takes the request and then closes the connection without an answer, which must
    // be told apart from a service that cannot be reached.
    crm.route("GET", "/api/drop").reply(FakeReply::dropped());
    const APIError dropped = failureOf(client.send(client.request(Method::get, {"api/drop"})));
    EXPECT_EQ(dropped.kind(), APIError::Kind::transport);
    EXPECT_EQ(dropped.transportError().code, TransportError::Code::networkConnectionLost);
    EXPECT_EQ(dropped.errorDescription(),
              QStringLiteral("Connessione interrotta. Riprova quando la rete è più stabile: nulla è andato perso."));
    EXPECT_EQ(dropped.failureKind(true), APIFailureKind::network);
    // The same error gives network with true and offline with false, so the argument decides
    // between the two and not the error.
    EXPECT_EQ(dropped.failureKind(false), APIFailureKind::offline);

    // With the server stopped nobody listens on its port, so the connection cannot even be made
    // and the error has a code of its own.
    crm.server().stop();
    const APIError refused = failureOf(client.send(client.request(Method::get, {"api/drop"})));
    EXPECT_EQ(refused.transportError().code, TransportError::Code::cannotConnectToHost);
}

TEST_F(Sending, StatusCheckPostsTheServiceNotices)
{
    QStringList posted;
    // Names are collected in the order of posting, so the checks below can also show that a call
    // posted nothing.
    QObject::connect(&notices, &ServiceNotices::posted, [&](const QString& name) { posted.append(name); });
    crm.route("GET", "/api/gone").reply(FakeReply::json(403, R"({"code":"WORKSPACE_UNAVAILABLE"})"));
    // The empty method makes this route answer both the read and the post below, which then differ
    // only in their method.
    crm.route("", "/api/consent").reply(FakeReply::json(428, R"({"message":"Accetta prima l'informativa"})"));

    // The code in the body turns this 403 into forbiddenCode and brings the workspace notice with
    // it.
    const APIError gone = failureOf(client.send(client.request(Method::get, {"api/gone"})));
    EXPECT_EQ(gone.kind(), APIError::Kind::forbiddenCode);
    EXPECT_EQ(posted, QStringList{"crm.workspace.unavailable"});

    const APIError read = failureOf(client.send(client.request(Method::get, {"api/consent"})));
    EXPECT_EQ(read.kind(), APIError::Kind::aiConsentRequired);
    EXPECT_EQ(read.errorDescription(), QStringLiteral("Accetta prima l'informativa"));
    EXPECT_EQ(posted.size(), 1) << "a read asks for no consent screen";

    // The same 428 now answers a post, and this time the consent notice follows; the earlier read
    // raised the error without one.
    failureOf(client.send(client.request(Method::post, {"api/consent"}).json("{}")));
    EXPECT_EQ(posted, (QStringList{"crm.workspace.unavailable", "quen.ta.consentRequired"}));
}

// A link is fetched with the bearer token, so it must point to the client's own service. Others
// fail as invalidURL and are never requested.
TEST_F(Sending, FetchLinkAsksTheOwnServiceForTheLinkedFile)
{
    // The base names localhost because the links below do, with the port the fake server is using.
    APIClient byName([this] { return QUrl(QStringLiteral("http://localhost:%1").arg(crm.server().port())); }, tokens,
                     network, options());
    crm.route("GET", "/files/a.png").reply(FakeReply::bytes(200, "PNG", "image/png"));

    // Blanks and the line break around the link are dropped and the host matches without regard to
    // case. Of the two values for w the last one is kept, and h, which has none, is sent as empty.
    const QString link = QStringLiteral("  http://LOCALHOST:%1/files/a.png?w=1&w=2&h \n").arg(crm.server().port());
    EXPECT_EQ(run(byName.fetchLink(link, 10s)), "PNG");
    const auto recorded = crm.lastRequest();
    EXPECT_EQ(recorded->path, QStringLiteral("/files/a.png"));
    EXPECT_EQ(recorded->queryItems, (QList<std::pair<QString, QString>>{{"w", "2"}, {"h", ""}}));
    EXPECT_EQ(recorded->header("Accept"), "image/*,*/*;q=0.8");
    EXPECT_EQ(recorded->header("Authorization"), "Bearer token-1");

    // A link without a host is resolved against the base address and makes the second request of
    // this test.
    EXPECT_EQ(run(byName.fetchLink(QStringLiteral("/files/a.png"), 10s)), "PNG") << "a relative link";

    // Another host, the service's own address without a path, a host that does not parse and a
    // text of blanks only.
    const QString refused[] = {
        QStringLiteral("https://cdn.example.com/files/a.png"),
        QStringLiteral("http://localhost:%1").arg(crm.server().port()),
        QStringLiteral("http://[::1"),
        QStringLiteral("   "),
    };
    for (const QString& other : refused)
        EXPECT_EQ(failureOf(byName.fetchLink(other, 10s)).kind(), APIError::Kind::invalidURL) << other.toStdString();
    // The two are the successful fetches above; none of the refused links added to them.
    EXPECT_EQ(crm.server().requestCount(), 2);
}

} // namespace
