/*
 * Runs the pipeline, stage, deal-move, reply-count and objective calls of PipelineEndpoints
 * against a fake service and checks the request sent and the value or error returned. Table rows
 * hold most cases; each makes a call and reduces the answer to a short text, sometimes through the
 * two helper coroutines. Separate tests cover exact header values, the length limit of a move
 * summary, which needs no service, and identifiers refused before sending. Calls that carry a
 * QUuid key take a fresh one in the table, while the fixed key serves where its text is compared
 * or nothing is sent.
 */
#include "Networking/Endpoints/Pipelines.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using PipelinesRow = EndpointRow<PipelineEndpoints>;

// Written in lower case with braces, the form QUuid itself prints, so the header test can show
// that the client converts it.
const QUuid pipelinesKey = QUuid::fromString(QStringLiteral("{abcdef01-2345-4678-89ab-cdef01234567}"));

// Each row its own key: the service answers a repeated key with its first answer.
QUuid pipelinesFreshKey() { return QUuid::createUuid(); }
// The same key as it must appear in the header: upper case and without braces.
const QByteArray pipelinesKeyText = "ABCDEF01-2345-4678-89AB-CDEF01234567";
// The smallest objectives answer used here, two empty lists; the rows that receive it look only at
// whether the call completes.
const QByteArray pipelinesObjectives = R"({"keyResults":[],"weekly":[]})";

// Gives a call without a result the text the table needs. It owns the task it awaits, and an
// exception passes through the await to the row. For the archive calls this means that an empty
// 200 or 204 and a full envelope both give "ok", while a truncated body surfaces as a decoding
// error.
QCoro::Task<QString> pipelinesDone(QCoro::Task<> task)
{
    co_await task;
    co_return QStringLiteral("ok");
}

// Puts the number and the category into one text, with "-" for a missing category, so that a row
// checks both at once.
QCoro::Task<QString> pipelinesCount(QCoro::Task<NeedsReplyCountResponse> task)
{
    // The count comes from needsReplyCount if it has a value and otherwise from count: 3 and 5
    // give 3, null and 5 give 5. Only a missing or null value falls back. The text "3" fails as
    // decoding even though a valid count stands beside it, and so does an object with neither
    // member.
    const NeedsReplyCountResponse answer = co_await task;
    co_return QString::number(answer.count) + QLatin1Char('/') + answer.category.value_or(QStringLiteral("-"));
}

// Each letter is exactly one character, so the length given here is also the length that the limit
// counts.
QString pipelinesSummaryOf(qsizetype length) { return QString(length, QLatin1Char('a')); }

class PipelineEndpointsTable : public EndpointTableTest<PipelineEndpoints> {
protected:
    // Uses the client of the base class, which is constructed before this member.
    PipelineEndpoints pipelines{client};
};

