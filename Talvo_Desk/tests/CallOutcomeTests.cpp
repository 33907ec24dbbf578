// The call outcome card against the fake CRM service and a real library
// store on disk: when the move to the suggested stage is proposed (the
// deal's stage read once), the confirmed move (a re-read, then one
// conditional write with a fresh key, the decision stored), a deal already
// there, failures, a double tap, a host that proposes nothing; what the card
// shows of the objectives; and the card drawn offscreen and clicked.

#include "DealSheetFixture.h"
#include "MeetingDocumentTestSupport.h"
#include "ViewPages.h"

#include "DesignKit/Appearance.h"
#include "MeetingLibrary/MeetingContext.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Texts.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/Shell/DeskViews.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/ViewHarness.h"

#include <QDBusConnection>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>

#include <QUuid>
#include <climits>
#include <cmath>

#include <gtest/gtest.h>

namespace talvo::desk::call_outcome_tests {
namespace {

using namespace std::chrono_literals;
namespace tt = ::talvo::testing;
using library::StoredMeeting;
using library::StoredMeetingPtr;
using meeting::MeetingCallStage;
using meeting::MoveDecision;
using tt::FakeReply;

// The one deal id these tests use. It goes into the deal's JSON, the meeting's link and both
// routes, so the three must agree or the card asks for an address that nothing serves. The confirm
// test also spells it out in the path it expects.
const QString outcomeDealID = QStringLiteral("deal-9");
// The updatedAt of the test deal ("2026-12-01T10:00:00Z") in milliseconds.
constexpr char outcomeDealVersion[] = "1796119200000";

// Turns the shared deal fixture into one at another stage by replacing text, not by parsing. The
// match is exact, with the one space after the colon: if the fixture's spacing or stage changed,
// nothing would be replaced, no error would be raised, and every caller would get the fixture's
// own stage.
QByteArray outcomeDealJson(const QString& status)
{
    QByteArray deal = testing::dealSheetDealJson(outcomeDealID);
    deal.replace(R"("status": "proposal_sent")", R"("status": ")" + status.toUtf8() + '"');
    return deal;
}

// Wraps the deal in an object under "deal", as the overview answer is read by the card. Only the
// stage varies between tests; the rest of the deal, its updatedAt included, stays that of the
// fixture.
FakeReply outcomeOverview(const QString& status)
{
    return FakeReply::json(200, R"({"deal":)" + outcomeDealJson(status) + "}");
}

// The usual record: a call at demo_booked that suggests proposal_sent and came from qualified,
// with two objectives. Outcomes and the move decision are left unset, which means not known yet
// and not decided. Each call returns a fresh value, so a test can change its own copy freely.
MeetingCallStage outcomeStage()
{
    MeetingCallStage stage;
    stage.callStageKey = QStringLiteral("demo_booked");
    stage.callStageLabel = QStringLiteral("Demo prenotata");
    stage.suggestedStageKey = QStringLiteral("proposal_sent");
    stage.suggestedStageLabel = QStringLiteral("Proposta inviata");
    stage.previousStageKey = QStringLiteral("qualified");
    stage.objectives = {{QStringLiteral("o1"), QStringLiteral("Capire chi decide")},
                        {QStringLiteral("o2"), QStringLiteral("Fissare la prossima call")}};
    return stage;
}

class CallOutcomeTest : public tt::TempFolderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because path() below needs its temporary folder.
        TempFolderTest::SetUp();
        store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, network.clock.now());
        // decisionOnDisk() reads the database file, so a store that is not persistent would make
        // those checks meaningless. A failed ASSERT in SetUp also keeps the test body from
        // running.
        ASSERT_TRUE(store->isPersistent());
        store->setClock(network.clock);
    }
    void TearDown() override
    {
        // The card is built on the store and its context, so it has to go before them. A test that
        // stops early on a failed ASSERT also relies on this order.
        card.reset();
        store.reset();
    }

    // Creates the meeting, keeps it in the fixture for makeCard() and saves it, so that a second
    // connection finds the row. The id is fixed at "m-1": a test that calls this twice first
    // removes the earlier row and saves. With linked set to false the meeting has no deal for the
    // card to read.
    StoredMeetingPtr addMeeting(const std::optional<MeetingCallStage>& stage, bool linked = true)
    {
        meeting = StoredMeeting::make(QStringLiteral("m-1"), QStringLiteral("Demo Ferretti"),
                                      Date::fromSecondsSince1970(1765000000), QStringLiteral("it"),
                                      QStringLiteral("kp_user_1"));
        meeting->setCallStage(stage);
        if (linked)
            meeting->setLinkedDealID(outcomeDealID);
        store->mainContext().insert(meeting);
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // Sets the answer to the deal read. Tests call it again to change the answer for later reads,
    // for instance from a 500 to a working deal.
    void serveOverview(FakeReply reply)
    {
        network.crm.route("GET", QStringLiteral("/api/deals/") + outcomeDealID + QStringLiteral("/overview"))
            .reply(std::move(reply));
    }
    void servePatch(FakeReply reply)
    {
        network.crm.route("PATCH", QStringLiteral("/api/deals/") + outcomeDealID).reply(std::move(reply));
    }
    // A successful answer to the write: the deal at its new stage, plus an audit id.
    static FakeReply patched(const QString& status)
    {
        return FakeReply::json(200, R"({"deal":)" + outcomeDealJson(status) + R"(,"auditId":"a-1"})");
    }

    // Builds the card on the current meeting, so addMeeting() comes first. The card starts reading
    // the deal without any further call, so the answer must be served before this too. Passing
    // false stands for a host that does not propose moves.
    void makeCard(bool proposesMove = true)
    {
        card = std::make_unique<CallOutcomeModel>(meeting, *store, store->mainContext(), *network.api, proposesMove);
    }

    // Filters the service's log by exact method name. The log covers the whole test and is not
    // emptied when a card is replaced, so the counts add up over all the cards a test makes.
    QList<tt::RecordedRequest> requests(const char* method) const
    {
        QList<tt::RecordedRequest> found;
        for (const tt::RecordedRequest& request : network.crm.requests())
            if (request.method == QLatin1String(method))
                found.append(request);
        return found;
    }

    // The decision as a second connection reads it from the database file.
    std::optional<MoveDecision> decisionOnDisk() const
    {
        // Opening the file anew bypasses the objects the store holds in memory, so a decision that
        // was set but not saved does not pass. The result is empty when the row is missing, when
        // it has no call stage and when it has no decision; a test expecting nothing cannot tell
        // these apart.
        auto container = library::MeetingContainer::open(path(QStringLiteral("library/Library.store")));
        StoredMeetingPtr row = container->mainContext().fetch(QStringLiteral("m-1"));
        if (!row || !row->callStage())
            return std::nullopt;
        return row->callStage()->moveDecision;
    }

    // Waits for a read that succeeds. After a failed one dealChecked() stays false, so a test of
    // failures has to wait for the request instead.
    bool waitForCheck() const
    {
        return tt::waitUntil([this] { return card->dealChecked(); });
    }

    // Declared first and therefore destroyed last: the store uses its clock and the card its API.
    testing::DealSheetNetwork network;
    std::unique_ptr<library::MeetingStore> store;
    StoredMeetingPtr meeting;
    std::unique_ptr<CallOutcomeModel> card;
};

