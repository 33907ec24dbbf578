/*
 * Checks how a refused answer or a failed transfer becomes an APIError, and what that error then
 * says and counts as. The first test goes the whole way, from a scripted answer of the fake
 * service through the client to the error. The others call single steps directly: the readers of
 * codes and messages in a body, the texts in both languages, the sorting into failure kinds, the
 * HTML and UTF-8 checks and the mapping from Qt's network errors. The interface texts are shared
 * state that loadInterfaceTexts replaces, so a test that compares such texts loads its language
 * first.
 */
#include "ClientFixture.h"

#include "Networking/ResponseCheck.h"
#include "Networking/TransportErrors.h"
#include "Networking/WorkspaceHeaders.h"
#include "Support/Texts.h"

using namespace talvo;
using namespace talvo::net;
using namespace talvo::net::testing;
using talvo::testing::FakeReply;

namespace {

using Kind = APIError::Kind;
using Code = TransportError::Code;

// The page opens with a line break and spaces, so finding the doctype means skipping white space.
// The 300 letters make it a long body, none of which may show up in a user text.
QByteArray longPage()
{
    return "\n  <!DOCTYPE html><html><head><title>Bad gateway</title></head><body>" + QByteArray(300, 'x')
        + "</body></html>";
}

// Every answer of the service that the status check refuses, scripted on the
// fake service and sent through the client. The user text follows the
// interface's language and never quotes the answer's body; what() is the
// Italian text, for the log.
TEST_F(ClientTest, ScriptedAnswersBecomeTheirErrors)
{
    // italian serves twice: as the text under the Italian interface and as what() under either
    // one. An empty serverCode means the error reports none, even where the body had a code.
    // failureKind is the value expected while online.
    struct Case {
        const char* name;
        QByteArray method;
        FakeReply reply;
        Kind kind;
        QString italian;
        QString english;
        std::optional<QString> serverCode;
        APIFailureKind failureKind;
    };
    // Shared by the two rows with status 200, which get here by different ways. One has the body
    // "{}" and is refused for its content type alone; the other claims to be JSON and is refused
    // for the doctype at its start.
    const QString unexpected =
        QStringLiteral("Il server ha risposto in modo inatteso. Riprova tra poco o aggiorna l'app.");
    const QString unexpectedEnglish =
        QStringLiteral("The server answered unexpectedly. Try again shortly or update the app.");
    // A message from the service is shown as it is in both languages; without one the text comes
    // from the code or the status. Codes match exactly, so the 403 with "email_not_verified" is
    // plain forbidden and reports no code. An empty data.message ends the search: that 409 reads
    // "Errore 409." and not "non usato". The 428 has the body "{}" and still reports
    // AI_DISCLOSURE_REQUIRED, so there the code comes from the status.
    const Case cases[] = {
        {"403 with data.code EMAIL_NOT_VERIFIED and no message", "GET",
         FakeReply::json(403, R"({"data":{"code":"EMAIL_NOT_VERIFIED"}})"), Kind::forbiddenCode,
         "Devi prima verificare il tuo indirizzo email.", "Please verify your email address first.",
         QStringLiteral("EMAIL_NOT_VERIFIED"), APIFailureKind::authorization},
        {"403 WORKSPACE_UNAVAILABLE with a message", "GET",
         FakeReply::json(403, R"({"code":"WORKSPACE_UNAVAILABLE","message":"Workspace archiviato"})"),
         Kind::forbiddenCode, "Workspace archiviato", "Workspace archiviato", QStringLiteral("WORKSPACE_UNAVAILABLE"),
         APIFailureKind::authorization},
        {"403 NO_MEMBERSHIP", "GET", FakeReply::json(403, R"({"data":{"code":"NO_MEMBERSHIP"}})"), Kind::noMembership,
         "Questo account non fa parte di nessun workspace su questo server.",
         "This account is not part of any workspace on this server.", QStringLiteral("NO_MEMBERSHIP"),
         APIFailureKind::authorization},
        {"403 with a code in lower case", "GET", FakeReply::json(403, R"({"code":"email_not_verified"})"),
         Kind::forbidden, "Non hai i permessi per questa azione.", "You don't have permission for this action.",
         std::nullopt, APIFailureKind::authorization},
        {"403 with an HTML body", "GET", FakeReply::bytes(403, longPage(), "text/html"), Kind::forbidden,
         "Non hai i permessi per questa azione.", "You don't have permission for this action.", std::nullopt,
         APIFailureKind::authorization},
        {"404 with a body that is not UTF-8", "GET", FakeReply::bytes(404, "\xff\xfe", "application/octet-stream"),
         Kind::notFound, "Elemento non trovato.", "Item not found.", std::nullopt, APIFailureKind::server},
        {"404 with a message", "DELETE", FakeReply::json(404, R"({"statusMessage":"Trattativa non trovata"})"),
         Kind::notFound, "Trattativa non trovata", "Trattativa non trovata", std::nullopt, APIFailureKind::server},
        {"428 to a read", "GET", FakeReply::json(428, "{}"), Kind::aiConsentRequired,
         "Per usare questa funzione serve il consenso all'informativa AI.",
         "To use this feature, accept the AI notice first.", QStringLiteral("AI_DISCLOSURE_REQUIRED"),
         APIFailureKind::consent},
        {"500 with an empty body", "POST", FakeReply::empty(500), Kind::http, "Errore 500.", "Error 500.", std::nullopt,
         APIFailureKind::server},
        {"503 with an empty object", "GET", FakeReply::json(503, "{}"), Kind::http, "Errore 503.", "Error 503.",
         std::nullopt, APIFailureKind::server},
        {"502 with a long page", "GET", FakeReply::bytes(502, longPage(), "text/html"), Kind::http, "Errore 502.",
         "Error 502.", std::nullopt, APIFailureKind::server},
        {"500 with a stack trace as text", "GET",
         FakeReply::text(500, "Traceback (most recent call last):\n  File \"/srv/app.py\", line 3"), Kind::http,
         "Errore 500.", "Error 500.", std::nullopt, APIFailureKind::server},
        {"409 waiting for approval", "POST", FakeReply::json(409, R"({"data":{"code":"ai_send_needs_approval"}})"),
         Kind::http,
         QStringLiteral("Questo messaggio l’ha scritto Talvo SI: parte solo con il tuo ok. Aprilo, rivedilo e "
                        "invialo tu."),
         "Talvo AI wrote this message: it goes out only with your OK. Open it, review it and send it yourself.",
         QStringLiteral("ai_send_needs_approval"), APIFailureKind::server},
        {"409 with statusMessage and message", "POST",
         FakeReply::json(409, R"({"statusMessage":"Conflitto","message":"altro"})"), Kind::http, "Conflitto",
         "Conflitto", std::nullopt, APIFailureKind::server},
        {"409 with an empty data.message", "POST",
         FakeReply::json(409, R"({"data":{"message":""},"message":"non usato"})"), Kind::http, "Errore 409.",
         "Error 409.", std::nullopt, APIFailureKind::server},
        {"401 on both attempts", "GET", FakeReply::text(401, "no"), Kind::unauthorized,
         "Sessione scaduta, accedi di nuovo.", "Your session has expired. Please sign in again.", std::nullopt,
         APIFailureKind::authorization},
        // A redirect is said as one, and that the app does not follow it.
        {"302 is not followed", "GET", FakeReply::empty(302).withHeader("Location", "/elsewhere"), Kind::http,
         "Il server ha rimandato la richiesta a un altro indirizzo (302): l'app non segue i reindirizzamenti.",
         "The server sent the request on to another address (302): the app does not follow redirects.", std::nullopt,
         APIFailureKind::server},
        {"307 with a page", "POST", FakeReply::bytes(307, longPage(), "text/html").withHeader("Location", "/altrove"),
         Kind::http,
         "Il server ha rimandato la richiesta a un altro indirizzo (307): l'app non segue i reindirizzamenti.",
         "The server sent the request on to another address (307): the app does not follow redirects.", std::nullopt,
         APIFailureKind::server},
        {"200 whose type is HTML in mixed case", "GET", FakeReply::bytes(200, "{}", "Text/HTML; charset=utf-8"),
         Kind::unexpectedResponse, unexpected, unexpectedEnglish, std::nullopt, APIFailureKind::server},
        {"200 whose body opens with a doctype", "GET", FakeReply::bytes(200, longPage(), "application/json"),
         Kind::unexpectedResponse, unexpected, unexpectedEnglish, std::nullopt, APIFailureKind::server},
    };
    // The refreshed token is good too: a 401 comes from the route itself.
    crm.acceptTokens({QStringLiteral("token-1"), QStringLiteral("token-2")});
    // Gives each row a path of its own, /api/case/0, /api/case/1 and so on, so that a reply
    // scripted for one row cannot answer the next.
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/api/case/%1").arg(index++);
        auto route = crm.route(QString::fromLatin1(c.method), path);
        route.reply(c.reply);
        // A method other than GET and POST becomes DELETE here. A row with a new method needs its
        // own branch, or its request will not match the route set up above.
        APIRequest request = APIRequest::withEncodedPath(c.method == "GET"        ? Method::get
                                                             : c.method == "POST" ? Method::post
                                                                                  : Method::delete_,
                                                         path.toUtf8());
        // The error is made once, before either language is loaded below. Its text must therefore
        // be worked out when asked for; one stored at creation would fail for at least one of the
        // two languages.
        const APIError error = failureOf(client.send(request));
        EXPECT_EQ(error.kind(), c.kind);
        EXPECT_EQ(error.serverCode(), c.serverCode);
        EXPECT_EQ(error.failureKind(true), c.failureKind);
        for (const auto& [language, text] :
             {std::pair{QLocale::Italian, c.italian}, std::pair{QLocale::English, c.english}}) {
            // A failed load must end the test, or the checks below would compare against whichever
            // language was loaded before.
            ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
            // The form without an argument follows the loaded interface, the next one the language
            // it is given. Both must agree here.
            EXPECT_EQ(error.errorDescription(), text) << QLocale::languageToString(language).toStdString();
            EXPECT_EQ(error.errorDescription(language), text) << QLocale::languageToString(language).toStdString();
        }
        // English was loaded last in the loop above, so an Italian text at this point shows that
        // what() does not follow the interface.
        EXPECT_EQ(QString::fromUtf8(error.what()), c.italian) << "the log's text is Italian whatever the interface";
    }
}

