#include "ClientFixture.h"

#include "Networking/ResponseCheck.h"
#include "Networking/TransportErrors.h"
#include "Networking/WorkspaceHeaders.h"

using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;

namespace {

using Kind = APIError::Kind;
using Code = TransportError::Code;

QByteArray longPage()
{
    return "\n  <!DOCTYPE html><html><head><title>Bad gateway</title></head><body>" + QByteArray(300, 'x')
        + "</body></html>";
}

// Every answer of the service that the status check refuses, scripted on the
// fake service and sent through the client.
TEST_F(ClientTest, ScriptedAnswersBecomeTheirErrors)
{
    struct Case {
        const char* name;
        QByteArray method;
        FakeReply reply;
        Kind kind;
        QString text;
        std::optional<QString> serverCode;
        APIFailureKind failureKind;
    };
    const Case cases[] = {
        {"403 with data.code EMAIL_NOT_VERIFIED and no message", "GET",
         FakeReply::json(403, R"({"data":{"code":"EMAIL_NOT_VERIFIED"}})"), Kind::forbiddenCode,
         "Devi prima verificare il tuo indirizzo email.", QStringLiteral("EMAIL_NOT_VERIFIED"),
         APIFailureKind::authorization},
        {"403 WORKSPACE_UNAVAILABLE with a message", "GET",
         FakeReply::json(403, R"({"code":"WORKSPACE_UNAVAILABLE","message":"Workspace archiviato"})"),
         Kind::forbiddenCode, "Workspace archiviato", QStringLiteral("WORKSPACE_UNAVAILABLE"),
         APIFailureKind::authorization},
        {"403 NO_MEMBERSHIP", "GET", FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"), Kind::noMembership,
         "Questo account non fa parte di nessun workspace su questo server.", QStringLiteral("NO_MEMBERSHIP"),
         APIFailureKind::authorization},
        {"403 with a code in lower case", "GET", FakeReply::json(403, R"({"code":"email_not_verified"})"),
         Kind::forbidden, "Non hai i permessi per questa azione.", std::nullopt, APIFailureKind::authorization},
        {"403 with an HTML body", "GET", FakeReply::bytes(403, longPage(), "text/html"), Kind::forbidden,
         "Non hai i permessi per questa azione.", std::nullopt, APIFailureKind::authorization},
        {"404 with a body that is not UTF-8", "GET", FakeReply::bytes(404, "\xff\xfe", "application/octet-stream"),
         Kind::notFound, "Elemento non trovato.", std::nullopt, APIFailureKind::server},
        {"404 with a message", "DELETE", FakeReply::json(404, R"({"statusMessage":"Trattativa non trovata"})"),
         Kind::notFound, "Trattativa non trovata", std::nullopt, APIFailureKind::server},
        {"428 to a read", "GET", FakeReply::json(428, "{}"), Kind::aiConsentRequired,
         "Per usare questa funzione serve il consenso all'informativa AI.", QStringLiteral("AI_DISCLOSURE_REQUIRED"),
         APIFailureKind::consent},
        {"500 with an empty body", "POST", FakeReply::empty(500), Kind::http, "Errore 500.", std::nullopt,
         APIFailureKind::server},
        {"502 with a long page", "GET", FakeReply::bytes(502, longPage(), "text/html"), Kind::http,
         "Errore 502: " + QString::fromUtf8(longPage().trimmed().left(120)), std::nullopt, APIFailureKind::server},
        {"409 waiting for approval", "POST", FakeReply::json(409, R"({"data":{"code":"ai_send_needs_approval"}})"),
         Kind::http, APIError::aiSendNeedsApprovalMessage(), QStringLiteral("ai_send_needs_approval"),
         APIFailureKind::server},
        {"409 with statusMessage and message", "POST",
         FakeReply::json(409, R"({"statusMessage":"Conflitto","message":"altro"})"), Kind::http, "Conflitto",
         std::nullopt, APIFailureKind::server},
        {"409 with an empty data.message", "POST",
         FakeReply::json(409, R"({"data":{"message":""},"message":"non usato"})"), Kind::http,
         R"(Errore 409: {"data":{"message":""},"message":"non usato"})", std::nullopt, APIFailureKind::server},
        {"401 on both attempts", "GET", FakeReply::text(401, "no"), Kind::unauthorized,
         "Sessione scaduta, accedi di nuovo.", std::nullopt, APIFailureKind::authorization},
        {"302 is not followed", "GET", FakeReply::empty(302).withHeader("Location", "/elsewhere"), Kind::http,
         "Errore 302.", std::nullopt, APIFailureKind::server},
        {"200 whose type is HTML in mixed case", "GET", FakeReply::bytes(200, "{}", "Text/HTML; charset=utf-8"),
         Kind::unexpectedResponse, "Il server ha risposto in modo inatteso. Riprova tra poco o aggiorna l'app.",
         std::nullopt, APIFailureKind::server},
        {"200 whose body opens with a doctype", "GET", FakeReply::bytes(200, longPage(), "application/json"),
         Kind::unexpectedResponse, "Il server ha risposto in modo inatteso. Riprova tra poco o aggiorna l'app.",
         std::nullopt, APIFailureKind::server},
    };
    // The refreshed token is good too: a 401 comes from the route itself.
    crm.acceptTokens({QStringLiteral("token-1"), QStringLiteral("token-2")});
    int index = 0;
    for (const Case& c : cases) {
        const QString path = QStringLiteral("/api/case/%1").arg(index++);
        auto route = crm.route(QString::fromLatin1(c.method), path);
        route.reply(c.reply);
        APIRequest request = APIRequest::withEncodedPath(c.method == "GET"        ? Method::get
                                                             : c.method == "POST" ? Method::post
                                                                                  : Method::delete_,
                                                         path.toUtf8());
        const APIError error = failureOf(client.send(request));
        EXPECT_EQ(error.kind(), c.kind) << c.name;
        EXPECT_EQ(error.errorDescription(), c.text) << c.name;
        EXPECT_EQ(error.serverCode(), c.serverCode) << c.name;
        EXPECT_EQ(error.failureKind(true), c.failureKind) << c.name;
        EXPECT_EQ(QString::fromUtf8(error.what()), c.text) << c.name;
    }
}

TEST(ErrorBody, CodeAndMessageReaders)
{
    struct Case {
        std::optional<QByteArray> body;
        std::optional<QString> code;
        std::optional<QString> message;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt},
        {QByteArray(), std::nullopt, std::nullopt},
        {QByteArray("not json"), std::nullopt, std::nullopt},
        {QByteArray("[1]"), std::nullopt, std::nullopt},
        {QByteArray(R"({"data":{"code":"A","message":"m1"},"code":"B","statusMessage":"m2"})"), "A", "m1"},
        {QByteArray(R"({"data":{"code":7},"code":"B","statusMessage":"m2","message":"m3"})"), "B", "m2"},
        {QByteArray(R"({"data":"x","code":"","message":"m3"})"), "", "m3"},
        {QByteArray(R"({"data":{"message":""},"message":"m3"})"), std::nullopt, std::nullopt},
        {QByteArray(R"({"statusMessage":5,"message":"m3"})"), std::nullopt, "m3"},
    };
    for (const Case& c : cases) {
        const std::string input = c.body ? c.body->toStdString() : "<none>";
        EXPECT_EQ(errorCode(c.body), c.code) << input;
        EXPECT_EQ(errorMessage(c.body), c.message) << input;
    }
}

