/*
 * Tests a bulk action on a list from the proposal to the final result. A payload map becomes a
 * ListBulkActionProposal or is refused, chunk replies decode into ListBulkChunkResponse, and
 * ListBulkRunState::apply folds those replies one by one into totals and a next step. The state
 * carries the totals, the stall count and the next member ids between calls, so the order of the
 * chunks decides the outcome. resultPayload then turns the state and a stop reason into a map.
 */
#include "Models/Tasks/ListBulkRun.h"
#include "Models/tests/ModelTesting.h"

#include <limits>

namespace talvo::models {
namespace {

using testing::decode;

// An invalid QVariant as reason leaves the key out, so a test can tell an absent reason from a
// blank one, which is stored as given.
QVariantMap bulkPayload(const QVariant& listId, const QVariantMap& action, const QVariant& reason = QVariant())
{
    QVariantMap payload{{u"listId"_qs, listId}, {u"action"_qs, action}};
    if (reason.isValid())
        payload.insert(u"reason"_qs, reason);
    return payload;
}

TEST(ListBulkProposals, BuiltOnlyFromAValidPayload)
{
    const QVariantMap tagAction{{u"type"_qs, u"add_tag"_qs}, {u"tag"_qs, u"vip"_qs}};
    // The list id is trimmed at both ends, newline included, and may contain the colon, dot,
    // underscore and hyphen seen here. A reason of blanks counts as no reason.
    const auto built = ListBulkActionProposal::fromPayload(bulkPayload(u"  list_1:a.b-c \n"_qs, tagAction, u"  "_qs));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->listId(), u"list_1:a.b-c"_qs);
    EXPECT_EQ(built->type(), u"add_tag"_qs);
    EXPECT_FALSE(built->reason());
    EXPECT_EQ(built->tag(), u"vip"_qs);
    EXPECT_FALSE(built->stage());

