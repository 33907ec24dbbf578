/*
 * Checks how UnifiedTask decodes, encodes, compares and derives its flags. One complete JSON
 * record is the base, and most tests replace or remove a single key in it with withKey and decode
 * the result. A rule table states what a missing, null or mistyped key does, and
 * unifiedWithDefault builds the record expected when decoding survives. The other tests cover
 * fallbacks for unknown texts, the nested aiRun object, the keys written out and the copy made by
 * withAssignment.
 */
#include "Models/Tasks/UnifiedTask.h"
#include "Models/tests/ModelTesting.h"

#include <QSet>

namespace talvo::models {
namespace {

using testing::decode;
using testing::decodeFailure;
using testing::encodedKeys;
using testing::withKey;

// Fields that have a default hold a different value here, such as weight 2.5 and featured true.
// Otherwise a lost key could not be told from a decoded one. The rule tests below also rely on the
// action_item kind, the sequence source and the email type.
const QByteArray kUnifiedTask = R"({"id":"u1","kind":"action_item","title":"Inviare offerta","dueDate":1714557600000,
    "source":"sequence","taskType":"email","isHot":true,"hotContext":"ha aperto la mail","dealId":"d1",
    "dealTitle":"Acme","contactId":"c1","contactLabel":"Mario","contactPhone":"+39","contactEmail":"m@a.it",
    "contactLinkedinUrl":"https://l/in/m","companyPhone":"+3902","tier":"today","score":81.5,"whyUrgent":"scade oggi",
    "dealHealth":"good","notes":"n","weight":2.5,"weightedValue":1000,"importance":"closing","whyImportant":"chiude",
    "isCadence":true,"featured":true,"assigneeId":"m2","aiRun":{"state":"running","executor":"agent"},
    "delegatedByMemberId":"m1"})";

// Per field: fails when missing or null / fails on another JSON type; `other` is a value of another type.
struct UnifiedFieldRule {
    const char* key;
    bool missingFails;
    const char* other;
    bool otherFails;
};

// Three groups show up. Required keys fail in all forms. Optional keys such as dueDate may be
// missing or null but fail on a wrong type. From weight to delegatedByMemberId a wrong type is
// tolerated as well and gives the default. A value in the third column must have a type the field
// does not accept, or the row tests nothing.
const UnifiedFieldRule kUnifiedFieldRules[] = {
    {"id", true, "1", true},
    {"kind", true, "1", true},
    {"title", true, "true", true},
    {"dueDate", false, "true", true},
    {"source", true, "1", true},
    {"taskType", true, "1", true},
    {"isHot", true, R"("true")", true},
    {"hotContext", false, "1", true},
    {"dealId", false, "1", true},
    {"dealTitle", false, "1", true},
    {"contactId", false, "1", true},
    {"contactLabel", false, "1", true},
    {"contactPhone", false, "1", true},
    {"contactEmail", false, "1", true},
    {"contactLinkedinUrl", false, "1", true},
    {"companyPhone", false, "1", true},
    {"tier", true, "1", true},
    {"score", true, R"("81")", true},
    {"whyUrgent", true, "1", true},
    {"dealHealth", false, "1", true},
    {"notes", false, "[]", true},
    {"weight", false, R"("2")", false},
    {"weightedValue", false, R"("2")", false},
    {"importance", false, "3", false},
    {"whyImportant", false, "3", false},
    {"isCadence", false, "1", false},
    {"featured", false, R"("true")", false},
    {"assigneeId", false, "3", false},
    {"aiRun", false, R"("running")", false},
    {"delegatedByMemberId", false, "{}", false},
};

// The record with `key` at its decoding default (as a missing key gives it).
UnifiedTask unifiedWithDefault(UnifiedTask task, const std::string& key)
{
    // The key arrives as std::string, so these comparisons look at the characters and not at
    // pointers. A key without a branch returns the task unchanged, which would make the comparison
    // fail for a new optional field until it gets one here.
    if (key == "dueDate")
        task.dueDate.reset();
    if (key == "hotContext")
        task.hotContext.reset();
    if (key == "dealId")
        task.dealId.reset();
    if (key == "dealTitle")
        task.dealTitle.reset();
    if (key == "contactId")
        task.contactId.reset();
    if (key == "contactLabel")
        task.contactLabel.reset();
    if (key == "contactPhone")
        task.contactPhone.reset();
    if (key == "contactEmail")
        task.contactEmail.reset();
    if (key == "contactLinkedinUrl")
        task.contactLinkedinUrl.reset();
    if (key == "companyPhone")
        task.companyPhone.reset();
    if (key == "dealHealth")
        task.dealHealth.reset();
    if (key == "notes")
        task.notes.reset();
    // Weight falls back to plain 0, while weightedValue becomes absent; whyImportant likewise
    // turns into empty text and not into an absent value.
    if (key == "weight")
        task.weight = 0;
    if (key == "weightedValue")
        task.weightedValue.reset();
    if (key == "importance")
        task.importance.reset();
    if (key == "whyImportant")
        task.whyImportant.clear();
    if (key == "isCadence")
        task.isCadence = false;
    if (key == "featured")
        task.featured = false;
    if (key == "assigneeId")
        task.assigneeId.reset();
    if (key == "aiRun")
        task.aiRun.reset();
    if (key == "delegatedByMemberId")
        task.delegatedByMemberId.reset();
    return task;
}

