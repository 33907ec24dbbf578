/*
 * Carries out the calls for interactions, their attachments and WhatsApp templates, each as one
 * request through callRoute. The route decides how the answer is read: whole, as one member of an
 * object, as raw bytes or by status alone, and the type given to callRoute has to fit that rule.
 * Three ways of creating an interaction share one route and differ only in body and headers; the
 * two updates share another.
 */
#include "Networking/Endpoints/Interactions.h"

#include "Models/Api/Bodies.h"
#include "Models/Api/Mutations.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/Endpoints/Transcripts.h"

namespace talvo::net {

namespace {

constexpr Route interactionListRoute{Method::get, "api/interactions"};
constexpr Route interactionRoute{Method::get, "api/interactions/{}"};
// Creating and patching answer with an object around the record, {"interaction": {...}}, and the
// member rule hands over the inner object. The two GET routes above name no member, so list and
// single record are read directly; moving a rule from one to the other would break decoding.
constexpr Route interactionCreateRoute{Method::post, "api/interactions", AnswerRule::member, "interaction"};
constexpr Route interactionPatchRoute{Method::patch, "api/interactions/{}", AnswerRule::member, "interaction"};
constexpr Route interactionDeleteRoute{Method::delete_, "api/interactions/{}", AnswerRule::any2xx};
constexpr Route interactionUploadUrlRoute{Method::post, "api/interactions/attachments/upload-url"};
// raw skips JSON decoding, which suits a file's contents; the matching call must ask for
// QByteArray.
constexpr Route interactionAttachmentRoute{Method::get, "api/interactions/attachments/{}", AnswerRule::raw};
constexpr Route whatsappTemplatesRoute{Method::get, "api/whatsapp/templates"};
constexpr Route whatsappTemplatesSyncRoute{Method::post, "api/whatsapp/templates/sync"};
constexpr Route whatsappSendTemplateRoute{Method::post, "api/whatsapp/send-template"};

} // namespace

QCoro::Task<QList<models::Interaction>>
InteractionEndpoints::listInteractions(std::optional<QString> dealId, std::optional<QString> contactId, qint64 limit)
{
    // The limit is part of every request, since it is a plain number; the deal and the contact are
    // optional filters. The answer is decoded as a bare list.
    return callRoute<QList<models::Interaction>>(client_, interactionListRoute,
                                                 {.query = Query()
                                                               .integer(QStringLiteral("limit"), limit)
                                                               .text(QStringLiteral("dealId"), dealId)
                                                               .text(QStringLiteral("contactId"), contactId)});
}

QCoro::Task<models::Interaction> InteractionEndpoints::interaction(QString id)
{
    return callRoute<models::Interaction>(client_, interactionRoute, {.holes = {id}});
}

QCoro::Task<models::Interaction> InteractionEndpoints::createInteraction(models::InteractionInsert insert)
{
    // Sends no idempotency key, so a repeated call cannot be recognized by one. Use the overload
    // with a key where a retry is possible.
    return callRoute<models::Interaction>(client_, interactionCreateRoute, {.body = encodeJson(insert)});
}

QCoro::Task<models::Interaction> InteractionEndpoints::createInteraction(models::InteractionInsert insert,
                                                                         QUuid idempotencyKey)
{
    return callRoute<models::Interaction>(client_, interactionCreateRoute,
                                          {.body = encodeJson(insert), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Interaction> InteractionEndpoints::createInteractionFromChat(models::InteractionInsert insert)
{
    // Wraps the insert in a body type that marks it as coming from the chat, then uses the
    // ordinary create route. The insert is moved from and must not be read after this line. No
    // idempotency key is sent here.
    const models::ChatSourcedBody<models::InteractionInsert> body(std::move(insert));
    return callRoute<models::Interaction>(client_, interactionCreateRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::Interaction> InteractionEndpoints::updateInteraction(QString id, models::InteractionPatch patch)
{
    // Sends neither a key nor an expected version, so the change does not depend on what the
    // caller last saw.
    return callRoute<models::Interaction>(client_, interactionPatchRoute, {.holes = {id}, .body = encodeJson(patch)});
}

QCoro::Task<models::Interaction> InteractionEndpoints::updateInteraction(QString id, models::InteractionPatch patch,
                                                                         QUuid idempotencyKey,
                                                                         std::optional<qint64> expectedUpdatedAt)
{
    // Adds two independent headers: the idempotency key covers a repeated request, and
    // expectedUpdatedAt covers a record that someone else changed meanwhile. The version is the
    // record's last update time as the caller knows it, and it is passed on as an optional because
    // the caller may have none.
    return callRoute<models::Interaction>(
        client_, interactionPatchRoute,
        {.holes = {id},
         .body = encodeJson(patch),
         .headers = idempotencyHeaders(idempotencyKey).crmIfMatch(expectedUpdatedAt)});
}

QCoro::Task<> InteractionEndpoints::deleteInteraction(QString id)
{
    return callRoute<void>(client_, interactionDeleteRoute, {.holes = {id}});
}

QCoro::Task<models::TranscriptUploadUrlResponse>
InteractionEndpoints::interactionAttachmentUploadURL(QString filename, QString contentType)
{
    // Asks only for an upload address: the name and content type are sent, not the file's bytes.
    // Body and answer types are the ones used for transcripts, so a change to them affects this
    // call too.
    const TranscriptUploadUrlBody body{std::move(filename), std::move(contentType)};
    return callRoute<models::TranscriptUploadUrlResponse>(client_, interactionUploadUrlRoute,
                                                          {.body = encodeJson(body)});
}

QCoro::Task<QByteArray> InteractionEndpoints::interactionAttachment(QString key)
{
    // The key fills the path hole, and the bytes come back undecoded, without a content type
    // beside them.
    return callRoute<QByteArray>(client_, interactionAttachmentRoute, {.holes = {key}});
}

QCoro::Task<models::WhatsappTemplatesResponse> InteractionEndpoints::whatsappTemplates()
{
    return callRoute<models::WhatsappTemplatesResponse>(client_, whatsappTemplatesRoute, {});
}

QCoro::Task<models::WhatsappTemplateSyncResponse> InteractionEndpoints::syncWhatsappTemplates()
{
    // There is nothing to choose, but the POST still carries "{}" as its body.
    return callRoute<models::WhatsappTemplateSyncResponse>(client_, whatsappTemplatesSyncRoute,
                                                           {.body = emptyJsonObject()});
}

QCoro::Task<models::SendWhatsappTemplateResponse>
InteractionEndpoints::sendWhatsappTemplate(models::SendWhatsappTemplateBody body, QUuid idempotencyKey)
{
    // Sending takes the caller's key as a header, so that a retry of the same message can carry
    // the same key instead of counting as another one.
    return callRoute<models::SendWhatsappTemplateResponse>(
        client_, whatsappSendTemplateRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

} // namespace talvo::net
