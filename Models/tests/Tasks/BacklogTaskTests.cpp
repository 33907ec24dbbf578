/*
 * Tests the backlog's task records, the age at which a frozen task counts as stale, and the bodies
 * exchanged for a task reset and for bulk backlog moves. The theme throughout is the line between
 * lenient and strict reading: a bad optional value falls back to a default, whereas a missing id
 * or timestamp fails the record. Lists of records are taken whole or emptied. Staleness is tested
 * with explicit moments and zones, so the result doesn't depend on the machine's clock or zone.
 */
#include "Models/Tasks/BacklogTask.h"
#include "Models/Tasks/TaskReset.h"
#include "Models/tests/ModelTesting.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::encodedKeys;
using testing::withKey;

// A complete item with non-default values, so that a field falling back to its default can be told
// from one read correctly.
const QByteArray kBacklogItem = R"({"id":"t1","title":"Richiamare","taskType":"call","sourceType":"ai",
    "isHot":true,"dueDate":1714557600000,"createdAt":"2024-04-30T08:00:00Z","updatedAt":1714550400000,
    "backlogLevel":"frozen","backlogAt":1714550400000,"dealId":"d1","keepScore":12,"keepReasons":["recent"]})";

// The zone is a parameter because the staleness test needs the same wall-clock time in Rome and in
// UTC.
Date backlogMoment(int year, int month, int day, int hour, int minute, const QTimeZone& zone)
{
    return Date::fromQDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute), zone));
}

