/*
 * Feeds JSON text to the TodayItem decoder and compares the fields, errors and re-encoded output
 * with expected values, then checks the methods that answer questions about an item. The decoding
 * tests share one full JSON body and swap a single key per case, so a failure points at that key.
 * The rule tests skip JSON: they start from a minimal item built in memory and change one field
 * between assertions, so the order of the statements within a test matters. The due-date test
 * supplies its own "now" and time zone and does not depend on the machine's clock.
 */
#include "Models/Today/TodayItem.h"

#include "Models/tests/ModelTesting.h"

#include <QDateTime>
#include <QTimeZone>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Serves as the baseline for the single-key substitutions, so it has to decode without error by
// itself. The key "extra" matches no field checked here and shows that an unrecognised member does
// not stop decoding. The title carries blanks at both ends on purpose, because a test compares it
// untrimmed.
const QByteArray kTodayItemFull = R"({
    "id": "ai:42", "kind": "action_item", "originKind": "sequence", "title": "  Richiama Kinde ",
    "reason": "Nessuna risposta da 5 giorni", "dueDate": "2025-03-10T09:00:00.250Z", "isHot": true,
    "dealId": "d1", "dealTitle": "Rinnovo", "dealValue": 12000.5, "currency": "EUR",
    "contactId": "c1", "contactName": "Anna", "actionItemId": "42", "keyResultKind": "meetings",
    "keyResultId": "kr1", "estimatedSeconds": 300, "deepLink": "quenta://deals/d1",
    "primaryAction": {"kind": "draft_message", "label": "Scrivi", "contactId": "c1", "channel": "email"},
    "snoozeUntil": 1741600000000, "objectiveGap": 2, "quoteId": "q1", "quoteValidUntil": "2025-04-01T00:00:00Z",
    "quoteViews": {"total": 3, "sinceYesterday": 1, "lastAt": 1741600000000},
    "suggestionId": "s1", "draft": {"channel": "email", "subject": "Ciao", "body": "Testo"},
    "communicationProposalId": "cp1", "audienceCount": 12, "fact": "Ha aperto il preventivo", "extra": [1, 2]
})";

// Sets just enough for the kind to decide the outcome: the title is not blank, and the id "x1"
// lacks the "ai:" prefix. Both matter, since a blank title would make any item here undisplayable
// and an "ai:" id would make an action item completable.
TodayItem todayItemOf(TodayItemKind kind)
{
    TodayItem item;
    item.id = QStringLiteral("x1");
    item.kind = kind;
    item.title = QStringLiteral("Titolo");
    return item;
}

// Reads the numbers as wall-clock time in Rome and yields an instant. Midnight on 10 March 2025
// there is 23:00 UTC on 9 March, so the local day and the UTC day differ close to midnight.
Date todayItemRomeAt(int year, int month, int day, int hour, int minute)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("Europe/Rome")));
}

} // namespace

TEST(TodayItem, DecodesAFullItemAndEncodesItBack)
{
    const TodayItem item = decode<TodayItem>(kTodayItemFull);
    EXPECT_EQ(item.title, "  Richiama Kinde ") << "the title is stored as received";
    EXPECT_EQ(item.kind, TodayItemKind::actionItem);
    EXPECT_EQ(item.originKind, TodayOriginKind::sequence);
    ASSERT_TRUE(item.dueDate);
    // 09:00:00.250Z is 1741597200 seconds after the epoch plus 250 ms. A parser that cut the
    // fraction would give a value ending in 000.
    EXPECT_DOUBLE_EQ(item.dueDate->milliseconds(), 1741597200250.0) << "fractional seconds are kept";
    EXPECT_TRUE(item.isHot);
    EXPECT_EQ(item.keyResultKind, KeyResultKind::meetings);
    EXPECT_EQ(item.estimatedSeconds, 300);
    ASSERT_TRUE(item.primaryAction);
    EXPECT_EQ(item.primaryAction->kind, TodayPrimaryActionKind::draftMessage);
    ASSERT_TRUE(item.quoteViews);
    EXPECT_EQ(item.quoteViews->total, 3);
    ASSERT_TRUE(item.draft);
    EXPECT_EQ(item.draft->body, "Testo");
    // The round trip can be exact because 250 ms is a whole number of milliseconds, the unit in
    // which the date is written.
    EXPECT_EQ(decode<TodayItem>(encodeJson(item)), item);
    const json::value encoded = encodeJsonValue(item);
    EXPECT_TRUE(encoded.as_object().at("dueDate").is_int64()) << "dates go out as whole milliseconds";
}

