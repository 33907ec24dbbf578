#include "Networking/Endpoints/Pipelines.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using PipelinesRow = EndpointRow<PipelineEndpoints>;

const QUuid pipelinesKey = QUuid::fromString(QStringLiteral("{abcdef01-2345-4678-89ab-cdef01234567}"));

// Each row its own key: the service answers a repeated key with its first answer.
QUuid pipelinesFreshKey() { return QUuid::createUuid(); }
const QByteArray pipelinesKeyText = "ABCDEF01-2345-4678-89AB-CDEF01234567";
const QByteArray pipelinesObjectives = R"({"keyResults":[],"weekly":[]})";

QCoro::Task<QString> pipelinesDone(QCoro::Task<> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

QCoro::Task<QString> pipelinesCount(QCoro::Task<NeedsReplyCountResponse> task)
{
    const NeedsReplyCountResponse answer = co_await task;
    co_return QString::number(answer.count) + QLatin1Char('/') + answer.category.value_or(QStringLiteral("-"));
}

QString pipelinesSummaryOf(qsizetype length) { return QString(length, QLatin1Char('a')); }

class PipelineEndpointsTable : public EndpointTableTest<PipelineEndpoints> {
protected:
    PipelineEndpoints pipelines{client};
};

TEST_F(PipelineEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<PipelinesRow> rows{
        {"create pipeline: the key text unchanged",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createPipeline({}, QStringLiteral("chiave libera"))).id;
         },
         FakeReply::json(201, R"({"pipeline":{"id":"p1","label":"Vendite"}})"),
         "POST",
         "/api/pipelines",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(models::PipelineCreateBody{}),
         QStringLiteral("p1")},
        {"create pipeline answered {pipeline:null} is unexpectedResponse",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createPipeline({}, QStringLiteral("k"))).id;
         },
         FakeReply::json(201, R"({"pipeline":null})"),
         "POST",
         "/api/pipelines",
         {},
         {},
         {},
         encodeJson(models::PipelineCreateBody{}),
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"update pipeline answered {} keeps the empty envelope; id with / space é % ?",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             const auto envelope = co_await e.updatePipeline(QStringLiteral("a/b c\u00e9%?"), {});
             co_return envelope.pipeline ? QStringLiteral("record") : QStringLiteral("empty");
         },
         FakeReply::json(200, "{}"),
         "PATCH",
         "/api/pipelines/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {"Idempotency-Key"},
         encodeJson(models::PipelinePatchBody{}),
         QStringLiteral("empty")},
        {"archive pipeline with an empty 2xx completes",
         [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QStringLiteral("p1"))); },
         FakeReply::empty(200),
         "DELETE",
         "/api/pipelines/p1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"archive pipeline with the envelope",
         [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QStringLiteral("p1"))); },
         FakeReply::json(200, R"({"pipeline":{"id":"p1"}})"),
         "DELETE",
         "/api/pipelines/p1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"archive pipeline with a broken body is decoding",
         [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QStringLiteral("p1"))); },
         FakeReply::json(200, R"({"pipeline":)"),
         "DELETE",
         "/api/pipelines/p1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"create stage",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createPipelineStage({}, QStringLiteral("k-2"))).key;
         },
         FakeReply::json(201, R"({"stage":{"id":"s1","key":"qualified"}})"),
         "POST",
         "/api/pipelines/stages",
         {},
         {"Idempotency-Key"},
         {},
         encodeJson(models::PipelineStageCreateBody{}),
         QStringLiteral("qualified")},
        {"create stage without its record is unexpectedResponse",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.createPipelineStage({}, QStringLiteral("k-3"))).key;
         },
         FakeReply::json(201, "{}"),
         "POST",
         "/api/pipelines/stages",
         {},
         {},
         {},
         encodeJson(models::PipelineStageCreateBody{}),
         std::nullopt,
         APIError::Kind::unexpectedResponse},
        {"update stage, id with a slash",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             const auto envelope = co_await e.updatePipelineStage(QStringLiteral("s/1"), {});
             co_return envelope.stage ? envelope.stage->key : QStringLiteral("empty");
         },
         FakeReply::json(200, R"({"stage":{"key":"won"}})"),
         "PATCH",
         "/api/pipelines/stages/s%2F1",
         {},
         {},
         {},
         encodeJson(models::PipelineStagePatchBody{}),
         QStringLiteral("won")},
        {"archive stage with an empty 204 completes",
         [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipelineStage(QStringLiteral("s1"))); },
         FakeReply::empty(204),
         "DELETE",
         "/api/pipelines/stages/s1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("ok")},
        {"move completion with nothing sends {}; deal id as one segment",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.completeDealMove(QStringLiteral("d/1"), std::nullopt, std::nullopt,
                                                             std::nullopt, std::nullopt, pipelinesFreshKey());
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/deals/d%2F1/complete-move",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"move completion with every field",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.completeDealMove(QStringLiteral("d1"), MoveTaskType::whatsapp, false,
                                                             QStringLiteral("  breve  "), MoveCallOutcome::noAnswer,
                                                             pipelinesFreshKey());
             co_return answer.completedId.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"ok":"sì","completedId":7,"interactionId":"i-1"})"),
         "POST",
         "/api/deals/d1/complete-move",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"taskType":"whatsapp","contacted":false,"summary":"  breve  ","outcome":"no_answer"})"),
         QStringLiteral("none")},
        {"action-item completion never writes taskType",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.completeActionItem(QStringLiteral("t1"), true, QString(),
                                                               MoveCallOutcome::answered, pipelinesFreshKey());
             co_return (answer.ok ? QStringLiteral("ok") : QStringLiteral("ko"))
                 + (answer.alreadyDone ? QStringLiteral("+done") : QString())
                 + (answer.doneAt ? QStringLiteral("+date") : QString());
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/action-items/t1/complete",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"contacted":true,"summary":"","outcome":"answered"})"),
         QStringLiteral("ok")},
        {"action-item completion reads the date in either form",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.completeActionItem(QStringLiteral("t1"), false, std::nullopt, std::nullopt,
                                                               pipelinesFreshKey());
             co_return QString::number(answer.doneAt ? answer.doneAt->milliseconds() : -1, 'f', 0)
                 + (answer.alreadyDone ? QStringLiteral("+done") : QString());
         },
         FakeReply::json(200, R"({"doneAt":"2024-05-01T10:00:00Z","alreadyDone":true})"),
         "POST",
         "/api/action-items/t1/complete",
         {},
         {},
         {},
         QByteArray(R"({"contacted":false})"),
         QStringLiteral("1714557600000+done")},
        {"a completion answer that is not an object is decoding",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.completeDealMove(QStringLiteral("d1"), {}, {}, {}, {}, pipelinesFreshKey()))
                 .completedId.value_or(QString());
         },
         FakeReply::json(200, "[]"),
         "POST",
         "/api/deals/d1/complete-move",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"reply count without a category",
         [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(std::nullopt)); },
         FakeReply::json(200, R"({"needsReplyCount":3,"count":5})"),
         "GET",
         "/api/conversations/needs-reply-count",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("3/-")},
        {"reply count with an empty category sends no query",
         [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(QString())); },
         FakeReply::json(200, R"({"count":5})"),
         "GET",
         "/api/conversations/needs-reply-count",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("5/-")},
        {"reply count with a category, untrimmed",
         [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(QStringLiteral(" lead "))); },
         FakeReply::json(200, R"({"needsReplyCount":null,"count":5,"category":"lead"})"),
         "GET",
         "/api/conversations/needs-reply-count",
         {{"category", " lead "}},
         {},
         {},
         std::nullopt,
         QStringLiteral("5/lead")},
        {"reply count {} is decoding",
         [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(std::nullopt)); },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/conversations/needs-reply-count",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"reply count as text is decoding",
         [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(std::nullopt)); },
         FakeReply::json(200, R"({"needsReplyCount":"3","count":5})"),
         "GET",
         "/api/conversations/needs-reply-count",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"plan change with only a target; id as one segment",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_await e.updateObjectivePlan(QStringLiteral("o/1"), std::nullopt, 10, std::nullopt, std::nullopt,
                                            pipelinesFreshKey());
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, pipelinesObjectives),
         "PATCH",
         "/api/objectives/o%2F1",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match"},
         QByteArray(R"({"targetValue":10})"),
         QStringLiteral("ok")},
        {"plan change with a key result without target and a version",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             const QList<ObjectiveKeyResultPatch> results{{models::KeyResultKind::meetings, std::nullopt},
                                                          {models::KeyResultKind::unknown, 4}};
             co_await e.updateObjectivePlan(QStringLiteral("o1"), QStringLiteral("2026-12-31"), std::nullopt, results,
                                            -3, pipelinesFreshKey());
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, pipelinesObjectives),
         "PATCH",
         "/api/objectives/o1",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {},
         QByteArray(R"({"periodEnd":"2026-12-31","keyResults":[{"kind":"meetings","targetCount":null},)"
                    R"({"kind":"unknown","targetCount":4}]})"),
         QStringLiteral("ok")},
        {"409 on the plan change is http",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_await e.updateObjectivePlan(QStringLiteral("o1"), {}, {}, {}, 5, pipelinesFreshKey());
             co_return QStringLiteral("ok");
         },
         FakeReply::json(409, R"({"error":"stale"})"),
         "PATCH",
         "/api/objectives/o1",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::http},
    };
    for (const PipelinesRow& row : rows)
        runRow(pipelines, row);
}