TEST(ErrorBody, CodeAndMessageReaders)
{
    struct Case {
        std::optional<QByteArray> body;
        std::optional<QString> code;
        std::optional<QString> message;
    };
    // Rows five to nine trace the order of lookup. For the code it is data.code, then the
    // top-level code, and a 7 is passed over so that "B" is found. For the message it is
    // data.message, statusMessage, then message, and a value that is not text is passed over as
    // well. Empty text is not passed over: an empty code comes back as "", and an empty
    // data.message gives no message at all although "m3" follows it.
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
        // Names the row when a check fails; a missing body needs a word of its own because there
        // is nothing to print.
        const std::string input = c.body ? c.body->toStdString() : "<none>";
        EXPECT_EQ(errorCode(c.body), c.code) << input;
        EXPECT_EQ(errorMessage(c.body), c.message) << input;
    }
}

TEST(ErrorBody, BodyMessageNeverQuotesTheBody)
{
    // The numbered texts come from the loaded interface, so without this the results would depend
    // on which test ran before.
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::English)));
    EXPECT_EQ(APIError::bodyMessage(500, QString()), QStringLiteral("Error 500."));
    EXPECT_EQ(APIError::bodyMessage(503, QStringLiteral("{}")), QStringLiteral("Error 503."));
    EXPECT_EQ(APIError::bodyMessage(502, QStringLiteral("<html>Bad gateway</html>")), QStringLiteral("Error 502."));
    // The third argument takes the place of "Error 404." when the body holds no message. It is
    // returned as given, in Italian although the interface is English.
    EXPECT_EQ(APIError::bodyMessage(404, QStringLiteral("x"), QStringLiteral("Elemento non trovato.")),
              QStringLiteral("Elemento non trovato."));
    EXPECT_EQ(APIError::bodyMessage(400, QStringLiteral(R"({"message":"Campo mancante"})")),
              QStringLiteral("Campo mancante"))
        << "the service's own message is meant for the user";
    ASSERT_TRUE(loadInterfaceTexts(QLocale(QLocale::Italian)));
    // White space around the empty object makes no difference, and the same call now answers in
    // Italian because the language was changed just above.
    EXPECT_EQ(APIError::bodyMessage(503, QStringLiteral(" \n {} ")), QStringLiteral("Errore 503."));
}