// Covers fields that may be damaged without losing the item. A row edits one key and checks the
// field it affects.
TEST(BacklogTaskDecoding, LenientFieldsTakeTheirDefaults)
{
    // A null raw removes the key. The check is a function because the rows look at fields of
    // different types.
    struct Case {
        const char* name;
        const char* key;
        const char* raw;
        std::function<void(const BacklogTaskItem&)> check;
    };
    // A half in the score rounds away from zero, so 12.5 gives 13 and -12.5 gives -13. A score
    // that is text or doesn't fit 64 bits is dropped rather than converted or clamped.
    const Case cases[] = {
        {"score rounds up", "keepScore", "12.5", [](const auto& i) { EXPECT_EQ(i.keepScore, 13); }},
        {"score rounds down", "keepScore", "-12.5", [](const auto& i) { EXPECT_EQ(i.keepScore, -13); }},
        {"score whole", "keepScore", "12", [](const auto& i) { EXPECT_EQ(i.keepScore, 12); }},
        {"score as text", "keepScore", R"("12")", [](const auto& i) { EXPECT_FALSE(i.keepScore); }},
        {"score beyond 64 bits", "keepScore", "1e300", [](const auto& i) { EXPECT_FALSE(i.keepScore); }},
        {"reasons with unknown words", "keepReasons", R"(["due_soon","later","recent","due_soon"])",
         [](const auto& i) {
             // The unknown word "later" is skipped, while order and the repeated due_soon are
             // kept. In the next row an element that isn't text empties the whole list.
             EXPECT_EQ(i.keepReasons,
                       (TaskKeepReasons{TaskKeepReason::dueSoon, TaskKeepReason::recent, TaskKeepReason::dueSoon}));
         }},
        {"reasons with a number", "keepReasons", R"(["due_soon",3])",
         [](const auto& i) { EXPECT_TRUE(i.keepReasons.isEmpty()); }},
        {"reasons not a list", "keepReasons", R"("due_soon")",
         [](const auto& i) { EXPECT_TRUE(i.keepReasons.isEmpty()); }},
        {"level capitals", "backlogLevel", R"("FROZEN")", [](const auto& i) { EXPECT_FALSE(i.backlogLevel); }},
        {"level active", "backlogLevel", R"("active")",
         [](const auto& i) { EXPECT_EQ(i.backlogLevel, BacklogLevel::active); }},
        {"type unknown", "taskType", R"("sms")", [](const auto& i) { EXPECT_EQ(i.taskType, TaskType::generic); }},
        {"type number", "taskType", "5", [](const auto& i) { EXPECT_EQ(i.taskType, TaskType::generic); }},
        {"title null", "title", "null", [](const auto& i) { EXPECT_EQ(i.title, QString()); }},
        {"source missing", "sourceType", nullptr, [](const auto& i) { EXPECT_EQ(i.sourceType, u"manual"_qs); }},
        {"hot as text", "isHot", R"("yes")", [](const auto& i) { EXPECT_FALSE(i.isHot); }},
        {"due date bad", "dueDate", R"("domani")", [](const auto& i) { EXPECT_FALSE(i.dueDate); }},
        {"due date iso", "dueDate", R"("2024-05-01T10:00:00Z")",
         [](const auto& i) { EXPECT_EQ(i.dueDate, Date::fromMilliseconds(1714557600000.0)); }},
        {"deal id number", "dealId", "4", [](const auto& i) { EXPECT_FALSE(i.dealId); }},
        {"extra key", "surprise", "[1]", [](const auto& i) { EXPECT_EQ(i.id, u"t1"_qs); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.check(decode<BacklogTaskItem>(withKey(kBacklogItem, c.key, c.raw)));
    }
    const auto full = decode<BacklogTaskItem>(kBacklogItem);
    EXPECT_EQ(full.createdAt, Date::fromMilliseconds(1714464000000.0));
}

// Without an id and both timestamps there is no usable item, so these fields have no fallback.
TEST(BacklogTaskDecoding, RequiredFieldsFailTheItem)
{
    const std::pair<const char*, const char*> cases[] = {
        {"id", nullptr}, {"id", "7"}, {"createdAt", nullptr}, {"createdAt", "null"}, {"updatedAt", R"("ieri")"},
    };
    for (const auto& [key, raw] : cases) {
        // Two keys occur twice in the table, so the raw value is part of the trace.
        SCOPED_TRACE(std::string(key) + (raw ? raw : " missing"));
        decodeFailure<BacklogTaskItem>(withKey(kBacklogItem, key, raw));
    }
    // Read on their own, these enums reject unknown words. The leniency seen in the item comes
    // from the item's decoding.
    EXPECT_THROW(decodeJson<BacklogLevel>(QByteArray(R"("Frozen")")), DecodeError);
    EXPECT_THROW(decodeJson<TaskKeepReason>(QByteArray(R"("later")")), DecodeError);
}

// Plain fields are written even at their defaults, and optional ones only when set. An empty list
// of reasons is left out as well.
TEST(BacklogTaskEncoding, WritesOnlyWhatIsPresent)
{
    BacklogTaskItem item;
    item.id = u"t9"_qs;
    item.createdAt = Date::fromMilliseconds(1000);
    item.updatedAt = Date::fromMilliseconds(2000);
    EXPECT_EQ(encodedKeys(item),
              (QStringList{u"id"_qs, u"title"_qs, u"taskType"_qs, u"sourceType"_qs, u"isHot"_qs, u"createdAt"_qs,
                           u"updatedAt"_qs}));
    // The expected text contains a line break, so the comparison is by JSON content and not by
    // bytes. Dates are written as milliseconds whichever form they were read in.
    EXPECT_TRUE(testing::sameJson(encodeJson(item),
                                  R"({"id":"t9","title":"","taskType":"generic","sourceType":"manual","isHot":false,
            "createdAt":1000,"updatedAt":2000})"));
    const auto full = decode<BacklogTaskItem>(kBacklogItem);
    EXPECT_EQ(decode<BacklogTaskItem>(encodeJson(full)), full);
    EXPECT_TRUE(encodedKeys(full).contains(u"keepReasons"_qs));
}

// A frozen task is stale after more than 90 calendar days, counted between dates in the given zone
// and not in blocks of 24 hours.
TEST(BacklogTaskStaleness, CountsCalendarDaysInTheZone)
{
    const QTimeZone rome("Europe/Rome");
    // Stops here if the system doesn't know the zone, since the moments built below would be
    // meaningless.
    ASSERT_TRUE(rome.isValid());
    BacklogTaskItem item;
    item.backlogLevel = BacklogLevel::frozen;
    struct Case {
        const char* name;
        Date frozenAt;
        Date now;
        bool stale;
    };
    // From 1 January to 1 April 2025 is 90 days, so not yet stale, and 2 April makes 91. In the
    // second row only 89 days, 23 hours and 2 minutes pass between 23:59 and 00:01, yet the dates
    // are 91 apart and the task is stale.
    const Case cases[] = {
        {"90 days, late then early", backlogMoment(2025, 1, 1, 23, 59, rome), backlogMoment(2025, 4, 1, 0, 1, rome),
         false},
        {"91 days, late then early", backlogMoment(2025, 1, 1, 23, 59, rome), backlogMoment(2025, 4, 2, 0, 1, rome),
         true},
        {"91 days, early then late", backlogMoment(2025, 1, 1, 0, 1, rome), backlogMoment(2025, 4, 2, 23, 59, rome),
         true},
        // Across 30 March 2025 (a 23-hour day in Rome): still 90 calendar days.
        {"90 days across the spring change", backlogMoment(2025, 3, 1, 0, 30, rome),
         backlogMoment(2025, 5, 30, 0, 10, rome), false},
        {"91 days across the spring change", backlogMoment(2025, 3, 1, 0, 30, rome),
         backlogMoment(2025, 5, 31, 0, 10, rome), true},
        {"future freeze", backlogMoment(2026, 1, 1, 12, 0, rome), backlogMoment(2025, 1, 1, 12, 0, rome), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One item is reused, and only the moment of freezing changes from row to row.
        item.backlogAt = c.frozenAt;
        EXPECT_EQ(item.isStaleFrozen(c.now, rome), c.stale);
    }
    // The day of the freeze is the day of the zone passed in: 23:30 UTC is already tomorrow in Rome.
    item.backlogAt = backlogMoment(2025, 1, 1, 23, 30, QTimeZone::utc());
    // In Rome the freeze falls at 00:30 on 2 January, 90 days before 2 April. In UTC it is still 1
    // January, which makes 91 days, so the same two moments give opposite answers.
    EXPECT_FALSE(item.isStaleFrozen(backlogMoment(2025, 4, 2, 12, 0, rome), rome));
    EXPECT_TRUE(item.isStaleFrozen(backlogMoment(2025, 4, 2, 12, 0, rome), QTimeZone::utc()));

    const Date old = backlogMoment(2020, 1, 1, 0, 0, rome);
    const Date now = backlogMoment(2025, 1, 1, 0, 0, rome);
    // Five years old, so age alone would make it stale. The checks below show that the level must
    // also be frozen and the freeze date must be present.
    item.backlogAt = old;
    item.backlogLevel = BacklogLevel::active;
    EXPECT_FALSE(item.isStaleFrozen(now, rome));
    item.backlogLevel.reset();
    EXPECT_FALSE(item.isStaleFrozen(now, rome));
    item.backlogLevel = BacklogLevel::frozen;
    item.backlogAt.reset();
    EXPECT_FALSE(item.isStaleFrozen(now, rome));
}

// The signal is read with full leniency: an empty object is valid and gives the default counts and
// a cap of 15.
TEST(TaskResetBodies, SignalDefaults)
{
    const auto empty = decode<TaskResetSignal>("{}");
    EXPECT_EQ(empty, TaskResetSignal{});
    EXPECT_EQ(empty.activeCap, 15);
    EXPECT_FALSE(empty.reason);
    const auto full = decode<TaskResetSignal>(R"({"openCount":40,"overdueCount":30,"staleOverdueCount":5,
        "suggestReset":true,"reason":"mostly_overdue","backlog":{"frozen":7},"activeCap":12,
        "lastReset":{"id":"r1","createdAt":"2025-01-01T00:00:00Z","undoable":true}})");
    EXPECT_EQ(full.reason, TaskResetSuggestReason::mostlyOverdue);
    // A backlog object with a single count is accepted, and the counts it doesn't name are zero.
    EXPECT_EQ(full.backlog, (BacklogCounts{0, 7, 0}));
    EXPECT_EQ(full.activeCap, 12);
    ASSERT_TRUE(full.lastReset);
    EXPECT_TRUE(full.lastReset->undoable);
    EXPECT_EQ(decode<TaskResetSignal>(encodeJson(full)), full);

    // Damages several fields at once, and the signal still decodes. The stamp lacks undoable and
    // is dropped as a whole, and the count 3.5 becomes 0 instead of being rounded as keepScore is.
    const auto odd = decode<TaskResetSignal>(
        R"({"reason":"later","lastReset":{"id":"r1","createdAt":1},"openCount":3.5,"overdueCount":"3","backlog":"x"})");
    EXPECT_FALSE(odd.reason);
    EXPECT_FALSE(odd.lastReset);
    EXPECT_EQ(odd.openCount, 0);
    EXPECT_EQ(odd.overdueCount, 0);
    EXPECT_EQ(odd.backlog, BacklogCounts{});
    // Neither reason nor lastReset is written while unset, but zero counts and the cap are.
    EXPECT_EQ(encodedKeys(TaskResetSignal{}),
              (QStringList{u"openCount"_qs, u"overdueCount"_qs, u"staleOverdueCount"_qs, u"suggestReset"_qs,
                           u"backlog"_qs, u"activeCap"_qs}));
    EXPECT_THROW(decodeJson<TaskResetSuggestReason>(QByteArray(R"("later")")), DecodeError);
}

TEST(TaskResetBodies, PreviewResetAndUndo)
{
    // Item b has no createdAt. That empties the eligible list, including the valid item a, but
    // leaves the rest of the preview intact.
    const auto preview = decode<TaskResetPreview>(
        R"({"eligible":[{"id":"a","createdAt":1,"updatedAt":2},{"id":"b","updatedAt":2}],
            "suggestedKeepIds":["a"],"excluded":{"hot":2},"activeSlotsFree":4})");
    EXPECT_TRUE(preview.eligible.isEmpty());
    EXPECT_EQ(preview.suggestedKeepIds, QStringList{u"a"_qs});
    EXPECT_EQ(preview.excluded, (TaskResetExclusions{0, 2}));
    EXPECT_EQ(preview.activeCap, 15);
    EXPECT_EQ(preview.activeSlotsFree, 4);
    // The same item a alone is kept, which shows that b caused the empty list above.
    const auto good = decode<TaskResetPreview>(R"({"eligible":[{"id":"a","createdAt":1,"updatedAt":2}]})");
    ASSERT_EQ(good.eligible.size(), 1);

    // The request is strict, unlike the preview: a missing list or one non-text id fails it, so a
    // damaged selection can't pass for a shorter one.
    EXPECT_EQ(decode<TaskResetRequest>(R"({"keepIds":["a","b"]})").keepIds, (QStringList{u"a"_qs, u"b"_qs}));
    decodeFailure<TaskResetRequest>("{}");
    decodeFailure<TaskResetRequest>(R"({"keepIds":["a",1]})");
    EXPECT_TRUE(testing::sameJson(encodeJson(TaskResetRequest{{u"a"_qs}}), R"({"keepIds":["a"]})"));

    // A null excluded and the missing count read as empty and zero. The reset id has no fallback.
    const auto result = decode<TaskResetResult>(R"({"resetId":"r1","frozen":20,"excluded":null})");
    EXPECT_EQ(result, (TaskResetResult{u"r1"_qs, 20, 0, {}}));
    decodeFailure<TaskResetResult>(R"({"frozen":20})");
    EXPECT_EQ(decode<TaskResetUndoResult>(R"({"resetId":"r1","restored":20})").restored, 20);
    decodeFailure<TaskResetUndoResult>(R"({"resetId":"r1"})");
    // A fraction is refused here, not rounded or replaced by zero.
    decodeFailure<TaskResetUndoResult>(R"({"resetId":"r1","restored":2.5})");
    // The stamp without undoable fails when read directly. Only the enclosing signal turns that
    // failure into an absent lastReset.
    decodeFailure<TaskResetStamp>(R"({"id":"r1","createdAt":1})");
}

// The list response falls back to frozen when the level is missing or has other capitals. The move
// request must name a known level and its ids, or it fails.
TEST(TaskResetBodies, BacklogListAndBulkOperations)
{
    const auto empty = decode<BacklogListResponse>("{}");
    EXPECT_EQ(empty.level, BacklogLevel::frozen);
    EXPECT_TRUE(empty.items.isEmpty());
    EXPECT_EQ(empty.activeCap, 15);
    EXPECT_EQ(decode<BacklogListResponse>(R"({"level":"Active"})").level, BacklogLevel::frozen);
    EXPECT_EQ(decode<BacklogListResponse>(R"({"level":"active","counts":{"active":3}})").counts.active, 3);

    EXPECT_EQ(decode<BacklogMoveRequest>(R"({"ids":["a"],"level":"active"})").level, BacklogLevel::active);
    decodeFailure<BacklogMoveRequest>(R"({"ids":["a"],"level":"archived"})");
    decodeFailure<BacklogMoveRequest>(R"({"level":"frozen"})");
    decodeFailure<BacklogCloseStaleRequest>("{}");

    // A pull accepts missing ids as an empty list and an unreadable due date as none, and an unset
    // date is not written.
    const auto pull = decode<BacklogPullRequest>(R"({"dueDate":"nope"})");
    EXPECT_TRUE(pull.ids.isEmpty());
    EXPECT_FALSE(pull.dueDate);
    EXPECT_EQ(encodedKeys(BacklogPullRequest{{u"a"_qs}, std::nullopt}), QStringList{u"ids"_qs});
    EXPECT_TRUE(testing::sameJson(encodeJson(BacklogPullRequest{{u"a"_qs}, Date::fromMilliseconds(5000)}),
                                  R"({"ids":["a"],"dueDate":5000})"));

    // An unfamiliar reason maps to unknown, so a new word doesn't break the result, but a reason
    // that isn't text fails the skip.
    EXPECT_EQ(decode<BacklogSkip>(R"({"id":"a","reason":"locked"})").reason, BacklogSkipReason::unknown);
    decodeFailure<BacklogSkip>(R"({"id":"a","reason":4})");

    const auto moved = decode<BacklogBulkResult>(R"({"moved":2})");
    EXPECT_TRUE(moved.skipped.isEmpty());
    EXPECT_FALSE(moved.hitCap());
    const auto capped = decode<BacklogBulkResult>(
        R"({"moved":2,"skipped":[{"id":"b","reason":"cap_reached"},{"id":"x","reason":"not_found"}]})");
    // One skip with cap_reached among others is enough for hitCap.
    EXPECT_TRUE(capped.hitCap());
    // The moved ids are the requested ones minus the skipped ones, in the order asked. Skipping b
    // removes both of its occurrences, and the skipped x, which was not requested, has no effect,
    // leaving a and c.
    EXPECT_EQ(capped.movedIds({u"a"_qs, u"b"_qs, u"c"_qs, u"b"_qs}), (QStringList{u"a"_qs, u"c"_qs}));
    // A skip without a reason is invalid, so the list is emptied while the result itself still
    // decodes.
    EXPECT_TRUE(decode<BacklogBulkResult>(R"({"skipped":[{"id":"b"}]})").skipped.isEmpty());
}

} // namespace
} // namespace talvo::models
