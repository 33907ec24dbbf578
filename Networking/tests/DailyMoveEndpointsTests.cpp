#include "Networking/Endpoints/DailyMoves.h"

#include "EndpointTable.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QUuid>

#include <chrono>

namespace talvo::net::testing {
namespace {

using namespace std::chrono_literals;
using talvo::testing::FakeReply;
using talvo::testing::ReplyGate;
using DailyMovesRow = EndpointRow<DailyMoveEndpoints>;

const QUuid dailyMovesKey = QUuid::fromString(QStringLiteral("{22222222-3333-4444-8555-666666666666}"));

// Each row its own key: the service answers a repeated key with its first answer.
QUuid dailyMovesFreshKey() { return QUuid::createUuid(); }

const QByteArray dailyMovesMutation = R"({"item":{"id":"t1","workspaceId":"w1","title":"Richiamare",)"
                                      R"("sourceType":"manual","createdAt":1,"updatedAt":2}})";

QCoro::Task<QString> dailyMovesSettingsText(QCoro::Task<DailyMovesSettings> task)
{
    const DailyMovesSettings settings = co_await task;
    co_return settings.preset.value_or(QStringLiteral("-")) + QLatin1Char('|')
        + settings.customPrompt.value_or(QStringLiteral("-")) + QLatin1Char('|')
        + settings.excludedMoveTypes.join(QLatin1Char(','));
}

QCoro::Task<QString> dailyMovesItem(QCoro::Task<models::ActionItemMutationResponse> task)
{
    co_return (co_await task).item.id;
}

QCoro::Task<QString> dailyMovesDraft(QCoro::Task<ContactDraftResponse> task)
{
    const ContactDraftResponse draft = co_await task;
    const QString to = draft.to ? draft.to->name.value_or(QStringLiteral("?")) + QLatin1Char('<')
            + draft.to->address.value_or(QStringLiteral("?")) + QLatin1Char('>')
                                : QStringLiteral("nobody");
    co_return draft.channel.value_or(QStringLiteral("-")) + QLatin1Char('|') + to + QLatin1Char('|')
        + (draft.canSend ? (*draft.canSend ? QStringLiteral("send") : QStringLiteral("hold")) : QStringLiteral("-"))
        + (draft.whatsappWindowExpiresAt ? QStringLiteral("|window") : QString());
}

class DailyMoveEndpointsTable : public EndpointTableTest<DailyMoveEndpoints> {
protected:
    DailyMoveEndpoints moves{client};
};

TEST_F(DailyMoveEndpointsTable, CallsSendWhatTheServiceExpects)
{
    const QList<DailyMovesRow> rows{
        {"settings {}",
         [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         FakeReply::json(200, "{}"),
         "GET",
         "/api/settings/daily-moves",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("-|-|")},
        {"settings with a null list",
         [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         FakeReply::json(200, R"({"preset":"focus","customPrompt":4,"excludedMoveTypes":null})"),
         "GET",
         "/api/settings/daily-moves",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("focus|-|")},
        {"settings with a number for the list",
         [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         FakeReply::json(200, R"({"excludedMoveTypes":3})"),
         "GET",
         "/api/settings/daily-moves",
         {},
         {},
         {},
         std::nullopt,
         QStringLiteral("-|-|")},
        {"settings not an object is decoding",
         [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         FakeReply::json(200, "[]"),
         "GET",
         "/api/settings/daily-moves",
         {},
         {},
         {},
         std::nullopt,
         std::nullopt,
         APIError::Kind::decoding},
        {"accept a policy",
         [](DailyMoveEndpoints& e) {
             return dailyMovesSettingsText(e.acceptMovePolicy(MovePolicyType::call, dailyMovesFreshKey()));
         },
         FakeReply::json(200, R"({"excludedMoveTypes":["call"]})"),
         "POST",
         "/api/daily-moves/policy/accept",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"moveType":"call"})"),
         QStringLiteral("-|-|call")},
        {"restore a policy",
         [](DailyMoveEndpoints& e) {
             return dailyMovesSettingsText(e.restoreMovePolicy(MovePolicyType::message, dailyMovesFreshKey()));
         },
         FakeReply::json(200, R"({"excludedMoveTypes":[]})"),
         "POST",
         "/api/daily-moves/policy/restore",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"moveType":"message"})"),
         QStringLiteral("-|-|")},
        {"dismiss without a reason says undisclosed; id as one segment",
         [](DailyMoveEndpoints& e) {
             return dailyMovesItem(
                 e.dismissActionItem(QStringLiteral("a/b c\u00e9%?"), Date::fromMilliseconds(1714557600000), {}));
         },
         FakeReply::json(200, dailyMovesMutation),
         "PATCH",
         "/api/action-items/a%2Fb%20c%C3%A9%25%3F",
         {},
         {},
         {"Idempotency-Key"},
         QByteArray(R"({"dismissedAt":1714557600000,"dismissReason":"undisclosed"})"),
         QStringLiteral("t1")},
        {"dismiss with an empty reason sends it empty",
         [](DailyMoveEndpoints& e) {
             return dailyMovesItem(e.dismissActionItem(QStringLiteral("t1"), Date::fromMilliseconds(5), QString()));
         },
         FakeReply::json(200, dailyMovesMutation),
         "PATCH",
         "/api/action-items/t1",
         {},
         {},
         {},
         QByteArray(R"({"dismissedAt":5,"dismissReason":""})"),
         QStringLiteral("t1")},
        {"undo the dismissal: only a null date",
         [](DailyMoveEndpoints& e) { return dailyMovesItem(e.restoreDismissedActionItem(QStringLiteral("t1"))); },
         FakeReply::json(200, dailyMovesMutation),
         "PATCH",
         "/api/action-items/t1",
         {},
         {},
         {},
         QByteArray(R"({"dismissedAt":null})"),
         QStringLiteral("t1")},
        {"change the reason",
         [](DailyMoveEndpoints& e) {
             return dailyMovesItem(e.updateActionItemDismissReason(QStringLiteral("t1"), QStringLiteral("doppione")));
         },
         FakeReply::json(200, dailyMovesMutation),
         "PATCH",
         "/api/action-items/t1",
         {},
         {},
         {},
         QByteArray(R"({"dismissReason":"doppione"})"),
         QStringLiteral("t1")},
        {"a mutation answer without its item is decoding",
         [](DailyMoveEndpoints& e) { return dailyMovesItem(e.restoreDismissedActionItem(QStringLiteral("t1"))); },
         FakeReply::json(200, R"({"auditId":"a"})"),
         "PATCH",
         "/api/action-items/t1",
         {},
         {},
         {},
         QByteArray(R"({"dismissedAt":null})"),
         std::nullopt,
         APIError::Kind::decoding},
        {"draft with nothing sends {}",
         [](DailyMoveEndpoints& e) {
             return dailyMovesDraft(
                 e.createContactDraft(QStringLiteral("c-1"), {}, {}, {}, {}, false, dailyMovesFreshKey()));
         },
         FakeReply::json(200, "{}"),
         "POST",
         "/api/contacts/c-1/drafts",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray("{}"),
         QStringLiteral("-|nobody|-")},
        {"draft reuse and every text",
         [](DailyMoveEndpoints& e) {
             return dailyMovesDraft(e.createContactDraft(QStringLiteral("c/1"), QStringLiteral("whatsapp"),
                                                         QStringLiteral("d1"), QStringLiteral("m1"),
                                                         QStringLiteral("follow_up"), true, dailyMovesFreshKey()));
         },
         FakeReply::json(200,
                         R"({"channel":"whatsapp","to":{"name":"Giulia","address":"+39 333"},"canSend":true,)"
                         R"("whatsappWindowExpiresAt":"2026-12-17T10:00:00Z"})"),
         "POST",
         "/api/contacts/c%2F1/drafts",
         {},
         {"Idempotency-Key"},
         {},
         QByteArray(R"({"channel":"whatsapp","dealId":"d1","moveId":"m1","intent":"follow_up","reuse":true})"),
         QStringLiteral("whatsapp|Giulia<+39 333>|send|window")},
        {"draft with a numeric name and a text canSend",
         [](DailyMoveEndpoints& e) {
             return dailyMovesDraft(
                 e.createContactDraft(QStringLiteral("c-1"), {}, {}, {}, {}, false, dailyMovesFreshKey()));
         },
         FakeReply::json(200, R"({"channel":7,"to":{"name":3},"canSend":"yes"})"),
         "POST",
         "/api/contacts/c-1/drafts",
         {},
         {},
         {},
         QByteArray("{}"),
         QStringLiteral("-|?<?>|-")},
    };
    for (const DailyMovesRow& row : rows)
        runRow(moves, row);
}

TEST(DailyMovePolicyTypes, AnyOtherTextReadsAsOtherAndANumberFails)
{
    struct Case {
        const char* json;
        std::optional<MovePolicyType> read; // none: decoding fails
    };
    const std::vector<Case> cases{
        {R"({"moveType":"call"})", MovePolicyType::call},   {R"({"moveType":"message"})", MovePolicyType::message},
        {R"({"moveType":"Call"})", MovePolicyType::other},  {R"({"moveType":"email"})", MovePolicyType::other},
        {R"({"moveType":"other"})", MovePolicyType::other}, {R"({"moveType":3})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            EXPECT_EQ(decodeJson<MovePolicyBody>(QByteArray(c.json)).moveType, c.read);
        } catch (const DecodeError&) {
            EXPECT_EQ(c.read, std::nullopt);
        }
    }
    EXPECT_EQ(caseFromWire<MovePolicyType>(QStringLiteral("message")), MovePolicyType::message);
    EXPECT_EQ(caseFromWire<MovePolicyType>(QStringLiteral("Message")), std::nullopt);
}

TEST_F(DailyMoveEndpointsTable, DraftWaitsOneHundredTwentySeconds)
{
    ReplyGate gate;
    crm.route("POST", "/api/contacts/c-1/drafts").reply(FakeReply::json(200, "{}").heldBy(gate));
    auto running = start(moves.createContactDraft(QStringLiteral("c-1"), {}, {}, {}, {}, false, dailyMovesKey));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    clock.advance(119s);
    EXPECT_FALSE(running->done);
    clock.advance(1s);
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    EXPECT_TRUE(running->error);
    gate.release();
}

} // namespace
} // namespace talvo::net::testing
