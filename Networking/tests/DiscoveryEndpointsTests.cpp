#include "Networking/Endpoints/Discovery.h"

#include "EndpointTable.h"
#include "HeldAnswerTimeout.h"

#include "Support/Coding/Json.h"

#include <QTimeZone>
#include <QUuid>

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using DiscoveryRow = EndpointRow<DiscoveryEndpoints>;

const QUuid discoveryKey = QUuid::fromString(QStringLiteral("{7a6b5c4d-3e2f-4a1b-8c9d-0e1f2a3b4c5d}"));
const QByteArray discoveryKeyText = "7A6B5C4D-3E2F-4A1B-8C9D-0E1F2A3B4C5D";

const QByteArray discoveryApplied = R"({"entityType":"deal","entityId":"d1","auditId":"a1"})";
const QByteArray discoveryQueue = R"({"items":[],"total":0,"vormAvailable":true})";
const QByteArray discoveryUndone =
    R"({"restored":true,"undo":{"outcome":"undone","mergeId":"mg1","entity":"contact"}})";

// A call of the apply route whose result is shown as the entity it touched.
QCoro::Task<QString> discoveryEntity(QCoro::Task<models::DiscoveryApplyResult> call)
{
    const models::DiscoveryApplyResult result = co_await call;
    co_return result.entityId;
}

class DiscoveryEndpointsTable : public EndpointTableTest<DiscoveryEndpoints> {
protected:
    DiscoveryEndpoints discovery{client};
};

TEST_F(DiscoveryEndpointsTable, ReadsSendWhatTheServiceExpects)
{
    const QList<DiscoveryRow> rows{
        {"scan with the caller's figures",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.scanDiscovery(14, 200)).suggestionsCreated);
         },
         FakeReply::json(
             200, R"({"emailsScanned":40,"transcriptsScanned":3,"suggestionsCreated":5,"suggestionsSkipped":1})"),
         "POST",
         "/api/discovery/scan",
         {},
         {},
         {},
         QByteArray(R"({"daysBack":14,"maxItems":200})"),
         QStringLiteral("5")},
        {"list without filters: limit, accept and include only",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             const auto list = co_await e.listDiscoverySuggestions(25, std::nullopt, std::nullopt, std::nullopt);
             co_return QString::number(list.stats.pending);
         },
         FakeReply::json(200, R"({"suggestions":[],"stats":{"pending":2,"applied":0,"dismissed":0}})"),
         "GET",
         "/api/discovery",
         {{"limit", "25"}, {"accept", "prepare_quote"}, {"include", "merge"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("2")},
        {"list with every filter, an empty one sent empty",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             const auto list =
                 co_await e.listDiscoverySuggestions(5, QStringLiteral("c&1"), QStringLiteral("email"), QString());
             co_return QString::number(list.suggestions.size());
         },
         FakeReply::json(200, R"({"suggestions":[],"stats":{"pending":0,"applied":0,"dismissed":0}})"),
         "GET",
         "/api/discovery",
         {{"limit", "5"},
          {"accept", "prepare_quote"},
          {"include", "merge"},
          {"contactId", "c&1"},
          {"sourceType", "email"},
          {"sourceId", ""}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"pending by contact with include",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.pendingDiscoveryByContact()).counts.value(QStringLiteral("c1")));
         },
         FakeReply::json(200, R"({"c1":3,"c2":1})"),
         "GET",
         "/api/discovery/pending-by-contact",
         {{"include", "merge"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("3")},
        {"source of an id with / space é % ?",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.discoverySource(QStringLiteral("a/b c\u00e9%?"))).body;
         },
         FakeReply::json(200, R"({"kind":"email","body":"Ciao Anna"})"),
         "GET",
         "/api/discovery/a%2Fb%20c%C3%A9%25%3F/source",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("Ciao Anna")},
        {"dismissed with days and include",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.listDismissedDiscovery(7)).total());
         },
         FakeReply::json(200, R"({"dismissed":[],"expired":[]})"),
         "GET",
         "/api/discovery/dismissed",
         {{"days", "7"}, {"include", "merge"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("0")},
        {"review queue with limit and include",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.reviewQueue(50)).vormAvailable ? QStringLiteral("vorm") : QStringLiteral("no");
         },
         FakeReply::json(200, discoveryQueue),
         "GET",
         "/api/review-queue",
         {{"limit", "50"}, {"include", "merge"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("vorm")},
        {"learning stats by the zone's identifier",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             const auto stats = co_await e.reviewLearningStats(QTimeZone("Europe/Rome"));
             co_return QString::number(stats.accuracy);
         },
         FakeReply::json(200, R"({"accuracy":82,"decisions":12})"),
         "GET",
         "/api/review-queue/stats",
         {{"tz", "Europe/Rome"}},
         {},
         {},
         std::nullopt,
         QStringLiteral("82")},
        {"a missing suggestion is notFound",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.discoverySource(QStringLiteral("s9"))).body;
         },
         FakeReply::json(404, R"({"error":"not found"})"),
         "GET",
         "/api/discovery/s9/source",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::notFound},
        {"a queue with an unreadable item is decoding",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return QString::number((co_await e.reviewQueue(5)).total);
         },
         FakeReply::json(200, R"({"items":[7],"total":1})"),
         "GET",
         "/api/review-queue",
         {{"limit", "5"}, {"include", "merge"}},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
    };
    for (const DiscoveryRow& row : rows)
        runRow(discovery, row);
}

