#include "Networking/Endpoints/Interactions.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/Endpoints/Transcripts.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route interactionListRoute{Method::get, "api/interactions"};
constexpr Route interactionRoute{Method::get, "api/interactions/{}"};
constexpr Route interactionCreateRoute{Method::post, "api/interactions", AnswerRule::member, "interaction"};
constexpr Route interactionPatchRoute{Method::patch, "api/interactions/{}", AnswerRule::member, "interaction"};
constexpr Route interactionDeleteRoute{Method::delete_, "api/interactions/{}", AnswerRule::any2xx};
constexpr Route interactionUploadUrlRoute{Method::post, "api/interactions/attachments/upload-url"};
constexpr Route interactionAttachmentRoute{Method::get, "api/interactions/attachments/{}", AnswerRule::raw};
constexpr Route whatsappTemplatesRoute{Method::get, "api/whatsapp/templates"};
constexpr Route whatsappTemplatesSyncRoute{Method::post, "api/whatsapp/templates/sync"};
constexpr Route whatsappSendTemplateRoute{Method::post, "api/whatsapp/send-template"};

APIRequest::Headers interactionKeyHeaders(const QUuid& key, std::optional<qint64> expectedUpdatedAt = std::nullopt)
{
    APIRequest::Headers headers{{QByteArrayLiteral("Idempotency-Key"), idempotencyText(key).toUtf8()}};
    if (expectedUpdatedAt)
        headers.append({QByteArrayLiteral("X-CRM-If-Match"), QByteArray::number(*expectedUpdatedAt)});
    return headers;
}

} // namespace

QCoro::Task<QList<models::Interaction>>
InteractionEndpoints::listInteractions(std::optional<QString> dealId, std::optional<QString> contactId, qint64 limit)
{
    Query query;
    query.integer(QStringLiteral("limit"), limit)
        .text(QStringLiteral("dealId"), dealId)
        .text(QStringLiteral("contactId"), contactId);
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::Interaction>>(interactionListRoute, co_await sent);
}

QCoro::Task<models::Interaction> InteractionEndpoints::interaction(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionRoute, {{id}, {}, {}, {}});
    co_return readAnswer<models::Interaction>(interactionRoute, co_await sent);
}

QCoro::Task<models::Interaction> InteractionEndpoints::createInteraction(models::InteractionInsert insert)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionCreateRoute, {{}, {}, encodeJson(insert), {}});
    co_return readAnswer<models::Interaction>(interactionCreateRoute, co_await sent);
}

QCoro::Task<models::Interaction> InteractionEndpoints::createInteraction(models::InteractionInsert insert,
                                                                         QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, interactionCreateRoute, {{}, {}, encodeJson(insert), interactionKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::Interaction>(interactionCreateRoute, co_await sent);
}

QCoro::Task<models::Interaction> InteractionEndpoints::createInteractionFromChat(models::InteractionInsert insert)
{
    const models::ChatSourcedBody<models::InteractionInsert> body(std::move(insert));
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionCreateRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::Interaction>(interactionCreateRoute, co_await sent);
}

QCoro::Task<models::Interaction> InteractionEndpoints::updateInteraction(QString id, models::InteractionPatch patch)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionPatchRoute, {{id}, {}, encodeJson(patch), {}});
    co_return readAnswer<models::Interaction>(interactionPatchRoute, co_await sent);
}

QCoro::Task<models::Interaction> InteractionEndpoints::updateInteraction(QString id, models::InteractionPatch patch,
                                                                         QUuid idempotencyKey,
                                                                         std::optional<qint64> expectedUpdatedAt)
{
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, interactionPatchRoute,
                  {{id}, {}, encodeJson(patch), interactionKeyHeaders(idempotencyKey, expectedUpdatedAt)});
    co_return readAnswer<models::Interaction>(interactionPatchRoute, co_await sent);
}

QCoro::Task<> InteractionEndpoints::deleteInteraction(QString id)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionDeleteRoute, {{id}, {}, {}, {}});
    readAnswer<EmptyResponse>(interactionDeleteRoute, co_await sent);
}

QCoro::Task<models::TranscriptUploadUrlResponse>
InteractionEndpoints::interactionAttachmentUploadURL(QString filename, QString contentType)
{
    const TranscriptUploadUrlBody body{std::move(filename), std::move(contentType)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionUploadUrlRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::TranscriptUploadUrlResponse>(interactionUploadUrlRoute, co_await sent);
}

QCoro::Task<QByteArray> InteractionEndpoints::interactionAttachment(QString key)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, interactionAttachmentRoute, {{key}, {}, {}, {}});
    co_return readAnswer<QByteArray>(interactionAttachmentRoute, co_await sent);
}

QCoro::Task<models::WhatsappTemplatesResponse> InteractionEndpoints::whatsappTemplates()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, whatsappTemplatesRoute, {});
    co_return readAnswer<models::WhatsappTemplatesResponse>(whatsappTemplatesRoute, co_await sent);
}

QCoro::Task<models::WhatsappTemplateSyncResponse> InteractionEndpoints::syncWhatsappTemplates()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, whatsappTemplatesSyncRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::WhatsappTemplateSyncResponse>(whatsappTemplatesSyncRoute, co_await sent);
}

QCoro::Task<models::SendWhatsappTemplateResponse>
InteractionEndpoints::sendWhatsappTemplate(models::SendWhatsappTemplateBody body, QUuid idempotencyKey)
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, whatsappSendTemplateRoute,
                                             {{}, {}, encodeJson(body), interactionKeyHeaders(idempotencyKey)});
    co_return readAnswer<models::SendWhatsappTemplateResponse>(whatsappSendTemplateRoute, co_await sent);
}

} // namespace talvo::net
