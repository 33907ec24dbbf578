/*
 * Checks the Today answer as a whole: how its list, counters, verdict and assistant parts decode
 * independently of one another, and what the payload derives from them. One realistic body serves
 * as input for the full decode and for the cases that replace a single key, and its verdict is
 * reused by the display test. The remaining tests build payloads in memory from a small item
 * helper. Several derived answers join two parts, such as the verdict's lead id with the item
 * list, or an item's own gap with the payload's.
 */
#include "Models/Today/TodayPayload.h"

#include "Models/tests/ModelTesting.h"

#include <limits>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The list mixes two good items with four broken entries: a blank title, a plain string, a null
// and an object without an id. Total is 3, one more than the items that survive, so the remaining
// count is not zero. Blanks around the verdict's texts are there to tell stored values from
// displayed ones.
const QByteArray kTodayPayloadBody = R"({
    "items": [
        {"id": "a1", "kind": "action_item", "title": "Chiama Anna", "keyResultKind": "meetings"},
        {"id": "a2", "kind": "deal_nba", "title": "  \n", "dealId": "d9"},
        {"id": "a3", "kind": "deal_nba", "title": "Proponi demo", "dealId": "d1", "objectiveGap": 0},
        "rotto", null, {"title": "senza id"}
    ],
    "total": 3, "preset": "default", "generatedAt": "2025-03-10T06:00:00.500Z", "focusKind": "meetings",
    "moves": {"done": 2, "target": 5, "kind": "contacts"},
    "objectiveContext": {"objectiveId": "o1", "title": "Marzo", "kind": "revenue", "targetValue": 50000},
    "objectiveId": "o1", "objectiveFocusKind": "meetings", "objectiveGap": 4,
    "verdict": {"state": "behind", "gap": 4, "workingDaysLeft": 9, "workingDaysElapsed": 12, "leadItemId": "a3",
                "focusKind": "meetings", "sentence": " Ti mancano 4 incontri ", "body": " Oggi ne basta uno ",
                "sentenceKind": "objective_gap", "objectiveGapValue": 12000.5, "objectiveCurrency": "EUR",
                "objectivePeriod": "month", "featuredDealId": "  d1 ", "featuredDealTitle": "Rinnovo"},
    "unknownKey": {"x": 1}
})";

// The title is built from the id, so it is never blank and identifies the item in comparisons.
// Without a deal id the field stays absent, which differs from holding an empty string.
TodayItem todayPayloadItem(const char* id, TodayItemKind kind, std::optional<QString> dealId = std::nullopt)
{
    TodayItem item;
    item.id = QString::fromUtf8(id);
    item.kind = kind;
    item.title = QStringLiteral("Voce ") + item.id;
    item.dealId = std::move(dealId);
    return item;
}

} // namespace

TEST(TodayPayload, DecodesARealisticAnswerAndDropsBrokenItems)
{
    const TodayPayload payload = decode<TodayPayload>(kTodayPayloadBody);
    // The broken entries disappear one by one, without an error and without taking their
    // neighbours along. The size has to be right before the elements are indexed.
    ASSERT_EQ(payload.items.size(), 2);
    EXPECT_EQ(payload.items[0].id, "a1");
    EXPECT_EQ(payload.items[1].id, "a3");
    // The total of 3 minus the two items that were kept; entries dropped while decoding therefore
    // count as remaining.
    EXPECT_EQ(payload.remainingCount(), 1);
    EXPECT_EQ(payload.preset, "default");
    ASSERT_TRUE(payload.generatedAt);
    EXPECT_DOUBLE_EQ(payload.generatedAt->milliseconds(), 1741586400500.0);
    ASSERT_TRUE(payload.moves);
    // 2 done out of a target of 5.
    EXPECT_DOUBLE_EQ(payload.moves->progress(), 0.4);
    ASSERT_TRUE(payload.objectiveContext);
    EXPECT_EQ(payload.objectiveContext->objectiveId, "o1");
    ASSERT_TRUE(payload.verdict);
    EXPECT_EQ(payload.verdict->state, TodayVerdictState::behind);
    EXPECT_EQ(payload.verdict->objectivePeriod, ObjectivePeriod::month);
    // The verdict names "a3" as the lead, and the title is looked up among the decoded items. If
    // that item had been dropped, there would be no title.
    EXPECT_EQ(payload.leadItemTitle(), QStringLiteral("Proponi demo"));
    // The dropped entries are already gone from the payload, so encoding and decoding it again
    // loses nothing more.
    EXPECT_EQ(decode<TodayPayload>(encodeJson(payload)), payload);
}

