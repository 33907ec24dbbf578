/*
 * Checks how a task record is read, written and judged against the clock. One complete JSON task
 * serves as the base: the decoding tests change a single key of it, and the due-date tests decode
 * it and then replace its two dates. Lenient fields fall back to a default while strict ones fail
 * the record. Later tests cover the request and response bodies, the wire names of the task types
 * and their labels in two languages.
 */
#include "Models/Tasks/ActionItem.h"
#include "Models/tests/ModelTesting.h"

#include "Support/Coding/WireText.h"
#include "TestSupport/TestClock.h"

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

// Holds non-default values for type, heat and backlog level, so a fallback is visible as a change.
// Dates appear both as milliseconds and as ISO text, and both forms must be read.
const QByteArray kTask = R"({"id":"t1","workspaceId":"w1","title":"Richiamare Rossi","dueDate":1714557600000,
    "sourceType":"manual","dealId":"d1","taskType":"call","isHot":true,"hotContext":"ha chiesto un preventivo",
    "createdAt":"2024-04-30T08:00:00Z","updatedAt":1714550400000,"backlogLevel":"active","assigneeId":"u2"})";

// The last three fields are the expected results. As a row edits one key only, the other two must
// still show what the base task holds.
struct LenientCase {
    const char* name;
    const char* key;
    const char* raw; // null: key removed
    TaskType taskType;
    bool isHot;
    std::optional<QString> backlogLevel;
};

// Type names match exactly, so "LinkedIn" becomes generic. The backlog level is trimmed and a
// blank one becomes absent, but its capitals are kept.
TEST(ActionItemDecoding, LenientFieldsFallBackToTheirDefaults)
{
    const LenientCase cases[] = {
        {"unknown type", "taskType", R"("sms")", TaskType::generic, true, QStringLiteral("active")},
        {"type as number", "taskType", "3", TaskType::generic, true, QStringLiteral("active")},
        {"type null", "taskType", "null", TaskType::generic, true, QStringLiteral("active")},
        {"type missing", "taskType", nullptr, TaskType::generic, true, QStringLiteral("active")},
        {"type other capitals", "taskType", R"("LinkedIn")", TaskType::generic, true, QStringLiteral("active")},
        {"type exact", "taskType", R"("linkedin")", TaskType::linkedin, true, QStringLiteral("active")},
        {"hot as text", "isHot", R"("true")", TaskType::call, false, QStringLiteral("active")},
        {"hot missing", "isHot", nullptr, TaskType::call, false, QStringLiteral("active")},
        {"backlog padded", "backlogLevel", "\"  frozen\\n\"", TaskType::call, true, QStringLiteral("frozen")},
        {"backlog blank", "backlogLevel", R"("   ")", TaskType::call, true, std::nullopt},
        {"backlog capitalised", "backlogLevel", R"("Frozen")", TaskType::call, true, QStringLiteral("Frozen")},
        {"backlog as number", "backlogLevel", "7", TaskType::call, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = decode<ActionItem>(withKey(kTask, c.key, c.raw));
        EXPECT_EQ(item.taskType, c.taskType);
        EXPECT_EQ(item.isHot, c.isHot);
        EXPECT_EQ(item.backlogLevel, c.backlogLevel);
        // The expectation is worked out from the level: "Frozen" is kept as text but is not one of
        // the two exact words, so that task is not in the backlog.
        EXPECT_EQ(item.isInBacklog(),
                  c.backlogLevel == QStringLiteral("frozen") || c.backlogLevel == QStringLiteral("active"));
    }
}

// Optional fields are strict about type as well: dealId may be missing, but the number 12 fails
// the task. The keys doneAt and sourceId are not in the base, so the edit adds them.
TEST(ActionItemDecoding, StrictFieldsFailTheRecord)
{
    const std::pair<const char*, const char*> failing[] = {
        {"dueDate", "true"}, {"doneAt", R"("domani")"}, {"dealId", "12"},       {"sourceId", "false"}, {"id", nullptr},
        {"title", "null"},   {"createdAt", nullptr},    {"sourceType", "null"}, {"workspaceId", "4"},
    };
    for (const auto& [key, raw] : failing) {
        SCOPED_TRACE(key);
        decodeFailure<ActionItem>(withKey(kTask, key, raw));
    }
    // An explicit null is accepted for the due date and reads as none.
    EXPECT_FALSE(decode<ActionItem>(withKey(kTask, "dueDate", "null")).dueDate);
}

TEST(ActionItemDecoding, RoundTripsAndEqualRecordsHashEqually)
{
    const auto item = decode<ActionItem>(kTask);
    EXPECT_EQ(item.dueDate, Date::fromMilliseconds(1714557600000.0));
    // 2024-04-30T08:00:00Z in the base equals 1714464000000 ms, which shows that the ISO form is
    // read as UTC.
    EXPECT_EQ(item.createdAt, Date::fromMilliseconds(1714464000000.0));
    const auto again = decode<ActionItem>(encodeJson(item));
    EXPECT_EQ(again, item);
    // Equal records must hash equally, or lookups in a hash container would miss them.
    EXPECT_EQ(qHash(again), qHash(item));
    EXPECT_FALSE(encodedKeys(item).contains(QStringLiteral("doneAt")));
    auto other = item;
    other.isHot = false;
    EXPECT_NE(other, item);
}

// A task built in code gets the same trimming as a decoded one. Without it " frozen\n" would not
// match the exact word that isInBacklog looks for.
TEST(ActionItemDecoding, InitializerNormalisesBacklogLikeDecoding)
{
    const ActionItem item(QStringLiteral("t"), QStringLiteral("w"), QStringLiteral("x"), std::nullopt, std::nullopt,
                          QStringLiteral("manual"), std::nullopt, std::nullopt, std::nullopt, TaskType::email, false,
                          std::nullopt, Date(), Date(), QStringLiteral(" frozen\n"), std::nullopt, std::nullopt);
    EXPECT_EQ(item.backlogLevel, QStringLiteral("frozen"));
    EXPECT_TRUE(item.isInBacklog());
}

// A named zone keeps the expected days independent of the zone of the machine that runs the tests.
const QTimeZone kRomeZone(QByteArrayLiteral("Europe/Rome"));

Date romeTime(int y, int m, int d, int h, int min)
{
    return Date::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, min), kRomeZone));
}

