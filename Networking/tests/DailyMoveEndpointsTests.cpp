/*
 * Runs DailyMoveEndpoints against a fake service and compares both sides of each exchange: the
 * request that goes out, and the value or error that comes back. Small coroutines flatten each
 * decoded answer into one string, so calls with different answer types fit one table and one
 * comparison. The table rows go through runRow one after another on a shared fixture. Enum
 * decoding and the draft deadline have tests of their own, the latter driven by a reply gate and a
 * clock moved by hand.
 */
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

// A fixed key is enough for the deadline test, which makes a single call; the table rows take
// fresh ones.
const QUuid dailyMovesKey = QUuid::fromString(QStringLiteral("{22222222-3333-4444-8555-666666666666}"));

// Each row its own key: the service answers a repeated key with its first answer.
QUuid dailyMovesFreshKey() { return QUuid::createUuid(); }

// Its id is what the mutation rows expect back, even the row that asks for "a/b cé%?", so the id
// must have been read from the answer and not echoed from the request.
const QByteArray dailyMovesMutation = R"({"item":{"id":"t1","workspaceId":"w1","title":"Richiamare",)"
                                      R"("sourceType":"manual","createdAt":1,"updatedAt":2}})";

// Joins preset, prompt and excluded types with bars, "-" standing for a field that was not read.
// {"preset":"focus","customPrompt":4,"excludedMoveTypes":null} becomes "focus|-|". An absent list
// and an empty one look alike here, since both join to nothing.
QCoro::Task<QString> dailyMovesSettingsText(QCoro::Task<DailyMovesSettings> task)
{
    // The task is a by-value parameter, so this coroutine's frame owns it while suspended; a
    // reference to the caller's temporary could dangle.
    const DailyMovesSettings settings = co_await task;
    co_return settings.preset.value_or(QStringLiteral("-")) + QLatin1Char('|')
        + settings.customPrompt.value_or(QStringLiteral("-")) + QLatin1Char('|')
        + settings.excludedMoveTypes.join(QLatin1Char(','));
}

// Catches nothing: an error thrown by the awaited call passes on through this task, which lets the
// decoding rows see it.
QCoro::Task<QString> dailyMovesItem(QCoro::Task<models::ActionItemMutationResponse> task)
{
    co_return (co_await task).item.id;
}

// Gives channel, recipient and send state, plus "|window" when an expiry was read, as in
// "whatsapp|Giulia<+39 333>|send|window". Only the presence of the expiry shows, not its value.
QCoro::Task<QString> dailyMovesDraft(QCoro::Task<ContactDraftResponse> task)
{
    const ContactDraftResponse draft = co_await task;
    // A missing recipient reads "nobody", while a recipient whose fields could not be read reads
    // "?<?>", so the two cases stay apart.
    const QString to = draft.to ? draft.to->name.value_or(QStringLiteral("?")) + QLatin1Char('<')
            + draft.to->address.value_or(QStringLiteral("?")) + QLatin1Char('>')
                                : QStringLiteral("nobody");
    // canSend has three states: absent gives "-", true "send", false "hold". Testing the optional
    // alone would confuse false with true.
    co_return draft.channel.value_or(QStringLiteral("-")) + QLatin1Char('|') + to + QLatin1Char('|')
        + (draft.canSend ? (*draft.canSend ? QStringLiteral("send") : QStringLiteral("hold")) : QStringLiteral("-"))
        + (draft.whatsappWindowExpiresAt ? QStringLiteral("|window") : QString());
}

class DailyMoveEndpointsTable : public EndpointTableTest<DailyMoveEndpoints> {
protected:
    // The base is constructed before this member, so client already exists when moves takes it.
    DailyMoveEndpoints moves{client};
};