    struct Case {
        const char* name;
        std::optional<QVariantMap> payload;
        bool builds;
    };
    // The id limit is 128 characters. The padded case still has 129 after trimming, so trimming
    // cannot rescue it. An underscore is refused at the start although it is accepted further
    // inside, and a number is not converted to text.
    const Case cases[] = {
        {"no payload", std::nullopt, false},
        {"leading underscore", bulkPayload(u"_list"_qs, tagAction), false},
        {"128 characters", bulkPayload(QString(128, u'a'), tagAction), true},
        {"129 characters", bulkPayload(u" "_qs + QString(129, u'a') + u" "_qs, tagAction), false},
        {"list id a number", bulkPayload(12, tagAction), false},
        {"list id blank", bulkPayload(u"   "_qs, tagAction), false},
        {"list id with a slash", bulkPayload(u"a/b"_qs, tagAction), false},
        {"no action", QVariantMap{{u"listId"_qs, u"l1"_qs}}, false},
        {"action not a map", QVariantMap{{u"listId"_qs, u"l1"_qs}, {u"action"_qs, u"tag"_qs}}, false},
        {"empty type", bulkPayload(u"l1"_qs, {{u"type"_qs, u""_qs}}), false},
        {"type a number", bulkPayload(u"l1"_qs, {{u"type"_qs, 3}}), false},
        {"blank type kept", bulkPayload(u"l1"_qs, {{u"type"_qs, u" "_qs}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListBulkActionProposal::fromPayload(c.payload).has_value(), c.builds);
    }
    // Unlike the list id and the reason, the type is not trimmed: a single blank is not empty, so
    // it builds and comes back unchanged.
    EXPECT_EQ(ListBulkActionProposal::fromPayload(bulkPayload(u"l1"_qs, {{u"type"_qs, u" "_qs}}))->type(), u" "_qs);
    EXPECT_EQ(ListBulkActionProposal::fromPayload(bulkPayload(u"l1"_qs, tagAction, u" perché sì \n"_qs))->reason(),
              u"perché sì"_qs);
}

TEST(ListBulkProposals, ReadersOfTheActionMap)
{
    // The optional is dereferenced without a check, so an action passed here needs a non-empty
    // text type or the test has undefined behaviour.
    const auto proposal = [](const QVariantMap& action) {
        return *ListBulkActionProposal::fromPayload(bulkPayload(u"l1"_qs, action));
    };
    const QVariantMap owner{{u"type"_qs, u"set_owner"_qs}};
    // An owner id that is missing, not text or empty means the owner is cleared, but only for
    // set_owner. The add_tag action also lacks an ownerId and must not report this.
    EXPECT_TRUE(proposal(owner).clearsOwner());
    EXPECT_TRUE(proposal({{u"type"_qs, u"set_owner"_qs}, {u"ownerId"_qs, 7}}).clearsOwner());
    EXPECT_TRUE(proposal({{u"type"_qs, u"set_owner"_qs}, {u"ownerId"_qs, u""_qs}}).clearsOwner());
    EXPECT_FALSE(proposal({{u"type"_qs, u"set_owner"_qs}, {u"ownerId"_qs, u"m1"_qs}}).clearsOwner());
    EXPECT_FALSE(proposal({{u"type"_qs, u"add_tag"_qs}}).clearsOwner());
    EXPECT_TRUE(proposal({{u"type"_qs, u"enrich"_qs}}).isEnrich());
    EXPECT_FALSE(proposal({{u"type"_qs, u"Enrich"_qs}}).isEnrich());
    // Only a real boolean true forces; the text "true" reads as false.
    EXPECT_FALSE(proposal({{u"type"_qs, u"enrich"_qs}, {u"force"_qs, u"true"_qs}}).force());
    EXPECT_FALSE(proposal({{u"type"_qs, u"enrich"_qs}}).force());
    EXPECT_TRUE(proposal({{u"type"_qs, u"enrich"_qs}, {u"force"_qs, true}}).force());
    const auto full = proposal({{u"type"_qs, u"enrich"_qs},
                                {u"mode"_qs, u"fill"_qs},
                                {u"provider"_qs, 3},
                                {u"sequenceId"_qs, u"s1"_qs},
                                {u"targetListId"_qs, u"l2"_qs},
                                {u"stage"_qs, u"won"_qs}});
    EXPECT_EQ(full.mode(), u"fill"_qs);
    // A value of the wrong type reads as absent, so the number 3 gives no provider and does not
    // spoil the other readers.
    EXPECT_FALSE(full.provider());
    EXPECT_EQ(full.sequenceId(), u"s1"_qs);
    EXPECT_EQ(full.targetListId(), u"l2"_qs);
    EXPECT_EQ(full.stage(), u"won"_qs);

    // Values that JSON cannot hold are dropped, not written as null. The infinity and the date
    // lose their keys, and the NaN leaves the list, so four entries become [true,null,1.5]. The
    // genuine null stays.
    const auto json =
        proposal({{u"type"_qs, u"enrich"_qs},
                  {u"limit"_qs, 5},
                  {u"bad"_qs, std::numeric_limits<double>::infinity()},
                  {u"flags"_qs,
                   QVariantList{true, QVariant::fromValue(nullptr), 1.5, std::numeric_limits<double>::quiet_NaN()}},
                  {u"when"_qs, QDateTime::currentDateTimeUtc()}})
            .actionJSON();
    EXPECT_TRUE(testing::sameJson(encodeJson(json), R"({"type":"enrich","limit":5,"flags":[true,null,1.5]})"));
}

TEST(ListBulkChunks, DecodingTakesDefaults)
{
    const auto full = decode<ListBulkChunkResponse>(R"({"target":{"total":40},"processed":10,"succeeded":8,
        "failed":1,"skipped":1,"remaining":["a","b"],"stoppedForBudget":true,"stoppedForRateLimit":false})");
    EXPECT_EQ(full, (ListBulkChunkResponse{40, 10, 8, 1, 1, {u"a"_qs, u"b"_qs}, true, false}));
    struct Case {
        const char* name;
        const char* json;
        ListBulkChunkResponse expected;
    };
    // A field of the wrong type takes its default and the reply still decodes. 40.0 counts as the
    // whole number 40 while 40.5 gives no total. 18446744073709551615 does not fit in qint64, so
    // processed becomes 0. One non-text entry empties the whole remaining list instead of being
    // skipped, which avoids a silently shortened list.
    const Case cases[] = {
        {"empty", "{}", {}},
        {"target without total", R"({"target":{}})", {}},
        {"total as text", R"({"target":{"total":"40"}})", {}},
        {"total fractional", R"({"target":{"total":40.5}})", {}},
        {"total whole double", R"({"target":{"total":40.0}})", {40, 0, 0, 0, 0, {}, false, false}},
        {"target a number", R"({"target":40})", {}},
        {"count as text", R"({"processed":"3"})", {}},
        {"count beyond 64 bits", R"({"processed":18446744073709551615})", {}},
        {"remaining with a number", R"({"remaining":["a",3,"b"]})", {}},
        {"flag as number", R"({"stoppedForRateLimit":1})", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode<ListBulkChunkResponse>(c.json), c.expected);
    }
    // The leniency covers the fields only; a reply that is not an object fails.
    testing::decodeFailure<ListBulkChunkResponse>("[]");
}

// Counts all processed members as succeeded and sets no total; tests that need other numbers
// change the returned value.
ListBulkChunkResponse bulkChunk(qint64 processed, QStringList remaining, bool rateLimited = false)
{
    return ListBulkChunkResponse{std::nullopt, processed, processed, 0, 0, std::move(remaining), false, rateLimited};
}

using BulkStep = ListBulkRunState::Step;

TEST(ListBulkRuns, DecidesEachStep)
{
    const QStringList ab{u"a"_qs, u"b"_qs};
    struct Case {
        const char* name;
        QList<std::pair<ListBulkChunkResponse, bool>> chunks;
        QList<BulkStep> steps;
        qint64 stalledAfter;
    };
    // When several reasons apply, the rate limit wins over done, and done wins over the user's
    // stop. A chunk stalls when it processes nothing and returns the same members as the step
    // before. In "two stalls" the count goes 0, 1, 2 and the second stall ends the run; with 3, 0,
    // 1, 0 processed it goes 0, 1, 0, 1. A first chunk has no earlier members to compare with, so
    // it is not a stall.
    const Case cases[] = {
        {"done",
         {{bulkChunk(5, ab), false}, {bulkChunk(2, {}), false}},
         {BulkStep::next(ab), BulkStep::finished(ListBulkStopReason::done)},
         0},
        {"rate limit wins over done",
         {{bulkChunk(5, {}, true), false}},
         {BulkStep::finished(ListBulkStopReason::rateLimit)},
         0},
        {"done wins over user", {{bulkChunk(5, {}), true}}, {BulkStep::finished(ListBulkStopReason::done)}, 0},
        {"user stop", {{bulkChunk(5, ab), true}}, {BulkStep::finished(ListBulkStopReason::user)}, 0},
        {"first chunk without progress", {{bulkChunk(0, ab), false}}, {BulkStep::next(ab)}, 0},
        {"two stalls",
         {{bulkChunk(3, ab), false}, {bulkChunk(0, ab), false}, {bulkChunk(0, ab), false}},
         {BulkStep::next(ab), BulkStep::next(ab), BulkStep::stalled()},
         2},
        {"progress between stalls resets",
         {{bulkChunk(3, ab), false}, {bulkChunk(0, ab), false}, {bulkChunk(1, ab), false}, {bulkChunk(0, ab), false}},
         {BulkStep::next(ab), BulkStep::next(ab), BulkStep::next(ab), BulkStep::next(ab)},
         1},
        {"other members reset",
         {{bulkChunk(3, ab), false}, {bulkChunk(0, ab), false}, {bulkChunk(0, {u"b"_qs}), false}},
         {BulkStep::next(ab), BulkStep::next(ab), BulkStep::next({u"b"_qs})},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The state starts anew for each case, because a stall count left from the previous one
        // would change the steps.
        ListBulkRunState state;
        QList<BulkStep> steps;
        for (const auto& [chunk, stop] : c.chunks)
            steps.append(state.apply(chunk, stop));
        EXPECT_EQ(steps, c.steps);
        EXPECT_EQ(state.stalledChunks, c.stalledAfter);
    }
}

TEST(ListBulkRuns, SumsTotalsAndProgress)
{
    ListBulkRunState state;
    // Without a total there is nothing to divide by, so progress is 0.
    EXPECT_EQ(state.progress(), 0.0);
    auto first = bulkChunk(10, {u"x"_qs, u"y"_qs});
    first.targetTotal = 40;
    first.failed = 2;
    state.apply(first, false);
    auto second = bulkChunk(10, {u"y"_qs});
    second.targetTotal = 99; // a total once set stays
    const BulkStep last = state.apply(second, true);
    EXPECT_EQ(last, BulkStep::finished(ListBulkStopReason::user));
    EXPECT_EQ(state.total, 40);
    EXPECT_EQ(state.processed, 20);
    EXPECT_EQ(state.failed, 2);
    EXPECT_EQ(state.remaining, 1);
    // The stopping chunk updates the remaining count to 1 but not the member ids, which are still
    // the two handed out by the first chunk.
    EXPECT_EQ(state.nextMemberIds, (QStringList{u"x"_qs, u"y"_qs}));
    // 20 processed of 40 gives 0.5; the later total of 99 would have given about 0.2.
    EXPECT_DOUBLE_EQ(state.progress(), 0.5);
    EXPECT_EQ(ListBulkRunState(0).progress(), 0.0);
    ListBulkRunState over(5);
    over.apply(bulkChunk(9, {}), false);
    // Nine processed of five would be 1.8, so progress is capped at 1.
    EXPECT_EQ(over.progress(), 1.0);
}

TEST(ListBulkRuns, SumsSaturateNearTheLimit)
{
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    ListBulkRunState state;
    // Adding top - 1 twice would overflow, which is undefined for signed integers, so the sums
    // stop at the limit. The skipped count checks the lower end the same way.
    auto huge = bulkChunk(top - 1, {u"a"_qs});
    huge.skipped = std::numeric_limits<qint64>::min();
    state.apply(huge, false);
    state.apply(huge, false);
    EXPECT_EQ(state.processed, top);
    EXPECT_EQ(state.succeeded, top);
    EXPECT_EQ(state.skipped, std::numeric_limits<qint64>::min());
    EXPECT_EQ(state.progress(), 0.0);
}

TEST(ListBulkRuns, ResultPayload)
{
    const ListBulkRunState fresh;
    const QVariantMap done = fresh.resultPayload(u"l1"_qs, u"add_tag"_qs, ListBulkStopReason::done);
    // A run without any chunk still yields all nine keys, stoppedFor among them.
    EXPECT_EQ(done.size(), 9);
    EXPECT_EQ(done.value(u"executed"_qs), QVariant(true));
    EXPECT_EQ(done.value(u"remaining"_qs).toLongLong(), 0);
    EXPECT_TRUE(done.value(u"stoppedFor"_qs).isNull());
    // Reading a missing key from a QVariantMap also gives a null variant, so the null check alone
    // would not prove that the key is there.
    EXPECT_TRUE(done.contains(u"stoppedFor"_qs));
    ListBulkRunState ran;
    ran.apply(bulkChunk(4, {u"a"_qs, u"b"_qs, u"c"_qs}, true), false);
    const QVariantMap limited = ran.resultPayload(u"l1"_qs, u"enrich"_qs, ListBulkStopReason::rateLimit);
    EXPECT_EQ(limited.value(u"stoppedFor"_qs), QVariant(u"rate_limit"_qs));
    EXPECT_EQ(limited.value(u"processed"_qs).toLongLong(), 4);
    EXPECT_EQ(limited.value(u"remaining"_qs).toLongLong(), 3);
    EXPECT_EQ(limited.value(u"action"_qs), QVariant(u"enrich"_qs));
    EXPECT_EQ(ran.resultPayload(u"l1"_qs, u"x"_qs, ListBulkStopReason::user).value(u"stoppedFor"_qs),
              QVariant(u"user"_qs));
}

} // namespace
} // namespace talvo::models