// Both dates are overwritten, and leaving out done makes the task open.
ActionItem taskDue(std::optional<Date> due, std::optional<Date> done = std::nullopt)
{
    auto item = decode<ActionItem>(kTask);
    item.dueDate = due;
    item.doneAt = done;
    return item;
}

// The window is one calendar day in the given zone, not 24 hours. From 10:00 on 28 March to 10:00
// on 29 March only 82,800 s pass, so 86,400 s lands on 11:00, outside it.
TEST(ActionItemDueDates, OneCalendarDayAcrossTheDaylightSavingChange)
{
    // On the eve of the spring change in Rome the next day has 23 hours.
    talvo::testing::TestClock clock(romeTime(2026, 3, 28, 10, 0));
    // Taken once and reused, so that "due exactly now" compares identical instants.
    const Date now = clock.now();
    struct Case {
        const char* name;
        std::optional<Date> due;
        std::optional<Date> done;
        bool overdue;
        bool withinDay;
    };
    // Both ends of the window count: a task due now or exactly one calendar day ahead is within
    // it, and one due now is not yet overdue. Once a task is done, neither answer is true.
    const Case cases[] = {
        {"due exactly now", now, std::nullopt, false, true},
        {"one calendar day ahead", romeTime(2026, 3, 29, 10, 0), std::nullopt, false, true},
        {"a minute past one calendar day", romeTime(2026, 3, 29, 10, 1), std::nullopt, false, false},
        {"a minute ago", romeTime(2026, 3, 28, 9, 59), std::nullopt, true, false},
        {"no due date", std::nullopt, std::nullopt, false, false},
        {"done, due a week ago", romeTime(2026, 3, 21, 10, 0), now, false, false},
        {"done, due now", now, now, false, false},
    };
    // 86,400 s after now falls after the calendar limit: it must not count.
    EXPECT_FALSE(taskDue(now.addingSeconds(86400.0)).isDueWithinDay(now, kRomeZone));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = taskDue(c.due, c.done);
        EXPECT_EQ(item.isOverdue(now), c.overdue);
        EXPECT_EQ(item.isDueWithinDay(now, kRomeZone), c.withinDay);
        EXPECT_EQ(item.isDone(), c.done.has_value());
    }
}

