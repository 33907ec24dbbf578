#include "Networking/Endpoints/Prospects.h"

#include "EndpointTable.h"

#include "Models/tests/Contacts/ContactTesting.h"

#include "Support/Log.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kContactJson;
using talvo::testing::FakeReply;
using ProspectsRow = EndpointRow<ProspectEndpoints>;

const QUuid prospectsKey = QUuid::fromString(QStringLiteral("{9e0f1a2b-3c4d-4e5f-8a6b-c7d8e9f0a1b2}"));

const QByteArray prospectsQueueEntry = R"({"taskId":"t-1","title":"Secondo contatto","channel":"email","isHot":true})";
const QByteArray prospectsOtherQueueEntry = R"({"taskId":"t-2","title":"Chiamare","channel":"phone","isHot":false})";
const QByteArray prospectsBrokenQueueEntry = R"({"title":"senza compito","channel":"email","isHot":false})";

const QByteArray prospectsSequenceJson = R"({"id":"seq-1","workspaceId":"ws-1","name":"Fiera 2025","active":true,
    "enrolledCount":12,"createdAt":1750000000000,"updatedAt":1750000000000})";

QCoro::Task<QString> prospectsQueueIds(ProspectEndpoints& e, std::optional<QString> channel, bool render,
                                       std::optional<QString> scope)
{
    QCoro::Task<QList<models::OutreachQueueEntry>> queued =
        e.outreachQueue(std::move(channel), 7, 40, render, std::move(scope));
    const QList<models::OutreachQueueEntry> entries = co_await queued;
    QStringList ids;
    for (const models::OutreachQueueEntry& entry : entries)
        ids.append(entry.taskId);
    co_return ids.join(QLatin1Char(','));
}

QString prospectsOutcome(const OutreachContactMutationResult& result)
{
    return result.contact.value_or(models::Contact{}).id + QLatin1Char(' ')
        + QString::number(result.cancelledEnrollments.value_or(-1)) + QLatin1Char(' ')
        + result.materializedTaskId.value_or(QStringLiteral("-"));
}

class ProspectEndpointsTable : public EndpointTableTest<ProspectEndpoints> {
protected:
    ProspectEndpoints prospects{client};
};