TEST(UnifiedTaskDecoding, EachFieldMissingNullAndWrongType)
{
    const UnifiedTask full = decode<UnifiedTask>(kUnifiedTask);
    // Pins the number of rows, so dropping one by accident is noticed. A new field needs its own
    // row and a higher number here.
    ASSERT_EQ(std::size(kUnifiedFieldRules), 30u);
    for (const UnifiedFieldRule& rule : kUnifiedFieldRules) {
        SCOPED_TRACE(rule.key);
        // A null pointer makes withKey remove the key, while the text "null" writes a JSON null.
        // Both forms must lead to the same result.
        const std::pair<const char*, const char*> forms[] = {{"missing", nullptr}, {"null", "null"}};
        for (const auto& [form, raw] : forms) {
            SCOPED_TRACE(form);
            const QByteArray json = withKey(kUnifiedTask, rule.key, raw);
            if (rule.missingFails)
                decodeFailure<UnifiedTask>(json);
            else
                EXPECT_EQ(decode<UnifiedTask>(json), unifiedWithDefault(full, rule.key));
        }
        SCOPED_TRACE("wrong type");
        const QByteArray wrong = withKey(kUnifiedTask, rule.key, rule.other);
        // The expected record is the one used for a missing key, so a tolerated wrong type must
        // leave the other fields as they were.
        if (rule.otherFails)
            decodeFailure<UnifiedTask>(wrong);
        else
            EXPECT_EQ(decode<UnifiedTask>(wrong), unifiedWithDefault(full, rule.key));
    }
}

TEST(UnifiedTaskDecoding, UnknownEnumerationTextsFallBack)
{
    // Unknown text is not preserved: "urgent" decodes as someday and is written back as "someday".
    const auto tier = decode<UnifiedTask>(withKey(kUnifiedTask, "tier", R"("urgent")"));
    EXPECT_EQ(tier.tier, TaskTier::someday);
    EXPECT_EQ(parseJson(encodeJson(tier)).as_object().at("tier").as_string(), "someday");
    EXPECT_EQ(decode<UnifiedTask>(withKey(kUnifiedTask, "kind", R"("unknown")")).kind, TaskKind::unknown);
    // Matching is case sensitive, so "Deal" is not the known "deal".
    EXPECT_EQ(decode<UnifiedTask>(withKey(kUnifiedTask, "kind", R"("Deal")")).kind, TaskKind::unknown);
    EXPECT_EQ(decode<UnifiedTask>(withKey(kUnifiedTask, "taskType", R"("sms")")).taskType, TaskType::generic);
    // An unknown importance text gives the unknown case, whereas a number in the same key gives no
    // importance at all.
    EXPECT_EQ(decode<UnifiedTask>(withKey(kUnifiedTask, "importance", R"("vip")")).importance, TaskImportance::unknown);
    decodeFailure<UnifiedTask>("[]");
}

TEST(UnifiedTaskDecoding, AiRunReadsFromAnyObject)
{
    // An empty object still counts as a run with default values; only a value that is not an
    // object makes aiRun absent.
    EXPECT_EQ(decode<UnifiedTask>(withKey(kUnifiedTask, "aiRun", "{}")).aiRun, TaskAiRun{});
    const auto numbered =
        decode<UnifiedTask>(withKey(kUnifiedTask, "aiRun", R"({"state":3,"executor":"x","error":"e"})"));
    // A state of the wrong type becomes unknown without losing the executor and error beside it.
    EXPECT_EQ(numbered.aiRun, (TaskAiRun{TaskAiRunState::unknown, u"x"_qs, u"e"_qs}));
    EXPECT_EQ(decode<UnifiedTask>(withKey(kUnifiedTask, "aiRun", R"({"state":"paused"})")).aiRun->state,
              TaskAiRunState::unknown);
    // Only queued and running count as active; a proposed run does not.
    const std::pair<TaskAiRunState, bool> active[] = {
        {TaskAiRunState::queued, true}, {TaskAiRunState::running, true}, {TaskAiRunState::proposed, false},
        {TaskAiRunState::done, false},  {TaskAiRunState::failed, false}, {TaskAiRunState::unknown, false},
    };
    for (const auto& [state, expected] : active)
        EXPECT_EQ(isActive(state), expected);
}

