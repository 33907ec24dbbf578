/*
 * Drives the prospect, outreach queue and email sequence calls against a fake server, checking
 * both the request that goes out and the value or error that comes back. Most cases are table
 * rows: a coroutine makes one call and boils its answer down to a string, next to a canned reply,
 * the expected request parts and either a result or an error kind. The rows of the table run in
 * order on one endpoints object. Two further tests take the queue call by itself, because it
 * treats bad input differently from the contact list and leaves a trace in the log.
 */
#include "Networking/Endpoints/Prospects.h"

#include "EndpointTable.h"

#include "Models/tests/Contacts/ContactTesting.h"

#include "Support/Coding/Json.h"
#include "Support/Log.h"

#include <QUuid>

namespace talvo::net::testing {
namespace {

using talvo::models::testing::kContactJson;
using talvo::testing::FakeReply;
using ProspectsRow = EndpointRow<ProspectEndpoints>;

// Shared by the pause, resume and unenrol rows for contact c-12. Those rows only name the
// Idempotency-Key header as present; they don't state this value.
const QUuid prospectsKey = QUuid::fromString(QStringLiteral("{9e0f1a2b-3c4d-4e5f-8a6b-c7d8e9f0a1b2}"));

// The two good entries carry different task ids, so a list of ids shows both which entries were
// kept and in what order.
const QByteArray prospectsQueueEntry = R"({"taskId":"t-1","title":"Secondo contatto","channel":"email","isHot":true})";
const QByteArray prospectsOtherQueueEntry = R"({"taskId":"t-2","title":"Chiamare","channel":"phone","isHot":false})";
// Has the same fields as the good entries except taskId, so the missing id is the one reason for
// it to be dropped.
const QByteArray prospectsBrokenQueueEntry = R"({"title":"senza compito","channel":"email","isHot":false})";

// The row that uses this reads back only the name; the other fields matter to it only as far as
// the object must still decode.
const QByteArray prospectsSequenceJson = R"({"id":"seq-1","workspaceId":"ws-1","name":"Fiera 2025","active":true,
    "enrolledCount":12,"createdAt":1750000000000,"updatedAt":1750000000000})";

// Passes 7 and 40 itself, which is why the queue rows all expect dueWithinDays=7 and limit=40. The
// ids are joined by commas in the order received, and an empty queue gives an empty string. The
// endpoints object is taken by reference, so it must outlive the returned task.
QCoro::Task<QString> prospectsQueueIds(ProspectEndpoints& e, std::optional<QString> channel, bool render,
                                       std::optional<QString> scope)
{
    // channel and scope are moved from here and must not be read further down.
    QCoro::Task<QList<models::OutreachQueueEntry>> queued =
        e.outreachQueue(std::move(channel), 7, 40, render, std::move(scope));
    const QList<models::OutreachQueueEntry> entries = co_await queued;
    QStringList ids;
    for (const models::OutreachQueueEntry& entry : entries)
        ids.append(entry.taskId);
    co_return ids.join(QLatin1Char(','));
}

// Flattens three optional fields into one comparable string. A missing contact shows as an empty
// id, a missing count as -1 and a missing task as a dash, so the reply {} becomes " -1 -" with a
// leading space. The -1 keeps an absent count apart from a real 0.
QString prospectsOutcome(const OutreachContactMutationResult& result)
{
    return result.contact.value_or(models::Contact{}).id + QLatin1Char(' ')
        + QString::number(result.cancelledEnrollments.value_or(-1)) + QLatin1Char(' ')
        + result.materializedTaskId.value_or(QStringLiteral("-"));
}

class ProspectEndpointsTable : public EndpointTableTest<ProspectEndpoints> {
protected:
    // Base class members are built before this one and destroyed after it, so client is ready here
    // and outlasts the endpoints.
    ProspectEndpoints prospects{client};
};