// In contrast to a single item, the payload has no required key. A part that can't be read takes
// its default and leaves the others as they were, which is why some rows also look at a second
// field.
TEST(TodayPayload, ADefectiveFieldNeverFailsThePayload)
{
    struct Case {
        const char* key;
        const char* raw;
        std::function<bool(const TodayPayload&)> holds;
    };
    // The kind of default depends on the field: total falls back to 0, also for 2.5, which is not
    // rounded, while objectiveGap becomes absent. That difference matters, because a gap of 0 is a
    // statement about the objective and an absent gap is not. An array in place of moves removes
    // it, but an object with an unreadable count remains with its initial values. The date may be
    // a number or a full ISO text, but not a day alone or a time without an offset.
    const Case cases[] = {
        {"items", R"({"id": "a1"})", [](const TodayPayload& p) { return p.items.isEmpty() && p.total == 3; }},
        {"items", nullptr, [](const TodayPayload& p) { return p.items.isEmpty() && p.verdict.has_value(); }},
        {"total", "\"3\"", [](const TodayPayload& p) { return p.total == 0; }},
        {"total", "2.5", [](const TodayPayload& p) { return p.total == 0; }},
        {"preset", nullptr, [](const TodayPayload& p) { return p.preset.isEmpty(); }},
        {"generatedAt", "\"2025-03-10\"", [](const TodayPayload& p) { return !p.generatedAt; }},
        {"generatedAt", "\"2025-03-10T06:00:00\"", [](const TodayPayload& p) { return !p.generatedAt; }},
        {"generatedAt", "1741586400000", [](const TodayPayload& p) { return p.generatedAt.has_value(); }},
        {"focusKind", "\"calls\"", [](const TodayPayload& p) { return p.focusKind == KeyResultKind::unknown; }},
        {"focusKind", "3", [](const TodayPayload& p) { return !p.focusKind; }},
        {"moves", "[]", [](const TodayPayload& p) { return !p.moves; }},
        {"moves", R"({"done": "x"})", [](const TodayPayload& p) { return p.moves == TodayMoves{}; }},
        {"objectiveGap", "1.5", [](const TodayPayload& p) { return !p.objectiveGap; }},
        {"objectiveGap", "\"4\"", [](const TodayPayload& p) { return !p.objectiveGap; }},
        {"verdict", "\"behind\"", [](const TodayPayload& p) { return !p.verdict; }},
        {"objectiveContext", "7", [](const TodayPayload& p) { return !p.objectiveContext && p.objectiveId; }},
    };
    for (const Case& c : cases) {
        const TodayPayload payload = decode<TodayPayload>(withKey(kTodayPayloadBody, c.key, c.raw));
        EXPECT_TRUE(c.holds(payload)) << c.key << " = " << (c.raw ? c.raw : "missing");
    }
    // Only a root that is not an object makes decoding fail.
    EXPECT_THROW(decode<TodayPayload>("[]"), DecodeError);
    EXPECT_THROW(decode<TodayPayload>("\"oggi\""), DecodeError);
}

TEST(TodayPayload, EncodingAnEmptyAnswerWritesOnlyTheRequiredKeys)
{
    // An empty object decodes to the same value as a default-constructed payload, so the fallbacks
    // of the decoder and the initial values of the members must be kept equal.
    const TodayPayload empty = decode<TodayPayload>("{}");
    EXPECT_EQ(empty, TodayPayload{});
    EXPECT_EQ(encodedKeys(empty), (QStringList{"items", "total", "preset"}));
    EXPECT_TRUE(sameJson(encodeJson(empty), R"({"items": [], "total": 0, "preset": ""})"));
}

