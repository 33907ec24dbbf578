/*
 * Models a task-list entry as one flat struct, with small enums around it and a nested record for
 * an AI run. Decoding goes through fields(): a strict field has to be readable, while a lenient
 * one falls back to the member's initial value. Enum texts pass through enumTable(), where an
 * unrecognised text becomes unknown, or someday for the tier. Entries are then handled as values:
 * the tests only read them, and withAssignment() returns a changed copy.
 */
#pragma once

// One entry of the unified task list: the service merges action items and
// deal entries into one ranked list and does all the ranking; the client
// reads the entry (the first twenty-one fields strictly, the rest with
// defaults), writes it back and answers a few tests about it.

#include "Models/Tasks/ActionItem.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// unknown lets an entry of an unrecognised kind still load; isActionItem() is false for it, and so
// is isSequenceEmailForContact().
enum class TaskKind { actionItem, deal, unknown };

// Only the argument's type matters, for choosing the overload. The static table is built once and
// returned by reference.
inline const EnumTable<TaskKind>& enumTable(TaskKind)
{
    static const auto table = EnumTable<TaskKind>::withUnknown(TaskKind::unknown,
                                                               {
                                                                   {TaskKind::actionItem, "action_item"},
                                                                   {TaskKind::deal, "deal"},
                                                                   {TaskKind::unknown, "unknown"},
                                                               });
    return table;
}

// The urgency bucket; an unknown text reads as `someday`.
enum class TaskTier { overdue, today, soon, later, someday };

inline const EnumTable<TaskTier>& enumTable(TaskTier)
{
    // withFallback instead of withUnknown: the tier has no unknown value, so a text such as
    // "tomorrow" lands in someday and isOverdue() is false.
    static const auto table = EnumTable<TaskTier>::withFallback(TaskTier::someday,
                                                                {
                                                                    {TaskTier::overdue, "overdue"},
                                                                    {TaskTier::today, "today"},
                                                                    {TaskTier::soon, "soon"},
                                                                    {TaskTier::later, "later"},
                                                                    {TaskTier::someday, "someday"},
                                                                });
    return table;
}

// UnifiedTask holds this as an optional, which separates no importance at all (absent) from one
// whose text isn't recognised (unknown).
enum class TaskImportance { hot, quote, closing, stalled, atRisk, value, closingMove, dealAtStake, unknown };

inline const EnumTable<TaskImportance>& enumTable(TaskImportance)
{
    static const auto table = EnumTable<TaskImportance>::withUnknown(TaskImportance::unknown,
                                                                     {
                                                                         {TaskImportance::hot, "hot"},
                                                                         {TaskImportance::quote, "quote"},
                                                                         {TaskImportance::closing, "closing"},
                                                                         {TaskImportance::stalled, "stalled"},
                                                                         {TaskImportance::atRisk, "at_risk"},
                                                                         {TaskImportance::value, "value"},
                                                                         {TaskImportance::closingMove, "closing_move"},
                                                                         {TaskImportance::dealAtStake, "deal_at_stake"},
                                                                         {TaskImportance::unknown, "unknown"},
                                                                     });
    return table;
}

// Only the first two states count for isActive(). A new state that means work in progress has to
// be added there as well as to the table below.
enum class TaskAiRunState { queued, running, proposed, done, failed, unknown };

inline const EnumTable<TaskAiRunState>& enumTable(TaskAiRunState)
{
    static const auto table = EnumTable<TaskAiRunState>::withUnknown(TaskAiRunState::unknown,
                                                                     {
                                                                         {TaskAiRunState::queued, "queued"},
                                                                         {TaskAiRunState::running, "running"},
                                                                         {TaskAiRunState::proposed, "proposed"},
                                                                         {TaskAiRunState::done, "done"},
                                                                         {TaskAiRunState::failed, "failed"},
                                                                         {TaskAiRunState::unknown, "unknown"},
                                                                     });
    return table;
}

// Queued or running.
bool isActive(TaskAiRunState state);

// Any object reads: a missing or unreadable state is `unknown`.
struct TaskAiRun {
    // The text "paused" gives unknown, for which isActive() is false; executor and error are still
    // read.
    TaskAiRunState state = TaskAiRunState::unknown;
    std::optional<QString> executor;
    std::optional<QString> error;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.state, "state", Field::lenient);
        v(r.executor, "executor", Field::lenient);
        v(r.error, "error", Field::lenient);
    }
    friend bool operator==(const TaskAiRun&, const TaskAiRun&) = default;
};

