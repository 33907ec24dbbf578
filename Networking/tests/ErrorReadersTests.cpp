/*
 * Checks how a failed call's APIError is read for the cases a caller handles in its own way: a
 * bulk job under way, a changed record, a contact sync error and a failed follow-up send. The
 * table tests build errors by hand and pass them straight to the readers, with no service
 * involved. The FollowupTransportFailures tests then send real requests through an APIClient, so
 * the same reading is checked on failures the network stack produces. What matters most there is
 * whether the message may have gone out: a send that surely never arrived is rejected, one that
 * may have arrived is uncertain.
 */
#include "Networking/Endpoints/ErrorReaders.h"

#include "ClientFixture.h"

#include "TestSupport/Coroutines.h"

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using Failure = FollowupSendFailure;

// The text is the same for each code, so a test that uses this helper depends on the code alone.
APIError errorReadersTransport(TransportError::Code code)
{
    return APIError::transport(TransportError::network(code, QStringLiteral("rete")));
}

TEST(ErrorReaders, BulkInProgress)
{
    struct Case {
        const char* name;
        APIError error;
        bool expected;
    };
    // The code is looked up in data.code first and at the top level only if the nested one is
    // missing or not text. With data.code "other" and a top-level "bulk_in_progress" the answer is
    // therefore false, while a nested 7 is skipped and the top level gives true. The match is
    // exact in case, and the error must be an http one with status 409.
    const Case cases[] = {
        {"409 with data.code", APIError::http(409, R"({"data":{"code":"bulk_in_progress"}})"), true},
        {"409 with the top-level code", APIError::http(409, R"({"code":"bulk_in_progress"})"), true},
        {"409: the nested other code wins",
         APIError::http(409, R"({"data":{"code":"other"},"code":"bulk_in_progress"})"), false},
        {"409: a nested code that is not text falls back to the top level",
         APIError::http(409, R"({"data":{"code":7},"code":"bulk_in_progress"})"), true},
        {"409: another case of letters", APIError::http(409, R"({"code":"BULK_IN_PROGRESS"})"), false},
        {"400 with the same code", APIError::http(400, R"({"code":"bulk_in_progress"})"), false},
        {"409 not JSON", APIError::http(409, QStringLiteral("bulk_in_progress")), false},
        {"not an http error", APIError::notFound(R"({"code":"bulk_in_progress"})"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isBulkInProgress(c.error), c.expected);
    }
}

TEST(ErrorReaders, ChangedConflict)
{
    struct Case {
        const char* name;
        APIError error;
        bool expected;
    };
    // Unlike the bulk reader, this one also accepts a body that is not JSON: "record CHANGED_
    // meanwhile" counts, so the marker may stand anywhere in the text. Case matters, and so does
    // the status: the full code under 412 is no conflict.
    const Case cases[] = {
        {"409 JSON code", APIError::http(409, R"({"data":{"code":"CHANGED_SINCE_READ"}})"), true},
        {"409 plain text", APIError::http(409, QStringLiteral("record CHANGED_ meanwhile")), true},
        {"409 lower case", APIError::http(409, QStringLiteral("changed_since_read")), false},
        {"412 with the code", APIError::http(412, R"({"code":"CHANGED_SINCE_READ"})"), false},
        {"not found with the code", APIError::notFound(QStringLiteral("CHANGED_")), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isChangedConflict(c.error), c.expected);
    }
}

TEST(ErrorReaders, ContactSyncError)
{
    const std::optional<models::ContactSyncError> read = contactSyncError(APIError::http(
        409, R"({"data":{"syncError":{"code":"scope_missing","message":"Manca un permesso","at":1714642200000}}})"));
    // Stops the test here when nothing was read, since the lines below dereference the optional.
    ASSERT_TRUE(read);
    EXPECT_EQ(read->message, QStringLiteral("Manca un permesso"));
    ASSERT_TRUE(read->at);
    // The value is a whole number far below 2^53, so a double holds it exactly and plain equality
    // is enough.
    EXPECT_EQ(read->at->milliseconds(), 1714642200000.0);

    // The same instant as above, 1714642200000 ms, written as ISO text. The time is lost but the
    // record is still returned: a bad "at" must not hide the sync error itself.
    const std::optional<models::ContactSyncError> isoTime = contactSyncError(APIError::http(
        409, R"({"data":{"syncError":{"code":"scope_missing","message":"m","at":"2024-05-02T09:30:00Z"}}})"));
    ASSERT_TRUE(isoTime) << "the record reads an unreadable time as none";
    EXPECT_EQ(isoTime->at, std::nullopt) << "only milliseconds are read";

    struct Case {
        const char* name;
        APIError error;
    };
    // Each row breaks one step of the way to data.syncError: no data, an empty data, a list in its
    // place, a body that is no JSON, an error with no answer at all. The last row carries a
    // complete record but is a notFound error, and that kind is not read.
    const Case none[] = {
        {"no data", APIError::http(409, R"({"code":"x"})")},
        {"data without a sync error", APIError::http(409, R"({"data":{}})")},
        {"data of another shape", APIError::http(409, R"({"data":[1]})")},
        {"not JSON", APIError::http(502, QStringLiteral("Bad gateway"))},
        {"transport", errorReadersTransport(TransportError::Code::networkConnectionLost)},
        {"not found", APIError::notFound(R"({"data":{"syncError":{"code":"x","message":"m"}}})")},
    };
    for (const Case& c : none) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(contactSyncError(c.error), std::nullopt);
    }
}

