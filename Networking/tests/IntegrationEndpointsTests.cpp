/*
 * Checks the Google, Microsoft and mailbox calls against a fake service. Most of the work is in a
 * table whose rows pair a call and a canned reply with the request expected and the text or error
 * kind that must come out. Separate tests cover what a row does not show: the value of the
 * caller's key on a repeat, passwords staying out of logs and errors, the time-out of slow calls,
 * and identifiers refused before a request is made. They share the key, the replies and the
 * connect body defined at the top, so a change to one of these reaches several tests.
 */
#include "Networking/Endpoints/Integrations.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Support/Log.h"

#include <QUuid>

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using IntegrationsRow = EndpointRow<IntegrationEndpoints>;

const QUuid integrationsKey = QUuid::fromString(QStringLiteral("{0b1c2d3e-4f50-4617-8293-a4b5c6d7e8f9}"));
// The same key as the header must spell it: upper case and no braces. QUuid::toString gives lower
// case in braces by default, so this text is written out and not derived from the key.
const QByteArray integrationsKeyText = "0B1C2D3E-4F50-4617-8293-A4B5C6D7E8F9";

// The three counters differ, so a row that reads the wrong one fails: synced must give 3 and
// skipped 1.
const QByteArray integrationsSyncSummary = R"({"synced":3,"skipped":1,"errors":0})";
// Only ingested is 7 here. Deduped and skipped are both 1, so a row reading one of those could not
// tell them apart.
const QByteArray integrationsMailboxSync =
    R"({"mailboxId":"m1","fetched":9,"ingested":7,"deduped":1,"skipped":1,"errors":0})";
const QByteArray integrationsConnected = R"({"connected":true,"mailbox":{"id":"m7","emailAddress":"anna@example.it"}})";

// Two different values, so the log test can tell which password it found. Neither has a character
// that JSON escapes, so a plain text search finds them inside a JSON body too; a quote or a
// backslash would break that. The first is also spelled out in the expected bodies below and must
// be changed there as well.
const QString integrationsImapPassword = QStringLiteral("Imap-s3greta!");
const QString integrationsSmtpPassword = QStringLiteral("Smtp-s3greta?");

// The smallest connect body used here: address, IMAP password and a preset in place of hosts and
// ports. The fields left unset must be missing from the JSON sent, not null, as the expected
// bodies in the table show. Tests that need more start from this and add to it.
models::ImapConnectBody integrationsPresetBody()
{
    models::ImapConnectBody body;
    body.emailAddress = QStringLiteral("anna@example.it");
    body.imapPassword = integrationsImapPassword;
    body.preset = QStringLiteral("aruba");
    return body;
}

class IntegrationEndpointsTable : public EndpointTableTest<IntegrationEndpoints> {
protected:
    IntegrationEndpoints integrations{client};
};