TEST(ErrorTexts, ForbiddenCodes)
{
    // Compares the whole set, so adding or removing a code fails here until the test is changed
    // too. The mixed spelling is deliberate to keep: codes are matched as the service writes them,
    // and one is in lower case.
    EXPECT_EQ(
        APIError::forbiddenCodes(),
        (QSet<QString>{"EMAIL_NOT_VERIFIED", "EMAIL_NOT_ALLOWED", "drive_share_not_allowed", "WORKSPACE_UNAVAILABLE"}));
    struct Case {
        QLocale::Language language;
        const char* notAllowed;
        const char* unavailable;
        const char* other;
        const char* signInFirst;
    };
    const Case cases[] = {
        {QLocale::Italian, "Questo indirizzo email non è abilitato.", "Non hai più accesso a questo workspace.",
         "Non hai i permessi per questa azione.", "Devi prima fare login."},
        {QLocale::English, "This email address is not enabled.", "You no longer have access to this workspace.",
         "You don't have permission for this action.", "Please sign in first."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QLocale::languageToString(c.language).toStdString());
        ASSERT_TRUE(loadInterfaceTexts(QLocale(c.language)));
        EXPECT_EQ(APIError::forbiddenMessage("EMAIL_NOT_ALLOWED"), QString::fromUtf8(c.notAllowed));
        EXPECT_EQ(APIError::forbiddenMessage("WORKSPACE_UNAVAILABLE"), QString::fromUtf8(c.unavailable));
        // This code belongs to the set but has no wording of its own; it gets the general text
        // about permissions.
        EXPECT_EQ(APIError::forbiddenMessage("drive_share_not_allowed"), QString::fromUtf8(c.other));
        EXPECT_EQ(APIError::forbiddenCode("EMAIL_NOT_ALLOWED", QString()).errorDescription(),
                  QString::fromUtf8(c.notAllowed))
            << "an empty message falls back to the code's text";
        EXPECT_EQ(APIError::missingAuth().errorDescription(), QString::fromUtf8(c.signInFirst));
    }
}

