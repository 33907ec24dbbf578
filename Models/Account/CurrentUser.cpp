/*
 * Holds the out-of-line logic of the account records and defines their JSON codecs. Workspace
 * lookups share one path: the raw decoded list is cleaned by `memberships()`, searched for the
 * current id by `currentMembership()`, and turned into a shown name by `workspaceDisplayName()`.
 * The clean list is rebuilt on each call, so it follows changes to `workspaces`, `workspaceId` and
 * `role`.
 */
#include "Models/Account/CurrentUser.h"

#include "Support/Coding/Json.h"

#include <QSet>

TALVO_DEFINE_JSON_CODEC(talvo::models::WorkspaceMembership)
TALVO_DEFINE_JSON_CODEC(talvo::models::CurrentUser::PinnedCompany)
TALVO_DEFINE_JSON_CODEC(talvo::models::CurrentUser)
TALVO_DEFINE_JSON_CODEC(talvo::models::WorkspaceMember)
TALVO_DEFINE_JSON_CODEC(talvo::models::AccountDeletionRequestBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::AccountDeletionRequestResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::AiDisclosureBody)

namespace talvo::models {

QString CurrentUser::PinnedCompany::displayName() const
{
    const QString trimmed = label.trimmed();
    return trimmed.isEmpty() ? vertical : trimmed;
}

QList<WorkspaceMembership> CurrentUser::memberships() const
{
    QList<WorkspaceMembership> kept;
    QSet<QString> seen;
    bool listsCurrent = false;
    for (const WorkspaceMembership& membership : workspaces.value_or(QList<WorkspaceMembership>())) {
        // Skipped entries must not touch `listsCurrent`. With current workspace "b", the ids "a",
        // "a", "" give "b", "a".
        if (membership.id.isEmpty() || seen.contains(membership.id))
            continue;
        seen.insert(membership.id);
        listsCurrent = listsCurrent || membership.id == workspaceId;
        kept.append(membership);
    }
    if (!listsCurrent)
        kept.prepend({workspaceId, workspaceId, role});
    return kept;
}

std::optional<WorkspaceMembership> CurrentUser::currentMembership() const
{
    for (const WorkspaceMembership& membership : memberships())
        if (membership.id == workspaceId)
            return membership;
    return std::nullopt;
}

QString CurrentUser::workspaceDisplayName() const
{
    const std::optional<WorkspaceMembership> current = currentMembership();
    if (!current)
        return workspaceId;
    const QString name = current->name.value_or(QString()).trimmed();
    return name.isEmpty() ? current->id : name;
}

QString WorkspaceMember::displayName() const
{
    const QString trimmed = name.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? email : trimmed;
}

} // namespace talvo::models