// The POST rows also state the body, because calls without arguments must still send an empty
// object. The GET and DELETE rows state none.
TEST_F(IntegrationEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<IntegrationsRow> rows{
        {.name = "google status",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             const models::GoogleStatus status = co_await e.googleStatus();
             co_return status.email.value_or(QStringLiteral("-"));
         },
         .reply = FakeReply::json(200, R"({"connected":true,"email":"anna@example.it","needsReconnect":false})"),
         .method = "GET",
         .path = "/api/google/status",
         .result = QStringLiteral("anna@example.it")},
        {.name = "gmail sync with nothing sends {}",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // Neither argument is given, yet the body is {} and not empty, and the two unset
             // fields do not appear as null. No key is passed either, so the Idempotency-Key
             // header must be absent.
             co_return QString::number((co_await e.syncGmail(std::nullopt, std::nullopt)).synced);
         },
         .reply = FakeReply::json(200, integrationsSyncSummary),
         .method = "POST",
         .path = "/api/google/sync/gmail",
         .absent = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("3")},
        {.name = "gmail sync with only a limit",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // Reads skipped where the row above reads synced, so the shared summary is checked on
             // two of its counters.
             co_return QString::number((co_await e.syncGmail(std::nullopt, 50)).skipped);
         },
         .reply = FakeReply::json(200, integrationsSyncSummary),
         .method = "POST",
         .path = "/api/google/sync/gmail",
         .body = QByteArray(R"({"maxMessages":50})"),
         .result = QStringLiteral("1")},
        {.name = "google contacts sync posts {}",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.syncGoogleContacts()).created);
         },
         .reply = FakeReply::json(200, R"({"created":2,"linked":1,"updated":0,"skipped":0,"errors":0})"),
         .method = "POST",
         .path = "/api/google/sync/contacts",
         .body = QByteArray("{}"),
         .result = QStringLiteral("2")},
        {.name = "microsoft status",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // The reply holds connected and nothing else, so a disconnected account must decode
             // without an address.
             co_return (co_await e.microsoftStatus()).connected ? QStringLiteral("on") : QStringLiteral("off");
         },
         .reply = FakeReply::json(200, R"({"connected":false})"),
         .method = "GET",
         .path = "/api/microsoft/status",
         .result = QStringLiteral("off")},
        {.name = "outlook mail sync with contact and limit",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // The slash in "c/1" stays as it is, because the id travels in the JSON body. The
             // mailbox rows below put their ids in the path, where a slash becomes %2F.
             co_return QString::number((co_await e.syncOutlookMail(QStringLiteral("c/1"), 20)).synced);
         },
         .reply = FakeReply::json(200, integrationsSyncSummary),
         .method = "POST",
         .path = "/api/microsoft/sync/mail",
         .body = QByteArray(R"({"contactId":"c/1","maxMessages":20})"),
         .result = QStringLiteral("3")},
        {.name = "outlook calendar sync posts {}",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // The count is optional. The fallback -1 cannot be mistaken for a real count, as 0
             // could.
             co_return QString::number((co_await e.syncOutlookCalendar()).synced.value_or(-1));
         },
         .reply = FakeReply::json(200, R"({"synced":4})"),
         .method = "POST",
         .path = "/api/microsoft/sync/calendar",
         .body = QByteArray("{}"),
         .result = QStringLiteral("4")},
        {.name = "outlook contacts sync posts {}",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             const auto summary = co_await e.syncOutlookContacts();
             // An absent flag counts as false and reads "done". The reply's counters are all zero,
             // so the flag alone tells a sync already under way from one that found nothing.
             co_return summary.alreadyRunning.value_or(false) ? QStringLiteral("running") : QStringLiteral("done");
         },
         .reply = FakeReply::json(
             200, R"({"created":0,"linked":0,"updated":0,"skipped":0,"errors":0,"alreadyRunning":true})"),
         .method = "POST",
         .path = "/api/microsoft/sync/contacts",
         .body = QByteArray("{}"),
         .result = QStringLiteral("running")},
        {.name = "outlook drive sync posts {}",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.syncOutlookDrive()).folderId.value_or(QStringLiteral("-"));
         },
         .reply = FakeReply::json(200, R"({"folderId":"f9","imported":2})"),
         .method = "POST",
         .path = "/api/microsoft/sync/drive",
         .body = QByteArray("{}"),
         .result = QStringLiteral("f9")},
        {.name = "disconnect on an empty 2xx",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // The call gives back no value, so "ok" means only that the await did not throw. A
             // 204 has no body, and trying to decode one would fail here.
             co_await e.disconnectMicrosoft();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/auth/microsoft/disconnect",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "disconnect on a non-JSON 2xx",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // Same call with a text body: as there is no answer to decode, text/plain must not
             // turn a 2xx into an error.
             co_await e.disconnectMicrosoft();
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::bytes(200, "disconnected", "text/plain"),
         .method = "POST",
         .path = "/api/auth/microsoft/disconnect",
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "mailboxes with presets",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // One string checks both halves of the answer: the size of the mailbox list and the
             // label of the preset looked up by its key, giving "1 Aruba".
             const models::MailboxesResponse answer = co_await e.listMailboxes();
             co_return QString::number(answer.mailboxes.size()) + QLatin1Char(' ')
                 + answer.presets.value(QStringLiteral("aruba")).label;
         },
         .reply = FakeReply::json(
             200,
             R"({"mailboxes":[{"id":"m1","provider":"imap","emailAddress":"a@b.it","isPrimary":true,)"
             R"("enabled":true,"hasOwnCredentials":true}],"presets":{"aruba":{"label":"Aruba",)"
             R"("imapHost":"imaps.aruba.it","imapPort":993,"smtpHost":"smtps.aruba.it","smtpPort":465}}})"),
         .method = "GET",
         .path = "/api/mailboxes",
         .result = QStringLiteral("1 Aruba")},
        {.name = "imap connect with address, password and preset only, and the key",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // The row names the key's header but not its value;
             // ConnectCarriesTheCallersKeyAndEveryGivenField compares the value.
             co_return (co_await e.connectImapAccount(integrationsPresetBody(), integrationsKey)).mailbox.id;
         },
         .reply = FakeReply::json(201, integrationsConnected),
         .method = "POST",
         .path = "/api/mailboxes/imap",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"emailAddress":"anna@example.it","imapPassword":"Imap-s3greta!","preset":"aruba"})"),
         .result = QStringLiteral("m7")},
        {.name = "mailbox sync posts {} to the encoded id",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // Each character that would change the path is percent-encoded: / becomes %2F, the
             // space %20, é its two UTF-8 bytes %C3%A9, % becomes %25 and ? becomes %3F. A bare
             // slash would add a segment and a bare question mark would start the query.
             co_return QString::number((co_await e.syncMailbox(QStringLiteral("a/b c\u00e9%?"))).ingested);
         },
         .reply = FakeReply::json(200, integrationsMailboxSync),
         .method = "POST",
         .path = "/api/mailboxes/a%2Fb%20c%C3%A9%25%3F/sync",
         .body = QByteArray("{}"),
         .result = QStringLiteral("7")},
        {.name = "removed false is an answer",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // A 200 saying removed is false is a normal answer handed to the caller, not an
             // error. Compare the 404 row below, which must throw.
             co_return (co_await e.removeMailbox(QStringLiteral("m/1"))).removed ? QStringLiteral("removed")
                                                                                 : QStringLiteral("kept");
         },
         .reply = FakeReply::json(200, R"({"removed":false})"),
         .method = "DELETE",
         .path = "/api/mailboxes/m%2F1",
         .result = QStringLiteral("kept")},
        {.name = "a refused connect is http",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // A new key keeps this attempt apart from the connect row above, which used
             // integrationsKey: the service runs a repeated key only once, and this row needs the
             // 400.
             co_return (co_await e.connectImapAccount(integrationsPresetBody(), QUuid::createUuid())).mailbox.id;
         },
         .reply = FakeReply::json(400, R"({"error":"Credenziali IMAP non valide"})"),
         .method = "POST",
         .path = "/api/mailboxes/imap",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"emailAddress":"anna@example.it","imapPassword":"Imap-s3greta!","preset":"aruba"})"),
         .error = APIError::Kind::http},
        {.name = "a missing mailbox is notFound",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // A 404 has a kind of its own, while the 400 in the row above comes out as plain
             // http.
             co_return (co_await e.removeMailbox(QStringLiteral("m9"))).removed ? QStringLiteral("y")
                                                                                : QStringLiteral("n");
         },
         .reply = FakeReply::json(404, R"({"error":"not found"})"),
         .method = "DELETE",
         .path = "/api/mailboxes/m9",
         .error = APIError::Kind::notFound},
        {.name = "a summary without its counters is decoding",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // The reply has a word where a number belongs and lacks the other counters, so the
             // 200 must fail in decoding and not give zeros. The body also covers the case of a
             // contact without a limit.
             co_return QString::number((co_await e.syncGmail(QStringLiteral("c1"), std::nullopt)).synced);
         },
         .reply = FakeReply::json(200, R"({"synced":"many"})"),
         .method = "POST",
         .path = "/api/google/sync/gmail",
         .body = QByteArray(R"({"contactId":"c1"})"),
         .error = APIError::Kind::decoding},
    };
    for (const IntegrationsRow& row : rows)
        runRow(integrations, row);
}