TEST_F(ProspectEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<ProspectsRow> rows{
        {"prospects without entity: only limit",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listProspects(std::nullopt, 50)).size());
         },
         FakeReply::json(200, "[" + kContactJson + "]"),
         "GET",
         "/api/prospects",
         {{"limit", "50"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"prospects with an empty entity send it",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listProspects(QString(), 50)).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/prospects",
         {{"limit", "50"}, {"entity", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"prospects: one bad contact fails the list",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listProspects(std::nullopt, 50)).size());
         },
         FakeReply::json(200, "[" + kContactJson + ",{}]"),
         "GET",
         "/api/prospects",
         {{"limit", "50"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"enrolment reads no answer",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_await e.enrollProspect(QStringLiteral("c-12"), QStringLiteral("seq-1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::text(200, "iscritto"),
         "POST",
         "/api/prospects/enroll",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"contactId":"c-12","sequenceId":"seq-1"})"),
         QStringLiteral("ok")},
        {"pause without a reason: only contactId",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return prospectsOutcome(co_await e.pauseProspect(QStringLiteral("c-12"), std::nullopt, prospectsKey));
         },
         FakeReply::json(200, R"({"contact":)" + kContactJson + R"(,"cancelledEnrollments":1})"),
         "POST",
         "/api/prospects/pause",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-12"})"),
         QStringLiteral("c-12 1 -")},
        {"pause with a reason",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return prospectsOutcome(
                 co_await e.pauseProspect(QStringLiteral("c-13"), QStringLiteral("in ferie"),
                                          QUuid::fromString(QStringLiteral("{0f1a2b3c-4d5e-4f6a-9b7c-d8e9f0a1b2c3}"))));
         },
         FakeReply::json(200, R"({"materializedTaskId":"t-9"})"),
         "POST",
         "/api/prospects/pause",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-13","reason":"in ferie"})"),
         QStringLiteral(" -1 t-9")},
        {"resume",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return prospectsOutcome(co_await e.resumeProspect(QStringLiteral("c-12"), prospectsKey));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/prospects/resume",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-12"})"),
         QStringLiteral(" -1 -")},
        {"unenrolment with a reason",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return prospectsOutcome(
                 co_await e.unenrollProspect(QStringLiteral("c-12"), QStringLiteral("ha risposto"), prospectsKey));
         },
         FakeReply::json(200, R"({"cancelledEnrollments":2,"archivedTasks":3})"),
         "POST",
         "/api/prospects/unenroll",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-12","reason":"ha risposto"})"),
         QStringLiteral(" 2 -")},
        {"queue without filters, render false",
         [](ProspectEndpoints& e) { return prospectsQueueIds(e, std::nullopt, false, std::nullopt); },
         FakeReply::json(200, "[" + prospectsQueueEntry + "]"),
         "GET",
         "/api/outreach-queue",
         {{"dueWithinDays", "7"}, {"limit", "40"}, {"render", "false"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("t-1")},
        {"queue with channel and scope, render true",
         [](ProspectEndpoints& e) {
             return prospectsQueueIds(e, QStringLiteral("email"), true, QStringLiteral("mine"));
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/outreach-queue",
         {{"dueWithinDays", "7"}, {"limit", "40"}, {"render", "true"}, {"channel", "email"}, {"scope", "mine"}},
         {},
         {},
         std::nullopt,
         QString()},
        {"queue: a bad entry is dropped, the others kept in order",
         [](ProspectEndpoints& e) { return prospectsQueueIds(e, std::nullopt, false, std::nullopt); },
         FakeReply::json(
             200, "[" + prospectsQueueEntry + "," + prospectsBrokenQueueEntry + "," + prospectsOtherQueueEntry + "]"),
         "GET",
         "/api/outreach-queue",
         {{"dueWithinDays", "7"}, {"limit", "40"}, {"render", "false"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("t-1,t-2")},
        {"sequences: activeOnly always, entity absent",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             const auto sequences = co_await e.emailSequences(std::nullopt);
             co_return sequences.isEmpty() ? QString() : sequences.first().name;
         },
         FakeReply::json(200, "[" + prospectsSequenceJson + "]"),
         "GET",
         "/api/email-sequences",
         {{"activeOnly", "true"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("Fiera 2025")},
        {"sequences with an entity",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.emailSequences(QStringLiteral("srl"))).size());
         },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/email-sequences",
         {{"activeOnly", "true"}, {"entity", "srl"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"404 is notFound",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.emailSequences(std::nullopt)).size());
         },
         FakeReply::json(404, R"({"error":"no"})"),
         "GET",
         "/api/email-sequences",
         {{"activeOnly", "true"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"409 with a body is http",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return prospectsOutcome(co_await e.resumeProspect(
                 QStringLiteral("c-14"), QUuid::fromString(QStringLiteral("{1b2c3d4e-5f6a-4b7c-8d9e-0f1a2b3c4d5e}"))));
         },
         FakeReply::json(409, R"({"data":{"code":"not_paused"}})"),
         "POST",
         "/api/prospects/resume",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contactId":"c-14"})"),
         std::nullopt,
         APIError::Kind::http},
        {"an HTML 200 is unexpectedResponse",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listProspects(std::nullopt, 5)).size());
         },
         FakeReply::bytes(200, "<html></html>", "text/html"),
         "GET",
         "/api/prospects",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"malformed JSON is decoding",
         [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listProspects(std::nullopt, 5)).size());
         },
         FakeReply::json(200, "[{]"),
         "GET",
         "/api/prospects",
         {{"limit", "5"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const ProspectsRow& row : rows)
        runRow(prospects, row);
}

TEST_F(ProspectEndpointsTable, OutreachQueueCountsWhatItDrops)
{
    struct Case {
        const char* name;
        QByteArray answer;
        QStringList kept;
        QStringList summaries; // the "Decoded ..." lines
    };
    const Case cases[] = {
        {"two good and one bad",
         "[" + prospectsQueueEntry + "," + prospectsBrokenQueueEntry + "," + prospectsOtherQueueEntry + "]",
         {"t-1", "t-2"},
         {"[ResilientDecode] Decoded 2 items, skipped 1 invalid items"}},
        {"an empty array", "[]", {}, {}},
        {"all good", "[" + prospectsOtherQueueEntry + "]", {"t-2"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        crm.route("GET", "/api/outreach-queue").reply(FakeReply::json(200, c.answer));
        LogCapture log;
        const QList<models::OutreachQueueEntry> entries =
            run(prospects.outreachQueue(std::nullopt, 7, 40, false, std::nullopt));
        QStringList kept;
        for (const auto& entry : entries)
            kept.append(entry.taskId);
        EXPECT_EQ(kept, c.kept);
        QStringList summaries;
        for (const auto& entry : log.entries(u"ResilientDecode"))
            if (entry.message.contains(QLatin1String("Decoded")))
                summaries.append(entry.message);
        EXPECT_EQ(summaries, c.summaries);
    }
}

TEST_F(ProspectEndpointsTable, OutreachQueueThatIsNotAListFailsWithTheDecoderError)
{
    crm.route("GET", "/api/outreach-queue").reply(FakeReply::json(200, R"({"entries":[]})"));
    EXPECT_THROW(run(prospects.outreachQueue(std::nullopt, 7, 40, false, std::nullopt)), DecodeError);
    ASSERT_EQ(crm.requests().size(), 1);
}

} // namespace
} // namespace talvo::net::testing