TEST(ErrorBody, BodyMessageCutsWholeCharacters)
{
    EXPECT_EQ(APIError::bodyMessage(500, QString()), QStringLiteral("Errore 500."));
    EXPECT_EQ(APIError::bodyMessage(500, QStringLiteral(" \n ")), QStringLiteral("Errore 500."));
    EXPECT_EQ(APIError::bodyMessage(404, QStringLiteral("x"), QStringLiteral("Elemento non trovato.")),
              QStringLiteral("Elemento non trovato."));
    // 119 letters, then a letter with a combining accent: the cut keeps it whole.
    const QString text = QString(119, u'a') + QStringLiteral("e\u0301") + QStringLiteral("tail");
    EXPECT_EQ(APIError::bodyMessage(503, text), QStringLiteral("Errore 503: ") + QString(119, u'a') + "e\u0301");
}

TEST(ErrorTexts, ForbiddenCodes)
{
    EXPECT_EQ(
        APIError::forbiddenCodes(),
        (QSet<QString>{"EMAIL_NOT_VERIFIED", "EMAIL_NOT_ALLOWED", "drive_share_not_allowed", "WORKSPACE_UNAVAILABLE"}));
    EXPECT_EQ(APIError::forbiddenMessage("EMAIL_NOT_ALLOWED"),
              QStringLiteral("Questo indirizzo email non è abilitato."));
    EXPECT_EQ(APIError::forbiddenMessage("WORKSPACE_UNAVAILABLE"),
              QStringLiteral("Non hai più accesso a questo workspace."));
    EXPECT_EQ(APIError::forbiddenMessage("drive_share_not_allowed"),
              QStringLiteral("Non hai i permessi per questa azione."));
    EXPECT_EQ(APIError::forbiddenCode("EMAIL_NOT_ALLOWED", QString()).errorDescription(),
              QStringLiteral("Questo indirizzo email non è abilitato."))
        << "an empty message falls back to the code's text";
    EXPECT_EQ(APIError::missingAuth().errorDescription(), QStringLiteral("Devi prima fare login."));
}