TEST(ActionItemBodies, PatchWritesOnlyWhatIsPresent)
{
    // A patch with nothing set is an empty object, so fields that were not touched are not sent as
    // null.
    ActionItemPatch patch;
    EXPECT_EQ(encodeJson(patch), QByteArray("{}"));
    patch.title = QStringLiteral("Nuovo titolo");
    EXPECT_EQ(encodedKeys(patch), QStringList{QStringLiteral("title")});
    patch.taskType = TaskType::linkedin;
    EXPECT_EQ(encodedKeys(patch), (QStringList{QStringLiteral("title"), QStringLiteral("taskType")}));
    // The lenient type rule holds for patches too: "fax" gives generic, and a null due date does
    // not fail the decoding.
    EXPECT_EQ(decode<ActionItemPatch>(R"({"taskType":"fax","dueDate":null})").taskType, TaskType::generic);

    const ActionItemInsert insert{QStringLiteral("Scrivere a Bianchi"), std::nullopt, QStringLiteral("d1"),
                                  std::nullopt, QStringLiteral("manual")};
    EXPECT_EQ(encodedKeys(insert),
              (QStringList{QStringLiteral("title"), QStringLiteral("dealId"), QStringLiteral("sourceType")}));
    EXPECT_EQ(decode<ActionItemInsert>(encodeJson(insert)), insert);
    // A title alone is not enough to read an insert.
    decodeFailure<ActionItemInsert>(R"({"title":"x"})");
}

TEST(ActionItemBodies, MutationResponseNeedsItsItem)
{
    const auto response = decode<ActionItemMutationResponse>("{\"item\":" + kTask + "}");
    EXPECT_FALSE(response.auditId);
    EXPECT_EQ(response.item.id, QStringLiteral("t1"));
    // The audit id may be missing, as above, but the item may not.
    decodeFailure<ActionItemMutationResponse>(R"({"auditId":"a1"})");
}

TEST(TaskTypeLabels, SymbolsAndRawValues)
{
    // Ties the wire name, the case and the symbol together, so a renamed name or symbol is noticed
    // here.
    const std::tuple<TaskType, const char*, const char*> cases[] = {
        {TaskType::call, "call", "phone.fill"},
        {TaskType::email, "email", "envelope.fill"},
        {TaskType::linkedin, "linkedin", "link"},
        {TaskType::generic, "generic", "circle.fill"},
    };
    for (const auto& [type, raw, symbol] : cases) {
        EXPECT_EQ(caseFromWire<TaskType>(QString::fromLatin1(raw)), type);
        EXPECT_EQ(systemImage(type), QString::fromLatin1(symbol));
    }
    // Here an unknown spelling gives no value. The fallback to generic belongs to the record
    // decoding.
    EXPECT_FALSE(caseFromWire<TaskType>(QStringLiteral("Call")));

    // label() follows the locale set last, so the call has to come before the expectations that
    // depend on it.
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    EXPECT_EQ(label(TaskType::call), "Call");
    EXPECT_EQ(label(TaskType::generic), "Other");
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    EXPECT_EQ(label(TaskType::call), "Chiamata");
    EXPECT_EQ(label(TaskType::generic), "Altro");
    EXPECT_EQ(label(TaskType::linkedin), "LinkedIn");
}

} // namespace
} // namespace talvo::models