TEST_F(CallOutcomeTest, TheMoveIsProposedOnlyWhileTheDealStandsAtTheCallsStage)
{
    // Each row gives the deal's stage as the service reports it and the row the card should then
    // show. The last two cases share the stage negotiation: with the call's stage known it matches
    // neither demo_booked nor qualified and nothing is offered, while without that key there is
    // nothing to compare with and the move is offered.
    const struct {
        const char* name;
        QString dealStatus;
        bool withCallStageKey;
        int row;
    } cases[] = {
        {"at the call's stage", QStringLiteral("demo_booked"), true, CallOutcomeModel::ProposalRow},
        {"at the stage before it", QStringLiteral("qualified"), true, CallOutcomeModel::ProposalRow},
        {"anywhere else", QStringLiteral("negotiation"), true, CallOutcomeModel::NoMoveRow},
        {"a record without the call's stage: any stage read", QStringLiteral("negotiation"), false,
         CallOutcomeModel::ProposalRow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MeetingCallStage stage = outcomeStage();
        if (!c.withCallStageKey)
            stage.callStageKey.reset();
        serveOverview(outcomeOverview(c.dealStatus));
        addMeeting(stage);
        makeCard();
        // Checked straight after construction, before the event loop has had a chance to deliver
        // the answer.
        EXPECT_EQ(card->moveRow(), CallOutcomeModel::NoMoveRow) << "hidden until the deal is read";
        ASSERT_TRUE(waitForCheck());
        EXPECT_EQ(card->moveRow(), c.row);
        EXPECT_EQ(card->canOfferMove(), c.row == CallOutcomeModel::ProposalRow);
        EXPECT_EQ(decisionOnDisk(), std::nullopt) << "nothing decided yet";
        // The card goes before the meeting it shows, and the removal is saved so that the next
        // case can insert "m-1" again.
        card.reset();
        store->mainContext().remove(meeting);
        store->save(QStringLiteral("test"));
    }
    // Counted over all four cases: reading and proposing must not write.
    EXPECT_TRUE(requests("PATCH").isEmpty());
}

TEST_F(CallOutcomeTest, ConfirmingRereadsTheDealAndSendsOneConditionalWriteThenStoresTheDecision)
{
    serveOverview(outcomeOverview(QStringLiteral("demo_booked")));
    servePatch(patched(QStringLiteral("proposal_sent")));
    addMeeting(outcomeStage());
    makeCard();
    ASSERT_TRUE(waitForCheck());
    ASSERT_EQ(card->moveRow(), CallOutcomeModel::ProposalRow);
    EXPECT_EQ(card->proposalText(), text("mac.copilot.outcome.move %@", QStringLiteral("Proposta inviata")));

    // The move is marked as running before confirmMove() returns. That is what lets the second
    // call, made with no wait in between, be ignored.
    card->confirmMove();
    EXPECT_TRUE(card->isMoving());
    card->confirmMove(); // a second tap while the move runs
    ASSERT_TRUE(tt::waitUntil([this] { return !card->isMoving(); }));

    // The deal may have changed since the card was opened, so the first read is not relied on for
    // the write.
    EXPECT_EQ(requests("GET").size(), 2) << "the check, then the re-read before the write";
    const auto patches = requests("PATCH");
    ASSERT_EQ(patches.size(), 1) << "a double tap sends one write";
    const tt::RecordedRequest& patch = patches.first();
    EXPECT_EQ(patch.path, QStringLiteral("/api/deals/deal-9"));
    // Comparing the whole object, not just its status, makes the test fail if any other field of
    // the deal is sent along.
    EXPECT_EQ(QJsonDocument::fromJson(patch.body).object(),
              QJsonObject({{QStringLiteral("status"), QStringLiteral("proposal_sent")}}))
        << "only the stage is written";
    // The condition is the deal's updatedAt in milliseconds, sent as decimal text. It ties the
    // write to the version that was read.
    EXPECT_EQ(patch.header("X-CRM-If-Match"), QByteArray(outcomeDealVersion));
    // fromString() gives a null id for text it cannot parse, so this one check covers a missing
    // key and a malformed one. The key itself differs from run to run and cannot be compared with
    // a fixed value.
    EXPECT_FALSE(QUuid::fromString(QString::fromLatin1(patch.header("Idempotency-Key"))).isNull());

    EXPECT_EQ(card->moveRow(), CallOutcomeModel::MovedRow);
    EXPECT_EQ(card->movedText(), text("mac.copilot.outcome.moved %@", QStringLiteral("Proposta inviata")));
    EXPECT_TRUE(card->moveError().isEmpty());
    // Read from the file, so the decision must have been saved by the time the move is reported as
    // finished.
    EXPECT_EQ(decisionOnDisk(), MoveDecision::moved) << "stored as the meeting's decision";
    EXPECT_EQ(store->persistFailureCount(), 0);
}

// Nobody taps anything here. The check alone finds the deal at proposal_sent, which equals the
// suggested stage, and the card both shows the move as done and saves that decision.
TEST_F(CallOutcomeTest, ADealAlreadyAtTheSuggestedStageCountsAsMovedWithoutAWrite)
{
    serveOverview(outcomeOverview(QStringLiteral("proposal_sent")));
    addMeeting(outcomeStage());
    makeCard();
    ASSERT_TRUE(waitForCheck());
    EXPECT_EQ(card->moveRow(), CallOutcomeModel::MovedRow);
    EXPECT_EQ(decisionOnDisk(), MoveDecision::moved);
    EXPECT_TRUE(requests("PATCH").isEmpty());
}

TEST_F(CallOutcomeTest, FailuresShowNothingOnTheCheckAndTheErrorOnAConfirm)
{
    serveOverview(FakeReply::json(500, R"({"error":"down"})"));
    addMeeting(outcomeStage());
    makeCard();
    // The log shows that the request arrived, not that the card has handled the answer. The
    // settling after it gives a wrong proposal or error time to appear before the checks for their
    // absence.
    ASSERT_TRUE(tt::waitUntil([this] { return !requests("GET").isEmpty(); }));
    testing::dealSheetSettle();
    EXPECT_FALSE(card->dealChecked());
    EXPECT_EQ(card->moveRow(), CallOutcomeModel::NoMoveRow) << "a failed read offers nothing";
    EXPECT_TRUE(card->moveError().isEmpty()) << "and says nothing";

    // The read works again; the write is refused, and a second attempt uses a new key.
    card.reset();
    // The failed card is not reused: a new one does its own check against the new answer.
    serveOverview(outcomeOverview(QStringLiteral("demo_booked")));
    servePatch(FakeReply::json(409, R"({"error":"version_conflict"})"));
    makeCard();
    ASSERT_TRUE(waitForCheck());
    card->confirmMove();
    ASSERT_TRUE(tt::waitUntil([this] { return !card->isMoving(); }));
    // With an empty argument the text is reduced to its lead-in, so this holds whatever reason
    // follows. The exact wording is checked in the test of the refused move.
    EXPECT_TRUE(card->moveError().startsWith(text("mac.copilot.outcome.moveFailed %@", QString())))
        << card->moveError().toStdString();
    EXPECT_EQ(card->moveRow(), CallOutcomeModel::ProposalRow) << "still offered";
    card->confirmMove();
    // Looked at before the second wait, while the new attempt is still running; afterwards the
    // second refusal would have set the error again.
    EXPECT_TRUE(card->moveError().isEmpty()) << "a new attempt clears the error";
    ASSERT_TRUE(tt::waitUntil([this] { return !card->isMoving(); }));
    const auto patches = requests("PATCH");
    ASSERT_EQ(patches.size(), 2);
    // A service may answer a repeated key with the result of the first request, so an attempt made
    // anew by the user needs a key of its own.
    EXPECT_NE(patches[0].header("Idempotency-Key"), patches[1].header("Idempotency-Key"));
    // Two refused writes leave the meeting undecided, which is why the move can still be offered.
    EXPECT_EQ(decisionOnDisk(), std::nullopt);
}

// A refused move is said in the interface's language, never with the answer's body.
TEST_F(CallOutcomeTest, ARefusedMoveIsSaidInTheInterfaceLanguageWithoutTheAnswer)
{
    serveOverview(outcomeOverview(QStringLiteral("demo_booked")));
    // The body carries a code and a number that must not reach the user. The full comparison below
    // would fail if either one showed up in the message.
    servePatch(FakeReply::json(409, R"({"error":"version_conflict","expected":7})"));
    addMeeting(outcomeStage());
    for (const auto& [language, said] : {std::pair{QLocale::Italian, "Spostamento non riuscito: Errore 409."},
                                         std::pair{QLocale::English, "The move failed: Error 409."}}) {
        SCOPED_TRACE(said);
        // The texts are loaded before the card is made, so everything it says in this round comes
        // from this language.
        ASSERT_TRUE(loadInterfaceTexts(QLocale(language)));
        makeCard();
        ASSERT_TRUE(waitForCheck());
        card->confirmMove();
        ASSERT_TRUE(tt::waitUntil([this] { return !card->isMoving(); }));
        EXPECT_EQ(card->moveError(), QString::fromUtf8(said));
        // The refusal stored no decision, so the card of the next round offers the move again for
        // the same meeting.
        card.reset();
    }
}

TEST_F(CallOutcomeTest, AHostThatProposesNothingAsksNothingButAStoredMoveStillShows)
{
    // The deal stands at the call's stage, so a card that did ask would have a move to propose.
    // The empty log therefore comes from the host's setting and not from the deal.
    serveOverview(outcomeOverview(QStringLiteral("demo_booked")));
    MeetingCallStage stage = outcomeStage();
    addMeeting(stage);
    makeCard(false);
    testing::dealSheetSettle();
    EXPECT_TRUE(network.crm.requests().isEmpty()) << "no request at all";
    EXPECT_EQ(card->moveRow(), CallOutcomeModel::NoMoveRow);

    // Only the meeting in memory changes, without a save or a new card. The card reads the
    // decision from the meeting each time it is asked, so the finished move shows at once and
    // needs no request.
    stage.moveDecision = MoveDecision::moved;
    meeting->setCallStage(stage);
    EXPECT_EQ(card->moveRow(), CallOutcomeModel::MovedRow);
    testing::dealSheetSettle();
    EXPECT_TRUE(network.crm.requests().isEmpty());
}

TEST_F(CallOutcomeTest, DecliningIsStoredForGoodAndNoLinkedDealMeansNoMoveRow)
{
    serveOverview(outcomeOverview(QStringLiteral("demo_booked")));
    addMeeting(outcomeStage());
    makeCard();
    ASSERT_TRUE(waitForCheck());
    card->decline();
    // No waiting is needed: declining is a local decision, and it is already on disk when
    // decline() returns.
    EXPECT_EQ(card->moveRow(), CallOutcomeModel::NoMoveRow);
    EXPECT_EQ(decisionOnDisk(), MoveDecision::declined);

    card.reset();
    store->mainContext().remove(meeting);
    store->save(QStringLiteral("test"));
    // The first card has already read the deal, so the log is not empty and the check below
    // compares with its size at this point.
    const auto before = network.crm.requests().size();
    // The route still answers with a stage that would be proposed, so only the missing link keeps
    // the row hidden.
    addMeeting(outcomeStage(), false);
    makeCard();
    testing::dealSheetSettle();
    EXPECT_EQ(card->moveRow(), CallOutcomeModel::NoMoveRow);
    EXPECT_EQ(network.crm.requests().size(), before) << "no deal: nothing to read";
}

TEST_F(CallOutcomeTest, WhatTheCardShowsOfTheStageAndTheObjectives)
{
    // The rows come as variants holding maps, looked up by name. A misspelt name would give an
    // empty value, which reads as 0 or as empty text.
    const auto objective = [](const QVariant& row) { return row.toMap(); };
    {
        SCOPED_TRACE("only the stage's label: no header");
        MeetingCallStage stage;
        stage.callStageLabel = QStringLiteral("Scoperta");
        // The only meeting and card of this test. The blocks below replace the meeting's call
        // stage and ask the same card again, so their order matters: each starts from what the one
        // before it left.
        addMeeting(stage, false);
        makeCard();
        EXPECT_TRUE(card->isShown());
        EXPECT_FALSE(card->showsHeader());
        EXPECT_EQ(card->stageText(), text("mac.copilot.outcome.stage %@", QStringLiteral("Scoperta")));
        EXPECT_TRUE(card->objectiveRows().isEmpty());
        EXPECT_TRUE(card->footnote().isEmpty());
    }
    {
        SCOPED_TRACE("nothing to show");
        // The stage before the call is used to judge a move, not shown, so a record with nothing
        // else in it hides the card just as a missing record does.
        MeetingCallStage stage;
        stage.previousStageKey = QStringLiteral("lead");
        meeting->setCallStage(stage);
        EXPECT_FALSE(card->isShown());
        meeting->setCallStage(std::nullopt);
        EXPECT_FALSE(card->isShown());
    }
    {
        SCOPED_TRACE("outcomes: the first of an id wins, other statuses and letter cases are unknown");
        MeetingCallStage stage = outcomeStage();
        stage.objectives.append({QStringLiteral("o3"), QStringLiteral("Parlare del budget")});
        stage.objectives.append({QStringLiteral("o4"), QStringLiteral("Capire i tempi")});
        // Four objectives meet four outcomes. o1 takes "met" and drops its second entry; o2 has
        // "Open" with a capital, which is not a known status; o3 is "unclear"; o4 has no outcome
        // at all. Evidence is trimmed, so "  Decide il CFO \n" loses its spaces and line break,
        // and text made only of blanks ends up empty.
        stage.outcomes = QList<MeetingCallStage::Outcome>{
            {QStringLiteral("o1"), QStringLiteral("met"), QStringLiteral("  Decide il CFO \n")},
            {QStringLiteral("o1"), QStringLiteral("open"), QStringLiteral("ignorato")},
            {QStringLiteral("o2"), QStringLiteral("Open"), QStringLiteral(" \n ")},
            {QStringLiteral("o3"), QStringLiteral("unclear"), QString()},
        };
        meeting->setCallStage(stage);
        ASSERT_TRUE(card->isShown());
        EXPECT_TRUE(card->showsHeader());
        const QVariantList rows = card->objectiveRows();
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(objective(rows[0]).value(QStringLiteral("status")).toInt(), CallOutcomeModel::Met);
        EXPECT_EQ(objective(rows[0]).value(QStringLiteral("evidence")), QStringLiteral("Decide il CFO"));
        EXPECT_EQ(objective(rows[0]).value(QStringLiteral("symbol")), QStringLiteral("checkmark.circle.fill"));
        EXPECT_EQ(objective(rows[1]).value(QStringLiteral("status")).toInt(), CallOutcomeModel::Unknown);
        EXPECT_EQ(objective(rows[1]).value(QStringLiteral("evidence")), QString()) << "blank evidence: no line";
        EXPECT_EQ(objective(rows[2]).value(QStringLiteral("statusLabel")), text("mac.copilot.outcome.unclear"));
        EXPECT_EQ(objective(rows[3]).value(QStringLiteral("status")).toInt(), CallOutcomeModel::Unknown);
        EXPECT_EQ(objective(rows[3]).value(QStringLiteral("symbol")), QStringLiteral("circle.dotted"));
        EXPECT_TRUE(card->footnote().isEmpty()) << "outcomes known";
    }
    {
        SCOPED_TRACE("an empty list of outcomes: every objective unknown, no footnote");
        MeetingCallStage stage = outcomeStage();
        // An empty list differs from an unset one: it says the outcomes have arrived and there
        // were none, so the card must not promise any.
        stage.outcomes = QList<MeetingCallStage::Outcome>{};
        meeting->setCallStage(stage);
        for (const QVariant& row : card->objectiveRows())
            EXPECT_EQ(objective(row).value(QStringLiteral("status")).toInt(), CallOutcomeModel::Unknown);
        EXPECT_TRUE(card->footnote().isEmpty());
    }
    {
        SCOPED_TRACE("outcomes not known yet: the footnote by delivery");
        meeting->setCallStage(outcomeStage());
        EXPECT_EQ(card->footnote(), text("mac.copilot.outcome.afterSend"));
        // Same record, other delivery state: before delivery the note says the outcomes come after
        // sending, and once delivered that they are pending.
        meeting->setDeliveryState(library::DeliveryState::delivered);
        EXPECT_EQ(card->footnote(), text("mac.copilot.outcome.pending"));
    }
}

// The horizontal and vertical middle of what is drawn in a button other
// than its fill colour (its label), in the button's coordinates.
QPointF labelCentre(tt::ViewHarness& view, QQuickItem* button)
{
    const QImage image = view.grab();
    const QRectF box = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    // The fill is sampled 3 units in from the left edge at half height, where the label is not
    // expected to reach. If it did, label and fill would swap roles.
    const QColor fill = view.pixel(button, {3, button->height() / 2});
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
    // The outermost 2 rows and 3 columns are skipped, so the button's edge is not taken for part
    // of the label.
    for (int y = int(box.top()) + 2; y < int(box.bottom()) - 2; ++y) {
        for (int x = int(box.left()) + 3; x < int(box.right()) - 3; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // The differences of the three channels are added up, and a sum of 90 or less counts
            // as fill. That ignores faint shading and the palest edges of the letters.
            if (std::abs(pixel.red() - fill.red()) + std::abs(pixel.green() - fill.green())
                    + std::abs(pixel.blue() - fill.blue())
                > 90) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return {-1, -1};
    // The 1 is added because pixel right covers the space up to right + 1. With left 20, right 29
    // and the button starting at 10, the label spans 20 to 30 and its middle is 25 - 10 = 15.
    return {(left + right + 1) / 2.0 - box.left(), (top + bottom + 1) / 2.0 - box.top()};
}

// Adds the appearance that each view's engine is set up with. As a member it outlives the views,
// which are local to the tests.
class CallOutcomeViewsTest : public CallOutcomeTest {
protected:
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
};

TEST_F(CallOutcomeViewsTest, TheCardWithItsProposalAndAfterTheMove)
{
    serveOverview(outcomeOverview(QStringLiteral("demo_booked")));
    servePatch(patched(QStringLiteral("proposal_sent")));
    MeetingCallStage stage = outcomeStage();
    // One outcome with evidence and one without, so the drawn card has both a visible evidence
    // line and a hidden one.
    stage.outcomes = QList<MeetingCallStage::Outcome>{
        {QStringLiteral("o1"), QStringLiteral("met"), QStringLiteral("«Decide il CFO, entro fine marzo»")},
        {QStringLiteral("o2"), QStringLiteral("open"), QString()},
    };
    addMeeting(stage);
    // Built once for all variants: the model and the dark flag are handed over when the page is
    // loaded, and the language comes from the locale in force.
    const QByteArray page = view_pages::modelPage(
        "CallOutcomeModel", "    CallOutcomeBlock { x: 16; y: 16; width: page.width - 32; model: page.model }",
        QSize(460, 320));
    for (const view_pages::ViewVariant& variant : view_pages::viewVariants) {
        SCOPED_TRACE(variant.name("outcome").toStdString());
        const document_tests::DocumentLocale locale(variant.language);
        // A new card for each variant. None of these rounds confirms or declines, so nothing is
        // stored and the next card finds the move still open.
        makeCard();
        ASSERT_TRUE(waitForCheck());
        // Held by pointer so that it can be destroyed at the end of the round, before the card its
        // page is bound to.
        auto owned = std::make_unique<tt::ViewHarness>(QSize(460, 320));
        tt::ViewHarness& view = *owned;
        installDeskViews(view.engine(), appearance);
        view.attachClock(network.clock);
        ASSERT_TRUE(view.loadData(
            page,
            {{QStringLiteral("model"), QVariant::fromValue(card.get())}, {QStringLiteral("dark"), variant.dark}}));
        view.advance(300ms);
        QQuickItem* proposal = view.require(QStringLiteral("outcome.proposal"));
        ASSERT_TRUE(proposal);
        EXPECT_TRUE(proposal->isVisible());
        // The confirm button's label sits in its middle.
        QQuickItem* confirm = view.require(QStringLiteral("outcome.confirm"));
        ASSERT_TRUE(confirm);
        // Measured on the drawn pixels, because an item can be centred while its text is not. The
        // tolerance is a little wider vertically, as the height of what is drawn depends on the
        // letters.
        const QPointF centre = labelCentre(view, confirm);
        EXPECT_NEAR(centre.x(), confirm->width() / 2, 2.0);
        EXPECT_NEAR(centre.y(), confirm->height() / 2, 2.5);
        EXPECT_TRUE(view.require(QStringLiteral("outcome.evidence.0"))->isVisible());
        // The line without evidence still exists as an item and is only hidden, so it can be
        // looked up before its visibility is checked.
        EXPECT_FALSE(view.require(QStringLiteral("outcome.evidence.1"))->isVisible());
        EXPECT_FALSE(view.saveScreenshot(variant.name("outcome")).isEmpty());
        view.checkNoWarnings();
        owned.reset();
        card.reset();
    }

    const document_tests::DocumentLocale locale(QLocale::Italian);
    makeCard();
    ASSERT_TRUE(waitForCheck());
    tt::ViewHarness view(QSize(460, 320));
    installDeskViews(view.engine(), appearance);
    view.attachClock(network.clock);
    ASSERT_TRUE(view.loadData(
        page, {{QStringLiteral("model"), QVariant::fromValue(card.get())}, {QStringLiteral("dark"), false}}));
    view.advance(300ms);
    view.click(view.require(QStringLiteral("outcome.confirm")));
    // Checked before the event loop runs again, while the move is still waiting for its answers.
    // The checks of the arrow and the disabled buttons depend on catching this state.
    ASSERT_TRUE(card->isMoving());
    EXPECT_TRUE(view.require(QStringLiteral("outcome.moving"))->isVisible()) << "a turning arrow while it moves";
    EXPECT_FALSE(view.require(QStringLiteral("outcome.confirm"))->isEnabled());
    EXPECT_FALSE(view.require(QStringLiteral("outcome.decline"))->isEnabled());
    // The answers come through the event loop, not from the view's clock, so this waits for them
    // first and then advances the view to let it follow the model.
    ASSERT_TRUE(tt::waitUntil([this] { return card->moveRow() == CallOutcomeModel::MovedRow; }));
    EXPECT_EQ(requests("PATCH").size(), 1) << "the click moved the deal";
    view.advance(300ms);
    EXPECT_TRUE(view.require(QStringLiteral("outcome.moved"))->isVisible());
    EXPECT_FALSE(view.require(QStringLiteral("outcome.proposal"))->isVisible());
    EXPECT_FALSE(view.saveScreenshot(QStringLiteral("outcome-moved-it-light")).isEmpty());
    view.checkNoWarnings();
}

} // namespace
} // namespace talvo::desk::call_outcome_tests