TEST(ErrorTexts, TransportMessagesAndKinds)
{
    // online and offline are the kinds expected from failureKind(true) and failureKind(false) for
    // the same error.
    struct Case {
        TransportError error;
        QString italian;
        QString english;
        APIFailureKind online;
        APIFailureKind offline;
    };
    // One text for three codes: a refused connection, a lost one and a failed lookup. The row with
    // "Host crm.example not found" shows that the system's wording, and the host name in it, stay
    // out of the user text.
    const QString lost =
        QStringLiteral("Connessione interrotta. Riprova quando la rete è più stabile: nulla è andato perso.");
    const QString lostEnglish =
        QStringLiteral("Connection interrupted. Try again when the network is more stable: nothing was lost.");
    // While offline, each row counts as offline, whatever its code. While online, only three still
    // do: no connection, roaming switched off and mobile data not allowed; the rest are network
    // failures. The system's own text is used for other and for outside, and other without a text
    // becomes "unknown error".
    const Case cases[] = {
        {TransportError::network(Code::notConnectedToInternet, "Network unreachable"),
         "Sei offline. La riunione resta salvata sul computer e verrà inviata appena torna la rete.",
         "You're offline. The meeting stays saved on this computer and is sent as soon as the network is back.",
         APIFailureKind::offline, APIFailureKind::offline},
        {TransportError::network(Code::cannotConnectToHost), lost, lostEnglish, APIFailureKind::network,
         APIFailureKind::offline},
        {TransportError::network(Code::networkConnectionLost), lost, lostEnglish, APIFailureKind::network,
         APIFailureKind::offline},
        {TransportError::network(Code::dnsLookupFailed, "Host crm.example not found"), lost, lostEnglish,
         APIFailureKind::network, APIFailureKind::offline},
        {TransportError::network(Code::timedOut), "Il server non ha risposto in tempo. Riprova: nulla è andato perso.",
         "The server did not answer in time. Try again: nothing was lost.", APIFailureKind::network,
         APIFailureKind::offline},
        {TransportError::network(Code::cancelled), "Operazione annullata.", "Operation cancelled.",
         APIFailureKind::network, APIFailureKind::offline},
        // A failure this client has words for is said in the interface's language,
        // whatever the system's own (English) wording.
        {TransportError::network(Code::internationalRoamingOff, "Roaming off"),
         "Connessione fallita: roaming internazionale disattivato", "Connection failed: international roaming is off",
         APIFailureKind::offline, APIFailureKind::offline},
        {TransportError::network(Code::dataNotAllowed), "Connessione fallita: traffico dati non consentito",
         "Connection failed: mobile data is not allowed", APIFailureKind::offline, APIFailureKind::offline},
        {TransportError::network(Code::secureConnectionFailed, "SSL handshake failed"),
         "Connessione fallita: connessione sicura non riuscita",
         "Connection failed: the secure connection could not be set up", APIFailureKind::network,
         APIFailureKind::offline},
        {TransportError::network(Code::badServerResponse), "Connessione fallita: risposta del server non valida",
         "Connection failed: the server's answer is not valid", APIFailureKind::network, APIFailureKind::offline},
        // Only the system knows what these were.
        {TransportError::network(Code::other, "Proxy connection refused"),
         "Connessione fallita: Proxy connection refused", "Connection failed: Proxy connection refused",
         APIFailureKind::network, APIFailureKind::offline},
        {TransportError::network(Code::other), "Connessione fallita: errore sconosciuto",
         "Connection failed: unknown error", APIFailureKind::network, APIFailureKind::offline},
        {TransportError::outside("File non leggibile"), "Connessione fallita: File non leggibile",
         "Connection failed: File non leggibile", APIFailureKind::network, APIFailureKind::offline},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.italian.toStdString());
        // Made once for each row and then read in both languages, so the wording cannot have been
        // fixed at creation.
        const APIError error = APIError::transport(c.error);
        for (const auto& [language, text] :
             {std::pair{QLocale::Italian, c.italian}, std::pair{QLocale::English, c.english}}) {
            ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
            EXPECT_EQ(error.errorDescription(), text);
            // The static function must give the same words as the error built from that failure,
            // so a caller may use either.
            EXPECT_EQ(APIError::transportMessage(c.error), text);
        }
        // The interface is English by now, left so by the loop, yet what() must still be Italian.
        EXPECT_EQ(QString::fromUtf8(error.what()), c.italian);
        EXPECT_EQ(error.failureKind(true), c.online);
        EXPECT_EQ(error.failureKind(false), c.offline);
    }
}

