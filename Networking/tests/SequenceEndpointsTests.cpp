/*
 * Pins the wire format of the sequence, template, communication and proposal calls against a fake
 * server. Most of the work is a table: each row makes one call, gives the canned reply, and states
 * the expected request together with either the decoded result or the kind of error. Two further
 * tests cover what the table cannot show well: how dates become millisecond versions, and which
 * arguments are refused before a request goes out. The calls in all three tests go through the one
 * endpoints object of the fixture.
 */
#include "Networking/Endpoints/Sequences.h"

#include "EndpointTable.h"

#include <QUuid>

#include <cmath>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using SequencesRow = EndpointRow<SequenceEndpoints>;
using models::SequencePatchOperation;

// A fixed key, for the tests that compare the header with known text or expect no request, where a
// repeated key does no harm.
const QUuid sequencesKey = QUuid::fromString(QStringLiteral("{1c2d3e4f-5a6b-4c7d-8e9f-a0b1c2d3e4f5}"));
// The form the header must have: upper case and without braces, unlike QUuid::toString(), which
// gives lower case with braces by default.
const QByteArray sequencesKeyText = "1C2D3E4F-5A6B-4C7D-8E9F-A0B1C2D3E4F5";
// The service answers a repeated key with its first answer: each row of a
// table takes a key of its own.
QUuid sequencesFreshKey() { return QUuid::createUuid(); }

// The bare template, as the read call expects it. The update rows wrap the same bytes in a
// "template" object, so both shapes are tested with one content.
const QByteArray sequencesTemplate =
    R"({"id":"t1","subjectTemplate":"Ciao {{nome}}","bodyTemplate":"Testo","updatedAt":1000})";
// Bare for reading, and wrapped in "sequence" for the answer to a patch. The patch row that gets
// it bare must fail.
const QByteArray sequencesDefinition = R"({"id":"s1","name":"Benvenuto","updatedAt":1000,"steps":[]})";

// Built outside the coroutines: GCC 12 cannot keep an initializer list in a
// coroutine frame.
QList<models::SequenceDraftStep> sequencesTwoSteps()
{
    // The two steps differ in what is left out of the JSON. Step 1 has an empty template id, which
    // is sent as "", and an empty title, which is dropped. Step 2 has no template id at all, so
    // that field is absent, while its title "Chiama" is sent.
    return {
        {1, QStringLiteral("email"), QStringLiteral(""), QStringLiteral(""), 0, QStringLiteral("always")},
        {2, QStringLiteral("call"), std::nullopt, QStringLiteral("Chiama"), 3, QStringLiteral("no_reply")},
    };
}

// Two kinds of edit in a fixed order, which the expected body repeats: the removal first, then the
// settings.
QList<SequencePatchOperation> sequencesTwoEdits()
{
    // Of the three settings only the middle one has a value, so "changes" must hold just
    // "active":false. A false value has to be kept apart from a setting that was not given.
    return {
        SequencePatchOperation::removeStep(QStringLiteral("st1")),
        SequencePatchOperation::updateSettings(std::nullopt, false, std::nullopt),
    };
}

class SequenceEndpointsTable : public EndpointTableTest<SequenceEndpoints> {
protected:
    // Built from the client of the base fixture, which C++ constructs before this member. Moving
    // the client into this class would make the order of declaration matter.
    SequenceEndpoints sequences{client};
};

