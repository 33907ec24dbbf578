/*
 * Checks the calls for sending e-mail, Google sync, the user profile and memory candidates against
 * a fake service. Table rows give a call, its canned answer and the request it must produce, with
 * the result reduced to text. Much of the table is about absence: which unset arguments vanish
 * from the JSON, which calls still send {}, and how an empty answer reads. A last test looks at
 * the e-mail call's idempotency header on its own.
 */
#include "Networking/Endpoints/EmailSyncProfile.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using EmailSyncRow = EndpointRow<EmailSyncProfileEndpoints>;

// Written in lower case so that the upper-case header expected later proves a conversion took
// place.
const QUuid emailSyncKey = QUuid::fromString(QStringLiteral("{9e8d7c6b-5a49-4382-9170-6f5e4d3c2b1a}"));

// Leaves cc, bcc and the sequence unset. The expected JSON holds just the five values assigned
// here, so filling in another member would break that row.
models::SendEmailBody emailSyncBody()
{
    models::SendEmailBody body;
    body.to = QStringLiteral("giulia@ferretti.it");
    body.subject = QStringLiteral("Offerta");
    body.html = QStringLiteral("<p>Ciao</p>");
    body.contactId = QStringLiteral("c-1");
    body.dealId = QStringLiteral("d-1");
    return body;
}

// Shows a missing count as "-", which keeps it apart from a real count of 0.
QString emailSyncCount(std::optional<qint64> value) { return value ? QString::number(*value) : QStringLiteral("-"); }

class EmailSyncProfileEndpointsTable : public EndpointTableTest<EmailSyncProfileEndpoints> {
protected:
    EmailSyncProfileEndpoints profile{client};
};