TEST(ErrorKinds, ClassificationOfAnyError)
{
    // An exception that is no APIError is unknown, and so is a thrown value that is no exception
    // at all, such as the int below.
    EXPECT_EQ(classify(std::runtime_error("x"), true), APIFailureKind::unknown);
    EXPECT_EQ(classify(std::make_exception_ptr(42), true), APIFailureKind::unknown);
    // Built as a plain http error, not as one of the forbidden kinds: a 403 counts as
    // authorization by its status. The 401 on the next line does too, while a 409 is a server
    // failure.
    EXPECT_EQ(classify(std::make_exception_ptr(APIError::http(403, {})), true), APIFailureKind::authorization);
    EXPECT_EQ(classify(APIError::http(401, {}), true), APIFailureKind::authorization);
    EXPECT_EQ(classify(APIError::http(409, {}), true), APIFailureKind::server);
    // Being offline does not change this one: an answer that could not be decoded did arrive, so
    // it stays a server failure, unlike the transport errors above.
    EXPECT_EQ(classify(APIError::decoding("x"), false), APIFailureKind::server);
    EXPECT_EQ(classify(APIError::invalidURL(), true), APIFailureKind::server);
    EXPECT_EQ(classify(APIError::missingAuth(), true), APIFailureKind::authorization);
    // The numbers follow the positions in allAPIFailureKinds: the kind at index 1 has order 5, the
    // one at index 2 has order 1. Moving a kind in that array or changing its order breaks the
    // match. The loop runs over this list, so a new kind needs a number here to be checked.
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
    // The code is right and replyRecipients is there, but with an empty to there is nobody to
    // reply to, so no recipients are returned.
    EXPECT_FALSE(APIError::http(409, R"({"data":{"code":"recipients_changed","replyRecipients":{"to":[]}}})")
                     .changedReplyRecipients());
    // The code alone is not enough; the same body under 400 is no such conflict.
    EXPECT_FALSE(APIError::http(400, R"({"data":{"code":"recipients_changed"}})").isRecipientsChanged());

    // Two codes count as pending, and they are found at the top level as well as under data. The
    // kind matters too: a forbidden error with one of these codes is not a conflict.
    EXPECT_TRUE(APIError::http(409, R"({"code":"ingest_pending"})").isPendingConflict());
    EXPECT_TRUE(APIError::http(409, R"({"data":{"code":"idempotency_pending"}})").isPendingConflict());
    EXPECT_FALSE(APIError::forbiddenCode("ingest_pending", std::nullopt).isPendingConflict());

    // Only a JSON number above zero is a wait. Fractions are kept, so 2.5 stays 2.5; zero, a
    // negative number and the text "5" all read as none, which leaves the caller to choose its own
    // delay.
    EXPECT_EQ(APIError::http(429, R"({"data":{"retryAfterSeconds":2.5}})").retryAfterSeconds(), 2.5);
    EXPECT_EQ(APIError::http(503, R"({"data":{"retryAfterSeconds":0}})").retryAfterSeconds(), std::nullopt);
    EXPECT_EQ(APIError::http(503, R"({"data":{"retryAfterSeconds":-1}})").retryAfterSeconds(), std::nullopt);
    EXPECT_EQ(APIError::http(503, R"({"data":{"retryAfterSeconds":"5"}})").retryAfterSeconds(), std::nullopt);

    // Only the id is required. A field that is 7 instead of text is left out, and the id and name
    // are still returned.
    EXPECT_EQ(
        APIError::http(409, R"({"data":{"existingId":"c1","existingName":"Rossi","field":7}})").duplicateConflict(),
        (APIError::DuplicateConflict{"c1", QStringLiteral("Rossi"), std::nullopt}));
    // Without a text id there is no conflict to point to. The line below has a good id but a
    // notFound error, which is not read for duplicates.
    EXPECT_FALSE(APIError::http(409, R"({"data":{"existingId":1}})").duplicateConflict());
    EXPECT_FALSE(APIError::notFound(R"({"data":{"existingId":"c1"}})").duplicateConflict());
}