TEST(ErrorTexts, TransportMessagesAndKinds)
{
    struct Case {
        TransportError error;
        QString text;
        APIFailureKind online;
        APIFailureKind offline;
    };
    const QString lost =
        QStringLiteral("Connessione interrotta. Riprova quando la rete è più stabile: nulla è andato perso.");
    const Case cases[] = {
        {TransportError::network(Code::notConnectedToInternet),
         "Sei offline. La riunione resta salvata sul computer e verrà inviata appena torna la rete.",
         APIFailureKind::offline, APIFailureKind::offline},
        {TransportError::network(Code::cannotConnectToHost), lost, APIFailureKind::network, APIFailureKind::offline},
        {TransportError::network(Code::networkConnectionLost), lost, APIFailureKind::network, APIFailureKind::offline},
        {TransportError::network(Code::dnsLookupFailed), lost, APIFailureKind::network, APIFailureKind::offline},
        {TransportError::network(Code::timedOut), "Il server non ha risposto in tempo. Riprova: nulla è andato perso.",
         APIFailureKind::network, APIFailureKind::offline},
        {TransportError::network(Code::cancelled), "Operazione annullata.", APIFailureKind::network,
         APIFailureKind::offline},
        {TransportError::network(Code::internationalRoamingOff, "Roaming disattivato"),
         "Connessione fallita: Roaming disattivato", APIFailureKind::offline, APIFailureKind::offline},
        {TransportError::network(Code::dataNotAllowed, "Dati non consentiti"),
         "Connessione fallita: Dati non consentiti", APIFailureKind::offline, APIFailureKind::offline},
        {TransportError::network(Code::secureConnectionFailed, "SSL handshake failed"),
         "Connessione fallita: SSL handshake failed", APIFailureKind::network, APIFailureKind::offline},
        {TransportError::outside("File non leggibile"), "Connessione fallita: File non leggibile",
         APIFailureKind::network, APIFailureKind::offline},
    };
    for (const Case& c : cases) {
        const APIError error = APIError::transport(c.error);
        EXPECT_EQ(error.errorDescription(), c.text) << c.text.toStdString();
        EXPECT_EQ(error.failureKind(true), c.online) << c.text.toStdString();
        EXPECT_EQ(error.failureKind(false), c.offline) << c.text.toStdString();
    }
}