TEST_F(EmailSyncProfileEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<EmailSyncRow> rows{
        {.name = "e-mail without cc, bcc or sequence",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // An answer without an interactionId would read as "none" and fail the comparison
             // with "i-1".
             co_return (co_await e.sendEmail(emailSyncBody(), emailSyncKey)).interactionId.value_or("none");
         },
         .reply = FakeReply::json(200, R"({"interactionId":"i-1"})"),
         .method = "POST",
         .path = "/api/interactions/send-email",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"to":"giulia@ferretti.it","subject":"Offerta","html":"<p>Ciao</p>","contactId":"c-1",)"
                            R"("dealId":"d-1"})"),
         .result = QStringLiteral("i-1")},
        {.name = "calendar sync sends {} and reads {} as no counts",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // Both counts are missing from {}, so the two dashes join into "--". Reading missing
             // counts as zero would give "00" instead.
             const auto summary = co_await e.syncGoogleCalendar();
             co_return emailSyncCount(summary.eventsProcessed) + emailSyncCount(summary.eventsLinked);
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/google/sync/calendar",
         .body = QByteArray("{}"),
         .result = QStringLiteral("--")},
        {.name = "drive sync",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // The call takes no arguments, yet the POST still has to carry {} as its body.
             co_return emailSyncCount((co_await e.syncGoogleDrive()).filesProcessed);
         },
         .reply = FakeReply::json(200, R"({"filesProcessed":7})"),
         .method = "POST",
         .path = "/api/google/sync/drive",
         .body = QByteArray("{}"),
         .result = QStringLiteral("7")},
        {.name = "profile read",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.userProfile()).styleNotes.value_or("none");
         },
         .reply = FakeReply::json(200, R"({"styleNotes":"diretto"})"),
         .method = "GET",
         .path = "/api/profile",
         .result = QStringLiteral("diretto")},
        {.name = "profile change with nothing sends {}",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // The first four arguments are empty and the context is nullopt, so no key is
             // written. The body is still an object, and the empty answer decodes into a profile
             // without style notes.
             co_return (co_await e.updateUserProfile({}, {}, {}, {}, std::nullopt)).styleNotes.value_or("none");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "PATCH",
         .path = "/api/profile",
         .body = QByteArray("{}"),
         .result = QStringLiteral("none")},
        {.name = "profile context given without a text sends the empty text",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // The context is an optional inside an optional. An empty outer one leaves the key
             // out; a filled outer one holding an empty inner one sends "", which is how the text
             // is cleared. The types are spelled out because a plain nullopt would make the outer
             // one empty.
             co_await e.updateUserProfile(QStringLiteral("Giulia"), {}, {}, {},
                                          std::optional<std::optional<QString>>(std::optional<QString>()));
             // The returned profile is ignored here: this row is about the body sent, and "ok"
             // only shows that the call finished without an error.
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "PATCH",
         .path = "/api/profile",
         .body = QByteArray(R"({"name":"Giulia","currentContext":""})"),
         .result = QStringLiteral("ok")},
        {.name = "profile context with a text",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // Both layers are filled, so the text itself is sent. The four empty arguments stay
             // out of the JSON, so a context change does not touch the other profile fields.
             co_await e.updateUserProfile({}, {}, {}, {},
                                          std::optional<std::optional<QString>>(QStringLiteral("fiera a Milano")));
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "PATCH",
         .path = "/api/profile",
         .body = QByteArray(R"({"currentContext":"fiera a Milano"})"),
         .result = QStringLiteral("ok")},
        {.name = "candidate edit",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // The compared path is the one in the answer. The argument is checked separately,
             // through the request body.
             co_return (co_await e.updateMemoryCandidate(QStringLiteral("people/giulia.md"), QStringLiteral("testo")))
                 .path;
         },
         .reply = FakeReply::json(200, R"({"ok":true,"path":"people/giulia.md"})"),
         .method = "POST",
         .path = "/api/memory/candidate-update",
         .body = QByteArray(R"({"path":"people/giulia.md","body":"testo"})"),
         .result = QStringLiteral("people/giulia.md")},
        {.name = "profile enrichment sends {}",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrichProfileMemory()).candidates);
         },
         .reply = FakeReply::json(200, R"({"updated":true,"candidates":2,"skipped":false})"),
         .method = "POST",
         .path = "/api/memory/profile-enrich",
         .body = QByteArray("{}"),
         .result = QStringLiteral("2")},
        {.name = "promote: path only, raw bytes back",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // The bytes are returned without being parsed, so an answer that is not JSON is a
             // success. The accented letter also shows that the UTF-8 comes through unchanged.
             co_return QString::fromUtf8(co_await e.promoteMemoryCandidate(QStringLiteral("people/giulia.md")));
         },
         .reply = FakeReply::text(200, "non è JSON"),
         .method = "POST",
         .path = "/api/memory/promote",
         .body = QByteArray(R"({"path":"people/giulia.md"})"),
         .result = QStringLiteral("non è JSON")},
        {.name = "discard without a reason",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // A 204 has no body, which must read as zero bytes rather than an error. The missing
             // reason is left out of the JSON instead of being sent as null.
             co_return QString::number(
                 (co_await e.discardMemoryCandidate(QStringLiteral("people/giulia.md"), std::nullopt)).size());
         },
         .reply = FakeReply::empty(204),
         .method = "POST",
         .path = "/api/memory/discard",
         .body = QByteArray(R"({"path":"people/giulia.md"})"),
         .result = QStringLiteral("0")},
        {.name = "discard with a reason",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // The JSON answer comes back as its original text, since this call hands over bytes
             // and not a decoded value.
             co_return QString::fromUtf8(
                 co_await e.discardMemoryCandidate(QStringLiteral("people/giulia.md"), QStringLiteral("vecchio")));
         },
         .reply = FakeReply::json(200, R"({"ok":true})"),
         .method = "POST",
         .path = "/api/memory/discard",
         .body = QByteArray(R"({"path":"people/giulia.md","reason":"vecchio"})"),
         .result = QStringLiteral(R"({"ok":true})")},
        {.name = "discard fails only on its status",
         .call = [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             // The error text in the body plays no part: status 500 alone makes this an http
             // error, although the call accepts whatever body comes with a success.
             co_return QString::fromUtf8(co_await e.discardMemoryCandidate(QStringLiteral("x.md"), std::nullopt));
         },
         .reply = FakeReply::json(500, R"({"error":"boom"})"),
         .method = "POST",
         .path = "/api/memory/discard",
         .body = QByteArray(R"({"path":"x.md"})"),
         .error = APIError::Kind::http},
    };
    for (const EmailSyncRow& row : rows)
        runRow(profile, row);
}

// Repeats the send outside the table because the row only requires the header to be present, while
// this test compares its exact value.
TEST_F(EmailSyncProfileEndpointsTable, EmailKeyIsTheRequestIdUpperCase)
{
    // The answer {} has no interactionId. The call must still complete, as the id is optional.
    crm.route("POST", "/api/interactions/send-email").reply(FakeReply::json(200, "{}"));
    run(profile.sendEmail(emailSyncBody(), emailSyncKey));
    // One send must mean one request. Stopping here also keeps first() from being called on an
    // empty list.
    ASSERT_EQ(crm.requests().size(), 1);
    EXPECT_EQ(crm.requests().first().header("Idempotency-Key"), "9E8D7C6B-5A49-4382-9170-6F5E4D3C2B1A");
}

} // namespace
} // namespace talvo::net::testing