TEST(UnifiedTaskEncoding, DefaultsWrittenAbsentsLeftOut)
{
    // The input holds just the nine required keys. Encoding adds weight, whyImportant, isCadence
    // and featured, which have plain defaults, and leaves out the optional fields that hold
    // nothing.
    const auto sparse = decode<UnifiedTask>(R"({"id":"u2","kind":"deal","title":"t","source":"crm","taskType":"call",
        "isHot":false,"tier":"later","score":1,"whyUrgent":"w"})");
    EXPECT_EQ(
        encodedKeys(sparse),
        (QStringList{u"id"_qs, u"kind"_qs, u"title"_qs, u"source"_qs, u"taskType"_qs, u"isHot"_qs, u"tier"_qs,
                     u"score"_qs, u"whyUrgent"_qs, u"weight"_qs, u"whyImportant"_qs, u"isCadence"_qs, u"featured"_qs}));
    EXPECT_EQ(parseJson(encodeJson(sparse)).as_object().at("whyImportant").as_string(), "");
    const auto full = decode<UnifiedTask>(kUnifiedTask);
    EXPECT_EQ(decode<UnifiedTask>(encodeJson(full)), full);
    TaskAiRun run{TaskAiRunState::done, std::nullopt, std::nullopt};
    EXPECT_TRUE(testing::sameJson(encodeJson(run), R"({"state":"done"})"));
}

TEST(UnifiedTaskRules, DerivedTestsAndAssignmentCopy)
{
    const auto base = decode<UnifiedTask>(kUnifiedTask);
    EXPECT_TRUE(base.isActionItem());
    EXPECT_FALSE(base.isOverdue());
    EXPECT_TRUE(decode<UnifiedTask>(withKey(kUnifiedTask, "tier", R"("overdue")")).isOverdue());
    struct Case {
        const char* name;
        const char* key;
        const char* raw;
        bool expected;
    };
    // All conditions must hold together: an action item, the exact source "sequence", the email
    // type and a contact id that is not empty. The id is not trimmed, so a single blank passes.
    const Case cases[] = {
        {"as sent", "id", R"("u1")", true},
        {"source case", "source", R"("Sequence")", false},
        {"source padded", "source", R"(" sequence")", false},
        {"call", "taskType", R"("call")", false},
        {"deal", "kind", R"("deal")", false},
        {"empty contact", "contactId", R"("")", false},
        {"no contact", "contactId", nullptr, false},
        {"one-blank contact", "contactId", R"(" ")", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode<UnifiedTask>(withKey(kUnifiedTask, c.key, c.raw)).isSequenceEmailForContact(), c.expected);
    }
    // An empty argument clears the field instead of keeping the old value. The delegating member
    // is not touched, and the base record stays as it was because the change is made on a copy.
    const auto cleared = base.withAssignment(std::nullopt, std::nullopt);
    EXPECT_FALSE(cleared.assigneeId);
    EXPECT_FALSE(cleared.aiRun);
    EXPECT_EQ(cleared.delegatedByMemberId, u"m1"_qs);
    EXPECT_EQ(base.assigneeId, u"m2"_qs);
    const auto assigned = base.withAssignment(u"m3"_qs, TaskAiRun{TaskAiRunState::queued, std::nullopt, std::nullopt});
    EXPECT_EQ(assigned.assigneeId, u"m3"_qs);
    // Putting the old assignee and run back must restore equality, which shows that the copy
    // changed nothing else.
    EXPECT_EQ(assigned.withAssignment(base.assigneeId, base.aiRun), base);
    auto featured = base;
    featured.featured = !base.featured;
    EXPECT_NE(featured, base);
    EXPECT_EQ(qHash(base.withAssignment(base.assigneeId, base.aiRun)), qHash(base));
    // Different records may in general share a hash; this line holds only while featured takes
    // part in qHash.
    EXPECT_NE(qHash(featured), qHash(base));
}

} // namespace
} // namespace talvo::models