TEST_F(DailyMoveEndpointsTable, CallsSendWhatTheServiceExpects)
{
    // Designated initialisers must follow the declaration order of the row's members, or the table
    // does not compile. A row names either a result or an error kind.
    const QList<DailyMovesRow> rows{
        {.name = "settings {}",
         .call = [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         .reply = FakeReply::json(200, "{}"),
         .method = "GET",
         .path = "/api/settings/daily-moves",
         .result = QStringLiteral("-|-|")},
        {.name = "settings with a null list",
         .call = [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         .reply = FakeReply::json(200, R"({"preset":"focus","customPrompt":4,"excludedMoveTypes":null})"),
         .method = "GET",
         .path = "/api/settings/daily-moves",
         .result = QStringLiteral("focus|-|")},
        {.name = "settings with a number for the list",
         .call = [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         .reply = FakeReply::json(200, R"({"excludedMoveTypes":3})"),
         .method = "GET",
         .path = "/api/settings/daily-moves",
         .result = QStringLiteral("-|-|")},
        {.name = "settings not an object is decoding",
         .call = [](DailyMoveEndpoints& e) { return dailyMovesSettingsText(e.dailyMovesSettings()); },
         .reply = FakeReply::json(200, "[]"),
         .method = "GET",
         .path = "/api/settings/daily-moves",
         .error = APIError::Kind::decoding},
        {.name = "accept a policy",
         .call =
             [](DailyMoveEndpoints& e) {
                 // The answer to a policy change is the settings themselves, so the settings text
                 // serves here too; the trailing "call" is the excluded type read back.
                 return dailyMovesSettingsText(e.acceptMovePolicy(MovePolicyType::call, dailyMovesFreshKey()));
             },
         .reply = FakeReply::json(200, R"({"excludedMoveTypes":["call"]})"),
         .method = "POST",
         .path = "/api/daily-moves/policy/accept",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"moveType":"call"})"),
         .result = QStringLiteral("-|-|call")},
        {.name = "restore a policy",
         .call =
             [](DailyMoveEndpoints& e) {
                 return dailyMovesSettingsText(e.restoreMovePolicy(MovePolicyType::message, dailyMovesFreshKey()));
             },
         .reply = FakeReply::json(200, R"({"excludedMoveTypes":[]})"),
         .method = "POST",
         .path = "/api/daily-moves/policy/restore",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"moveType":"message"})"),
         .result = QStringLiteral("-|-|")},
        {.name = "dismiss without a reason says undisclosed; id as one segment",
         .call =
             [](DailyMoveEndpoints& e) {
                 // The slash must not open a new path segment, so it becomes %2F; é becomes its
                 // two UTF-8 bytes, %C3%A9, and the percent sign itself %25. The empty braces mean
                 // no reason, which is written as "undisclosed".
                 return dailyMovesItem(
                     e.dismissActionItem(QStringLiteral("a/b c\u00e9%?"), Date::fromMilliseconds(1714557600000), {}));
             },
         .reply = FakeReply::json(200, dailyMovesMutation),
         .method = "PATCH",
         .path = "/api/action-items/a%2Fb%20c%C3%A9%25%3F",
         .absent = {"Idempotency-Key"},
         .body = QByteArray(R"({"dismissedAt":1714557600000,"dismissReason":"undisclosed"})"),
         .result = QStringLiteral("t1")},
        {.name = "dismiss with an empty reason sends it empty",
         .call =
             [](DailyMoveEndpoints& e) {
                 // QString() is a null string but still fills the optional, so it is sent as ""
                 // and does not turn into "undisclosed".
                 return dailyMovesItem(e.dismissActionItem(QStringLiteral("t1"), Date::fromMilliseconds(5), QString()));
             },
         .reply = FakeReply::json(200, dailyMovesMutation),
         .method = "PATCH",
         .path = "/api/action-items/t1",
         .body = QByteArray(R"({"dismissedAt":5,"dismissReason":""})"),
         .result = QStringLiteral("t1")},
        {.name = "undo the dismissal: only a null date",
         .call =
             [](DailyMoveEndpoints& e) { return dailyMovesItem(e.restoreDismissedActionItem(QStringLiteral("t1"))); },
         .reply = FakeReply::json(200, dailyMovesMutation),
         .method = "PATCH",
         .path = "/api/action-items/t1",
         .body = QByteArray(R"({"dismissedAt":null})"),
         .result = QStringLiteral("t1")},
        {.name = "change the reason",
         .call =
             [](DailyMoveEndpoints& e) {
                 // The body carries the reason alone; dismissedAt is left out, because writing it
                 // as null is how a dismissal is undone.
                 return dailyMovesItem(
                     e.updateActionItemDismissReason(QStringLiteral("t1"), QStringLiteral("doppione")));
             },
         .reply = FakeReply::json(200, dailyMovesMutation),
         .method = "PATCH",
         .path = "/api/action-items/t1",
         .body = QByteArray(R"({"dismissReason":"doppione"})"),
         .result = QStringLiteral("t1")},
        {.name = "a mutation answer without its item is decoding",
         .call =
             [](DailyMoveEndpoints& e) { return dailyMovesItem(e.restoreDismissedActionItem(QStringLiteral("t1"))); },
         .reply = FakeReply::json(200, R"({"auditId":"a"})"),
         .method = "PATCH",
         .path = "/api/action-items/t1",
         .body = QByteArray(R"({"dismissedAt":null})"),
         .error = APIError::Kind::decoding},
        {.name = "draft with nothing sends {}",
         .call =
             [](DailyMoveEndpoints& e) {
                 // Absent texts are left out of the body, and so is reuse when false, which leaves
                 // {}. The equally empty answer decodes without error.
                 return dailyMovesDraft(
                     e.createContactDraft(QStringLiteral("c-1"), {}, {}, {}, {}, false, dailyMovesFreshKey()));
             },
         .reply = FakeReply::json(200, "{}"),
         .method = "POST",
         .path = "/api/contacts/c-1/drafts",
         .present = {"Idempotency-Key"},
         .body = QByteArray("{}"),
         .result = QStringLiteral("-|nobody|-")},
        {.name = "draft reuse and every text",
         .call =
             [](DailyMoveEndpoints& e) {
                 // Neighbouring arguments are all texts, so the compiler would not notice a swap;
                 // distinct values such as d1 and m1 make one show in the body.
                 return dailyMovesDraft(e.createContactDraft(QStringLiteral("c/1"), QStringLiteral("whatsapp"),
                                                             QStringLiteral("d1"), QStringLiteral("m1"),
                                                             QStringLiteral("follow_up"), true, dailyMovesFreshKey()));
             },
         .reply = FakeReply::json(200,
                                  R"({"channel":"whatsapp","to":{"name":"Giulia","address":"+39 333"},"canSend":true,)"
                                  R"("whatsappWindowExpiresAt":"2026-12-17T10:00:00Z"})"),
         .method = "POST",
         .path = "/api/contacts/c%2F1/drafts",
         .present = {"Idempotency-Key"},
         .body = QByteArray(R"({"channel":"whatsapp","dealId":"d1","moveId":"m1","intent":"follow_up","reuse":true})"),
         .result = QStringLiteral("whatsapp|Giulia<+39 333>|send|window")},
        {.name = "draft with a numeric name and a text canSend",
         .call =
             [](DailyMoveEndpoints& e) {
                 // Wrongly typed fields read as absent instead of failing the answer: channel 7
                 // gives "-", name 3 gives "?", and the text "yes" is not taken as true.
                 return dailyMovesDraft(
                     e.createContactDraft(QStringLiteral("c-1"), {}, {}, {}, {}, false, dailyMovesFreshKey()));
             },
         .reply = FakeReply::json(200, R"({"channel":7,"to":{"name":3},"canSend":"yes"})"),
         .method = "POST",
         .path = "/api/contacts/c-1/drafts",
         .body = QByteArray("{}"),
         .result = QStringLiteral("-|?<?>|-")},
    };
    for (const DailyMovesRow& row : rows)
        runRow(moves, row);
}

