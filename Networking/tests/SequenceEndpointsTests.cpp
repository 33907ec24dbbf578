#include "Networking/Endpoints/Sequences.h"

#include "EndpointTable.h"

#include <QUuid>

#include <cmath>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;
using SequencesRow = EndpointRow<SequenceEndpoints>;
using models::SequencePatchOperation;

const QUuid sequencesKey = QUuid::fromString(QStringLiteral("{1c2d3e4f-5a6b-4c7d-8e9f-a0b1c2d3e4f5}"));
const QByteArray sequencesKeyText = "1C2D3E4F-5A6B-4C7D-8E9F-A0B1C2D3E4F5";
// The service answers a repeated key with its first answer: each row of a
// table takes a key of its own.
QUuid sequencesFreshKey() { return QUuid::createUuid(); }

const QByteArray sequencesTemplate =
    R"({"id":"t1","subjectTemplate":"Ciao {{nome}}","bodyTemplate":"Testo","updatedAt":1000})";
const QByteArray sequencesDefinition = R"({"id":"s1","name":"Benvenuto","updatedAt":1000,"steps":[]})";

// Built outside the coroutines: GCC 12 cannot keep an initializer list in a
// coroutine frame.
QList<models::SequenceDraftStep> sequencesTwoSteps()
{
    return {
        {1, QStringLiteral("email"), QStringLiteral(""), QStringLiteral(""), 0, QStringLiteral("always")},
        {2, QStringLiteral("call"), std::nullopt, QStringLiteral("Chiama"), 3, QStringLiteral("no_reply")},
    };
}

QList<SequencePatchOperation> sequencesTwoEdits()
{
    return {
        SequencePatchOperation::removeStep(QStringLiteral("st1")),
        SequencePatchOperation::updateSettings(std::nullopt, false, std::nullopt),
    };
}

class SequenceEndpointsTable : public EndpointTableTest<SequenceEndpoints> {
protected:
    SequenceEndpoints sequences{client};
};

