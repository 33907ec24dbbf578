/*
 * Implements the tests and the copying helper declared in the header and defines the codecs of its
 * two records.
 */
#include "Models/Tasks/UnifiedTask.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

bool isActive(TaskAiRunState state) { return state == TaskAiRunState::queued || state == TaskAiRunState::running; }

bool UnifiedTask::isSequenceEmailForContact() const
{
    // contactId is tested for presence before it is dereferenced.
    return kind == TaskKind::actionItem && source == QStringLiteral("sequence") && taskType == TaskType::email
        && contactId && !contactId->isEmpty();
}

UnifiedTask UnifiedTask::withAssignment(std::optional<QString> newAssigneeId, std::optional<TaskAiRun> newAiRun) const
{
    // Copying the whole entry first carries over fields added later without a change here.
    UnifiedTask copy = *this;
    copy.assigneeId = std::move(newAssigneeId);
    copy.aiRun = std::move(newAiRun);
    return copy;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::TaskAiRun)
TALVO_DEFINE_JSON_CODEC(talvo::models::UnifiedTask)
