#pragma once

// The CRM's activity log (calls, meetings, e-mails, notes, messages):
// interactions listed, read, created (plain, keyed, from the assistant chat),
// updated (plain, keyed under a version guard) and deleted; the upload
// address and the download of an interaction attachment; the WhatsApp message
// templates (list, synchronisation, sending). Stateless: every call is one
// request. Main thread, like the client.

#include "Models/Interactions/Interaction.h"
#include "Models/Interactions/Whatsapp.h"
#include "Models/Transcripts/TranscriptUpload.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class InteractionEndpoints {
public:
    explicit InteractionEndpoints(APIClient& client) : client_(client) {}

    // Strict: one bad interaction fails the list. Each filter goes whenever
    // given, also empty.
    QCoro::Task<QList<models::Interaction>> listInteractions(std::optional<QString> dealId,
                                                             std::optional<QString> contactId, qint64 limit);
    QCoro::Task<models::Interaction> interaction(QString id);

    // The writes answer the interaction of the mutation answer; its audit id is dropped.
    QCoro::Task<models::Interaction> createInteraction(models::InteractionInsert insert);
    QCoro::Task<models::Interaction> createInteraction(models::InteractionInsert insert, QUuid idempotencyKey);
    QCoro::Task<models::Interaction> createInteractionFromChat(models::InteractionInsert insert);
    QCoro::Task<models::Interaction> updateInteraction(QString id, models::InteractionPatch patch);
    // "X-CRM-If-Match" only when a version is given (0 included).
    QCoro::Task<models::Interaction> updateInteraction(QString id, models::InteractionPatch patch, QUuid idempotencyKey,
                                                       std::optional<qint64> expectedUpdatedAt);
    // Any accepted status is success, whatever the body.
    QCoro::Task<> deleteInteraction(QString id);

    // Reserves storage: the file goes to the answer's address outside this
    // family, and an attachment of an insert cites it by the answer's key.
    QCoro::Task<models::TranscriptUploadUrlResponse> interactionAttachmentUploadURL(QString filename,
                                                                                    QString contentType);
    // The stored bytes as the service sends them (an empty body included).
    // The key is one path segment: a "/" inside it is data.
    QCoro::Task<QByteArray> interactionAttachment(QString key);

    QCoro::Task<models::WhatsappTemplatesResponse> whatsappTemplates();
    QCoro::Task<models::WhatsappTemplateSyncResponse> syncWhatsappTemplates();
    QCoro::Task<models::SendWhatsappTemplateResponse> sendWhatsappTemplate(models::SendWhatsappTemplateBody body,
                                                                           QUuid idempotencyKey);

private:
    APIClient& client_;
};

} // namespace talvo::net