// Needs both the forbiddenCode kind and the exact code. The same code in lower case, another code
// of the set, a bare 403 and a plain forbidden must all stay false, so that a mere lack of
// permission is not taken for a lost workspace.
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
    // The head says JSON, so in the checks that use it the body alone decides. Leading white space
    // and the case of the tag are ignored, but "<html>" inside a JSON text does not count, because
    // it is not at the start.
    const ResponseHead plain{200, {{"Content-Type", "application/json"}}};
    EXPECT_TRUE(looksLikeHTMLPage(plain, QByteArray(" \r\n<HTML lang=it>")));
    EXPECT_FALSE(looksLikeHTMLPage(plain, QByteArray("{\"html\":\"<html>\"}")));
    EXPECT_FALSE(looksLikeHTMLPage(plain, std::nullopt));
    EXPECT_FALSE(looksLikeHTMLPage(plain, QByteArray()));
    // A character cut in two at byte 64 makes the start unreadable: not a page.
    const QByteArray cut = "<html>" + QByteArray(57, ' ') + "\xc3\xa0";
    // Guards the arithmetic: the tag has 6 bytes and the spaces 57, which makes 63, so the
    // two-byte character takes bytes 64 and 65. At any other length the cut at 64 would miss it,
    // and the check below would test something else.
    ASSERT_EQ(cut.size(), 65);
    EXPECT_FALSE(looksLikeHTMLPage(plain, cut));
    // The other way round: no body at all, and the content type alone is enough, with both its
    // name and its value in unusual case.
    EXPECT_TRUE(looksLikeHTMLPage(ResponseHead{204, {{"content-type", "TEXT/HTML"}}}, std::nullopt));
}