// The result is the total minus the number of items, but not less than 0, so a total lower than
// the list does not produce a negative count.
TEST(TodayPayload, RemainingCountNeverOverflows)
{
    struct Case {
        qint64 total;
        int items;
        qint64 remaining;
    };
    // Taking 3 from the smallest 64-bit value would overflow, which is undefined for signed
    // integers in C++, so the result has to be 0 without that subtraction being carried out. At
    // the other end, the largest value minus 1 is still exact.
    const Case cases[] = {
        {3, 2, 1},
        {2, 2, 0},
        {1, 2, 0},
        {-5, 0, 0},
        {std::numeric_limits<qint64>::min(), 3, 0},
        {std::numeric_limits<qint64>::max(), 1, std::numeric_limits<qint64>::max() - 1},
    };
    for (const Case& c : cases) {
        TodayPayload payload;
        payload.total = c.total;
        // The items all share the id "x", so the count rests on the length of the list and not on
        // distinct ids.
        for (int i = 0; i < c.items; ++i)
            payload.items.append(todayPayloadItem("x", TodayItemKind::actionItem));
        EXPECT_EQ(payload.remainingCount(), c.remaining) << c.total;
    }
}

TEST(TodayPayload, MovesProgress)
{
    struct Case {
        qint64 done;
        qint64 target;
        double progress;
        bool hasTarget;
    };
    // Progress is held between 0 and 1: 7 of 5 would be 1.4 and gives 1, and -2 of 5 gives 0. A
    // target of 0 or below counts as no target, and its progress is 0 instead of the result of a
    // division.
    const Case cases[] = {
        {3, 0, 0.0, false}, {7, 5, 1.0, true}, {-2, 5, 0.0, true}, {2, 4, 0.5, true}, {1, -3, 0.0, false},
    };
    for (const Case& c : cases) {
        const TodayMoves moves{c.done, c.target, std::nullopt};
        EXPECT_DOUBLE_EQ(moves.progress(), c.progress) << c.done << '/' << c.target;
        EXPECT_EQ(moves.hasTarget(), c.hasTarget);
    }
}

TEST(TodayPayload, VerdictDecodingAndDisplay)
{
    // Negative gaps are raised to 0, both the count and the amount, whereas workingDaysLeft keeps
    // its -1. The state "ahead" is not a known one and ends as unknown, just like a state of the
    // wrong type.
    const TodayVerdict clamped =
        decode<TodayVerdict>(R"({"state": "ahead", "gap": -5, "workingDaysLeft": -1, "objectiveGapValue": -12.5})");
    EXPECT_EQ(clamped.state, TodayVerdictState::unknown);
    EXPECT_EQ(clamped.gap, 0);
    EXPECT_EQ(clamped.workingDaysLeft, -1);
    EXPECT_EQ(clamped.objectiveGapValue, 0.0);
    EXPECT_EQ(decode<TodayVerdict>(R"({"state": 3})").state, TodayVerdictState::unknown);

    // The sentence governs the rest of the verdict: when it is blank, the body and the featured
    // deal are withheld too, although both have usable text here.
    TodayVerdict blank;
    blank.sentence = QStringLiteral("  \n");
    blank.body = QStringLiteral("Testo");
    blank.featuredDealId = QStringLiteral("d1");
    EXPECT_FALSE(blank.displaySentence());
    EXPECT_FALSE(blank.displayBody());
    EXPECT_FALSE(blank.displayFeaturedDealId());

    // The verdict is dereferenced without a check, so this depends on the shared body decoding
    // with a verdict in it.
    const TodayVerdict full = *decode<TodayPayload>(kTodayPayloadBody).verdict;
    // Trimming takes place when a text is displayed, not when it is decoded, so the fields still
    // hold the original blanks.
    EXPECT_EQ(full.displaySentence(), QStringLiteral("Ti mancano 4 incontri"));
    EXPECT_EQ(full.displayBody(), QStringLiteral("Oggi ne basta uno"));
    EXPECT_EQ(full.displayFeaturedDealId(), QStringLiteral("d1"));
    EXPECT_EQ(full.featuredDealId, QStringLiteral("  d1 ")) << "the stored field keeps the text as received";
    // The dependency runs one way: a blank body hides itself while the sentence remains good.
    TodayVerdict noBody = full;
    noBody.body = QStringLiteral(" ");
    EXPECT_FALSE(noBody.displayBody());
}