TEST_F(DiscoveryEndpointsTable, ApplyRouteBodiesTellTheDecisionsApart)
{
    models::DiscoveryApplyOverrides linkOnly;
    linkOnly.linkDealId = QStringLiteral("d7");
    models::DiscoveryFollowupSendOverrides allAbsent;
    models::DiscoveryFollowupSendOverrides varsOnly;
    varsOnly.templateVars = QStringList{QStringLiteral("Anna"), QString()};
    models::DiscoveryFollowupSendOverrides edited;
    edited.subject = QString();
    edited.body = QStringLiteral("Ciao");
    edited.templateVars = QStringList{QStringLiteral("x")};

    const QList<DiscoveryRow> rows{
        {"apply as proposed",
         [](DiscoveryEndpoints& e) { return discoveryEntity(e.applyDiscoverySuggestion(QStringLiteral("s/1"))); },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s%2F1/apply",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray("{}"),
         QStringLiteral("d1")},
        {"apply with nil overrides sends {}",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(e.applyDiscoverySuggestion(QStringLiteral("s1"), std::nullopt));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("d1")},
        {"apply with all-absent overrides sends {}",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(
                 e.applyDiscoverySuggestion(QStringLiteral("s1"), models::DiscoveryApplyOverrides{}));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("d1")},
        {"apply with only a deal to link",
         [linkOnly](DiscoveryEndpoints& e) {
             return discoveryEntity(e.applyDiscoverySuggestion(QStringLiteral("s1"), linkOnly));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {},
         {},
         QByteArray(R"({"overrides":{"linkDealId":"d7"}})"),
         QStringLiteral("d1")},
        {"follow-up send with all-absent overrides: no overrides",
         [allAbsent](DiscoveryEndpoints& e) {
             return discoveryEntity(e.sendDiscoveryFollowup(QStringLiteral("s1"), allAbsent, discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":"send"})"),
         QStringLiteral("d1")},
        {"follow-up send with only template values",
         [varsOnly](DiscoveryEndpoints& e) {
             return discoveryEntity(e.sendDiscoveryFollowup(QStringLiteral("s1"), varsOnly, discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":"send","overrides":{"templateVars":["Anna",""]}})"),
         QStringLiteral("d1")},
        {"follow-up send with an empty subject sends it whole",
         [edited](DiscoveryEndpoints& e) {
             return discoveryEntity(e.sendDiscoveryFollowup(QStringLiteral("s1"), edited, discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":"send","overrides":{"subject":"","body":"Ciao","templateVars":["x"]}})"),
         QStringLiteral("d1")},
        {"hand-off without a body",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(e.markDiscoveryFollowupHandedOff(QStringLiteral("s1"), std::nullopt, discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":"handoff_done"})"),
         QStringLiteral("d1")},
        {"hand-off with the body sent",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(
                 e.markDiscoveryFollowupHandedOff(QStringLiteral("s1"), QStringLiteral("Ciao Anna"), discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/s1/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"action":"handoff_done","overrides":{"body":"Ciao Anna"}})"),
         QStringLiteral("d1")},
        {"confirm with nil overrides sends {}",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.confirmReviewItem(QStringLiteral("r1"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/r1/apply",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"confirm linking another deal",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.confirmReviewItem(QStringLiteral("r1"), ReviewOverrides{QStringLiteral("d9")});
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/r1/apply",
         {},
         {},
         {},
         QByteArray(R"({"overrides":{"linkDealId":"d9"}})"),
         QStringLiteral("ok")},
        {"confirm whose answer does not read is decoding",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.confirmReviewItem(QStringLiteral("r1"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, R"([1,2])"),
         "POST",
         "/api/discovery/r1/apply",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"confirm on an empty 2xx completes",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.confirmReviewItem(QStringLiteral("r1"), std::nullopt);
             co_return QStringLiteral("ok");
         },
         FakeReply::empty(204),
         "POST",
         "/api/discovery/r1/apply",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"merge apply with an empty target sends {}",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(e.applyMergeSuggestion(QStringLiteral("m 1"), QString(), discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/m%201/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("d1")},
        {"merge apply with no target sends {}",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(e.applyMergeSuggestion(QStringLiteral("m1"), std::nullopt, discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/m1/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("d1")},
        {"merge apply with a target, untrimmed",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(e.applyMergeSuggestion(QStringLiteral("m1"), QStringLiteral(" c2"), discoveryKey));
         },
         FakeReply::json(200, discoveryApplied),
         "POST",
         "/api/discovery/m1/apply",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"overrides":{"mergeTargetId":" c2"}})"),
         QStringLiteral("d1")},
    };
    for (const DiscoveryRow& row : rows)
        runRow(discovery, row);
}

TEST_F(DiscoveryEndpointsTable, OtherDecisionsSendWhatTheServiceExpects)
{
    const QList<DiscoveryRow> rows{
        {"plain dismissal posts {}",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, R"({"success":true})"),
         "POST",
         "/api/discovery/s1/dismiss",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"plain dismissal whose answer does not read throws",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::json(200, R"([1,2])"),
         "POST",
         "/api/discovery/s1/dismiss",
         {},
         {},
         {},
         QByteArray("{}"),
         std::nullopt,
         APIError::Kind::decoding},
        {"plain dismissal on an empty 2xx completes",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"));
             co_return QStringLiteral("ok");
         },
         FakeReply::empty(200),
         "POST",
         "/api/discovery/s1/dismiss",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"dismissal with a note and an empty code list",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             const auto answer =
                 co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"), QStringLiteral("doppione"), QStringList{});
             co_return answer.success ? QStringLiteral("yes") : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"success":false})"),
         "POST",
         "/api/discovery/s1/dismiss",
         {},
         {},
         {},
         QByteArray(R"({"note":"doppione","reasonCodes":[]})"),
         QStringLiteral("no")},
        {"dismissal with codes only",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             QStringList codes;
             codes.append(QStringLiteral("wrong_deal"));
             const auto answer = co_await e.dismissDiscoverySuggestion(QStringLiteral("s1"), std::nullopt, codes);
             co_return answer.success ? QStringLiteral("yes") : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"success":true})"),
         "POST",
         "/api/discovery/s1/dismiss",
         {},
         {},
         {},
         QByteArray(R"({"reasonCodes":["wrong_deal"]})"),
         QStringLiteral("yes")},
        {"restore on a non-JSON 2xx with the key",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.restoreDiscoverySuggestion(QStringLiteral("s/1"), discoveryKey);
             co_return QStringLiteral("ok");
         },
         FakeReply::bytes(200, "restored", "text/plain"),
         "POST",
         "/api/discovery/s%2F1/restore",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("ok")},
        {"route to Vorm answering false",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.routeDiscoveryToVorm(QStringLiteral("s1"), std::nullopt)) ? QStringLiteral("yes")
                                                                                             : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"success":false})"),
         "POST",
         "/api/discovery/s1/route-to-vorm",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("no")},
        {"route to Vorm answering {} fails",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.routeDiscoveryToVorm(QStringLiteral("s1"), QStringLiteral("per Vorm")))
                 ? QStringLiteral("yes")
                 : QStringLiteral("no");
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/discovery/s1/route-to-vorm",
         {},
         {},
         {},
         QByteArray(R"({"note":"per Vorm"})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"undo a decision posts {} without a key",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.undoDiscoveryDecision(QStringLiteral("s1"))).restored ? QStringLiteral("restored")
                                                                                         : QStringLiteral("no");
         },
         FakeReply::json(200, R"({"restored":true})"),
         "POST",
         "/api/discovery/s1/undo",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray("{}"),
         QStringLiteral("restored")},
        {"undo a merge suggestion with the key",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             const auto answer = co_await e.undoMergeSuggestion(QStringLiteral("s/1"), discoveryKey);
             co_return answer.undo ? answer.undo->mergeId : QStringLiteral("-");
         },
         FakeReply::json(200, discoveryUndone),
         "POST",
         "/api/discovery/s%2F1/undo",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("mg1")},
        {"undo a merge with the key, the id one segment",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.undoMerge(QStringLiteral("../admin"), discoveryKey)).mergeId;
         },
         FakeReply::json(200, R"({"outcome":"already_undone","mergeId":"mg2","entity":"company"})"),
         "POST",
         "/api/merges/..%2Fadmin/undo",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("mg2")},
    };
    for (const DiscoveryRow& row : rows)
        runRow(discovery, row);
}