// Id and title are the two fields without a fallback. A title that is blank, null, absent or of
// the wrong type ends in one and the same message with the path "title"; for the id just the path
// is compared, because the text of that error belongs to the general decoder.
TEST(TodayItem, FailsOnlyOnItsIdAndTitle)
{
    struct Case {
        const char* key;
        const char* raw;     // nullptr removes the key
        const char* message; // nullptr: the decoder's own error
    };
    // The first value reaches the decoder as a JSON string of three spaces and an escaped line
    // break, so blank has to cover line breaks as well as spaces. The id 42 shows that a number is
    // not turned into text.
    const Case cases[] = {
        {"title", "\"   \\n\"", "TodayItem senza titolo: riga scartata"},
        {"title", "null", "TodayItem senza titolo: riga scartata"},
        {"title", nullptr, "TodayItem senza titolo: riga scartata"},
        {"title", "7", "TodayItem senza titolo: riga scartata"},
        {"id", nullptr, nullptr},
        {"id", "null", nullptr},
        {"id", "42", nullptr},
    };
    for (const Case& c : cases) {
        // Since the rest of the body stays valid, the error can come from nowhere but the
        // substituted key.
        const DecodeError error = decodeFailure<TodayItem>(withKey(kTodayItemFull, c.key, c.raw));
        if (c.message) {
            EXPECT_EQ(error.message(), c.message) << c.key << ' ' << (c.raw ? c.raw : "missing");
            EXPECT_EQ(error.path(), "title");
        } else {
            EXPECT_EQ(error.path(), "id") << (c.raw ? c.raw : "missing");
        }
    }
    // The root has to be an object; an array is refused with the same exception type as a bad
    // field.
    EXPECT_THROW(decode<TodayItem>("[1]"), DecodeError);
}