TEST_F(PipelineEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Where the expected body comes from encodeJson, the row shows that a default body of that
    // type is sent as the encoder writes it; the literal bodies fix the JSON text itself.
    const QList<PipelinesRow> rows{
        {.name = "create pipeline: the key text unchanged",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // This key is free text with a space, not a QUuid as in the move and objective calls.
             // The row names the header without a value.
             co_return (co_await e.createPipeline({}, QStringLiteral("chiave libera"))).id;
         },
         .reply = FakeReply::json(201, R"({"pipeline":{"id":"p1","label":"Vendite"}})"),
         .method = "POST",
         .path = "/api/pipelines",
         .present = {"Idempotency-Key"},
         .body = encodeJson(models::PipelineCreateBody{}),
         .result = QStringLiteral("p1")},
        {.name = "create pipeline answered {pipeline:null} is unexpectedResponse",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // The caller is promised a record, so a well-formed answer with a null one is refused
             // as unexpectedResponse, not as a decoding error: the JSON was readable, but the
             // record is missing.
             co_return (co_await e.createPipeline({}, QStringLiteral("k"))).id;
         },
         .reply = FakeReply::json(201, R"({"pipeline":null})"),
         .method = "POST",
         .path = "/api/pipelines",
         .body = encodeJson(models::PipelineCreateBody{}),
         .error = APIError::Kind::unexpectedResponse},
        {.name = "update pipeline answered {} keeps the empty envelope; id with / space é % ?",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // An update returns the envelope and leaves the check to the caller, so an answer
             // without a record is no error here, in contrast to creation. No idempotency key goes
             // out with this call.
             const auto envelope = co_await e.updatePipeline(QStringLiteral("a/b c\u00e9%?"), {});
             co_return envelope.pipeline ? QStringLiteral("record") : QStringLiteral("empty");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "PATCH",
         .path = "/api/pipelines/a%2Fb%20c%C3%A9%25%3F",
         .absent = {"Idempotency-Key"},
         .body = encodeJson(models::PipelinePatchBody{}),
         .result = QStringLiteral("empty")},
        {.name = "archive pipeline with an empty 2xx completes",
         .call = [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QStringLiteral("p1"))); },
         .reply = FakeReply::empty(200),
         .method = "DELETE",
         .path = "/api/pipelines/p1",
         .result = QStringLiteral("ok")},
        {.name = "archive pipeline with the envelope",
         .call = [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QStringLiteral("p1"))); },
         .reply = FakeReply::json(200, R"({"pipeline":{"id":"p1"}})"),
         .method = "DELETE",
         .path = "/api/pipelines/p1",
         .result = QStringLiteral("ok")},
        {.name = "archive pipeline with a broken body is decoding",
         .call = [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QStringLiteral("p1"))); },
         .reply = FakeReply::json(200, R"({"pipeline":)"),
         .method = "DELETE",
         .path = "/api/pipelines/p1",
         .error = APIError::Kind::decoding},
        {.name = "create stage",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // Returns the stage's key member, "qualified", and not its id, "s1".
             co_return (co_await e.createPipelineStage({}, QStringLiteral("k-2"))).key;
         },
         .reply = FakeReply::json(201, R"({"stage":{"id":"s1","key":"qualified"}})"),
         .method = "POST",
         .path = "/api/pipelines/stages",
         .present = {"Idempotency-Key"},
         .body = encodeJson(models::PipelineStageCreateBody{}),
         .result = QStringLiteral("qualified")},
        {.name = "create stage without its record is unexpectedResponse",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // A missing record counts the same as the null one in the pipeline row above:
             // unexpectedResponse.
             co_return (co_await e.createPipelineStage({}, QStringLiteral("k-3"))).key;
         },
         .reply = FakeReply::json(201, "{}"),
         .method = "POST",
         .path = "/api/pipelines/stages",
         .body = encodeJson(models::PipelineStageCreateBody{}),
         .error = APIError::Kind::unexpectedResponse},
        {.name = "update stage, id with a slash",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // The slash in the identifier becomes %2F, so the path keeps its single segment after
             // "stages". The stage in the reply has no id and is still read.
             const auto envelope = co_await e.updatePipelineStage(QStringLiteral("s/1"), {});
             co_return envelope.stage ? envelope.stage->key : QStringLiteral("empty");
         },
         .reply = FakeReply::json(200, R"({"stage":{"key":"won"}})"),
         .method = "PATCH",
         .path = "/api/pipelines/stages/s%2F1",
         .body = encodeJson(models::PipelineStagePatchBody{}),
         .result = QStringLiteral("won")},
        {.name = "archive stage with an empty 204 completes",
         .call = [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipelineStage(QStringLiteral("s1"))); },
         .reply = FakeReply::empty(204),
         .method = "DELETE",
         .path = "/api/pipelines/stages/s1",
         .result = QStringLiteral("ok")},
        {.name = "move completion with nothing sends {}; deal id as one segment",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // The optional arguments are task type, contacted, summary and outcome, in that
             // order. Absent ones are left out and not sent as null, which leaves an empty object.
             const auto answer = co_await e.completeDealMove(QStringLiteral("d/1"), std::nullopt, std::nullopt,
                                                             std::nullopt, std::nullopt, pipelinesFreshKey());
             // The reply has no ok member, yet the result is "ok": a missing member reads as true.
             co_return answer.ok ? QStringLiteral("ok") : QStringLiteral("ko");
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/deals/d%2F1/complete-move",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("ok")},
        {.name = "move completion with every field",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // The blanks around the summary are kept, and noAnswer is written as no_answer. The
             // reply has members of the wrong type, a text for ok and a number for completedId.
             // Neither fails the call: completedId is treated as absent, hence "none".
             const auto answer = co_await e.completeDealMove(QStringLiteral("d1"), MoveTaskType::whatsapp, false,
                                                             QStringLiteral("  breve  "), MoveCallOutcome::noAnswer,
                                                             pipelinesFreshKey());
             co_return answer.completedId.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"ok":"sì","completedId":7,"interactionId":"i-1"})"),
         .method = "POST",
         .path = "/api/deals/d1/complete-move",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"taskType":"whatsapp","contacted":false,"summary":"  breve  ","outcome":"no_answer"})"),
         .result = QStringLiteral("none")},
        {.name = "action-item completion never writes taskType",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // An empty summary is still content and is sent as "", whereas an absent one leaves
             // no key, as the next row shows. This call has no parameter for a task type.
             const auto answer = co_await e.completeActionItem(QStringLiteral("t1"), true, QString(),
                                                               MoveCallOutcome::answered, pipelinesFreshKey());
             // Each suffix appears only if its member is set, so the plain "ok" also proves that
             // an empty reply gives alreadyDone as false and no date.
             co_return (answer.ok ? QStringLiteral("ok") : QStringLiteral("ko"))
                 + (answer.alreadyDone ? QStringLiteral("+done") : QString())
                 + (answer.doneAt ? QStringLiteral("+date") : QString());
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/action-items/t1/complete",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contacted":true,"summary":"","outcome":"answered"})"),
         .result = QStringLiteral("ok")},
        {.name = "action-item completion reads the date in either form",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // With contacted false and nothing else given, false is still sent.
             const auto answer = co_await e.completeActionItem(QStringLiteral("t1"), false, std::nullopt, std::nullopt,
                                                               pipelinesFreshKey());
             // The time 2024-05-01T10:00:00Z must come out as 1714557600000 milliseconds. The
             // format 'f' with no decimals prints all the digits, where the default would shorten
             // them to an exponent; -1 would mean that no date was read.
             co_return QString::number(answer.doneAt ? answer.doneAt->milliseconds() : -1, 'f', 0)
                 + (answer.alreadyDone ? QStringLiteral("+done") : QString());
         },
         .reply = FakeReply::json(200, R"({"doneAt":"2024-05-01T10:00:00Z","alreadyDone":true})"),
         .method = "POST",
         .path = "/api/action-items/t1/complete",
         .body = QByteArray(R"({"contacted":false})"),
         .result = QStringLiteral("1714557600000+done")},
        {.name = "a completion answer that is not an object is decoding",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // Tolerance for odd members ends at the outer type: an array in place of the object
             // is a decoding error. Each pair of empty braces stands for an absent optional.
             co_return (co_await e.completeDealMove(QStringLiteral("d1"), {}, {}, {}, {}, pipelinesFreshKey()))
                 .completedId.value_or(QString());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "POST",
         .path = "/api/deals/d1/complete-move",
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "reply count without a category",
         .call = [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(std::nullopt)); },
         .reply = FakeReply::json(200, R"({"needsReplyCount":3,"count":5})"),
         .method = "GET",
         .path = "/api/conversations/needs-reply-count",
         .result = QStringLiteral("3/-")},
        {.name = "reply count with an empty category sends no query",
         .call = [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(QString())); },
         .reply = FakeReply::json(200, R"({"count":5})"),
         .method = "GET",
         .path = "/api/conversations/needs-reply-count",
         .result = QStringLiteral("5/-")},
        {.name = "reply count with a category, untrimmed",
         .call =
             [](PipelineEndpoints& e) {
                 // The blanks are sent as given, while the category in the result, "lead", is the
                 // one from the reply. An empty category, as in the row before, is treated like
                 // none and adds no query.
                 return pipelinesCount(e.conversationsNeedsReplyCount(QStringLiteral(" lead ")));
             },
         .reply = FakeReply::json(200, R"({"needsReplyCount":null,"count":5,"category":"lead"})"),
         .method = "GET",
         .path = "/api/conversations/needs-reply-count",
         .query = {{"category", " lead "}},
         .result = QStringLiteral("5/lead")},
        {.name = "reply count {} is decoding",
         .call = [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(std::nullopt)); },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/conversations/needs-reply-count",
         .error = APIError::Kind::decoding},
        {.name = "reply count as text is decoding",
         .call = [](PipelineEndpoints& e) { return pipelinesCount(e.conversationsNeedsReplyCount(std::nullopt)); },
         .reply = FakeReply::json(200, R"({"needsReplyCount":"3","count":5})"),
         .method = "GET",
         .path = "/api/conversations/needs-reply-count",
         .error = APIError::Kind::decoding},
        {.name = "plan change with only a target; id as one segment",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // The arguments after the identifier are period end, target value, key results,
             // version and key. Only the target is given, so the body has one member, and without
             // a version no X-CRM-If-Match header is sent.
             co_await e.updateObjectivePlan(QStringLiteral("o/1"), std::nullopt, 10, std::nullopt, std::nullopt,
                                            pipelinesFreshKey());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, pipelinesObjectives),
         .method = "PATCH",
         .path = "/api/objectives/o%2F1",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match"},
         .body = QByteArray(R"({"targetValue":10})"),
         .result = QStringLiteral("ok")},
        {.name = "plan change with a key result without target and a version",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // Inside a key result, an absent target is written as an explicit null, unlike an
             // absent member of the plan, which is left out. A result of unknown kind is sent as
             // well and not filtered out.
             const QList<ObjectiveKeyResultPatch> results{{models::KeyResultKind::meetings, std::nullopt},
                                                          {models::KeyResultKind::unknown, 4}};
             // The version travels in the X-CRM-If-Match header and does not appear in the body; a
             // negative one such as -3 is accepted.
             co_await e.updateObjectivePlan(QStringLiteral("o1"), QStringLiteral("2026-12-31"), std::nullopt, results,
                                            -3, pipelinesFreshKey());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(200, pipelinesObjectives),
         .method = "PATCH",
         .path = "/api/objectives/o1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .body = QByteArray(R"({"periodEnd":"2026-12-31","keyResults":[{"kind":"meetings","targetCount":null},)"
                            R"({"kind":"unknown","targetCount":4}]})"),
         .result = QStringLiteral("ok")},
        {.name = "409 on the plan change is http",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // The version alone is given, so the body is empty. A conflict has no kind of its
             // own: it arrives as http, and a caller that wants to react to a stale version must
             // look further than the kind.
             co_await e.updateObjectivePlan(QStringLiteral("o1"), {}, {}, {}, 5, pipelinesFreshKey());
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::json(409, R"({"error":"stale"})"),
         .method = "PATCH",
         .path = "/api/objectives/o1",
         .body = QByteArray("{}"),
         .error = APIError::Kind::http},
    };
    // The rows run in order on one endpoint object; several of them use the same method and path
    // with other replies.
    for (const PipelinesRow& row : rows)
        runRow(pipelines, row);
}