TEST_F(DiscoveryEndpointsTable, SnoozeDaysAreBroughtIntoOneToThirty)
{
    const QList<std::pair<qint64, qint64>> cases{{0, 1}, {-5, 1}, {1, 1}, {30, 30}, {45, 30}};
    for (const auto& [asked, sent] : cases) {
        SCOPED_TRACE(asked);
        crm.route("POST", "/api/discovery/s1/snooze").reply(FakeReply::json(200, R"({"snoozedUntil":1767225600000})"));
        const models::DiscoverySnoozeResult result =
            run(discovery.snoozeDiscoverySuggestion(QStringLiteral("s1"), asked, discoveryKey));
        EXPECT_TRUE(result.snoozedUntil.has_value());
        const talvo::testing::RecordedRequest request = crm.requests().last();
        EXPECT_EQ(endpointJson(request.body), endpointJson("{\"days\":" + QByteArray::number(sent) + "}"));
        EXPECT_EQ(request.header("Idempotency-Key"), discoveryKeyText);
    }
}

TEST_F(DiscoveryEndpointsTable, FollowupSendWaitsFortyFiveSeconds)
{
    expectTimeOutAt(
        crm, clock,
        [this] {
            return discoveryEntity(discovery.sendDiscoveryFollowup(QStringLiteral("s1"), std::nullopt, discoveryKey));
        },
        45s);
    // Another key: the service answers a repeated one without running it again.
    expectTimeOutAt(
        crm, clock,
        [this] {
            return discoveryEntity(
                discovery.markDiscoveryFollowupHandedOff(QStringLiteral("s1"), std::nullopt, QUuid::createUuid()));
        },
        60s);
}

