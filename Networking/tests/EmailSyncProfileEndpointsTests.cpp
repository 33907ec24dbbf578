#include "Networking/Endpoints/EmailSyncProfile.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using EmailSyncRow = EndpointRow<EmailSyncProfileEndpoints>;

const QUuid emailSyncKey = QUuid::fromString(QStringLiteral("{9e8d7c6b-5a49-4382-9170-6f5e4d3c2b1a}"));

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

QString emailSyncCount(std::optional<qint64> value) { return value ? QString::number(*value) : QStringLiteral("-"); }

class EmailSyncProfileEndpointsTable : public EndpointTableTest<EmailSyncProfileEndpoints> {
protected:
    EmailSyncProfileEndpoints profile{client};
};

TEST_F(EmailSyncProfileEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<EmailSyncRow> rows{
        {"e-mail without cc, bcc or sequence",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.sendEmail(emailSyncBody(), emailSyncKey)).interactionId.value_or("none");
         },
         FakeReply::json(200, R"({"interactionId":"i-1"})"),
         "POST",
         "/api/interactions/send-email",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"to":"giulia@ferretti.it","subject":"Offerta","html":"<p>Ciao</p>","contactId":"c-1",)"
                    R"("dealId":"d-1"})"),
         QStringLiteral("i-1")},
        {"calendar sync sends {} and reads {} as no counts",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             const auto summary = co_await e.syncGoogleCalendar();
             co_return emailSyncCount(summary.eventsProcessed) + emailSyncCount(summary.eventsLinked);
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/google/sync/calendar",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("--")},
        {"drive sync",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return emailSyncCount((co_await e.syncGoogleDrive()).filesProcessed);
         },
         FakeReply::json(200, R"({"filesProcessed":7})"),
         "POST",
         "/api/google/sync/drive",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("7")},
        {"profile read",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.userProfile()).styleNotes.value_or("none");
         },
         FakeReply::json(200, R"({"styleNotes":"diretto"})"),
         "GET",
         "/api/profile",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("diretto")},
        {"profile change with nothing sends {}",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateUserProfile({}, {}, {}, {}, std::nullopt)).styleNotes.value_or("none");
         },
         FakeReply::json(200, "{}"),
         "PATCH",
         "/api/profile",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("none")},
        {"profile context given without a text sends the empty text",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_await e.updateUserProfile(QStringLiteral("Giulia"), {}, {}, {},
                                          std::optional<std::optional<QString>>(std::optional<QString>()));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "PATCH",
         "/api/profile",
         {},
         {},
         {},
         QByteArray(R"({"name":"Giulia","currentContext":""})"),
         QStringLiteral("ok")},
        {"profile context with a text",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_await e.updateUserProfile({}, {}, {}, {},
                                          std::optional<std::optional<QString>>(QStringLiteral("fiera a Milano")));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, "{}"),
         "PATCH",
         "/api/profile",
         {},
         {},
         {},
         QByteArray(R"({"currentContext":"fiera a Milano"})"),
         QStringLiteral("ok")},
        {"candidate edit",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateMemoryCandidate(QStringLiteral("people/giulia.md"), QStringLiteral("testo")))
                 .path;
         },
         FakeReply::json(200, R"({"ok":true,"path":"people/giulia.md"})"),
         "POST",
         "/api/memory/candidate-update",
         {},
         {},
         {},
         QByteArray(R"({"path":"people/giulia.md","body":"testo"})"),
         QStringLiteral("people/giulia.md")},
        {"profile enrichment sends {}",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.enrichProfileMemory()).candidates);
         },
         FakeReply::json(200, R"({"updated":true,"candidates":2,"skipped":false})"),
         "POST",
         "/api/memory/profile-enrich",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("2")},
        {"promote: path only, raw bytes back",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::fromUtf8(co_await e.promoteMemoryCandidate(QStringLiteral("people/giulia.md")));
         },
         FakeReply::text(200, "non è JSON"),
         "POST",
         "/api/memory/promote",
         {},
         {},
         {},
         QByteArray(R"({"path":"people/giulia.md"})"),
         QStringLiteral("non è JSON")},
        {"discard without a reason",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.discardMemoryCandidate(QStringLiteral("people/giulia.md"), std::nullopt)).size());
         },
         FakeReply::empty(204),
         "POST",
         "/api/memory/discard",
         {},
         {},
         {},
         QByteArray(R"({"path":"people/giulia.md"})"),
         QStringLiteral("0")},
        {"discard with a reason",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::fromUtf8(
                 co_await e.discardMemoryCandidate(QStringLiteral("people/giulia.md"), QStringLiteral("vecchio")));
         },
         FakeReply::json(200, R"({"ok":true})"),
         "POST",
         "/api/memory/discard",
         {},
         {},
         {},
         QByteArray(R"({"path":"people/giulia.md","reason":"vecchio"})"),
         QStringLiteral(R"({"ok":true})")},
        {"discard fails only on its status",
         [](EmailSyncProfileEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::fromUtf8(co_await e.discardMemoryCandidate(QStringLiteral("x.md"), std::nullopt));
         },
         FakeReply::json(500, R"({"error":"boom"})"),
         "POST",
         "/api/memory/discard",
         {},
         {},
         {},
         QByteArray(R"({"path":"x.md"})"),
         std::nullopt,
         APIError::Kind::http},
    };
    for (const EmailSyncRow& row : rows)
        runRow(profile, row);
}

TEST_F(EmailSyncProfileEndpointsTable, EmailKeyIsTheRequestIdUpperCase)
{
    crm.route("POST", "/api/interactions/send-email").reply(FakeReply::json(200, "{}"));
    run(profile.sendEmail(emailSyncBody(), emailSyncKey));
    ASSERT_EQ(crm.requests().size(), 1);
    EXPECT_EQ(crm.requests().first().header("Idempotency-Key"), "9E8D7C6B-5A49-4382-9170-6F5E4D3C2B1A");
}

} // namespace
} // namespace talvo::net::testing