// A field other than id and title must not cost the user the whole item. Enumerations fall back to
// unknown, flags to false and optional values to absent, and text or numbers are not converted
// into one another: "true" in quotes is not true, and 1 is not true either.
TEST(TodayItem, AnUnreadableFieldTakesItsDefault)
{
    struct Case {
        const char* key;
        const char* raw;
        // A predicate rather than an expected value, because the rows look at fields of different
        // types.
        std::function<bool(const TodayItem&)> holds;
    };
    // Enumeration text is matched by exact case, so "Action_Item" is unknown. A date needs both a
    // time and an offset: the bare day and the time without a zone are dropped, while 09:00 at
    // +01:00 is accepted as 08:00 UTC, which is 1741593600000. For keyResultKind, unfamiliar text
    // gives unknown but a number gives no value at all. Nested objects follow the same pattern:
    // the wrong JSON type removes them, whereas an object with bad members survives on defaults,
    // so a total of -4 becomes 0 and a draft without a channel becomes "email".
    const Case cases[] = {
        {"kind", "42", [](const TodayItem& i) { return i.kind == TodayItemKind::unknown; }},
        {"kind", "\"reminder\"", [](const TodayItem& i) { return i.kind == TodayItemKind::unknown; }},
        {"kind", "\"Action_Item\"", [](const TodayItem& i) { return i.kind == TodayItemKind::unknown; }},
        {"originKind", "null", [](const TodayItem& i) { return i.originKind == TodayOriginKind::unknown; }},
        {"isHot", "1", [](const TodayItem& i) { return !i.isHot; }},
        {"isHot", "\"true\"", [](const TodayItem& i) { return !i.isHot; }},
        {"estimatedSeconds", "90.5", [](const TodayItem& i) { return !i.estimatedSeconds; }},
        {"objectiveGap", "\"3\"", [](const TodayItem& i) { return !i.objectiveGap; }},
        {"dealValue", "\"12000\"", [](const TodayItem& i) { return !i.dealValue; }},
        {"dueDate", "\"domani\"", [](const TodayItem& i) { return !i.dueDate; }},
        {"dueDate", "\"2025-03-10\"", [](const TodayItem& i) { return !i.dueDate; }},
        {"dueDate", "\"2025-03-10T09:00:00\"", [](const TodayItem& i) { return !i.dueDate; }},
        {"dueDate", "\"2025-03-10T09:00:00+01:00\"",
         [](const TodayItem& i) { return i.dueDate && i.dueDate->milliseconds() == 1741593600000.0; }},
        {"keyResultKind", "\"calls\"", [](const TodayItem& i) { return i.keyResultKind == KeyResultKind::unknown; }},
        {"keyResultKind", "5", [](const TodayItem& i) { return !i.keyResultKind; }},
        {"primaryAction", "\"call\"", [](const TodayItem& i) { return !i.primaryAction; }},
        {"primaryAction", R"({"phone": "+39 02"})",
         [](const TodayItem& i) {
             return i.primaryAction && i.primaryAction->kind == TodayPrimaryActionKind::unknown;
         }},
        {"draft", R"({"body": null})",
         [](const TodayItem& i) { return i.draft && i.draft->channel == "email" && i.draft->body.isEmpty(); }},
        {"quoteViews", R"({"total": -4, "sinceYesterday": "2"})",
         [](const TodayItem& i) {
             return i.quoteViews && i.quoteViews->total == 0 && i.quoteViews->sinceYesterday == 0;
         }},
        {"quoteViews", "[]", [](const TodayItem& i) { return !i.quoteViews; }},
        {"audienceCount", "true", [](const TodayItem& i) { return !i.audienceCount; }},
    };
    for (const Case& c : cases) {
        const TodayItem item = decode<TodayItem>(withKey(kTodayItemFull, c.key, c.raw));
        EXPECT_TRUE(c.holds(item)) << c.key << " = " << c.raw;
    }
}

// Optional fields that hold nothing are left out instead of being written as null. The two kinds
// and the flag are written even though the input lacked them, so the output has five keys where
// the input had two. The key list is compared in order.
TEST(TodayItem, EncodesOnlyTheRequiredFieldsWhenNothingElseIsSet)
{
    const TodayItem item = decode<TodayItem>(R"({"id": "x", "title": "T"})");
    EXPECT_EQ(encodedKeys(item), (QStringList{"id", "kind", "originKind", "title", "isHot"}));
    EXPECT_TRUE(sameJson(encodeJson(item),
                         R"({"id": "x", "kind": "unknown", "originKind": "unknown", "title": "T", "isHot": false})"));
}