TEST_F(ProspectEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // C++20 wants designated initialisers in the order in which EndpointRow declares its members,
    // for instance present, absent, body, result. A field added to a row in another place won't
    // compile.
    const QList<ProspectsRow> rows{
        {.name = "prospects without entity: only limit",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listProspects(std::nullopt, 50)).size());
         },
         .reply = FakeReply::json(200, "[" + kContactJson + "]"),
         .method = "GET",
         .path = "/api/prospects",
         .query = {{"limit", "50"}},
         .result = QStringLiteral("1")},
        {.name = "prospects with an empty entity send it",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // QString() is a null string but still fills the optional, so entity goes out with an
             // empty value. Only nullopt leaves the item off, as in the row above.
             co_return QString::number((co_await e.listProspects(QString(), 50)).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/prospects",
         .query = {{"limit", "50"}, {"entity", ""}},
         .result = QStringLiteral("0")},
        {.name = "prospects: one bad contact fails the list",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // The second element has no fields at all. The good contact before it is not
             // returned: the list is all or nothing, unlike the outreach queue further down.
             co_return QString::number((co_await e.listProspects(std::nullopt, 50)).size());
         },
         .reply = FakeReply::json(200, "[" + kContactJson + ",{}]"),
         .method = "GET",
         .path = "/api/prospects",
         .query = {{"limit", "50"}},
         .error = APIError::Kind::decoding},
        {.name = "enrolment reads no answer",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // The reply is plain text, so this row would fail if the call tried to decode its
             // answer as JSON. Enrolment takes no key either, hence the absent header.
             co_await e.enrollProspect(QStringLiteral("c-12"), QStringLiteral("seq-1"));
             // Reached only when the await didn't throw, so the string stands for success.
             co_return QStringLiteral("ok");
         },
         .reply = FakeReply::text(200, "iscritto"),
         .method = "POST",
         .path = "/api/prospects/enroll",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-12","sequenceId":"seq-1"})"),
         .result = QStringLiteral("ok")},
        {.name = "pause without a reason: only contactId",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // A nullopt reason is left out of the body instead of being sent as null. The reply
             // has a contact and a count but no task, which gives "c-12 1 -".
             co_return prospectsOutcome(co_await e.pauseProspect(QStringLiteral("c-12"), std::nullopt, prospectsKey));
         },
         .reply = FakeReply::json(200, R"({"contact":)" + kContactJson + R"(,"cancelledEnrollments":1})"),
         .method = "POST",
         .path = "/api/prospects/pause",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-12"})"),
         .result = QStringLiteral("c-12 1 -")},
        {.name = "pause with a reason",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // The reverse of the reply above: only the task id is there, so the id is empty and
             // the count falls back to -1.
             co_return prospectsOutcome(
                 co_await e.pauseProspect(QStringLiteral("c-13"), QStringLiteral("in ferie"),
                                          QUuid::fromString(QStringLiteral("{0f1a2b3c-4d5e-4f6a-9b7c-d8e9f0a1b2c3}"))));
         },
         .reply = FakeReply::json(200, R"({"materializedTaskId":"t-9"})"),
         .method = "POST",
         .path = "/api/prospects/pause",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-13","reason":"in ferie"})"),
         .result = QStringLiteral(" -1 t-9")},
        {.name = "resume",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // An empty object is a valid answer, since all the fields that make up the outcome
             // may be missing.
             co_return prospectsOutcome(co_await e.resumeProspect(QStringLiteral("c-12"), prospectsKey));
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/prospects/resume",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-12"})"),
         .result = QStringLiteral(" -1 -")},
        {.name = "unenrolment with a reason",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // archivedTasks is in the reply but has no place in the outcome string, so this row
             // doesn't check it.
             co_return prospectsOutcome(
                 co_await e.unenrollProspect(QStringLiteral("c-12"), QStringLiteral("ha risposto"), prospectsKey));
         },
         .reply = FakeReply::json(200, R"({"cancelledEnrollments":2,"archivedTasks":3})"),
         .method = "POST",
         .path = "/api/prospects/unenroll",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-12","reason":"ha risposto"})"),
         .result = QStringLiteral(" 2 -")},
        {.name = "queue without filters, render false",
         .call = [](ProspectEndpoints& e) { return prospectsQueueIds(e, std::nullopt, false, std::nullopt); },
         .reply = FakeReply::json(200, "[" + prospectsQueueEntry + "]"),
         .method = "GET",
         .path = "/api/outreach-queue",
         .query = {{"dueWithinDays", "7"}, {"limit", "40"}, {"render", "false"}},
         .result = QStringLiteral("t-1")},
        {.name = "queue with channel and scope, render true",
         .call =
             [](ProspectEndpoints& e) {
                 return prospectsQueueIds(e, QStringLiteral("email"), true, QStringLiteral("mine"));
             },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/outreach-queue",
         .query =
             {{"dueWithinDays", "7"}, {"limit", "40"}, {"render", "true"}, {"channel", "email"}, {"scope", "mine"}},
         .result = QString()},
        {.name = "queue: a bad entry is dropped, the others kept in order",
         .call = [](ProspectEndpoints& e) { return prospectsQueueIds(e, std::nullopt, false, std::nullopt); },
         .reply = FakeReply::json(
             200, "[" + prospectsQueueEntry + "," + prospectsBrokenQueueEntry + "," + prospectsOtherQueueEntry + "]"),
         .method = "GET",
         .path = "/api/outreach-queue",
         .query = {{"dueWithinDays", "7"}, {"limit", "40"}, {"render", "false"}},
         .result = QStringLiteral("t-1,t-2")},
        {.name = "sequences: activeOnly always, entity absent",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // The caller gives no activeOnly argument, yet the query is expected to hold it.
             const auto sequences = co_await e.emailSequences(std::nullopt);
             // first() must not be called on an empty list; the guard turns that case into an
             // ordinary mismatch with the expected name.
             co_return sequences.isEmpty() ? QString() : sequences.first().name;
         },
         .reply = FakeReply::json(200, "[" + prospectsSequenceJson + "]"),
         .method = "GET",
         .path = "/api/email-sequences",
         .query = {{"activeOnly", "true"}},
         .result = QStringLiteral("Fiera 2025")},
        {.name = "sequences with an entity",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.emailSequences(QStringLiteral("srl"))).size());
         },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/email-sequences",
         .query = {{"activeOnly", "true"}, {"entity", "srl"}},
         .result = QStringLiteral("0")},
        {.name = "404 is notFound",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // The await throws, so size() is never reached. 404 has an error kind of its own,
             // while the 409 in the next row comes back as the general http kind.
             co_return QString::number((co_await e.emailSequences(std::nullopt)).size());
         },
         .reply = FakeReply::json(404, R"({"error":"no"})"),
         .method = "GET",
         .path = "/api/email-sequences",
         .query = {{"activeOnly", "true"}},
         .error = APIError::Kind::notFound},
        {.name = "409 with a body is http",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // The code inside the JSON body doesn't change the kind; the row expects plain http.
             co_return prospectsOutcome(co_await e.resumeProspect(
                 QStringLiteral("c-14"), QUuid::fromString(QStringLiteral("{1b2c3d4e-5f6a-4b7c-8d9e-0f1a2b3c4d5e}"))));
         },
         .reply = FakeReply::json(409, R"({"data":{"code":"not_paused"}})"),
         .method = "POST",
         .path = "/api/prospects/resume",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"contactId":"c-14"})"),
         .error = APIError::Kind::http},
        {.name = "an HTML 200 is unexpectedResponse",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             // Together with the next row this keeps two failures apart: an HTML answer is
             // unexpectedResponse, whereas a broken body served as JSON is decoding.
             co_return QString::number((co_await e.listProspects(std::nullopt, 5)).size());
         },
         .reply = FakeReply::bytes(200, "<html></html>", "text/html"),
         .method = "GET",
         .path = "/api/prospects",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::unexpectedResponse},
        {.name = "malformed JSON is decoding",
         .call = [](ProspectEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listProspects(std::nullopt, 5)).size());
         },
         .reply = FakeReply::json(200, "[{]"),
         .method = "GET",
         .path = "/api/prospects",
         .query = {{"limit", "5"}},
         .error = APIError::Kind::decoding},
    };
    for (const ProspectsRow& row : rows)
        runRow(prospects, row);
}