// Decoding a body is lenient about unknown texts but strict about the JSON type, so a new policy
// name does not break reading while a number does.
TEST(DailyMovePolicyTypes, AnyOtherTextReadsAsOtherAndANumberFails)
{
    struct Case {
        const char* json;
        std::optional<MovePolicyType> read; // none: decoding fails
    };
    // Matching is case-sensitive: "Call" falls to other just as "email" does.
    const std::vector<Case> cases{
        {R"({"moveType":"call"})", MovePolicyType::call},   {R"({"moveType":"message"})", MovePolicyType::message},
        {R"({"moveType":"Call"})", MovePolicyType::other},  {R"({"moveType":"email"})", MovePolicyType::other},
        {R"({"moveType":"other"})", MovePolicyType::other}, {R"({"moveType":3})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // Both mistakes are caught: a value decoded where none is expected differs from
            // nullopt here, and an unexpected throw compares the expected value with nullopt in
            // the handler.
            EXPECT_EQ(decodeJson<MovePolicyBody>(QByteArray(c.json)).moveType, c.read);
        } catch (const DecodeError&) {
            EXPECT_EQ(c.read, std::nullopt);
        }
    }
    // caseFromWire has no fallback and returns nullopt for "Message"; turning unknown texts into
    // other therefore happens in the body's decoding.
    EXPECT_EQ(caseFromWire<MovePolicyType>(QStringLiteral("message")), MovePolicyType::message);
    EXPECT_EQ(caseFromWire<MovePolicyType>(QStringLiteral("Message")), std::nullopt);
}

// Pins the deadline between 119 and 120 seconds of the test clock, without real waiting.
TEST_F(DailyMoveEndpointsTable, DraftWaitsOneHundredTwentySeconds)
{
    ReplyGate gate;
    // The reply stays held by the gate, so only the clock can end the call.
    crm.route("POST", "/api/contacts/c-1/drafts").reply(FakeReply::json(200, "{}").heldBy(gate));
    auto running = start(moves.createContactDraft(QStringLiteral("c-1"), {}, {}, {}, {}, false, dailyMovesKey));
    // The request must be waiting at the gate before time moves; otherwise the clock could advance
    // before the call is under way.
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return gate.waitingCount() == 1; }));
    clock.advance(119s);
    EXPECT_FALSE(running->done);
    // 119 s plus 1 s reaches the 120 s limit exactly.
    clock.advance(1s);
    EXPECT_TRUE(talvo::testing::waitUntil([&] { return running->done; }));
    // The gate is still closed, so the call ended through its deadline and not through a late
    // answer.
    EXPECT_TRUE(running->error);
    gate.release();
}

} // namespace
} // namespace talvo::net::testing
