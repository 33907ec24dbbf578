/*
 * Holds the rules of a task that need more than its fields: the symbol image, the cleaned backlog
 * level, and the tests for overdue, due within a day and in the backlog. The tests take the
 * current time, and where needed the zone, from the caller, so they read no clock.
 */
#include "Models/Tasks/ActionItem.h"

#include "Support/Coding/Json.h"

#include <QDateTime>
#include <QTimeZone>

namespace talvo::models {

// The argument of enumTable only selects the overload. The generic row lists no image, which is
// what the fallback is for.
QString systemImage(TaskType type)
{
    const char* icon = enumTable(type).icon(type);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("circle.fill");
}

// " Frozen " becomes "Frozen", which isInBacklog() does not match, because the case is kept.
std::optional<QString> normalizedBacklogLevel(const std::optional<QString>& level)
{
    if (!level)
        return std::nullopt;
    QString trimmed = level->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

ActionItem::ActionItem(QString id, QString workspaceId, QString title, std::optional<Date> dueDate,
                       std::optional<Date> doneAt, QString sourceType, std::optional<QString> sourceId,
                       std::optional<QString> dealId, std::optional<QString> contactId, TaskType taskType, bool isHot,
                       std::optional<QString> hotContext, Date createdAt, Date updatedAt,
                       const std::optional<QString>& backlogLevel, std::optional<Date> backlogAt,
                       std::optional<QString> assigneeId)
    : id(std::move(id))
    , workspaceId(std::move(workspaceId))
    , title(std::move(title))
    , dueDate(dueDate)
    , doneAt(doneAt)
    , sourceType(std::move(sourceType))
    , sourceId(std::move(sourceId))
    , dealId(std::move(dealId))
    , contactId(std::move(contactId))
    , taskType(taskType)
    , isHot(isHot)
    , hotContext(std::move(hotContext))
    , createdAt(createdAt)
    , updatedAt(updatedAt)
    , backlogLevel(normalizedBacklogLevel(backlogLevel))
    , backlogAt(backlogAt)
    , assigneeId(std::move(assigneeId))
{
}

// A task due exactly at `now` is not overdue; isDueWithinDay() counts it instead.
bool ActionItem::isOverdue(Date now) const
{
    if (isDone() || !dueDate)
        return false;
    return *dueDate < now;
}

bool ActionItem::isDueWithinDay(Date now, const QTimeZone& zone) const
{
    if (isDone() || !dueDate)
        return false;
    // The same clock time on the next calendar day: 23 or 25 hours away
    // across a daylight-saving change, never a fixed 86,400 s.
    const QDateTime next = now.toQDateTime().toTimeZone(zone).addDays(1);
    // Without a valid next day the window shrinks to the single instant `now`.
    const Date limit = next.isValid() ? Date::fromQDateTime(next) : now;
    // With `now` at Monday 15:00, a task due Tuesday 15:00 counts and one due at 15:01 does not.
    return *dueDate <= limit && *dueDate >= now;
}

bool ActionItem::isInBacklog() const
{
    // An absent level equals neither text, so it gives false. A level assigned straight to the
    // field skips the trimming, and " frozen" would not match.
    return backlogLevel == QStringLiteral("active") || backlogLevel == QStringLiteral("frozen");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ActionItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::ActionItemInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::ActionItemPatch)
TALVO_DEFINE_JSON_CODEC(talvo::models::ActionItemMutationResponse)