// Sends the same connect twice with one key, as a caller repeating an attempt would, then looks at
// what reached the service. The client must pass the key on unchanged and not make one of its own.
TEST_F(IntegrationEndpointsTable, ConnectCarriesTheCallersKeyAndEveryGivenField)
{
    crm.route("POST", "/api/mailboxes/imap").reply(FakeReply::json(200, integrationsConnected));
    models::ImapConnectBody body = integrationsPresetBody();
    // The hosts are given by hand here. With the preset reset, its name must be gone from the
    // JSON, so the expected object below has no "preset".
    body.preset.reset();
    body.displayName = QStringLiteral("Anna");
    body.imapHost = QStringLiteral("imap.example.it");
    body.imapPort = 993;
    body.imapUser = QStringLiteral("anna");
    body.smtpHost = QStringLiteral("smtp.example.it");
    body.smtpPort = 465;
    body.smtpUser = QStringLiteral("anna");
    body.smtpPassword = integrationsSmtpPassword;
    run(integrations.connectImapAccount(body, integrationsKey));
    run(integrations.connectImapAccount(body, integrationsKey));

    const QList<talvo::testing::RecordedRequest> requests = crm.requests();
    // Stops the test if a request is missing, because first() below must not be called on an empty
    // list.
    ASSERT_EQ(requests.size(), 2);
    for (const auto& request : requests)
        EXPECT_EQ(request.header("Idempotency-Key"), integrationsKeyText) << "a repeat carries the same key";
    EXPECT_EQ(endpointJson(requests.first().body),
              endpointJson(R"({"emailAddress":"anna@example.it","imapPassword":"Imap-s3greta!",)"
                           R"("displayName":"Anna","imapHost":"imap.example.it","imapPort":993,"imapUser":"anna",)"
                           R"("smtpHost":"smtp.example.it","smtpPort":465,"smtpUser":"anna",)"
                           R"("smtpPassword":"Smtp-s3greta?"})"));
}