TEST(ResponseCheckTest, AnswerThatIsNotHttpIsABadServerResponse)
{
    try {
        // The head is left at its defaults, so it describes no HTTP answer. validate must throw;
        // if it returns, the next line fails the test.
        validate(ResponseHead{}, QByteArray(), "GET", nullptr);
        ADD_FAILURE() << "accepted";
    } catch (const APIError& error) {
        EXPECT_EQ(error.transportError().code, Code::badServerResponse);
    }
}

TEST(ResponseCheckTest, StrictUtf8)
{
    EXPECT_EQ(utf8Text("città"), QStringLiteral("città"));
    // Empty input is valid UTF-8 and gives an empty text, which is not the same as the missing
    // value expected for the bad inputs below.
    EXPECT_EQ(utf8Text(""), QString());
    // Each input breaks UTF-8 in another way: a form longer than needed, a surrogate, a value
    // above U+10FFFF, a sequence that ends too early and a continuation byte with no lead. A
    // lenient decoder would put replacement characters there; this one must return nothing.
    for (const QByteArray& bad : {QByteArray("\xc0\xaf"), QByteArray("\xed\xa0\x80"), QByteArray("\xf4\x90\x80\x80"),
                                  QByteArray("a\xe2\x82"), QByteArray("\x80")})
        EXPECT_FALSE(utf8Text(bad)) << bad.toHex().constData();
}

TEST(TransportMapping, QtErrorsMeanWhatTheTextsSay)
{
    using E = QNetworkReply::NetworkError;
    // The expected codes while a network is there, which the true passed in the loop below stands
    // for. Two Qt errors share notConnectedToInternet, and an error Qt itself cannot name becomes
    // other.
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
        // Checked along with the mapping, because an error must first count as a failed transfer
        // for its transport code to mean anything.
        EXPECT_TRUE(isTransferFailure(error)) << int(error);
        EXPECT_EQ(transportError(error, QStringLiteral("x"), true).code, code) << int(error);
    }
    // With no network at all, a transfer that found no way to its server was
    // made while not connected; a refusal (the loopback answers) and a
    // timeout still mean what they say.
    const std::pair<E, Code> unconnected[] = {
        {E::HostNotFoundError, Code::notConnectedToInternet},
        {E::UnknownNetworkError, Code::notConnectedToInternet},
        {E::ConnectionRefusedError, Code::cannotConnectToHost},
        {E::TimeoutError, Code::timedOut},
        {E::SslHandshakeFailedError, Code::secureConnectionFailed},
    };
    // Only the last argument differs from the loop above. UnknownNetworkError gives other with
    // true and notConnectedToInternet with false, while TimeoutError gives timedOut both times.
    for (const auto& [error, code] : unconnected)
        EXPECT_EQ(transportError(error, QStringLiteral("x"), false).code, code) << "no network, " << int(error);
    // Qt reports these values for answers that did arrive, NoError among them. Taken for failed
    // transfers, a 404 or a 500 would read as a broken connection and its status and body would be
    // lost.
    for (const E status : {E::NoError, E::ContentNotFoundError, E::AuthenticationRequiredError, E::InternalServerError,
                           E::ServiceUnavailableError, E::UnknownContentError})
        EXPECT_FALSE(isTransferFailure(status)) << int(status) << " comes with an HTTP status";
}

} // namespace