TEST_F(PipelineEndpointsTable, HeadersInOrderWithTheVersionInDecimal)
{
    crm.route("PATCH", "/api/objectives/o1").reply(FakeReply::json(200, pipelinesObjectives));
    run(pipelines.updateObjectivePlan(QStringLiteral("o1"), {}, {}, {}, -12, pipelinesKey));
    const auto requests = crm.requests();
    ASSERT_EQ(requests.size(), 1);
    const auto& request = requests.first();
    EXPECT_EQ(request.header("Idempotency-Key"), pipelinesKeyText);
    EXPECT_EQ(request.header("X-CRM-If-Match"), "-12");
}

TEST(PipelineSummaries, CutAtTwoHundredFortyUserPerceivedCharacters)
{
    // A family emoji with a skin tone: several code points, one character.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                                             "\xF0\x9F\x91\xA7");
    const QString combining = QStringLiteral("e\u0301");
    struct Case {
        const char* name;
        std::optional<QString> summary;
        std::optional<QString> sent;
    };
    const std::vector<Case> cases{
        {"none", std::nullopt, std::nullopt},
        {"empty", QString(), QString()},
        {"240 unchanged", pipelinesSummaryOf(240), pipelinesSummaryOf(240)},
        {"241 cut to 240", pipelinesSummaryOf(241), pipelinesSummaryOf(240)},
        {"emoji at 240 kept whole", pipelinesSummaryOf(239) + family + QStringLiteral("zz"),
         pipelinesSummaryOf(239) + family},
        {"combining accent at 240 kept", pipelinesSummaryOf(239) + combining + combining,
         pipelinesSummaryOf(239) + combining},
        {"blanks are content", QStringLiteral("  ") + pipelinesSummaryOf(240),
         QStringLiteral("  ") + pipelinesSummaryOf(238)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoveCompletionBody(std::nullopt, std::nullopt, c.summary, std::nullopt).summary, c.sent);
    }
}

TEST_F(PipelineEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<PipelineEndpoints>> rows{
        {"empty pipeline", [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QString())); }},
        {"dot dot deal",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_await e.completeDealMove(QStringLiteral(".."), {}, {}, {}, {}, pipelinesKey);
             co_return QString();
         }},
        {"dot objective",
         [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_await e.updateObjectivePlan(QStringLiteral("."), {}, {}, {}, {}, pipelinesKey);
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(pipelines, row);
}

} // namespace
} // namespace talvo::net::testing