TEST_F(SequenceEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // The calls return different types, so each lambda boils its answer down to a QString that one
    // table can compare. A row sets .result when the reply must decode and .error when the call
    // must fail, not both. Designated initializers have to follow the order of the fields in the
    // row type.
    const QList<SequencesRow> rows{
        {.name = "sequence summaries",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             const auto found = co_await e.listSequenceSummaries();
             // Count and first id in one text: one summary with key k1 gives "1k1". value(0)
             // returns a default object for an empty list, so a wrong count shows up as a failed
             // comparison and not as an index assertion.
             co_return QString::number(found.size()) + found.value(0).id();
         },
         .reply = FakeReply::json(200,
                                  R"({"sequences":[{"key":"k1","name":"N","engine":"tasks","active":true,)"
                                  R"("stepCount":3}]})"),
         .method = "GET",
         .path = "/api/communications/sequences",
         .result = QStringLiteral("1k1")},
        {.name = "sequence summaries: one bad summary fails the call",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The summary has a key but no name, engine or other field. The call must fail as a
             // whole; dropping the bad entry and returning "0" would hide it from the caller.
             co_return QString::number((co_await e.listSequenceSummaries()).size());
         },
         .reply = FakeReply::json(200, R"({"sequences":[{"key":"k1"}]})"),
         .method = "GET",
         .path = "/api/communications/sequences",
         .error = APIError::Kind::decoding},
        {.name = "create a template: category cold, the new id",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The category "cold" is in the expected body although no argument carries it: the
             // client adds it. The reply has unknown fields inside and beside the template, and
             // they must not disturb the reading of the id.
             co_return co_await e.createOutreachTemplate(QStringLiteral("Primo"), QStringLiteral("Oggetto"),
                                                         QStringLiteral("Corpo"), sequencesFreshKey());
         },
         .reply = FakeReply::json(201, R"({"template":{"id":"t9","extra":1},"other":true})"),
         .method = "POST",
         .path = "/api/email-templates",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"name":"Primo","subjectTemplate":"Oggetto","bodyTemplate":"Corpo","category":"cold"})"),
         .result = QStringLiteral("t9")},
        {.name = "create a template: an answer without the template is decoding",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The id is there, but at the top level and not inside "template". Status 201 does
             // not make up for the wrong shape.
             co_return co_await e.createOutreachTemplate(QStringLiteral("P"), QStringLiteral("O"), QStringLiteral("C"),
                                                         sequencesFreshKey());
         },
         .reply = FakeReply::json(201, R"({"id":"t9"})"),
         .method = "POST",
         .path = "/api/email-templates",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"name":"P","subjectTemplate":"O","bodyTemplate":"C","category":"cold"})"),
         .error = APIError::Kind::decoding},
        {.name = "read a template, id with / space é % ?",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The id must stay one path segment, so its slash becomes %2F; left as it is, it
             // would split the path. The space becomes %20, é its two UTF-8 bytes %C3%A9, the
             // percent sign %25 and the question mark %3F, which would otherwise start the query.
             co_return (co_await e.getEmailTemplate(QStringLiteral("a/b c\u00e9%?"))).subjectTemplate;
         },
         .reply = FakeReply::json(200, sequencesTemplate),
         .method = "GET",
         .path = "/api/email-templates/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("Ciao {{nome}}")},
        {.name = "read a template without updatedAt is decoding",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // Same shape as the good reply less one field, which shows that updatedAt is required
             // and is not filled with a default.
             co_return (co_await e.getEmailTemplate(QStringLiteral("t1"))).id;
         },
         .reply = FakeReply::json(200, R"({"id":"t1","subjectTemplate":"S","bodyTemplate":"B"})"),
         .method = "GET",
         .path = "/api/email-templates/t1",
         .error = APIError::Kind::decoding},
        {.name = "update a template without sequence and step",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The version travels in X-CRM-If-Match, and the standard If-Match header must stay
             // off. Both optional ids are missing here, so the body has no trace of them, not even
             // as null.
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                                       Date::fromSecondsSince1970(0.25), std::nullopt, std::nullopt,
                                                       sequencesFreshKey()))
                 .bodyTemplate;
         },
         .reply = FakeReply::json(200, R"({"template":)" + sequencesTemplate + "}"),
         .method = "PATCH",
         .path = "/api/email-templates/t1",
         .present = {"Idempotency-Key", "X-CRM-If-Match"},
         .absent = {"If-Match"},
         .body = QByteArray(R"({"subjectTemplate":"S","bodyTemplate":"B"})"),
         .result = QStringLiteral("Testo")},
        {.name = "update a template for one step of a sequence",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // With both ids given, the body names the sequence and the step after the two texts.
             // The version is still a header and not part of the body.
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                                       Date::fromSecondsSince1970(1), QStringLiteral("s1"),
                                                       QStringLiteral("st2"), sequencesFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(200, R"({"template":)" + sequencesTemplate + "}"),
         .method = "PATCH",
         .path = "/api/email-templates/t1",
         .present = {"X-CRM-If-Match"},
         .body = QByteArray(R"({"subjectTemplate":"S","bodyTemplate":"B","forSequenceId":"s1","forStepId":"st2"})"),
         .result = QStringLiteral("t1")},
        {.name = "create a sequence: task sends, standard drafts",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // A named local keeps the list alive in the coroutine frame until the awaited call
             // has finished with it.
             const QList<models::SequenceDraftStep> steps = sequencesTwoSteps();
             // The null QString for the description is sent as "", not left out. The flag false
             // selects the draft mode "standard", while "sendMode":"task" comes from the client
             // and has no argument here.
             co_return co_await e.createOutreachSequence(QStringLiteral("Benvenuto"), QString(), steps, false,
                                                         sequencesFreshKey());
         },
         .reply = FakeReply::json(201, R"({"sequence":{"id":"s7"}})"),
         .method = "POST",
         .path = "/api/email-sequences",
         .present = {"Idempotency-Key"},
         .body =
             QByteArray(R"({"name":"Benvenuto","description":"","steps":[)"
                        R"({"stepNumber":1,"channel":"email","templateId":"","delayDays":0,"condition":"always"},)"
                        R"({"stepNumber":2,"channel":"call","title":"Chiama","delayDays":3,"condition":"no_reply"}],)"
                        R"("sendMode":"task","draftMode":"standard"})"),
         .result = QStringLiteral("s7")},
        {.name = "create a sequence with drafts by the assistant",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The flag true changes draftMode to "ai" and leaves sendMode at "task". An empty
             // list of steps is still sent, as [].
             co_return co_await e.createOutreachSequence(QStringLiteral("N"), QStringLiteral("D"), {}, true,
                                                         sequencesFreshKey());
         },
         .reply = FakeReply::json(201, R"({"sequence":{"id":"s8"}})"),
         .method = "POST",
         .path = "/api/email-sequences",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"name":"N","description":"D","steps":[],"sendMode":"task","draftMode":"ai"})"),
         .result = QStringLiteral("s8")},
        {.name = "read a sequence",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getSequenceDefinition(QStringLiteral("s1"))).name;
         },
         .reply = FakeReply::json(200, sequencesDefinition),
         .method = "GET",
         .path = "/api/email-sequences/s1",
         .result = QStringLiteral("Benvenuto")},
        {.name = "patch a sequence: the version in the body, edits in order",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             const QList<SequencePatchOperation> edits = sequencesTwoEdits();
             // Unlike the template update, the version goes into the body as a number and neither
             // match header may appear. The date is 0.0025 s, which is 2.5 ms and is rounded to 3.
             // The operations keep the order of the list, which matters when a later edit builds
             // on an earlier one.
             co_return (co_await e.patchSequence(QStringLiteral("s1"), Date::fromSecondsSince1970(0.0025), edits,
                                                 sequencesFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(200, R"({"sequence":)" + sequencesDefinition + "}"),
         .method = "POST",
         .path = "/api/email-sequences/s1/patch",
         .present = {"Idempotency-Key"},
         .absent = {"X-CRM-If-Match", "If-Match"},
         .body = QByteArray(R"({"expectedUpdatedAt":3,"operations":[{"op":"remove_step","stepId":"st1"},)"
                            R"({"op":"update_settings","changes":{"active":false}}]})"),
         .result = QStringLiteral("s1")},
        {.name = "patch a sequence: a bare definition is decoding",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The reply is a valid definition without its "sequence" wrapper, the shape that
             // getSequenceDefinition accepts. With no edits the request still goes out, with an
             // empty operations array and 1 s written as 1000.
             co_return (
                 co_await e.patchSequence(QStringLiteral("s1"), Date::fromSecondsSince1970(1), {}, sequencesFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(200, sequencesDefinition),
         .method = "POST",
         .path = "/api/email-sequences/s1/patch",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"expectedUpdatedAt":1000,"operations":[]})"),
         .error = APIError::Kind::decoding},
        {.name = "communications: an empty kind is sent, an empty q is not",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // An empty text is treated differently by position: as the first argument it gives
             // kind with an empty value, as the third it leaves q out. The absent lifecycle and
             // the false flag add nothing to the query either.
             co_return QString::number(
                 (co_await e.listCommunications(QString(), std::nullopt, QString(), false)).size());
         },
         .reply = FakeReply::json(200, R"({"items":[{"id":"cm1"},{"id":"cm2"}]})"),
         .method = "GET",
         .path = "/api/communications/items",
         .query = {{"kind", ""}},
         .result = QStringLiteral("2")},
        {.name = "communications: every filter, archived as 1",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The flag is written as 1, not as true. An empty list of items is a good answer and
             // gives "0", not an error.
             co_return QString::number(
                 (co_await e.listCommunications(QStringLiteral("sequence"), QStringLiteral("running"),
                                                QStringLiteral("rinnovo"), true))
                     .size());
         },
         .reply = FakeReply::json(200, R"({"items":[]})"),
         .method = "GET",
         .path = "/api/communications/items",
         .query = {{"kind", "sequence"}, {"lifecycle", "running"}, {"q", "rinnovo"}, {"includeArchived", "1"}},
         .result = QStringLiteral("0")},
        {.name = "one communication, id with / space é % ? as one segment",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The id is encoded as one segment, as for templates. The reply holds nothing but an
             // id, so the other fields of a communication may be missing.
             co_return (co_await e.getCommunication(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         .reply = FakeReply::json(200, R"({"id":"cm1"})"),
         .method = "GET",
         .path = "/api/communications/items/a%2Fb%20c%C3%A9%25%3F",
         .result = QStringLiteral("cm1")},
        {.name = "people: an empty cursor is sent, no step",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // Absent and empty are two different things here. The empty state and the empty
             // cursor are both sent with no value, the missing step is not sent, and the empty
             // search text is dropped. The reply has no nextCursor, so the fallback "none" proves
             // that it decoded as absent and not as an empty text.
             co_return (co_await e.listCommunicationPeople(QStringLiteral("cm1"), QString(), std::nullopt, QString(),
                                                           QString(), 40))
                 .nextCursor.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"people":[]})"),
         .method = "GET",
         .path = "/api/communications/items/cm1/people",
         .query = {{"limit", "40"}, {"state", ""}, {"cursor", ""}},
         .result = QStringLiteral("none")},
        {.name = "people: step and q",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The reverse of the row before: state and cursor are absent and leave no parameter,
             // while step and q have values and are sent.
             co_return (co_await e.listCommunicationPeople(QStringLiteral("cm1"), std::nullopt, 2,
                                                           QStringLiteral("rossi"), std::nullopt, 10))
                 .nextCursor.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"people":[],"nextCursor":"n2"})"),
         .method = "GET",
         .path = "/api/communications/items/cm1/people",
         .query = {{"limit", "10"}, {"step", "2"}, {"q", "rossi"}},
         .result = QStringLiteral("n2")},
        {.name = "results",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.getCommunicationResults(QStringLiteral("cm1"))).steps.size());
         },
         .reply = FakeReply::json(200, R"({"steps":[]})"),
         .method = "GET",
         .path = "/api/communications/items/cm1/results",
         .result = QStringLiteral("0")},
        {.name = "pause sends {}",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The call has no content of its own but must still send an empty JSON object, not an
             // empty body.
             co_return (co_await e.pauseCommunication(QStringLiteral("cm1"), sequencesFreshKey())).id;
         },
         .reply = FakeReply::json(200, R"({"id":"cm1","lifecycle":"paused"})"),
         .method = "POST",
         .path = "/api/communications/items/cm1/pause",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("cm1")},
        {.name = "resume sends {}",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.resumeCommunication(QStringLiteral("cm1"), sequencesFreshKey())).id;
         },
         .reply = FakeReply::json(200, R"({"id":"cm1"})"),
         .method = "POST",
         .path = "/api/communications/items/cm1/resume",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("cm1")},
        {.name = "proposals without snoozed: no query",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The default is expressed by leaving the parameter out, not by sending a false
             // value.
             co_return QString::number((co_await e.listCommunicationProposals(false)).size());
         },
         .reply = FakeReply::json(200, R"({"proposals":[{"id":"p1"}]})"),
         .method = "GET",
         .path = "/api/communications/proposals",
         .result = QStringLiteral("1")},
        {.name = "proposals with snoozed",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The flag turns into a word, include=snoozed, unlike the archived flag of the
             // communications, which becomes 1.
             co_return QString::number((co_await e.listCommunicationProposals(true)).size());
         },
         .reply = FakeReply::json(200, R"({"proposals":[]})"),
         .method = "GET",
         .path = "/api/communications/proposals",
         .query = {{"include", "snoozed"}},
         .result = QStringLiteral("0")},
        {.name = "accept sends {}",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // The answer is read from the top level, with no wrapper around it. communicationId
             // is optional, so "none" would show in the result if it were not picked up.
             co_return (co_await e.acceptCommunicationProposal(QStringLiteral("p1"), sequencesFreshKey()))
                 .communicationId.value_or(QStringLiteral("none"));
         },
         .reply = FakeReply::json(200, R"({"communicationId":"cm5"})"),
         .method = "POST",
         .path = "/api/communications/proposals/p1/accept",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("cm5")},
        {.name = "snooze unwraps the proposal",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // Unlike accept, this answer is wrapped: the id is read from inside "proposal", and
             // the extra field beside it is ignored.
             co_return (co_await e.snoozeCommunicationProposal(QStringLiteral("p1"), sequencesFreshKey())).id;
         },
         .reply = FakeReply::json(200, R"({"proposal":{"id":"p1"},"extra":1})"),
         .method = "POST",
         .path = "/api/communications/proposals/p1/snooze",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("p1")},
        {.name = "snooze: {} is decoding",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // Status 200 with an empty object must fail, or the caller would get a proposal with
             // no id.
             co_return (co_await e.snoozeCommunicationProposal(QStringLiteral("p1"), sequencesFreshKey())).id;
         },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/communications/proposals/p1/snooze",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .error = APIError::Kind::decoding},
        {.name = "dismiss unwraps the proposal",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dismissCommunicationProposal(QStringLiteral("p2"), sequencesFreshKey())).id;
         },
         .reply = FakeReply::json(200, R"({"proposal":{"id":"p2","status":"dismissed"}})"),
         .method = "POST",
         .path = "/api/communications/proposals/p2/dismiss",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("p2")},
        {.name = "a stale template version is the client's error for its status",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // 412 is the HTTP status for a failed precondition. It must arrive as an http error,
             // so that the caller can tell a stale version from a reply that could not be read.
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                                       Date::fromSecondsSince1970(1), std::nullopt, std::nullopt,
                                                       sequencesFreshKey()))
                 .id;
         },
         .reply = FakeReply::json(412, R"({"error":"stale"})"),
         .method = "PATCH",
         .path = "/api/email-templates/t1",
         .present = {"X-CRM-If-Match"},
         .body = QByteArray(R"({"subjectTemplate":"S","bodyTemplate":"B"})"),
         .error = APIError::Kind::http},
    };
    for (const SequencesRow& row : rows)
        runRow(sequences, row);
}