// Three conditions have to hold together: a state in which a gap is meaningful, a focus kind that
// is present and known, and a gap above 0.
TEST(TodayPayload, VerdictShowsTheGapOnlyWhenItMeansSomething)
{
    struct Case {
        TodayVerdictState state;
        std::optional<KeyResultKind> focus;
        qint64 gap;
        bool shows;
    };
    // The rows after the first two break one condition at a time and leave the other two intact,
    // so a wrong result points at a single condition.
    const Case cases[] = {
        {TodayVerdictState::behind, KeyResultKind::meetings, 3, true},
        {TodayVerdictState::onTrack, KeyResultKind::contacts, 1, true},
        {TodayVerdictState::weekClosed, KeyResultKind::meetings, 3, false},
        {TodayVerdictState::noObjective, KeyResultKind::meetings, 3, false},
        {TodayVerdictState::behind, KeyResultKind::unknown, 3, false},
        {TodayVerdictState::behind, std::nullopt, 3, false},
        {TodayVerdictState::behind, KeyResultKind::meetings, 0, false},
    };
    for (const Case& c : cases) {
        TodayVerdict verdict;
        verdict.state = c.state;
        verdict.focusKind = c.focus;
        verdict.gap = c.gap;
        EXPECT_EQ(verdict.showsGap(), c.shows) << static_cast<int>(c.state) << ' ' << c.gap;
    }
}

TEST(TodayPayload, LeadItemAndObjectiveAdvancement)
{
    TodayPayload payload;
    TodayItem first = todayPayloadItem("lead", TodayItemKind::actionItem);
    // The second item repeats the id of the first but has another title, which makes it visible
    // which of the two the lookup returns.
    TodayItem second = todayPayloadItem("lead", TodayItemKind::dealNba);
    second.title = QStringLiteral("Secondo");
    payload.items = {first, second};
    // No title is available without a verdict, and none either when the verdict names an id that
    // is not in the list.
    EXPECT_FALSE(payload.leadItemTitle());
    payload.verdict = TodayVerdict{};
    payload.verdict->leadItemId = QStringLiteral("assente");
    EXPECT_FALSE(payload.leadItemTitle());
    payload.verdict->leadItemId = QStringLiteral("lead");
    EXPECT_EQ(payload.leadItemTitle(), first.title) << "the first match wins";

    payload.objectiveFocusKind = KeyResultKind::meetings;
    payload.objectiveGap = 0;
    // This item has no gap of its own, so the answer depends on the payload: the kinds have to
    // match and the payload's gap has to be above 0.
    TodayItem matching = todayPayloadItem("m", TodayItemKind::actionItem);
    matching.keyResultKind = KeyResultKind::meetings;
    EXPECT_FALSE(payload.advancesObjective(matching)) << "the payload's gap is 0";
    payload.objectiveGap = 2;
    EXPECT_TRUE(payload.advancesObjective(matching));
    // An item's own gap overrides the payload's. With 0 on the item the answer is no, even though
    // the kinds match and the payload still has 2.
    matching.objectiveGap = 0;
    EXPECT_FALSE(payload.advancesObjective(matching)) << "the item's own figure decides";
    TodayItem other = todayPayloadItem("o", TodayItemKind::actionItem);
    other.keyResultKind = KeyResultKind::contacts;
    EXPECT_FALSE(payload.advancesObjective(other));
    // The override also works the other way: a gap of 1 on the item is enough, although its kind
    // is not the one the payload focuses on.
    other.objectiveGap = 1;
    EXPECT_TRUE(payload.advancesObjective(other));

    // Two unknown kinds compare equal but must not count as a match, otherwise unrelated items
    // would seem to advance the objective. The item with its own gap is not affected, because its
    // answer does not use the focus kind.
    payload.objectiveFocusKind = KeyResultKind::unknown;
    TodayItem unknownKind = todayPayloadItem("u", TodayItemKind::actionItem);
    unknownKind.keyResultKind = KeyResultKind::unknown;
    EXPECT_FALSE(payload.advancesObjective(unknownKind));
    EXPECT_TRUE(payload.advancesObjective(other));

    // The first item in the list has neither a gap nor a key result kind. Putting the advancing
    // item in front of it changes the answer, so the position in the list matters, and an empty
    // list gives no.
    EXPECT_FALSE(payload.firstItemAdvancesObjective());
    payload.items.prepend(other);
    EXPECT_TRUE(payload.firstItemAdvancesObjective());
    payload.items.clear();
    EXPECT_FALSE(payload.firstItemAdvancesObjective());
}