// Built member by member, in declaration order (aggregate initialisation); no member is
// left to a default by the service's contract, the defaults below are those of decoding.
struct UnifiedTask {
    // Many neighbouring members share a type, so inserting or swapping one can shift values in a
    // positional initialiser without a compile error.
    QString id;
    // For a strict field such as this one, the initial value shows only in an entry built in code
    // without it, since decoding has to supply one.
    TaskKind kind = TaskKind::unknown;
    QString title;
    std::optional<Date> dueDate;
    QString source;
    TaskType taskType = TaskType::generic;
    bool isHot = false;
    std::optional<QString> hotContext;
    std::optional<QString> dealId;
    std::optional<QString> dealTitle;
    std::optional<QString> contactId;
    std::optional<QString> contactLabel;
    std::optional<QString> contactPhone;
    std::optional<QString> contactEmail;
    std::optional<QString> contactLinkedinUrl;
    std::optional<QString> companyPhone;
    TaskTier tier = TaskTier::someday;
    double score = 0;
    QString whyUrgent;
    std::optional<QString> dealHealth;
    std::optional<QString> notes;
    double weight = 0;
    // Optional where weight is not, so a missing value stays distinct from a value of 0.
    std::optional<double> weightedValue;
    std::optional<TaskImportance> importance;
    QString whyImportant;
    bool isCadence = false;
    bool featured = false;
    std::optional<QString> assigneeId;
    std::optional<TaskAiRun> aiRun;
    // withAssignment() leaves this as it is, even when it replaces the assignee.
    std::optional<QString> delegatedByMemberId;

    bool isActionItem() const { return kind == TaskKind::actionItem; }
    // Follows the tier alone and never looks at dueDate: an entry with a past dueDate and tier
    // today isn't overdue.
    bool isOverdue() const { return tier == TaskTier::overdue; }
    // An action item of source "sequence" (exactly), of type e-mail, with a contact id that is not empty.
    bool isSequenceEmailForContact() const;
    // A copy with these two fields replaced (absent clears them).
    UnifiedTask withAssignment(std::optional<QString> assigneeId, std::optional<TaskAiRun> aiRun) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.kind, "kind");
        v(r.title, "title");
        v(r.dueDate, "dueDate");
        v(r.source, "source");
        v(r.taskType, "taskType");
        v(r.isHot, "isHot");
        v(r.hotContext, "hotContext");
        v(r.dealId, "dealId");
        v(r.dealTitle, "dealTitle");
        v(r.contactId, "contactId");
        v(r.contactLabel, "contactLabel");
        v(r.contactPhone, "contactPhone");
        v(r.contactEmail, "contactEmail");
        v(r.contactLinkedinUrl, "contactLinkedinUrl");
        v(r.companyPhone, "companyPhone");
        v(r.tier, "tier");
        v(r.score, "score");
        v(r.whyUrgent, "whyUrgent");
        v(r.dealHealth, "dealHealth");
        v(r.notes, "notes");
        // Lenient from here down, so an entry without these keys still loads. A field added later
        // belongs in this group if some answers may lack it.
        v(r.weight, "weight", Field::lenient);
        v(r.weightedValue, "weightedValue", Field::lenient);
        v(r.importance, "importance", Field::lenient);
        v(r.whyImportant, "whyImportant", Field::lenient);
        v(r.isCadence, "isCadence", Field::lenient);
        v(r.featured, "featured", Field::lenient);
        v(r.assigneeId, "assigneeId", Field::lenient);
        // An object gives a run, with state unknown if need be; anything that isn't an object
        // leaves aiRun absent.
        v(r.aiRun, "aiRun", Field::lenient);
        v(r.delegatedByMemberId, "delegatedByMemberId", Field::lenient);
    }
    // Memberwise, with the doubles compared exactly: two entries that differ only in the last
    // digit of score are unequal.
    friend bool operator==(const UnifiedTask&, const UnifiedTask&) = default;
};

} // namespace talvo::models

// TaskAiRun has a codec of its own besides being nested in UnifiedTask; both are defined in
// UnifiedTask.cpp.
TALVO_DECLARE_JSON_CODEC(talvo::models::TaskAiRun)
TALVO_DECLARE_JSON_CODEC(talvo::models::UnifiedTask)
