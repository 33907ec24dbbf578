/*
 * Turns each workspace configuration call into one HTTP request described by a constant route and
 * hands it to callRoute, which gives the decoded answer. Methods put an id into the route's
 * placeholder, filters into the query and records into a JSON body. Reads leave the route's answer
 * rule at its default, while writes and deletions name the member that holds the record. No method
 * depends on another having run.
 */
#include "Networking/Endpoints/WorkspaceConfig.h"

#include "Networking/Endpoints/RouteAnswer.h"

namespace talvo::net {

namespace {

constexpr Route customFieldListRoute{Method::get, "api/custom-fields"};
// The record comes wrapped, as in {"definition": {...}}; the member name here must match the
// service's answer, or the definition is not found in it.
constexpr Route customFieldCreateRoute{Method::post, "api/custom-fields", AnswerRule::member, "definition"};
// The one {} takes the one entry of holes: an id of "42" gives api/custom-fields/42.
constexpr Route customFieldPatchRoute{Method::patch, "api/custom-fields/{}", AnswerRule::member, "definition"};
// The service answers a deletion with the record as it left it.
constexpr Route customFieldDeleteRoute{Method::delete_, "api/custom-fields/{}", AnswerRule::member, "definition"};
constexpr Route pipelineListRoute{Method::get, "api/pipelines"};
constexpr Route verticalListRoute{Method::get, "api/verticals"};
constexpr Route verticalCreateRoute{Method::post, "api/verticals", AnswerRule::member, "vertical"};
constexpr Route verticalPatchRoute{Method::patch, "api/verticals/{}", AnswerRule::member, "vertical"};
constexpr Route verticalDeleteRoute{Method::delete_, "api/verticals/{}", AnswerRule::member, "vertical"};
constexpr Route workspaceFeaturesRoute{Method::get, "api/settings/features"};

// Shared by the custom field, pipeline and vertical lists, so a change here alters all three
// queries.
const QString workspaceConfigArchivedKey = QStringLiteral("includeArchived");

} // namespace

QCoro::Task<QList<models::CustomFieldDefinition>>
WorkspaceConfigEndpoints::listCustomFields(QString entityType, std::optional<QString> contactId, bool includeArchived)
{
    // An absent and an empty contactId give the same request: with entityType "deal" and
    // includeArchived false, the query is just entityType=deal.
    return callRoute<QList<models::CustomFieldDefinition>>(
        client_, customFieldListRoute,
        {.query = Query()
                      .text(QStringLiteral("entityType"), entityType)
                      .nonEmpty(QStringLiteral("contactId"), contactId)
                      .flag(workspaceConfigArchivedKey, includeArchived)});
}

QCoro::Task<models::CustomFieldDefinition>
WorkspaceConfigEndpoints::createCustomField(models::CustomFieldDefinitionInsert insert)
{
    // The record is encoded before the task is returned, so the request does not depend on the
    // parameter, which does not outlive this call.
    return callRoute<models::CustomFieldDefinition>(client_, customFieldCreateRoute, {.body = encodeJson(insert)});
}

QCoro::Task<models::CustomFieldDefinition>
WorkspaceConfigEndpoints::updateCustomField(QString id, models::CustomFieldDefinitionPatch patch)
{
    return callRoute<models::CustomFieldDefinition>(client_, customFieldPatchRoute,
                                                    {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<models::CustomFieldDefinition> WorkspaceConfigEndpoints::deleteCustomField(QString id)
{
    return callRoute<models::CustomFieldDefinition>(client_, customFieldDeleteRoute, {.holes = {id}});
}

QCoro::Task<QList<models::WorkspacePipeline>> WorkspaceConfigEndpoints::listPipelines(bool includeArchived)
{
    return callRoute<QList<models::WorkspacePipeline>>(
        client_, pipelineListRoute, {.query = Query().flag(workspaceConfigArchivedKey, includeArchived)});
}

QCoro::Task<QList<models::Vertical>> WorkspaceConfigEndpoints::listVerticals(bool includeArchived)
{
    return callRoute<QList<models::Vertical>>(client_, verticalListRoute,
                                              {.query = Query().flag(workspaceConfigArchivedKey, includeArchived)});
}

QCoro::Task<models::Vertical> WorkspaceConfigEndpoints::createVertical(models::VerticalInsert insert)
{
    return callRoute<models::Vertical>(client_, verticalCreateRoute, {.body = encodeJson(insert)});
}

QCoro::Task<models::Vertical> WorkspaceConfigEndpoints::updateVertical(QString id, models::VerticalPatch patch)
{
    return callRoute<models::Vertical>(client_, verticalPatchRoute, {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<models::Vertical> WorkspaceConfigEndpoints::deleteVertical(QString id)
{
    return callRoute<models::Vertical>(client_, verticalDeleteRoute, {.holes = {id}});
}

QCoro::Task<models::WorkspaceFeatures> WorkspaceConfigEndpoints::workspaceFeatures()
{
    // Empty braces mean no holes, no query and no body.
    return callRoute<models::WorkspaceFeatures>(client_, workspaceFeaturesRoute, {});
}

} // namespace talvo::net