// The passwords travel in the request body only: neither a successful nor a
// refused connect leaves them in a log line or in the error the caller shows.
TEST_F(IntegrationEndpointsTable, ConnectLeavesNoPasswordInAnyLog)
{
    models::ImapConnectBody body = integrationsPresetBody();
    // The preset body has only the IMAP password; the SMTP one is added so that both can be looked
    // for.
    body.smtpPassword = integrationsSmtpPassword;
    // Made before the first call, so that the entries of both the accepted and the refused connect
    // fall within the capture.
    LogCapture log;

    crm.route("POST", "/api/mailboxes/imap").reply(FakeReply::json(200, integrationsConnected));
    EXPECT_TRUE(run(integrations.connectImapAccount(body, integrationsKey)).connected);

    // The same method and path are given a new reply; the next connect must get this 400 and not
    // the 200 above.
    crm.route("POST", "/api/mailboxes/imap").reply(FakeReply::json(400, R"({"error":"Login IMAP rifiutato"})"));
    // Another attempt, another key: the service runs a repeated key only once.
    const APIError refused = failureOf(integrations.connectImapAccount(body, QUuid::createUuid()));
    EXPECT_EQ(refused.kind(), APIError::Kind::http);
    // Without this the search below could pass for the wrong reason: an empty log contains no
    // password.
    EXPECT_FALSE(log.entries().isEmpty()) << "the refusal is logged";

    // Both passwords are looked for in three places: the captured log, the description meant for
    // display and the exception's what() text.
    for (const QString& secret : {integrationsImapPassword, integrationsSmtpPassword}) {
        EXPECT_FALSE(log.dump().contains(secret)) << log.dump().toStdString();
        EXPECT_FALSE(refused.errorDescription().contains(secret));
        EXPECT_FALSE(QString::fromUtf8(refused.what()).contains(secret));
    }
    ASSERT_EQ(crm.requests().size(), 2);
    // The counterpart of the checks above: a password that was never sent would also be missing
    // from the logs. Looking at the last request shows that the refused attempt did carry it.
    EXPECT_TRUE(crm.requests().last().body.contains(integrationsImapPassword.toUtf8())) << "still sent";
}

struct IntegrationsTimeoutRow {
    const char* name;
    // Holds a lambda that is itself a coroutine. Such a lambda's captures live in the lambda
    // object and not in the running task, so the rows capture nothing and get the endpoints as a
    // parameter.
    std::function<QCoro::Task<QString>(IntegrationEndpoints&)> call;
    // Use whole seconds: expectTimeOutAt cuts the rest off, so 1500 ms would be tested as 1 s.
    // With 90 s the call must still wait at 89 s and fail at 90 s.
    Duration limit;
};

TEST_F(IntegrationEndpointsTable, SlowCallsWaitTheirOwnTimeOut)
{
    const QList<IntegrationsTimeoutRow> rows{
        {.name = "imap connect: 90 s",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.connectImapAccount(integrationsPresetBody(), integrationsKey)).mailbox.id;
         },
         .limit = 90s},
        {.name = "mailbox sync: 120 s",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.syncMailbox(QStringLiteral("m1"))).mailboxId;
         },
         .limit = 120s},
        {.name = "gmail sync: the client's 60 s",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // This call has no longer limit of its own, so it shows the client's general one next
             // to the two exceptions above.
             co_return QString::number((co_await e.syncGmail(std::nullopt, std::nullopt)).synced);
         },
         .limit = 60s},
    };
    for (const IntegrationsTimeoutRow& row : rows) {
        SCOPED_TRACE(row.name);
        // The rows share one clock that only moves forward: it has gone 90 s when the second row
        // starts and 210 s at the third. Each limit must therefore count from its own call. A
        // failed ASSERT inside the helper leaves only the helper, so the remaining rows still run,
        // and the trace above tells which row failed.
        expectTimeOutAt(
            crm, network, clock, [&] { return row.call(integrations); }, row.limit);
    }
}

// These rows have no reply or path, since no request may go out. Percent-encoding cannot help with
// such ids: an empty one has nothing to encode, and dots are plain characters in a URL.
TEST_F(IntegrationEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<IntegrationEndpoints>> rows{
        {.name = "empty mailbox to sync",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // An empty id would leave /api/mailboxes//sync, a path without a mailbox.
             co_return (co_await e.syncMailbox(QString())).mailboxId;
         }},
        {.name = "dot dot mailbox to remove",
         .call = [](IntegrationEndpoints& e) -> QCoro::Task<QString> {
             // Resolved as a URL, /api/mailboxes/.. is /api/, so the DELETE would be aimed above
             // the mailboxes.
             co_return (co_await e.removeMailbox(QStringLiteral(".."))).removed ? QStringLiteral("y")
                                                                                : QStringLiteral("n");
         }},
    };
    for (const auto& row : rows)
        runRefused(integrations, row);
}

} // namespace
} // namespace talvo::net::testing