// A kind may demand extra data before its item can be shown: a quote id, a suggestion id together
// with a draft body, or a proposal id. The remaining known kinds need no more than a title.
TEST(TodayItem, Displayability)
{
    TodayItem quote = todayItemOf(TodayItemKind::quoteOpened);
    EXPECT_FALSE(quote.isDisplayable());
    // Assigning a null QString still fills the optional. The rule asks whether the id is present,
    // not whether it has text.
    quote.quoteId = QString();
    EXPECT_TRUE(quote.isDisplayable()) << "an empty quote id counts as present";

    TodayItem draft = todayItemOf(TodayItemKind::draftReady);
    draft.suggestionId = QStringLiteral("s1");
    // The suggestion id is already set here, so the blank body alone keeps the draft hidden.
    // Unlike the ids, the body is judged after ignoring white space.
    draft.draft = TodayDraft{QStringLiteral("email"), std::nullopt, QStringLiteral("  \n")};
    EXPECT_FALSE(draft.isDisplayable());
    draft.draft->body = QStringLiteral("Buongiorno");
    EXPECT_TRUE(draft.isDisplayable());
    // With a good body still in place, removing the suggestion id hides the draft again, which
    // proves that both conditions are needed.
    draft.suggestionId.reset();
    EXPECT_FALSE(draft.isDisplayable());

    TodayItem proposal = todayItemOf(TodayItemKind::communicationProposal);
    EXPECT_FALSE(proposal.isDisplayable());
    proposal.communicationProposalId = QStringLiteral(" ");
    EXPECT_TRUE(proposal.isDisplayable());
    EXPECT_TRUE(proposal.hasCommunicationProposal()) << "blanks count as not empty";
    // Here the two questions about a proposal part ways from a mere presence check:
    // hasCommunicationProposal looks for characters, so " " passes and an empty string fails.
    proposal.communicationProposalId = QString();
    EXPECT_FALSE(proposal.hasCommunicationProposal());

    for (const TodayItemKind kind : {TodayItemKind::actionItem, TodayItemKind::dealNba, TodayItemKind::aiReview})
        EXPECT_TRUE(todayItemOf(kind).isDisplayable());
    EXPECT_FALSE(todayItemOf(TodayItemKind::unknown).isDisplayable());
    // The title rule comes on top of the kind rule: an action item is shown above, yet a title of
    // a space and a tab hides this one.
    TodayItem blank = todayItemOf(TodayItemKind::actionItem);
    blank.title = QStringLiteral(" \t");
    EXPECT_FALSE(blank.isDisplayable());
}

// A call is preferred when the primary action is of the call kind and its phone number is not
// blank. For an opened quote the composer is the alternative, so filling in the number flips both
// answers at once.
TEST(TodayItem, CallOrComposer)
{
    TodayItem opened = todayItemOf(TodayItemKind::quoteOpened);
    opened.primaryAction = TodayPrimaryAction{TodayPrimaryActionKind::call};
    opened.primaryAction->phone = QStringLiteral("  ");
    EXPECT_FALSE(opened.prefersCall());
    EXPECT_TRUE(opened.opensComposer());
    opened.primaryAction->phone = QStringLiteral("+39 02 1234");
    EXPECT_TRUE(opened.prefersCall());
    EXPECT_FALSE(opened.opensComposer());
    // The phone number stays set, so this isolates the action's kind as the second condition.
    opened.primaryAction->kind = TodayPrimaryActionKind::openDeal;
    EXPECT_FALSE(opened.prefersCall());

    // These items have no primary action at all, so the answer comes from their kind.
    EXPECT_TRUE(todayItemOf(TodayItemKind::quoteFollowup).opensComposer());
    EXPECT_TRUE(todayItemOf(TodayItemKind::draftReady).opensComposer());
    EXPECT_FALSE(todayItemOf(TodayItemKind::dealNba).opensComposer());
}