TEST(ErrorKinds, ClassificationOfAnyError)
{
    EXPECT_EQ(classify(std::runtime_error("x"), true), APIFailureKind::unknown);
    EXPECT_EQ(classify(std::make_exception_ptr(42), true), APIFailureKind::unknown);
    EXPECT_EQ(classify(std::make_exception_ptr(APIError::http(403, {})), true), APIFailureKind::authorization);
    EXPECT_EQ(classify(APIError::http(401, {}), true), APIFailureKind::authorization);
    EXPECT_EQ(classify(APIError::http(409, {}), true), APIFailureKind::server);
    EXPECT_EQ(classify(APIError::decoding("x"), false), APIFailureKind::server);
    EXPECT_EQ(classify(APIError::invalidURL(), true), APIFailureKind::server);
    EXPECT_EQ(classify(APIError::missingAuth(), true), APIFailureKind::authorization);
    const QList<int> orders = {0, 5, 1, 3, 2, 4};
    for (qsizetype i = 0; i < orders.size(); ++i)
        EXPECT_EQ(order(allAPIFailureKinds[std::size_t(i)]), orders[i]);
}

TEST(ErrorConflicts, ReadersOfConflictAnswers)
{
    const APIError recipients = APIError::http(
        409, R"({"data":{"code":"recipients_changed","replyRecipients":{"to":["a@x.it"],"cc":["b@x.it",3]}}})");
    EXPECT_TRUE(recipients.isRecipientsChanged());
    EXPECT_EQ(recipients.changedReplyRecipients(), (APIError::ReplyRecipients{{"a@x.it"}, {}}))
        << "cc that is not a list of texts reads as empty";
    EXPECT_FALSE(APIError::http(409, R"({"data":{"code":"recipients_changed","replyRecipients":{"to":[]}}})")
                     .changedReplyRecipients());
    EXPECT_FALSE(APIError::http(400, R"({"data":{"code":"recipients_changed"}})").isRecipientsChanged());

    EXPECT_TRUE(APIError::http(409, R"({"code":"ingest_pending"})").isPendingConflict());
    EXPECT_TRUE(APIError::http(409, R"({"data":{"code":"idempotency_pending"}})").isPendingConflict());
    EXPECT_FALSE(APIError::forbiddenCode("ingest_pending", std::nullopt).isPendingConflict());

    EXPECT_EQ(APIError::http(429, R"({"data":{"retryAfterSeconds":2.5}})").retryAfterSeconds(), 2.5);
    EXPECT_EQ(APIError::http(503, R"({"data":{"retryAfterSeconds":0}})").retryAfterSeconds(), std::nullopt);
    EXPECT_EQ(APIError::http(503, R"({"data":{"retryAfterSeconds":-1}})").retryAfterSeconds(), std::nullopt);
    EXPECT_EQ(APIError::http(503, R"({"data":{"retryAfterSeconds":"5"}})").retryAfterSeconds(), std::nullopt);

    EXPECT_EQ(
        APIError::http(409, R"({"data":{"existingId":"c1","existingName":"Rossi","field":7}})").duplicateConflict(),
        (APIError::DuplicateConflict{"c1", QStringLiteral("Rossi"), std::nullopt}));
    EXPECT_FALSE(APIError::http(409, R"({"data":{"existingId":1}})").duplicateConflict());
    EXPECT_FALSE(APIError::notFound(R"({"data":{"existingId":"c1"}})").duplicateConflict());
}

