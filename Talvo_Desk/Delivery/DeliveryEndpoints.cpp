/*
 * Passes each delivery call on to the shared transcript endpoints, turning the two delivery bodies
 * into JSON on the way in and reading the call echo on the way out.
 */
#include "Talvo_Desk/Delivery/DeliveryEndpoints.h"

#include "Support/Coding/Json.h"

namespace talvo::desk {

QCoro::Task<models::TranscriptImportResponse>
DeliveryEndpoints::importTranscriptCall(models::TranscriptImportBody body, QString idempotencyKey,
                                        std::optional<meeting::MeetingCallStage> stage)
{
    // Not a coroutine: it returns the inner task, and call is destroyed at that return while the
    // request may still be running, so the encoded value is handed on, not a reference to call.
    const TranscriptImportCallBody call{std::move(body), std::move(stage)};
    return transcripts_.importEncodedTranscript(call.toJson(), std::move(idempotencyKey));
}

QCoro::Task<QString> DeliveryEndpoints::ingestTranscriptCall(TranscriptIngestCallBody body, QString idempotencyKey)
{
    return transcripts_.ingestEncodedTranscript(encodeJson(body), std::move(idempotencyKey));
}

QCoro::Task<models::TranscriptUploadUrlResponse> DeliveryEndpoints::transcriptUploadURL(QString filename,
                                                                                        QString contentType)
{
    return transcripts_.transcriptUploadURL(std::move(filename), std::move(contentType));
}

QCoro::Task<models::Transcript> DeliveryEndpoints::extractTranscript(QString id)
{
    return transcripts_.extractTranscript(std::move(id));
}

QCoro::Task<DeliveryEndpoints::TranscriptWithEcho> DeliveryEndpoints::transcriptWithCallEcho(QString id)
{
    QCoro::Task<net::TranscriptEndpoints::TranscriptWithAnswer> read = transcripts_.transcriptWithAnswer(std::move(id));
    net::TranscriptEndpoints::TranscriptWithAnswer fetched = co_await read;
    // Braces evaluate left to right, so the transcript is moved out first; answer is a separate
    // member and is still whole when the echo is read from it.
    TranscriptWithEcho result{std::move(fetched.transcript), TranscriptCallEcho::fromTranscriptAnswer(fetched.answer)};
    co_return result;
}

QCoro::Task<models::SendInternalItemsResponse>
DeliveryEndpoints::sendInternalItems(QString transcriptID, std::optional<QList<qint64>> itemIndexes)
{
    // No selection and an empty list stay two different values here.
    return transcripts_.sendInternalItems(std::move(transcriptID), std::move(itemIndexes));
}

} // namespace talvo::desk
