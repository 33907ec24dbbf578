#include "Talvo_Desk/Delivery/DeliveryEndpoints.h"

#include "Networking/APIError.h"
#include "Support/Coding/Json.h"

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::desk {

using net::Method;

namespace {

// The answer decoded as T; one that does not decode fails as the client's
// decoding error, with the key path and the reason (never the body).
template <class T>
T decodeDeliveryAnswer(const QByteArray& bytes)
{
    try {
        return decodeJson<T>(bytes);
    } catch (const DecodeError& error) {
        throw net::APIError::decoding(QString::fromUtf8(error.what()));
    }
}

} // namespace

QCoro::Task<models::TranscriptImportResponse>
DeliveryEndpoints::importTranscriptCall(models::TranscriptImportBody body, QString idempotencyKey,
                                        std::optional<meeting::MeetingCallStage> stage)
{
    const TranscriptImportCallBody call{std::move(body), std::move(stage)};
    const auto request = client_.request(Method::post, {"api/transcripts/import"})
                             .idempotencyKey(idempotencyKey)
                             .json(call.toJson())
                             .timeout(importTimeout);
    QCoro::Task<QByteArray> sent = client_.send(request);
    co_return decodeDeliveryAnswer<models::TranscriptImportResponse>(co_await sent);
}

QCoro::Task<QString> DeliveryEndpoints::ingestTranscriptCall(TranscriptIngestCallBody body, QString idempotencyKey)
{
    const auto request = client_.request(Method::post, {"api/transcripts/ingest"})
                             .idempotencyKey(idempotencyKey)
                             .json(encodeJson(body))
                             .timeout(ingestTimeout);
    QCoro::Task<QByteArray> sent = client_.send(request);
    co_return decodeDeliveryAnswer<models::TranscriptUploadResponse>(co_await sent).transcript.id;
}

QCoro::Task<models::TranscriptUploadUrlResponse> DeliveryEndpoints::transcriptUploadURL(QString filename,
                                                                                        QString contentType)
{
    QCoro::Task<models::TranscriptUploadUrlResponse> asked =
        transcripts_.transcriptUploadURL(std::move(filename), std::move(contentType));
    co_return co_await asked;
}

QCoro::Task<models::Transcript> DeliveryEndpoints::extractTranscript(QString id)
{
    QCoro::Task<models::Transcript> started = transcripts_.extractTranscript(std::move(id));
    co_return co_await started;
}

QCoro::Task<DeliveryEndpoints::TranscriptWithEcho> DeliveryEndpoints::transcriptWithCallEcho(QString id)
{
    const auto request = client_.request(Method::get, {"api/transcripts", id});
    QCoro::Task<QByteArray> sent = client_.send(request);
    const QByteArray answer = co_await sent;
    TranscriptWithEcho result{decodeDeliveryAnswer<models::Transcript>(answer),
                              TranscriptCallEcho::fromTranscriptAnswer(answer)};
    co_return result;
}

QCoro::Task<models::SendInternalItemsResponse>
DeliveryEndpoints::sendInternalItems(QString transcriptID, std::optional<QList<qint64>> itemIndexes)
{
    QCoro::Task<models::SendInternalItemsResponse> sent =
        transcripts_.sendInternalItems(std::move(transcriptID), std::move(itemIndexes));
    co_return co_await sent;
}

} // namespace talvo::desk