TEST(ErrorReaders, HttpStatusCode)
{
    struct Case {
        const char* name;
        APIError error;
        std::optional<int> expected;
    };
    // Kinds that hold no number of their own still answer with the status they stand for, such as
    // 403 for noMembership. The consent error has none here, although the client makes it from a
    // 428, so a caller cannot find it by status.
    const Case cases[] = {
        {"no membership", APIError::noMembership(), 403},
        {"forbidden code", APIError::forbiddenCode(QStringLiteral("EMAIL_NOT_VERIFIED"), std::nullopt), 403},
        {"forbidden", APIError::forbidden(), 403},
        {"not found", APIError::notFound({}), 404},
        {"unauthorized", APIError::unauthorized(), 401},
        {"http 409", APIError::http(409, {}), 409},
        {"http 500", APIError::http(500, {}), 500},
        {"decoding", APIError::decoding(QStringLiteral("x")), std::nullopt},
        {"consent", APIError::aiConsentRequired(std::nullopt), std::nullopt},
        {"transport", errorReadersTransport(TransportError::Code::timedOut), std::nullopt},
        {"invalid address", APIError::invalidURL(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(httpStatusCode(c.error), c.expected);
    }
}

TEST(ErrorReaders, FollowupSendFailureInStepOrder)
{
    // The expected text is taken from the same error the reader gets, so the table holds in
    // whichever interface language is loaded.
    const auto text = [](const APIError& error) { return error.errorDescription(); };
    // This message and the next name the subject, once in Italian and once in English capitals,
    // and both must set the second argument of notSendable. The 409 below has the same code but no
    // message, so there it stays false.
    const APIError oggetto = APIError::http(400, R"({"code":"FOLLOWUP_NOT_SENDABLE","message":"Manca l'Oggetto"})");
    const APIError subject = APIError::http(400, R"({"code":"FOLLOWUP_NOT_SENDABLE","message":"SUBJECT required"})");
    const APIError decided422 = APIError::http(422, R"({"data":{"code":"PROPOSAL_ALREADY_DECIDED"}})");
    const APIError notSendable409 = APIError::http(409, R"({"code":"FOLLOWUP_NOT_SENDABLE"})");
    const APIError plain409 = APIError::http(409, {});
    const APIError decided400 = APIError::http(400, R"({"code":"PROPOSAL_ALREADY_DECIDED"})");
    const APIError refused503 = APIError::http(503, {});
    const APIError refused400 = APIError::http(400, R"({"message":"Destinatario non valido"})");
    const APIError notFound = APIError::notFound({});
    const APIError lostDns = errorReadersTransport(TransportError::Code::dnsLookupFailed);
    const APIError refusedConnection = errorReadersTransport(TransportError::Code::cannotConnectToHost);
    const APIError offline = errorReadersTransport(TransportError::Code::notConnectedToInternet);
    const APIError tlsRefused = errorReadersTransport(TransportError::Code::secureConnectionFailed);
    const APIError unreadableFile = APIError::transport(TransportError::outside(QStringLiteral("file")));

    struct Case {
        const char* name;
        APIError error;
        Failure expected;
    };
    // The rows fix the order of the steps. A 422 is not sendable whatever its code; then the code
    // FOLLOWUP_NOT_SENDABLE decides, even under 409; then a 409 or the code
    // PROPOSAL_ALREADY_DECIDED means already decided. Of what is left, 500, 502 and 504 are
    // uncertain while 503 and 400 are refusals. Transport codes split by whether the request can
    // have left: a failed lookup, connection or handshake is rejected, a timeout, loss or
    // cancellation is uncertain. Swapping the first steps would turn the 422 row into
    // alreadyDecided.
    const Case cases[] = {
        {"422 wins over an already-decided code", decided422, Failure::notSendable(text(decided422), false)},
        {"400 not sendable, Oggetto", oggetto, Failure::notSendable(text(oggetto), true)},
        {"400 not sendable, SUBJECT", subject, Failure::notSendable(text(subject), true)},
        {"the code comes before 409", notSendable409, Failure::notSendable(text(notSendable409), false)},
        {"409 without a code", plain409, Failure::alreadyDecided(text(plain409))},
        {"400 already decided", decided400, Failure::alreadyDecided(text(decided400))},
        {"500", APIError::http(500, {}), Failure::uncertain()},
        {"502", APIError::http(502, QStringLiteral("Bad gateway")), Failure::uncertain()},
        {"504", APIError::http(504, {}), Failure::uncertain()},
        {"503 is a refusal", refused503, Failure::rejected(text(refused503))},
        {"400 is a refusal", refused400, Failure::rejected(text(refused400))},
        {"not found", notFound, Failure::rejected(text(notFound))},
        {"decoding", APIError::decoding(QStringLiteral("x")), Failure::uncertain()},
        {"HTML answer", APIError::unexpectedResponse(), Failure::uncertain()},
        {"no such host", lostDns, Failure::rejected(text(lostDns))},
        {"connection refused", refusedConnection, Failure::rejected(text(refusedConnection))},
        {"no network", offline, Failure::rejected(text(offline))},
        {"TLS handshake failed", tlsRefused, Failure::rejected(text(tlsRefused))},
        {"timed out", errorReadersTransport(TransportError::Code::timedOut), Failure::uncertain()},
        {"connection lost", errorReadersTransport(TransportError::Code::networkConnectionLost), Failure::uncertain()},
        {"cancelled", errorReadersTransport(TransportError::Code::cancelled), Failure::uncertain()},
        {"a failure outside the network", unreadableFile, Failure::uncertain()},
        {"unauthorized", APIError::unauthorized(), Failure::rejected(text(APIError::unauthorized()))},
        {"invalid address", APIError::invalidURL(), Failure::rejected(text(APIError::invalidURL()))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(followupSendFailure(c.error), c.expected);
    }
}

// Kind, text and flag all take part in the comparison. The third check uses the same text for two
// kinds, so it fails if only the texts are compared.
TEST(ErrorReaders, FollowupSendFailureEquality)
{
    EXPECT_EQ(Failure::uncertain(), Failure::uncertain());
    EXPECT_NE(Failure::rejected(QStringLiteral("a")), Failure::rejected(QStringLiteral("b")));
    EXPECT_NE(Failure::rejected(QStringLiteral("a")), Failure::alreadyDecided(QStringLiteral("a")));
    EXPECT_NE(Failure::notSendable(QStringLiteral("a"), true), Failure::notSendable(QStringLiteral("a"), false));
}

// Follow-up sends that fail in the transport, produced for real.
class FollowupTransportFailures : public ClientTest {
protected:
    // Takes the client as a parameter so that a test can aim the same request at another address.
    // It hands on the task of send, so the client must outlive that task.
    QCoro::Task<QByteArray> sendFollowup(APIClient& through)
    {
        return through.send(through.request(Method::post, {"api/follow-up/send"}).json(R"({"id":"f-1"})"));
    }
};

TEST_F(FollowupTransportFailures, AnUnresolvableHostWasNeverReached)
{
    // The top-level domain .invalid is reserved and never resolves, so the lookup fails on any
    // network. Tokens, network and options are the fixture's own; only the address differs.
    APIClient elsewhere{[] { return QUrl(QStringLiteral("https://talvo-crm.invalid/")); }, tokens, network, options()};
    const APIError error = failureOf(sendFollowup(elsewhere));
    // Checked first because a refusal by status, such as a 503, also reads as rejected. Without
    // this line the test could pass on an answer from a server.
    ASSERT_EQ(error.kind(), APIError::Kind::transport);
    EXPECT_EQ(followupSendFailure(error), Failure::rejected(error.errorDescription()));
}

TEST_F(FollowupTransportFailures, AClosedPortWasNeverReached)
{
    // The client keeps its address, but nothing listens on that port any more when the request is
    // sent.
    crm.server().stop();
    const APIError error = failureOf(sendFollowup(client));
    ASSERT_EQ(error.kind(), APIError::Kind::transport);
    EXPECT_EQ(followupSendFailure(error), Failure::rejected(error.errorDescription()));
}

// A TLS client speaking to a plain HTTP port fails its handshake before any
// request goes out.
TEST_F(FollowupTransportFailures, AFailedSecureHandshakeWasNeverReached)
{
    // Host and port stay those of the fake service and only the scheme changes. The lambda below
    // captures the address by value, so it does not depend on this variable.
    QUrl secure = crm.baseUrl();
    secure.setScheme(QStringLiteral("https"));
    APIClient tls{[secure] { return secure; }, tokens, network, options()};
    const APIError error = failureOf(sendFollowup(tls));
    ASSERT_EQ(error.kind(), APIError::Kind::transport);
    EXPECT_EQ(error.transportError().code, TransportError::Code::secureConnectionFailed);
    EXPECT_EQ(followupSendFailure(error), Failure::rejected(error.errorDescription()));
    // Confirms from the service's side that no request was recorded, which is what makes rejected
    // the right reading.
    EXPECT_TRUE(crm.requests().isEmpty());
}

TEST_F(FollowupTransportFailures, ADroppedConnectionMayHaveDelivered)
{
    // Here the service takes the request and then drops the connection. The client cannot tell
    // whether the message was sent, so calling it rejected would invite a second send.
    crm.route("POST", "/api/follow-up/send").reply(FakeReply::dropped());
    const APIError error = failureOf(sendFollowup(client));
    ASSERT_EQ(error.kind(), APIError::Kind::transport);
    EXPECT_EQ(followupSendFailure(error), Failure::uncertain());
}

TEST_F(FollowupTransportFailures, AHeldAnswerTimingOutMayHaveDelivered)
{
    ReplyGate gate;
    crm.route("POST", "/api/follow-up/send").reply(FakeReply::json(200, "{}").heldBy(gate));
    auto running = start(sendFollowup(client));
    // The clock may move only once the service holds the request. Moved earlier, it could time out
    // a request that had not arrived, which is another case than the one tested.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    // Moves the fixture's clock forward at once, so the timeout falls due without a real wait of a
    // minute.
    clock.advance(60s);
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    // std::rethrow_exception must not be given a null pointer, so a call that ended without an
    // error stops the test here.
    ASSERT_TRUE(running->error);
    try {
        std::rethrow_exception(running->error);
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, TransportError::Code::timedOut);
        EXPECT_EQ(followupSendFailure(error), Failure::uncertain());
    }
    // Released only after the checks: let go before the timeout, the scripted 200 could complete
    // the call and there would be no error to read.
    gate.release();
}

} // namespace
} // namespace talvo::net::testing