TEST_F(SequenceEndpointsTable, VersionGuardsAreMillisecondsHalvesAwayFromZero)
{
    struct Case {
        double seconds;
        QByteArray text;
    };
    // The two middle dates are 2.5 ms and -2.5 ms, halfway between integers: they must give 3 and
    // -3, where rounding to even would give 2 and -2. The last one needs more than 32 bits and
    // must be written in full, without an exponent.
    const QList<Case> cases{{0.25, "250"}, {0.0025, "3"}, {-0.0025, "-3"}, {1700000000.5, "1700000000500"}};
    // Both routes are set once, before the loop, and go on answering for all four dates. The
    // replies matter only in that they decode; the checks are on the requests.
    crm.route("PATCH", "/api/email-templates/t1")
        .reply(FakeReply::json(200, R"({"template":)" + sequencesTemplate + "}"));
    crm.route("POST", "/api/email-sequences/s1/patch")
        .reply(FakeReply::json(200, R"({"sequence":)" + sequencesDefinition + "}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        run(sequences.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                          Date::fromSecondsSince1970(c.seconds), std::nullopt, std::nullopt,
                                          sequencesKey));
        // The last request is this update only until the patch below is sent, so the header checks
        // have to stand between the two calls.
        EXPECT_EQ(crm.requests().last().header("X-CRM-If-Match"), c.text);
        EXPECT_EQ(crm.requests().last().header("Idempotency-Key"), sequencesKeyText);
        // The same date through the other carrier, the body, so that both ways of sending a
        // version are held to one rounding rule.
        run(sequences.patchSequence(QStringLiteral("s1"), Date::fromSecondsSince1970(c.seconds), {}, sequencesKey));
        // The expected text is put in without quotes, so the version must be a JSON number. For
        // 0.0025 it reads {"expectedUpdatedAt":3,"operations":[]}.
        EXPECT_EQ(endpointJson(crm.requests().last().body),
                  endpointJson(R"({"expectedUpdatedAt":)" + c.text + R"(,"operations":[]})"));
    }
}