TEST_F(DiscoveryEndpointsTable, RouteBuildersGiveThePathsTheCallsUse)
{
    struct Case {
        const char* name;
        QString built;
        const char* expected;
    };
    const QList<Case> cases{
        {"apply", DiscoveryFollowupRoutes::apply(QStringLiteral("sug_42-ab.c")), "/api/discovery/sug_42-ab.c/apply"},
        {"snooze", DiscoveryFollowupRoutes::snooze(QStringLiteral("sug_42")), "/api/discovery/sug_42/snooze"},
        {"apply, an id with / space é % ?", DiscoveryFollowupRoutes::apply(QStringLiteral("a/b c\u00e9%?")),
         "/api/discovery/a%2Fb%20c%C3%A9%25%3F/apply"},
        {"discovery undo", MergeRoutes::discoveryUndo(QStringLiteral("s1")), "/api/discovery/s1/undo"},
        {"merge undo, a slash stays in its segment", MergeRoutes::mergeUndo(QStringLiteral("m/../x")),
         "/api/merges/m%2F..%2Fx/undo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.built, QLatin1String(c.expected)) << c.name;

    crm.route("POST", "/api/discovery/a%2Fb%20c%C3%A9%25%3F/apply").reply(FakeReply::json(200, discoveryApplied));
    run(discovery.applyDiscoverySuggestion(QStringLiteral("a/b c\u00e9%?")));
    EXPECT_EQ(crm.requests().last().path, DiscoveryFollowupRoutes::apply(QStringLiteral("a/b c\u00e9%?")));

    for (const QString& refused : {QString(), QStringLiteral("."), QStringLiteral("..")}) {
        EXPECT_THROW(DiscoveryFollowupRoutes::snooze(refused), APIError);
        EXPECT_THROW(MergeRoutes::mergeUndo(refused), APIError);
    }
}

TEST_F(DiscoveryEndpointsTable, RefusedIdentifiersSendNothing)
{
    const QList<RefusedRow<DiscoveryEndpoints>> rows{
        {"empty suggestion to apply",
         [](DiscoveryEndpoints& e) { return discoveryEntity(e.applyDiscoverySuggestion(QString())); }},
        {"dot suggestion to merge",
         [](DiscoveryEndpoints& e) {
             return discoveryEntity(e.applyMergeSuggestion(QStringLiteral("."), std::nullopt, discoveryKey));
         }},
        {"dot dot merge to undo",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_return (co_await e.undoMerge(QStringLiteral(".."), discoveryKey)).mergeId;
         }},
        {"empty review item to confirm",
         [](DiscoveryEndpoints& e) -> QCoro::Task<QString> {
             co_await e.confirmReviewItem(QString(), std::nullopt);
             co_return QString();
         }},
    };
    for (const auto& row : rows)
        runRefused(discovery, row);
}

struct DiscoveryBodyCase {
    const char* name;
    QByteArray encoded;
    QByteArray expected;
};

TEST(DiscoveryReviewBodies, EncodeOnlyWhatIsPresent)
{
    const QList<DiscoveryBodyCase> cases{
        {"confirm without overrides", encodeJson(ReviewConfirmBody{}), "{}"},
        {"confirm with a deal", encodeJson(ReviewConfirmBody{ReviewOverrides{QStringLiteral("d1")}}),
         R"({"overrides":{"linkDealId":"d1"}})"},
        {"dismiss with nothing", encodeJson(ReviewDismissBody{}), "{}"},
        {"dismiss with an empty code list", encodeJson(ReviewDismissBody{std::nullopt, QStringList{}}),
         R"({"reasonCodes":[]})"},
        {"route to Vorm without a note", encodeJson(ReviewRouteVormBody{}), "{}"},
        {"route to Vorm with an empty note", encodeJson(ReviewRouteVormBody{QString()}), R"({"note":""})"},
        {"merge apply, no target", encodeJson(MergeApplyBody()), "{}"},
        {"merge apply, empty target", encodeJson(MergeApplyBody(QString())), "{}"},
        {"merge apply, a target", encodeJson(MergeApplyBody(QStringLiteral("c 2 "))),
         R"({"overrides":{"mergeTargetId":"c 2 "}})"},
    };
    for (const DiscoveryBodyCase& c : cases)
        EXPECT_EQ(endpointJson(c.encoded), endpointJson(c.expected)) << c.name << ": " << c.encoded.constData();
}

TEST(DiscoveryReviewBodies, RouteToVormAnswerNeedsABooleanSuccess)
{
    EXPECT_FALSE(decodeJson<ReviewRouteVormResponse>(QByteArray(R"({"success":false})")).success);
    EXPECT_TRUE(decodeJson<ReviewRouteVormResponse>(QByteArray(R"({"success":true,"extra":1})")).success);
    for (const QByteArray& bad : {QByteArray("{}"), QByteArray(R"({"success":null})"),
                                  QByteArray(R"({"success":"yes"})"), QByteArray(R"({"success":1})")})
        EXPECT_THROW(decodeJson<ReviewRouteVormResponse>(bad), DecodeError) << bad.constData();
}

} // namespace
} // namespace talvo::net::testing
