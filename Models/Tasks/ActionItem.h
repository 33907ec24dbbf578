#pragma once

// A task of the CRM: a dated to-do of one workspace (call, e-mail, LinkedIn
// message or anything else), optionally tied to a deal and a contact, hot,
// parked in the backlog or assigned to a member; with the bodies that create
// and change one and the service's answer to either.

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

class QTimeZone;

namespace talvo::models {

// Any other text reads as `generic`; a value that is not a text is an error.
enum class TaskType { call, email, linkedin, generic };

inline const EnumTable<TaskType>& enumTable(TaskType)
{
    static const auto table = EnumTable<TaskType>::withFallback(
        TaskType::generic,
        {
            {TaskType::call, "call", QT_TRID_NOOP("models.task.type.call"), "phone.fill"},
            {TaskType::email, "email", QT_TRID_NOOP("models.task.type.email"), "envelope.fill"},
            {TaskType::linkedin, "linkedin", QT_TRID_NOOP("models.task.type.linkedin"), "link"},
            {TaskType::generic, "generic", QT_TRID_NOOP("models.task.type.generic")},
        });
    return table;
}

// Name of the type's symbol image.
QString systemImage(TaskType type);

// Trimmed of white space and line breaks; blank reads as absent. Case is kept.
std::optional<QString> normalizedBacklogLevel(const std::optional<QString>& level);

struct ActionItem {
    QString id;
    QString workspaceId;
    QString title;
    std::optional<Date> dueDate;
    std::optional<Date> doneAt;
    QString sourceType; // free text: where the task came from
    std::optional<QString> sourceId;
    std::optional<QString> dealId;
    std::optional<QString> contactId;
    TaskType taskType = TaskType::generic;
    bool isHot = false;
    std::optional<QString> hotContext;
    Date createdAt;
    Date updatedAt;
    std::optional<QString> backlogLevel; // "active" and "frozen" mean in the backlog
    std::optional<Date> backlogAt;
    std::optional<QString> assigneeId;

    ActionItem() = default;
    // Stores the fields unchanged, except `backlogLevel`, normalised as decoding does.
    ActionItem(QString id, QString workspaceId, QString title, std::optional<Date> dueDate, std::optional<Date> doneAt,
               QString sourceType, std::optional<QString> sourceId, std::optional<QString> dealId,
               std::optional<QString> contactId, TaskType taskType, bool isHot, std::optional<QString> hotContext,
               Date createdAt, Date updatedAt, const std::optional<QString>& backlogLevel,
               std::optional<Date> backlogAt, std::optional<QString> assigneeId);

    bool isDone() const { return doneAt.has_value(); }
    // Not done and due strictly before `now`.
    bool isOverdue(Date now) const;
    // Not done and due between `now` and the same clock time on the next
    // calendar day of `zone`, both inclusive (a day of 23 or 25 hours across
    // a daylight-saving change).
    bool isDueWithinDay(Date now, const QTimeZone& zone) const;
    bool isInBacklog() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.title, "title");
        v(r.dueDate, "dueDate");
        v(r.doneAt, "doneAt");
        v(r.sourceType, "sourceType");
        v(r.sourceId, "sourceId");
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.taskType, "taskType", Field::optional | Field::lenient);
        v(r.isHot, "isHot", Field::optional | Field::lenient);
        v(r.hotContext, "hotContext", Field::lenient);
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
        v(r.backlogLevel, "backlogLevel", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.backlogAt, "backlogAt", Field::lenient);
        v(r.assigneeId, "assigneeId", Field::lenient);
    }
    friend bool operator==(const ActionItem&, const ActionItem&) = default;
};

struct ActionItemInsert {
    QString title;
    std::optional<Date> dueDate;
    std::optional<QString> dealId;
    std::optional<QString> contactId;
    QString sourceType;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
        v(r.dueDate, "dueDate");
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.sourceType, "sourceType");
    }
    friend bool operator==(const ActionItemInsert&, const ActionItemInsert&) = default;
};

// Only the fields present are sent; an absent field is never written as null.
struct ActionItemPatch {
    std::optional<QString> title;
    std::optional<Date> dueDate;
    std::optional<Date> doneAt;
    std::optional<QString> dealId;
    std::optional<QString> contactId;
    std::optional<TaskType> taskType;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
        v(r.dueDate, "dueDate");
        v(r.doneAt, "doneAt");
        v(r.dealId, "dealId");
        v(r.contactId, "contactId");
        v(r.taskType, "taskType");
    }
    friend bool operator==(const ActionItemPatch&, const ActionItemPatch&) = default;
};

struct ActionItemMutationResponse {
    ActionItem item;
    std::optional<QString> auditId; // the audit entry the service recorded

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.item, "item");
        v(r.auditId, "auditId");
    }
    friend bool operator==(const ActionItemMutationResponse&, const ActionItemMutationResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ActionItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::ActionItemInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::ActionItemPatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::ActionItemMutationResponse)