TEST_F(SequenceEndpointsTable, RefusedIdentifiersAndDatesSendNothing)
{
    // These rows have no reply and no path, since the call must fail before a request exists.
    const QList<RefusedRow<SequenceEndpoints>> rows{
        {.name = "empty template",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // An empty id would leave nothing after the slash, and the path would point at the
             // templates as a whole instead of one of them.
             co_return (co_await e.getEmailTemplate(QString())).id;
         }},
        {.name = "dot dot sequence",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // Encoding does not help here, because a dot is a plain character in a URL. Resolving
             // the path would remove the segment together with the one before it, so
             // "/api/email-sequences/.." would end up at "/api/".
             co_return (co_await e.getSequenceDefinition(QStringLiteral(".."))).id;
         }},
        {.name = "dot communication",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // A single dot vanishes when the path is resolved: "items/./pause" would become
             // "items/pause", with "pause" in the place of the id.
             co_return (co_await e.pauseCommunication(QStringLiteral("."), sequencesKey)).id;
         }},
        {.name = "empty proposal",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dismissCommunicationProposal(QString(), sequencesKey)).id;
         }},
        {.name = "template version not a number",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // NaN has no integer value, and converting it to an integer is undefined in C++, so
             // it has to be caught before the conversion. The empty texts are not the reason for
             // the refusal meant here.
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QString(), QString(),
                                                       Date::fromSecondsSince1970(std::nan("")), std::nullopt,
                                                       std::nullopt, sequencesKey))
                 .id;
         }},
        {.name = "sequence version beyond 64 bits",
         .call = [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             // -1e17 seconds would fit in 64 bits, but as milliseconds it is -1e20, below the
             // smallest value of about -9.2e18. The range must therefore be checked on the
             // milliseconds.
             co_return (
                 co_await e.patchSequence(QStringLiteral("s1"), Date::fromSecondsSince1970(-1e17), {}, sequencesKey))
                 .id;
         }},
    };
    for (const auto& row : rows)
        runRefused(sequences, row);
}

} // namespace
} // namespace talvo::net::testing