TEST_F(SequenceEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<SequencesRow> rows{
        {"sequence summaries",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             const auto found = co_await e.listSequenceSummaries();
             co_return QString::number(found.size()) + found.value(0).id();
         },
         FakeReply::json(200,
                         R"({"sequences":[{"key":"k1","name":"N","engine":"tasks","active":true,)"
                         R"("stepCount":3}]})"),
         "GET",
         "/api/communications/sequences",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("1k1")},
        {"sequence summaries: one bad summary fails the call",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listSequenceSummaries()).size());
         },
         FakeReply::json(200, R"({"sequences":[{"key":"k1"}]})"),
         "GET",
         "/api/communications/sequences",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"create a template: category cold, the new id",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return co_await e.createOutreachTemplate(QStringLiteral("Primo"), QStringLiteral("Oggetto"),
                                                         QStringLiteral("Corpo"), sequencesFreshKey());
         },
         FakeReply::json(201, R"({"template":{"id":"t9","extra":1},"other":true})"),
         "POST",
         "/api/email-templates",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"name":"Primo","subjectTemplate":"Oggetto","bodyTemplate":"Corpo","category":"cold"})"),
         QStringLiteral("t9")},
        {"create a template: an answer without the template is decoding",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return co_await e.createOutreachTemplate(QStringLiteral("P"), QStringLiteral("O"), QStringLiteral("C"),
                                                         sequencesFreshKey());
         },
         FakeReply::json(201, R"({"id":"t9"})"),
         "POST",
         "/api/email-templates",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"name":"P","subjectTemplate":"O","bodyTemplate":"C","category":"cold"})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"read a template, id with / space é % ?",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getEmailTemplate(QStringLiteral("a/b c\u00e9%?"))).subjectTemplate;
         },
         FakeReply::json(200, sequencesTemplate),
         "GET",
         "/api/email-templates/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Ciao {{nome}}")},
        {"read a template without updatedAt is decoding",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getEmailTemplate(QStringLiteral("t1"))).id;
         },
         FakeReply::json(200, R"({"id":"t1","subjectTemplate":"S","bodyTemplate":"B"})"),
         "GET",
         "/api/email-templates/t1",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"update a template without sequence and step",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                                       Date::fromSecondsSince1970(0.25), std::nullopt, std::nullopt,
                                                       sequencesFreshKey()))
                 .bodyTemplate;
         },
         FakeReply::json(200, R"({"template":)" + sequencesTemplate + "}"),
         "PATCH",
         "/api/email-templates/t1",
         {},
         {"Idempotency-Key", "X-CRM-If-Match"},
         {"If-Match"},
         QByteArray(R"({"subjectTemplate":"S","bodyTemplate":"B"})"),
         QStringLiteral("Testo")},
        {"update a template for one step of a sequence",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                                       Date::fromSecondsSince1970(1), QStringLiteral("s1"),
                                                       QStringLiteral("st2"), sequencesFreshKey()))
                 .id;
         },
         FakeReply::json(200, R"({"template":)" + sequencesTemplate + "}"),
         "PATCH",
         "/api/email-templates/t1",
         {},
         {"X-CRM-If-Match"},
         {},
         QByteArray(R"({"subjectTemplate":"S","bodyTemplate":"B","forSequenceId":"s1","forStepId":"st2"})"),
         QStringLiteral("t1")},
        {"create a sequence: task sends, standard drafts",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             const QList<models::SequenceDraftStep> steps = sequencesTwoSteps();
             co_return co_await e.createOutreachSequence(QStringLiteral("Benvenuto"), QString(), steps, false,
                                                         sequencesFreshKey());
         },
         FakeReply::json(201, R"({"sequence":{"id":"s7"}})"),
         "POST",
         "/api/email-sequences",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"name":"Benvenuto","description":"","steps":[)"
                    R"({"stepNumber":1,"channel":"email","templateId":"","delayDays":0,"condition":"always"},)"
                    R"({"stepNumber":2,"channel":"call","title":"Chiama","delayDays":3,"condition":"no_reply"}],)"
                    R"("sendMode":"task","draftMode":"standard"})"),
         QStringLiteral("s7")},
        {"create a sequence with drafts by the assistant",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return co_await e.createOutreachSequence(QStringLiteral("N"), QStringLiteral("D"), {}, true,
                                                         sequencesFreshKey());
         },
         FakeReply::json(201, R"({"sequence":{"id":"s8"}})"),
         "POST",
         "/api/email-sequences",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"name":"N","description":"D","steps":[],"sendMode":"task","draftMode":"ai"})"),
         QStringLiteral("s8")},
        {"read a sequence",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getSequenceDefinition(QStringLiteral("s1"))).name;
         },
         FakeReply::json(200, sequencesDefinition),
         "GET",
         "/api/email-sequences/s1",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Benvenuto")},
        {"patch a sequence: the version in the body, edits in order",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             const QList<SequencePatchOperation> edits = sequencesTwoEdits();
             co_return (co_await e.patchSequence(QStringLiteral("s1"), Date::fromSecondsSince1970(0.0025), edits,
                                                 sequencesFreshKey()))
                 .id;
         },
         FakeReply::json(200, R"({"sequence":)" + sequencesDefinition + "}"),
         "POST",
         "/api/email-sequences/s1/patch",
         {},
         {"Idempotency-Key"},
         {"X-CRM-If-Match", "If-Match"},
         QByteArray(R"({"expectedUpdatedAt":3,"operations":[{"op":"remove_step","stepId":"st1"},)"
                    R"({"op":"update_settings","changes":{"active":false}}]})"),
         QStringLiteral("s1")},
        {"patch a sequence: a bare definition is decoding",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (
                 co_await e.patchSequence(QStringLiteral("s1"), Date::fromSecondsSince1970(1), {}, sequencesFreshKey()))
                 .id;
         },
         FakeReply::json(200, sequencesDefinition),
         "POST",
         "/api/email-sequences/s1/patch",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"expectedUpdatedAt":1000,"operations":[]})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"communications: an empty kind is sent, an empty q is not",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listCommunications(QString(), std::nullopt, QString(), false)).size());
         },
         FakeReply::json(200, R"({"items":[{"id":"cm1"},{"id":"cm2"}]})"),
         "GET",
         "/api/communications/items",
         {{"kind", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("2")},
        {"communications: every filter, archived as 1",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number(
                 (co_await e.listCommunications(QStringLiteral("sequence"), QStringLiteral("running"),
                                                QStringLiteral("rinnovo"), true))
                     .size());
         },
         FakeReply::json(200, R"({"items":[]})"),
         "GET",
         "/api/communications/items",
         {{"kind", "sequence"}, {"lifecycle", "running"}, {"q", "rinnovo"}, {"includeArchived", "1"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"one communication, id with / space é % ? as one segment",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getCommunication(QStringLiteral("a/b c\u00e9%?"))).id;
         },
         FakeReply::json(200, R"({"id":"cm1"})"),
         "GET",
         "/api/communications/items/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("cm1")},
        {"people: an empty cursor is sent, no step",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.listCommunicationPeople(QStringLiteral("cm1"), QString(), std::nullopt, QString(),
                                                           QString(), 40))
                 .nextCursor.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"people":[]})"),
         "GET",
         "/api/communications/items/cm1/people",
         {{"limit", "40"}, {"state", ""}, {"cursor", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("none")},
        {"people: step and q",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.listCommunicationPeople(QStringLiteral("cm1"), std::nullopt, 2,
                                                           QStringLiteral("rossi"), std::nullopt, 10))
                 .nextCursor.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"people":[],"nextCursor":"n2"})"),
         "GET",
         "/api/communications/items/cm1/people",
         {{"limit", "10"}, {"step", "2"}, {"q", "rossi"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("n2")},
        {"results",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.getCommunicationResults(QStringLiteral("cm1"))).steps.size());
         },
         FakeReply::json(200, R"({"steps":[]})"),
         "GET",
         "/api/communications/items/cm1/results",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"pause sends {}",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.pauseCommunication(QStringLiteral("cm1"), sequencesFreshKey())).id;
         },
         FakeReply::json(200, R"({"id":"cm1","lifecycle":"paused"})"),
         "POST",
         "/api/communications/items/cm1/pause",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("cm1")},
        {"resume sends {}",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.resumeCommunication(QStringLiteral("cm1"), sequencesFreshKey())).id;
         },
         FakeReply::json(200, R"({"id":"cm1"})"),
         "POST",
         "/api/communications/items/cm1/resume",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("cm1")},
        {"proposals without snoozed: no query",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listCommunicationProposals(false)).size());
         },
         FakeReply::json(200, R"({"proposals":[{"id":"p1"}]})"),
         "GET",
         "/api/communications/proposals",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("1")},
        {"proposals with snoozed",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listCommunicationProposals(true)).size());
         },
         FakeReply::json(200, R"({"proposals":[]})"),
         "GET",
         "/api/communications/proposals",
         {{"include", "snoozed"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"accept sends {}",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.acceptCommunicationProposal(QStringLiteral("p1"), sequencesFreshKey()))
                 .communicationId.value_or(QStringLiteral("none"));
         },
         FakeReply::json(200, R"({"communicationId":"cm5"})"),
         "POST",
         "/api/communications/proposals/p1/accept",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("cm5")},
        {"snooze unwraps the proposal",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.snoozeCommunicationProposal(QStringLiteral("p1"), sequencesFreshKey())).id;
         },
         FakeReply::json(200, R"({"proposal":{"id":"p1"},"extra":1})"),
         "POST",
         "/api/communications/proposals/p1/snooze",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("p1")},
        {"snooze: {} is decoding",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.snoozeCommunicationProposal(QStringLiteral("p1"), sequencesFreshKey())).id;
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/communications/proposals/p1/snooze",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"dismiss unwraps the proposal",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dismissCommunicationProposal(QStringLiteral("p2"), sequencesFreshKey())).id;
         },
         FakeReply::json(200, R"({"proposal":{"id":"p2","status":"dismissed"}})"),
         "POST",
         "/api/communications/proposals/p2/dismiss",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("p2")},
        {"a stale template version is the client's error for its status",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                                       Date::fromSecondsSince1970(1), std::nullopt, std::nullopt,
                                                       sequencesFreshKey()))
                 .id;
         },
         FakeReply::json(412, R"({"error":"stale"})"),
         "PATCH",
         "/api/email-templates/t1",
         {},
         {"X-CRM-If-Match"},
         {},
         QByteArray(R"({"subjectTemplate":"S","bodyTemplate":"B"})"),
         std::nullopt,
         APIError::Kind::http},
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
    const QList<Case> cases{{0.25, "250"}, {0.0025, "3"}, {-0.0025, "-3"}, {1700000000.5, "1700000000500"}};
    crm.route("PATCH", "/api/email-templates/t1")
        .reply(FakeReply::json(200, R"({"template":)" + sequencesTemplate + "}"));
    crm.route("POST", "/api/email-sequences/s1/patch")
        .reply(FakeReply::json(200, R"({"sequence":)" + sequencesDefinition + "}"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        run(sequences.updateEmailTemplate(QStringLiteral("t1"), QStringLiteral("S"), QStringLiteral("B"),
                                          Date::fromSecondsSince1970(c.seconds), std::nullopt, std::nullopt,
                                          sequencesKey));
        EXPECT_EQ(crm.requests().last().header("X-CRM-If-Match"), c.text);
        EXPECT_EQ(crm.requests().last().header("Idempotency-Key"), sequencesKeyText);
        run(sequences.patchSequence(QStringLiteral("s1"), Date::fromSecondsSince1970(c.seconds), {}, sequencesKey));
        EXPECT_EQ(endpointJson(crm.requests().last().body),
                  endpointJson(R"({"expectedUpdatedAt":)" + c.text + R"(,"operations":[]})"));
    }
}

TEST_F(SequenceEndpointsTable, RefusedIdentifiersAndDatesSendNothing)
{
    const QList<RefusedRow<SequenceEndpoints>> rows{
        {"empty template",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> { co_return (co_await e.getEmailTemplate(QString())).id; }},
        {"dot dot sequence",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.getSequenceDefinition(QStringLiteral(".."))).id;
         }},
        {"dot communication",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.pauseCommunication(QStringLiteral("."), sequencesKey)).id;
         }},
        {"empty proposal",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.dismissCommunicationProposal(QString(), sequencesKey)).id;
         }},
        {"template version not a number",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.updateEmailTemplate(QStringLiteral("t1"), QString(), QString(),
                                                       Date::fromSecondsSince1970(std::nan("")), std::nullopt,
                                                       std::nullopt, sequencesKey))
                 .id;
         }},
        {"sequence version beyond 64 bits",
         [](SequenceEndpoints& e) -> QCoro::Task<QString> {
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