// Four items separate the conditions: a deal suggestion for an excluded deal, an action item on
// the same deal, a suggestion for another deal and a suggestion without any deal. Only the first
// one goes.
TEST(TodayPayload, ExcludingDealsRemovesOnlyDealSuggestions)
{
    TodayPayload payload;
    payload.items = {todayPayloadItem("n1", TodayItemKind::dealNba, QStringLiteral("d1")),
                     todayPayloadItem("a1", TodayItemKind::actionItem, QStringLiteral("d1")),
                     todayPayloadItem("n2", TodayItemKind::dealNba, QStringLiteral("d2")),
                     todayPayloadItem("n3", TodayItemKind::dealNba)};
    EXPECT_EQ(payload.itemsExcludingDealIds({}), payload.items);
    // "D2" does not remove the item of deal "d2", because ids are compared by exact case. The
    // items that are kept stay in their order, which the list comparison below relies on.
    const QList<TodayItem> kept = payload.itemsExcludingDealIds({QStringLiteral("d1"), QStringLiteral("D2")});
    QStringList ids;
    for (const TodayItem& item : kept)
        ids.append(item.id);
    EXPECT_EQ(ids, (QStringList{"a1", "n2", "n3"}));
}

// The parts of the assistant's answer are decoded separately, so a defect in one leaves the others
// in place. The body mixes good parts with a compact message lacking text, a release given as text
// and an evening given as a number.
TEST(TodayPayload, TheAssistantsMaterialReadsPartByPart)
{
    const QByteArray body = R"({"items":[],"greeting":{"mode":"morning"},
        "message":{"id":"m1","kind":"move","text":"Oggi tre chiamate"},"compact":{"id":"m2"},
        "more":{"available":true},"release":"subito","dayPhase":"evening","evening":7,
        "dayLog":[{"id":"e1","kind":"move","at":1500,"line":"Chiamata con Anna"},{"id":"e2"},
                  {"id":"e3","line":"Offerta inviata"}]})";
    const auto payload = decode<TodayPayload>(body);
    ASSERT_TRUE(payload.greeting.has_value());
    ASSERT_TRUE(payload.message.has_value());
    EXPECT_EQ(payload.message->text, "Oggi tre chiamate");
    EXPECT_EQ(payload.compact, std::nullopt); // a message without text fails on its own
    EXPECT_TRUE(payload.more.has_value());
    EXPECT_EQ(payload.release, std::nullopt);
    EXPECT_EQ(payload.dayPhase, OggiDayPhase::evening);
    EXPECT_EQ(payload.evening, std::nullopt);
    ASSERT_TRUE(payload.dayLog.has_value());
    // The log loses the entry "e2", which has no line. The entry "e3" stays although it has
    // neither a kind nor a time, so the line is what an entry can't do without besides its id.
    ASSERT_EQ(payload.dayLog->size(), 2);
    EXPECT_EQ(payload.dayLog->at(1).line, "Offerta inviata");
    EXPECT_EQ(decode<TodayPayload>(encodeJson(payload)), payload);

    // Absent and empty are two different answers for the log: a missing key or a value that is not
    // a list gives no log, while [] gives a log without entries. Code that reads it has to keep
    // the two cases apart.
    EXPECT_EQ(decode<TodayPayload>(R"({"items":[],"dayLog":{"id":"e1"}})").dayLog, std::nullopt);
    EXPECT_EQ(decode<TodayPayload>(R"({"items":[],"dayLog":[]})").dayLog, QList<OggiDayLogEntry>{});
    EXPECT_EQ(decode<TodayPayload>(R"({"items":[]})").dayLog, std::nullopt);
}