// Compares the text of both headers, which the table only checks for presence.
TEST_F(PipelineEndpointsTable, HeadersInOrderWithTheVersionInDecimal)
{
    crm.route("PATCH", "/api/objectives/o1").reply(FakeReply::json(200, pipelinesObjectives));
    // A negative version shows that the sign is kept: the header must read "-12". The fixed key is
    // needed because its text is compared below.
    run(pipelines.updateObjectivePlan(QStringLiteral("o1"), {}, {}, {}, -12, pipelinesKey));
    const auto requests = crm.requests();
    // Guards first(), which needs a non-empty list, and proves that the change was sent exactly
    // once.
    ASSERT_EQ(requests.size(), 1);
    const auto& request = requests.first();
    EXPECT_EQ(request.header("Idempotency-Key"), pipelinesKeyText);
    EXPECT_EQ(request.header("X-CRM-If-Match"), "-12");
}

// The limit counts characters as a reader sees them, not QChars or code points, so a cut never
// splits a composed character.
TEST(PipelineSummaries, CutAtTwoHundredFortyUserPerceivedCharacters)
{
    // A family emoji with a skin tone: several code points, one character.
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xF0\x9F\x8F\xBD\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D"
                                             "\xF0\x9F\x91\xA7");
    // Two QChars, a letter and its accent, that count as one character.
    const QString combining = QStringLiteral("e\u0301");
    struct Case {
        const char* name;
        // Absent and empty are separate cases: no summary stays absent, and an empty one stays
        // empty.
        std::optional<QString> summary;
        std::optional<QString> sent;
    };
    // Worked through: 239 letters and the emoji make 240 characters although they take 249 QChars,
    // so only "zz" is dropped. With two accented letters after the 239 there are 241, and the
    // second goes together with its accent. Two blanks and 240 letters are 242 characters, so the
    // last two letters go and the leading blanks stay.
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
        // The cut happens while the body is constructed, so the member can be read directly,
        // without encoding or sending anything.
        EXPECT_EQ(MoveCompletionBody(std::nullopt, std::nullopt, c.summary, std::nullopt).summary, c.sent);
    }
}

// Identifiers that would alter the path are refused. With ".." the address
// /api/deals/../complete-move resolves to /api/complete-move, and "." would turn the change of one
// objective into a request on /api/objectives/.
TEST_F(PipelineEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<PipelineEndpoints>> rows{
        {.name = "empty pipeline",
         .call = [](PipelineEndpoints& e) { return pipelinesDone(e.archivePipeline(QString())); }},
        {.name = "dot dot deal",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             // The fixed key can be shared by these rows, because no request carries it to the
             // service.
             co_await e.completeDealMove(QStringLiteral(".."), {}, {}, {}, {}, pipelinesKey);
             co_return QString();
         }},
        {.name = "dot objective",
         .call = [](PipelineEndpoints& e) -> QCoro::Task<QString> {
             co_await e.updateObjectivePlan(QStringLiteral("."), {}, {}, {}, {}, pipelinesKey);
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(pipelines, row);
}

} // namespace
} // namespace talvo::net::testing