TEST(WorkspaceHeadersTest, UnavailableWorkspaceIsRecognisedExactly)
{
    EXPECT_TRUE(WorkspaceHeaders::isWorkspaceUnavailable(APIError::forbiddenCode("WORKSPACE_UNAVAILABLE", {})));
    EXPECT_FALSE(WorkspaceHeaders::isWorkspaceUnavailable(APIError::forbiddenCode("workspace_unavailable", {})));
    EXPECT_FALSE(WorkspaceHeaders::isWorkspaceUnavailable(APIError::forbiddenCode("EMAIL_NOT_ALLOWED", {})));
    EXPECT_FALSE(WorkspaceHeaders::isWorkspaceUnavailable(APIError::http(403, {})));
    EXPECT_FALSE(WorkspaceHeaders::isWorkspaceUnavailable(APIError::forbidden()));
}

TEST(ResponseCheckTest, HtmlDetectionReadsOnlyTheStart)
{
    const ResponseHead plain{200, {{"Content-Type", "application/json"}}};
    EXPECT_TRUE(looksLikeHTMLPage(plain, QByteArray(" \r\n<HTML lang=it>")));
    EXPECT_FALSE(looksLikeHTMLPage(plain, QByteArray("{\"html\":\"<html>\"}")));
    EXPECT_FALSE(looksLikeHTMLPage(plain, std::nullopt));
    EXPECT_FALSE(looksLikeHTMLPage(plain, QByteArray()));
    // A character cut in two at byte 64 makes the start unreadable: not a page.
    const QByteArray cut = "<html>" + QByteArray(57, ' ') + "\xc3\xa0";
    ASSERT_EQ(cut.size(), 65);
    EXPECT_FALSE(looksLikeHTMLPage(plain, cut));
    EXPECT_TRUE(looksLikeHTMLPage(ResponseHead{204, {{"content-type", "TEXT/HTML"}}}, std::nullopt));
}

TEST(ResponseCheckTest, AnswerThatIsNotHttpIsABadServerResponse)
{
    try {
        validate(ResponseHead{}, QByteArray(), "GET", nullptr);
        ADD_FAILURE() << "accepted";
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, Code::badServerResponse);
    }
}

TEST(ResponseCheckTest, StrictUtf8)
{
    EXPECT_EQ(utf8Text("città"), QStringLiteral("città"));
    EXPECT_EQ(utf8Text(""), QString());
    for (const QByteArray& bad : {QByteArray("\xc0\xaf"), QByteArray("\xed\xa0\x80"), QByteArray("\xf4\x90\x80\x80"),
                                  QByteArray("a\xe2\x82"), QByteArray("\x80")})
        EXPECT_FALSE(utf8Text(bad)) << bad.toHex().constData();
}

TEST(TransportMapping, QtErrorsMeanWhatTheTextsSay)
{
    using E = QNetworkReply::NetworkError;
    const std::pair<E, Code> cases[] = {
        {E::ConnectionRefusedError, Code::cannotConnectToHost},
        {E::RemoteHostClosedError, Code::networkConnectionLost},
        {E::HostNotFoundError, Code::dnsLookupFailed},
        {E::TimeoutError, Code::timedOut},
        {E::OperationCanceledError, Code::cancelled},
        {E::TemporaryNetworkFailureError, Code::notConnectedToInternet},
        {E::NetworkSessionFailedError, Code::notConnectedToInternet},
        {E::ProtocolFailure, Code::badServerResponse},
        {E::SslHandshakeFailedError, Code::secureConnectionFailed},
        {E::UnknownNetworkError, Code::other},
    };
    for (const auto& [error, code] : cases) {
        EXPECT_TRUE(isTransferFailure(error)) << int(error);
        EXPECT_EQ(transportError(error, QStringLiteral("x")).code, code) << int(error);
    }
    for (const E status : {E::NoError, E::ContentNotFoundError, E::AuthenticationRequiredError, E::InternalServerError,
                           E::ServiceUnavailableError, E::UnknownContentError})
        EXPECT_FALSE(isTransferFailure(status)) << int(status) << " comes with an HTTP status";
}

} // namespace
