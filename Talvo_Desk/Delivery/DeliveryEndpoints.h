#pragma once

// The CRM service's transcript calls that a meeting delivery makes: the text
// import, the upload address, the ingest of an uploaded recording, the
// extraction request, the transcript with its call echo and the sending of
// internal items. Every one is a call of the transcript family; the import
// and the ingest carry the delivery's own bodies, encoded here, and the echo
// is read here from the transcript's answer. Identifiers from the service
// travel as one encoded path segment each. Main thread, like the client.

#include "Models/Meeting/StoredMeetingValues.h"
#include "Models/Transcripts/Transcript.h"
#include "Models/Transcripts/TranscriptUpload.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Transcripts.h"
#include "Talvo_Desk/Delivery/DeliveryRecords.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace talvo::desk {

class DeliveryEndpoints {
public:
    struct TranscriptWithEcho {
        models::Transcript transcript;
        TranscriptCallEcho echo;
    };

    explicit DeliveryEndpoints(net::APIClient& client) : transcripts_(client) {}

    // POST "/api/transcripts/import" with "Idempotency-Key".
    QCoro::Task<models::TranscriptImportResponse> importTranscriptCall(models::TranscriptImportBody body,
                                                                       QString idempotencyKey,
                                                                       std::optional<meeting::MeetingCallStage> stage);
    // POST "/api/transcripts/ingest" with "Idempotency-Key"; the new transcript's id.
    QCoro::Task<QString> ingestTranscriptCall(TranscriptIngestCallBody body, QString idempotencyKey);
    // POST "/api/transcripts/upload-url".
    QCoro::Task<models::TranscriptUploadUrlResponse> transcriptUploadURL(QString filename, QString contentType);
    // POST "/api/transcripts/<id>/extract" with {}.
    QCoro::Task<models::Transcript> extractTranscript(QString id);
    // GET "/api/transcripts/<id>": the transcript (decoding failure: APIError
    // decoding) and its call echo (empty when it does not decode).
    QCoro::Task<TranscriptWithEcho> transcriptWithCallEcho(QString id);
    // POST "/api/transcripts/<id>/send-internal-items" with {"itemIndexes": [...]},
    // or {} without a selection.
    QCoro::Task<models::SendInternalItemsResponse> sendInternalItems(QString transcriptID,
                                                                     std::optional<QList<qint64>> itemIndexes);

private:
    net::TranscriptEndpoints transcripts_;
};

} // namespace talvo::desk