// The table shows that a bad entry disappears; this shows how the loss is reported. A summary line
// is expected only when something was skipped.
TEST_F(ProspectEndpointsTable, OutreachQueueCountsWhatItDrops)
{
    struct Case {
        const char* name;
        QByteArray answer;
        QStringList kept;
        QStringList summaries; // the "Decoded ..." lines
    };
    // Three elements, one without a taskId, give "Decoded 2 items, skipped 1 invalid items". The
    // other two cases expect no summary, so a line saying that 0 were skipped would fail them.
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
        // Declared inside the loop and ahead of the call, so it is in place while the answer is
        // decoded and lines from an earlier case stay out of this one.
        LogCapture log;
        const QList<models::OutreachQueueEntry> entries =
            run(prospects.outreachQueue(std::nullopt, 7, 40, false, std::nullopt));
        QStringList kept;
        for (const auto& entry : entries)
            kept.append(entry.taskId);
        EXPECT_EQ(kept, c.kept);
        QStringList summaries;
        // Other lines logged under the same category are passed over, so they can change without
        // breaking the comparison.
        for (const auto& entry : log.entries(u"ResilientDecode"))
            if (entry.message.contains(QLatin1String("Decoded")))
                summaries.append(entry.message);
        // Comparing whole lists also catches a summary that is logged twice.
        EXPECT_EQ(summaries, c.summaries);
    }
}

// Skipping works on the elements of an array. An object in its place fails the whole call, and
// with DecodeError, where the contact list rows expect an APIError of kind decoding.
TEST_F(ProspectEndpointsTable, OutreachQueueThatIsNotAListFailsWithTheDecoderError)
{
    crm.route("GET", "/api/outreach-queue").reply(FakeReply::json(200, R"({"entries":[]})"));
    EXPECT_THROW(run(prospects.outreachQueue(std::nullopt, 7, 40, false, std::nullopt)), DecodeError);
    // One request in all: an answer that can't be decoded is not asked for again.
    ASSERT_EQ(crm.requests().size(), 1);
}

} // namespace
} // namespace talvo::net::testing
