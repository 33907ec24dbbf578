#pragma once

// The task backlog: open tasks sit on the active list or in the frozen
// backlog. The service decides which tasks stay active and why; the client
// judges one thing itself, whether a frozen task has gone stale.

#include "Models/Tasks/ActionItem.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

class QTimeZone;

namespace talvo::models {

namespace TaskBacklogPolicy {
// The most tasks on the active list; also what an `activeCap` the service leaves out means.
inline constexpr qint64 activeCap = 15;
// Further limits the service publishes with the policy; no rule of the client reads them.
inline constexpr qint64 resetEligibleMinimum = 30;
inline constexpr qint64 resetKeepSuggestions = 10;
inline constexpr qint64 dueSoonDays = 7;
inline constexpr qint64 overdueRecentDays = 7;
inline constexpr qint64 meetingSoonDays = 7;
inline constexpr qint64 recentDays = 7;
// A frozen task whose freeze is more than this many calendar days old is stale.
inline constexpr qint64 staleFrozenDays = 90;
inline constexpr qint64 resetSignalOverdueShare = 3;
} // namespace TaskBacklogPolicy

// Strict on its own: only the exact texts.
enum class BacklogLevel { active, frozen };

inline const EnumTable<BacklogLevel>& enumTable(BacklogLevel)
{
    static const auto table = EnumTable<BacklogLevel>::strict({
        {BacklogLevel::active, "active"},
        {BacklogLevel::frozen, "frozen"},
    });
    return table;
}

// Why the service keeps a task active. Strict on its own.
enum class TaskKeepReason { dueSoon, overdueRecent, lateStageDeal, highValueDeal, meetingSoon, recent };

inline const EnumTable<TaskKeepReason>& enumTable(TaskKeepReason)
{
    static const auto table = EnumTable<TaskKeepReason>::strict({
        {TaskKeepReason::dueSoon, "due_soon"},
        {TaskKeepReason::overdueRecent, "overdue_recent"},
        {TaskKeepReason::lateStageDeal, "late_stage_deal"},
        {TaskKeepReason::highValueDeal, "high_value_deal"},
        {TaskKeepReason::meetingSoon, "meeting_soon"},
        {TaskKeepReason::recent, "recent"},
    });
    return table;
}

// The keep reasons of a backlog task as read from a list of texts: texts that are no reason
// are dropped, while a list that holds anything but texts reads as no reason at all.
using TaskKeepReasons = QList<TaskKeepReason>;

// One open task as the reset preview and the backlog list show it. Only `id`, `createdAt`
// and `updatedAt` are required; every other field falls back to its default.
struct BacklogTaskItem {
    QString id;
    QString title;
    TaskType taskType = TaskType::generic;
    QString sourceType = QStringLiteral("manual");
    bool isHot = false;
    std::optional<Date> dueDate;
    Date createdAt;
    Date updatedAt;
    std::optional<BacklogLevel> backlogLevel;
    std::optional<Date> backlogAt;
    std::optional<QString> dealId;
    std::optional<QString> dealTitle;
    std::optional<QString> contactId;
    std::optional<QString> contactLabel;
    std::optional<QString> assigneeId;
    std::optional<qint64> keepScore; // a fraction rounds half away from zero; beyond 64 bits, absent
    TaskKeepReasons keepReasons;     // written only when not empty

    // Frozen, with a freeze date, and more than 90 calendar days of `zone` between the
    // start of the freeze day and the start of today: days, not 24-hour periods.
    bool isStaleFrozen(Date now, const QTimeZone& zone) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title", Field::lenient);
        v(r.taskType, "taskType", Field::lenient);
        v(r.sourceType, "sourceType", Field::lenient);
        v(r.isHot, "isHot", Field::lenient);
        v(r.dueDate, "dueDate", Field::lenient);
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
        v(r.backlogLevel, "backlogLevel", Field::lenient);
        v(r.backlogAt, "backlogAt", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
        v(r.dealTitle, "dealTitle", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.contactLabel, "contactLabel", Field::lenient);
        v(r.assigneeId, "assigneeId", Field::lenient);
        v(r.keepScore, "keepScore", Field::lenient | IntegerCoding::rounded);
        v(r.keepReasons, "keepReasons", Field::lenient | Field::omitEmpty);
    }
    friend bool operator==(const BacklogTaskItem&, const BacklogTaskItem&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TaskKeepReasons)
TALVO_DECLARE_JSON_CODEC(talvo::models::BacklogTaskItem)
