#pragma once

// The workspace configuration family: custom field definitions (list,
// create, change, delete), pipelines, verticals (list, create, change,
// delete) and the feature switches. The workspace is named by the client's
// own headers, never by a path or query here. Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Account/Verticals.h"
#include "Models/Account/WorkspaceFeatures.h"
#include "Models/CustomFields/CustomFieldDefinition.h"
#include "Models/Deals/WorkspacePipelines.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::net {

class WorkspaceConfigEndpoints {
public:
    explicit WorkspaceConfigEndpoints(APIClient& client) : client_(client) {}

    // "contactId" only when given and not empty; "includeArchived" only as "true".
    QCoro::Task<QList<models::CustomFieldDefinition>>
    listCustomFields(QString entityType, std::optional<QString> contactId, bool includeArchived);
    // The writes and the deletion answer the definition of the mutation answer.
    QCoro::Task<models::CustomFieldDefinition> createCustomField(models::CustomFieldDefinitionInsert insert);
    QCoro::Task<models::CustomFieldDefinition> updateCustomField(QString id, models::CustomFieldDefinitionPatch patch);
    QCoro::Task<models::CustomFieldDefinition> deleteCustomField(QString id);

    QCoro::Task<QList<models::WorkspacePipeline>> listPipelines(bool includeArchived);

    QCoro::Task<QList<models::Vertical>> listVerticals(bool includeArchived);
    // The writes and the deletion answer the vertical of the mutation answer.
    QCoro::Task<models::Vertical> createVertical(models::VerticalInsert insert);
    QCoro::Task<models::Vertical> updateVertical(QString id, models::VerticalPatch patch);
    QCoro::Task<models::Vertical> deleteVertical(QString id);

    QCoro::Task<models::WorkspaceFeatures> workspaceFeatures();

private:
    APIClient& client_;
};

} // namespace talvo::net