TEST(TodayItem, ActionItemRules)
{
    TodayItem bare = todayItemOf(TodayItemKind::actionItem);
    // The prefix with nothing after it gives no usable id, yet the item can still be completed.
    // Completing depends on the prefix being there, not on an id being resolved from it.
    bare.id = QStringLiteral("ai:");
    EXPECT_FALSE(bare.resolvedActionItemId());
    EXPECT_TRUE(bare.canComplete());

    TodayItem fromId = bare;
    fromId.id = QStringLiteral("ai:42");
    // An empty explicit id does not block the fallback to the part after "ai:", so the result is
    // "42". Once the field holds "7", it takes precedence over the id.
    fromId.actionItemId = QString();
    EXPECT_EQ(fromId.resolvedActionItemId(), QStringLiteral("42"));
    fromId.actionItemId = QStringLiteral("7");
    EXPECT_EQ(fromId.resolvedActionItemId(), QStringLiteral("7"));

    TodayItem plain = todayItemOf(TodayItemKind::actionItem);
    EXPECT_FALSE(plain.canComplete());
    plain.actionItemId = QString();
    EXPECT_TRUE(plain.canComplete()) << "an empty action item id counts as present";

    // A deal suggestion is completed through its deal, so the deal id takes the place of the
    // action item id in this rule.
    TodayItem nba = todayItemOf(TodayItemKind::dealNba);
    EXPECT_FALSE(nba.canComplete());
    nba.dealId = QStringLiteral("d1");
    EXPECT_TRUE(nba.canComplete());
    TodayItem review = todayItemOf(TodayItemKind::aiReview);
    // An "ai:" id would be enough for an action item; an AI review stays uncompletable all the
    // same, so the kind is checked as well.
    review.id = QStringLiteral("ai:1");
    EXPECT_FALSE(review.canComplete());

    // Collects the conditions for an e-mail step: sequence origin, contact, action item id and a
    // draft-message action. The lines below vary the channel first and then remove the contact.
    TodayItem step = todayItemOf(TodayItemKind::actionItem);
    step.originKind = TodayOriginKind::sequence;
    step.contactId = QStringLiteral("c1");
    step.actionItemId = QStringLiteral("a1");
    step.primaryAction = TodayPrimaryAction{TodayPrimaryActionKind::draftMessage};
    EXPECT_TRUE(step.isSequenceEmailStep()) << "no channel means e-mail";
    step.primaryAction->channel = QStringLiteral("Email");
    EXPECT_FALSE(step.isSequenceEmailStep()) << "the channel is compared exactly";
    step.primaryAction->channel = QStringLiteral("email");
    EXPECT_TRUE(step.isSequenceEmailStep());
    step.contactId.reset();
    EXPECT_FALSE(step.isSequenceEmailStep());
}

// Days are counted between local calendar dates, not as elapsed time divided by 24 hours. An item
// without a due date has no count and is not overdue.
TEST(TodayItem, DaysUntilDueCountsCalendarDays)
{
    const QTimeZone rome("Europe/Rome");
    const Date now = todayItemRomeAt(2025, 3, 10, 0, 1);
    TodayItem item = todayItemOf(TodayItemKind::actionItem);
    EXPECT_FALSE(item.daysUntilDue(now, rome));
    EXPECT_FALSE(item.isOverdue(now, rome));

    struct Case {
        Date due;
        qint64 days;
    };
    // Now is 00:01 on 10 March. A due time two minutes earlier falls on the previous date and
    // gives -1, while one 23 hours and 59 minutes later gives 1. The last row lies 21 days, 23
    // hours and 29 minutes ahead because of the lost hour, so dividing by 24 hours would give 21
    // instead of 22.
    const Case cases[] = {
        {todayItemRomeAt(2025, 3, 9, 23, 59), -1},
        {todayItemRomeAt(2025, 3, 10, 0, 0), 0},
        {todayItemRomeAt(2025, 3, 10, 23, 59), 0},
        {todayItemRomeAt(2025, 3, 11, 0, 0), 1},
        // Across the change to summer time the day is 23 hours long.
        {todayItemRomeAt(2025, 4, 1, 0, 30), 22},
    };
    for (const Case& c : cases) {
        item.dueDate = c.due;
        EXPECT_EQ(item.daysUntilDue(now, rome), c.days) << c.due.toQDateTime().toString(Qt::ISODate).toStdString();
        // Midnight today is already past at 00:01 but counts 0 days, so the item is not overdue
        // until the date changes.
        EXPECT_EQ(item.isOverdue(now, rome), c.days < 0);
    }
}
