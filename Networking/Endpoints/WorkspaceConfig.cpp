#include "Networking/Endpoints/WorkspaceConfig.h"

#include "Networking/Endpoints/RouteAnswer.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route customFieldListRoute{Method::get, "api/custom-fields"};
constexpr Route customFieldCreateRoute{Method::post, "api/custom-fields", AnswerRule::member, "definition"};
constexpr Route customFieldPatchRoute{Method::patch, "api/custom-fields/{}", AnswerRule::member, "definition"};
// The service answers a deletion with the record as it left it.
constexpr Route customFieldDeleteRoute{Method::delete_, "api/custom-fields/{}", AnswerRule::member, "definition"};
constexpr Route pipelineListRoute{Method::get, "api/pipelines"};
constexpr Route verticalListRoute{Method::get, "api/verticals"};
constexpr Route verticalCreateRoute{Method::post, "api/verticals", AnswerRule::member, "vertical"};
constexpr Route verticalPatchRoute{Method::patch, "api/verticals/{}", AnswerRule::member, "vertical"};
constexpr Route verticalDeleteRoute{Method::delete_, "api/verticals/{}", AnswerRule::member, "vertical"};
constexpr Route workspaceFeaturesRoute{Method::get, "api/settings/features"};

const QString workspaceConfigArchivedKey = QStringLiteral("includeArchived");

} // namespace

QCoro::Task<QList<models::CustomFieldDefinition>>
WorkspaceConfigEndpoints::listCustomFields(QString entityType, std::optional<QString> contactId, bool includeArchived)
{
    Query query;
    query.text(QStringLiteral("entityType"), entityType)
        .nonEmpty(QStringLiteral("contactId"), contactId)
        .flag(workspaceConfigArchivedKey, includeArchived);
    QCoro::Task<QByteArray> sent = sendRoute(client_, customFieldListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::CustomFieldDefinition>>(customFieldListRoute, co_await sent);
}

QCoro::Task<models::CustomFieldDefinition>
WorkspaceConfigEndpoints::createCustomField(models::CustomFieldDefinitionInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, customFieldCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::CustomFieldDefinition>(customFieldCreateRoute, co_await sent);
}

QCoro::Task<models::CustomFieldDefinition>
WorkspaceConfigEndpoints::updateCustomField(QString id, models::CustomFieldDefinitionPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, customFieldPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::CustomFieldDefinition>(customFieldPatchRoute, co_await sent);
}

QCoro::Task<models::CustomFieldDefinition> WorkspaceConfigEndpoints::deleteCustomField(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, customFieldDeleteRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::CustomFieldDefinition>(customFieldDeleteRoute, co_await sent);
}

QCoro::Task<QList<models::WorkspacePipeline>> WorkspaceConfigEndpoints::listPipelines(bool includeArchived)
{
    Query query;
    query.flag(workspaceConfigArchivedKey, includeArchived);
    QCoro::Task<QByteArray> sent = sendRoute(client_, pipelineListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::WorkspacePipeline>>(pipelineListRoute, co_await sent);
}

QCoro::Task<QList<models::Vertical>> WorkspaceConfigEndpoints::listVerticals(bool includeArchived)
{
    Query query;
    query.flag(workspaceConfigArchivedKey, includeArchived);
    QCoro::Task<QByteArray> sent = sendRoute(client_, verticalListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Vertical>>(verticalListRoute, co_await sent);
}

QCoro::Task<models::Vertical> WorkspaceConfigEndpoints::createVertical(models::VerticalInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, verticalCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::Vertical>(verticalCreateRoute, co_await sent);
}

QCoro::Task<models::Vertical> WorkspaceConfigEndpoints::updateVertical(QString id, models::VerticalPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, verticalPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::Vertical>(verticalPatchRoute, co_await sent);
}

QCoro::Task<models::Vertical> WorkspaceConfigEndpoints::deleteVertical(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, verticalDeleteRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::Vertical>(verticalDeleteRoute, co_await sent);
}

QCoro::Task<models::WorkspaceFeatures> WorkspaceConfigEndpoints::workspaceFeatures()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, workspaceFeaturesRoute, {});
    co_return readAnswer<models::WorkspaceFeatures>(workspaceFeaturesRoute, co_await sent);
}

} // namespace talvo::net
