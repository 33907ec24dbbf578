/*
 * Exercises the choice of a single proposal from a list of items, and the waiting rule around it.
 * propose() ranks by kind first and by list position second, passing over items that lack
 * something their kind requires. outcome() adds the elapsed time and answers found, suspended or,
 * with no value, keep waiting. The builders produce items that qualify where their kind allows it,
 * and the cases then spoil one field at a time.
 */
#include "Models/Today/FirstMove.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace talvo;
using namespace talvo::models;
namespace firstmove = talvo::models::TalvoFirstMove;

namespace {

// The title is filled in because an item with a blank title is passed over.
TodayItem firstMoveItem(const char* id, TodayItemKind kind)
{
    TodayItem item;
    item.id = QString::fromUtf8(id);
    item.kind = kind;
    item.title = QStringLiteral("Titolo ") + item.id;
    return item;
}

// A draft qualifies only with a suggestion id and a body that is not blank. The id is set here and
// the body comes from the caller, so a case can break either one.
TodayItem firstMoveDraft(const char* id, const char* body)
{
    TodayItem item = firstMoveItem(id, TodayItemKind::draftReady);
    item.suggestionId = QStringLiteral("s-") + item.id;
    item.draft = TodayDraft{QStringLiteral("email"), std::nullopt, QString::fromUtf8(body)};
    return item;
}

} // namespace

TEST(FirstMove, ChoosesByKindThenListOrder)
{
    TodayItem snoozed = firstMoveDraft("snoozed", "Ciao");
    // Time zero lies far in the past, yet the item is still skipped: having a snooze date at all
    // is what rules it out, and it is not compared with the current time.
    snoozed.snoozeUntil = Date::fromMilliseconds(0);
    TodayItem noSuggestion = firstMoveDraft("nosugg", "Ciao");
    noSuggestion.suggestionId.reset();
    TodayItem blankTitle = firstMoveItem("blank", TodayItemKind::dealNba);
    blankTitle.title = QStringLiteral(" \n ");

    struct Case {
        const char* name;
        QList<TodayItem> items;
        std::optional<QString> chosen;
    };
    // A ready draft wins over an action item that stands before it, while two items of the same
    // kind are settled by list order. A disqualified item does not block the list; the next usable
    // one is taken. Reviews and opened quotes are not proposed even when nothing else is there.
    const Case cases[] = {
        {"draft beats an earlier action item",
         {firstMoveItem("a1", TodayItemKind::actionItem), firstMoveDraft("d1", "Buongiorno")},
         QStringLiteral("d1")},
        {"two deal suggestions",
         {firstMoveItem("n1", TodayItemKind::dealNba), firstMoveItem("n2", TodayItemKind::dealNba)},
         QStringLiteral("n1")},
        {"blank draft body",
         {firstMoveDraft("d1", "   "), firstMoveItem("a1", TodayItemKind::actionItem)},
         QStringLiteral("a1")},
        {"no suggestion id", {noSuggestion, firstMoveItem("a1", TodayItemKind::actionItem)}, QStringLiteral("a1")},
        {"snoozed in the past", {snoozed, firstMoveItem("n1", TodayItemKind::dealNba)}, QStringLiteral("n1")},
        {"blank title", {blankTitle, firstMoveItem("a1", TodayItemKind::actionItem)}, QStringLiteral("a1")},
        {"only reviews and opened quotes",
         {firstMoveItem("r1", TodayItemKind::aiReview), firstMoveItem("q1", TodayItemKind::quoteOpened)},
         std::nullopt},
        {"empty list", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<firstmove::Proposal> proposal = firstmove::propose(c.items);
        // Reducing the proposal to an optional id lets one comparison cover both a chosen item and
        // no proposal at all.
        EXPECT_EQ(proposal ? std::optional<QString>(proposal->id) : std::nullopt, c.chosen) << c.name;
    }
}

TEST(FirstMove, ShapesTheProposal)
{
    TodayItem item = firstMoveDraft("d1", "  Buongiorno Anna  ");
    item.title = QStringLiteral(" Scrivi ad Anna ");
    item.contactName = QStringLiteral("  ");
    item.dealTitle = QStringLiteral("  Rinnovo Ostrel ");
    item.reason = QStringLiteral(" Ha aperto il preventivo ");
    // The dereference relies on the item qualifying; its title is padded but not blank.
    firstmove::Proposal proposal = *firstmove::propose({item});
    EXPECT_EQ(proposal.title, " Scrivi ad Anna ") << "the title is not trimmed";
    // The contact name is blank, so the deal title stands in for the person, trimmed. When both
    // are usable the contact wins, as the last check of this test shows.
    EXPECT_EQ(proposal.person, QStringLiteral("Rinnovo Ostrel"));
    EXPECT_EQ(proposal.reasons, QStringList{"Ha aperto il preventivo"});
    EXPECT_EQ(proposal.draft, QStringLiteral("Buongiorno Anna"));

    TodayItem bare = firstMoveItem("a1", TodayItemKind::actionItem);
    bare.reason = QStringLiteral(" ");
    proposal = *firstmove::propose({bare});
    EXPECT_FALSE(proposal.person);
    // A blank reason gives an empty list and not a list holding an empty text.
    EXPECT_TRUE(proposal.reasons.isEmpty());
    EXPECT_FALSE(proposal.draft);
    bare.contactName = QStringLiteral(" Anna ");
    bare.dealTitle = QStringLiteral("Rinnovo");
    EXPECT_EQ(firstmove::propose({bare})->person, QStringLiteral("Anna"));
}

TEST(FirstMove, WaitsThenGivesUp)
{
    const QList<TodayItem> useful = {firstMoveItem("n1", TodayItemKind::dealNba)};
    const QList<TodayItem> useless = {firstMoveItem("r1", TodayItemKind::aiReview)};
    struct Case {
        std::optional<QList<TodayItem>> items;
        double elapsed;
        std::optional<firstmove::Outcome::Kind> kind;
    };
    // A list that has not arrived and a list with nothing usable are treated alike: wait below
    // 4.0, give up from 4.0 on, the limit included. A usable item is found at any elapsed time in
    // the table, even at 100.0, so lateness does not discard it. With NaN the limit counts as not
    // reached and the waiting goes on.
    const Case cases[] = {
        {std::nullopt, 3.9, std::nullopt},
        {std::nullopt, 4.0, firstmove::Outcome::Kind::suspended},
        {useless, 3.9, std::nullopt},
        {useless, 4.0, firstmove::Outcome::Kind::suspended},
        {useful, 100.0, firstmove::Outcome::Kind::found},
        {useful, 0.0, firstmove::Outcome::Kind::found},
        {std::nullopt, std::nan(""), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<firstmove::Outcome> outcome = firstmove::outcome(c.items, c.elapsed);
        EXPECT_EQ(outcome ? std::optional(outcome->kind) : std::nullopt, c.kind) << c.elapsed;
    }
    // The found outcome carries the same proposal that propose() returns for the list, so the two
    // functions cannot drift apart unnoticed.
    EXPECT_EQ(firstmove::outcome(useful, 5.0), firstmove::Outcome::found(*firstmove::propose(useful)));
}
