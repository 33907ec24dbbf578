#pragma once

// The transcript family: the recording upload with its two fallbacks, the
// bare ingest, the upload address, the text import, the quick transcription,
// and the review of a transcript on the service (list, read, extraction and
// its suggestions, internal items, visibility, deal, revisions, highlights,
// questions). Stateless: every call is one request (the recording upload a
// few, in a fixed order). Main thread, like the client.

#include "Models/Search/Search.h"
#include "Models/Transcripts/NoteTemplate.h"
#include "Models/Transcripts/Transcript.h"
#include "Models/Transcripts/TranscriptReview.h"
#include "Models/Transcripts/TranscriptUpload.h"
#include "Models/Transcripts/TranscriptUploadEvent.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"
#include "Networking/Multipart.h"
#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace talvo::net {

// The bodies only this family sends.
struct TranscriptUploadUrlBody {
    QString filename;
    QString contentType;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.filename, "filename");
        v(r.contentType, "contentType");
    }
};

struct SendInternalItemsBody {
    std::optional<QList<qint64>> itemIndexes; // absent: {}; empty: []

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.itemIndexes, "itemIndexes");
    }
};

struct TranscriptVisibilityBody {
    models::TranscriptVisibility visibility = models::TranscriptVisibility::workspace;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.visibility, "visibility");
    }
};

struct TranscriptDealBody {
    std::optional<QString> dealId; // none is written as null: it unlinks the deal

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId", Field::writeNull);
    }
};

// A translation of the transcript's AI note; all three members always go.
struct TranscriptTranslateBody {
    QString lang;                           // the requested language's code
    QString scope = QStringLiteral("note"); // the only scope the app asks for
    bool force = false;                     // a fresh translation even when one is stored

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.lang, "lang");
        v(r.scope, "scope");
        v(r.force, "force");
    }
};

// The form parts of an event upload, in order: "kind", "listId" when set,
// "metContext" ({"event","at"}); text parts, no file name, no type.
QList<MultipartPart> multipartParts(const models::TranscriptRoundtableFields& fields);

// Whether a failed event upload is repeated as a roundtable: a 400 for a session.
bool qualifiesForOldServerFallback(const APIError& error,
                                   const std::optional<models::TranscriptRoundtableFields>& fields);

using EventKindFallbackHook = std::function<QCoro::Task<>(models::TranscriptRoundtableFields)>;

// Runs the upload with the fields; a session refused with 400 (a service that
// does not know sessions yet) runs once more as a roundtable, after
// `onDowngraded` was awaited with the new fields. Any other failure, and the
// second attempt's, is thrown unchanged.
template <class T>
QCoro::Task<T>
withOldServerFallback(std::optional<models::TranscriptRoundtableFields> fields, EventKindFallbackHook onDowngraded,
                      std::function<QCoro::Task<T>(std::optional<models::TranscriptRoundtableFields>)> upload)
{
    std::optional<models::TranscriptRoundtableFields> downgraded;
    try {
        QCoro::Task<T> first = upload(fields);
        co_return co_await first;
    } catch (const APIError& error) {
        if (!qualifiesForOldServerFallback(error, fields))
            throw;
        downgraded = fields->downgradedForOldServer();
    }
    if (onDowngraded) {
        QCoro::Task<> told = onDowngraded(*downgraded);
        co_await told;
    }
    QCoro::Task<T> second = upload(downgraded);
    co_return co_await second;
}

class TranscriptEndpoints {
public:
    // What the recording upload hands the transcoder.
    static constexpr qint64 compressionThreshold = 10'485'760;

    struct Options {
        // The transcoder's stall watch; the system's clock when absent.
        const Clock* clock = nullptr;
        // Where compressed copies go; the system's temporary folder when empty.
        QString temporaryFolder;
    };

    using UploadedHook = std::function<QCoro::Task<>(QString r2Key, QString filename)>;

    struct RecordingUpload {
        QString filePath; // never removed
        std::optional<QString> contactId;
        std::optional<QString> dealId;
        std::optional<QString> idempotencyKey; // on the ingest and the form only
        std::optional<QString> title;
        std::optional<models::TranscriptRoundtableFields> roundtable;
        // An object already in the upload store: only the ingest runs.
        std::optional<models::StagedRecordingUpload> preuploaded;
        // Awaited after the file is stored, before the ingest.
        UploadedHook onUploaded;
        // Awaited before the one retry of a refused session.
        EventKindFallbackHook onEventKindFallback;
    };

    struct IngestArguments {
        QString r2Key;
        QString filename;
        QString source;
        std::optional<QString> contactId;
        std::optional<QString> dealId;
        std::optional<QString> transcriptionProvider;
        std::optional<QString> idempotencyKey;
        std::optional<QString> templateKey;
        std::optional<QString> userNotes;
        std::optional<QString> title;
        std::optional<models::TranscriptRoundtableFields> roundtable;
    };

    explicit TranscriptEndpoints(APIClient& client) : TranscriptEndpoints(client, Options{}) {}
    TranscriptEndpoints(APIClient& client, Options options) : client_(client), options_(std::move(options)) {}

    // Compression of a large file, upload address, PUT of the file, ingest:
    // the new transcript's id. A 404 on the upload address sends the file as
    // a form instead; the compressed copy is removed on every exit.
    QCoro::Task<QString> uploadRecording(RecordingUpload upload, CancellationToken token = {});
    QCoro::Task<QString> ingestTranscript(IngestArguments arguments);
    QCoro::Task<models::TranscriptUploadUrlResponse> transcriptUploadURL(QString filename, QString contentType);
    QCoro::Task<models::TranscriptImportResponse> importTranscript(models::TranscriptImportBody body,
                                                                   std::optional<QUuid> idempotencyKey);
    // The import and the ingest with a body the caller encoded (the meeting
    // delivery's carry the call's stage beside these records' keys) and
    // "Idempotency-Key" as the caller's text. The ingest gives the new
    // transcript's id.
    QCoro::Task<models::TranscriptImportResponse> importEncodedTranscript(QByteArray body, QString idempotencyKey);
    QCoro::Task<QString> ingestEncodedTranscript(QByteArray body, std::optional<QString> idempotencyKey);
    QCoro::Task<models::QuickTranscription> transcribe(QString filePath, QString language);

    QCoro::Task<QList<models::Transcript>> listTranscripts(qint64 limit);
    QCoro::Task<models::TranscriptSourcesSyncResponse> syncTranscriptSources();
    // The note templates meetings can be given, in the service's order.
    QCoro::Task<models::NoteTemplateListResponse> noteTemplates(CancellationToken token = {});
    QCoro::Task<models::Transcript> transcript(QString id);
    // The transcript and its answer as it came, for a caller that reads more
    // of it than the record holds.
    struct TranscriptWithAnswer {
        models::Transcript transcript;
        QByteArray answer;
    };
    QCoro::Task<TranscriptWithAnswer> transcriptWithAnswer(QString id);
    QCoro::Task<models::Transcript> extractTranscript(QString id);
    QCoro::Task<models::ApplyExtractionResponse> applyTranscriptExtraction(QString id, bool acceptAll);
    QCoro::Task<models::ApplyItemResponse> applyTranscriptItem(QString id, models::ApplyItemType type, qint64 index);
    // Without a list the body is {}; an empty list is sent as [].
    QCoro::Task<models::SendInternalItemsResponse> sendInternalItems(QString transcriptId,
                                                                     std::optional<QList<qint64>> itemIndexes);
    QCoro::Task<models::Transcript> setTranscriptVisibility(QString id, models::TranscriptVisibility visibility,
                                                            QUuid idempotencyKey);
    // Without a deal the body is {"dealId":null}.
    QCoro::Task<models::Transcript> setTranscriptDeal(QString id, std::optional<QString> dealId, QUuid idempotencyKey);
    QCoro::Task<models::TranscriptReviseResponse>
    reviseTranscript(QString id, std::optional<QList<models::TranscriptSegmentEdit>> edits,
                     std::optional<models::TranscriptSpeakerRename> renameSpeaker, QUuid idempotencyKey);
    QCoro::Task<models::TranscriptHighlightsResponse> transcriptHighlights(QString transcriptId);
    QCoro::Task<models::TranscriptHighlightResponse>
    createTranscriptHighlight(QString transcriptId, models::CreateTranscriptHighlightBody body, QUuid idempotencyKey);
    QCoro::Task<models::TranscriptHighlightResponse>
    updateTranscriptHighlight(QString transcriptId, QString highlightId, std::optional<QString> note);
    QCoro::Task<models::TranscriptHighlightDeleteResponse> deleteTranscriptHighlight(QString transcriptId,
                                                                                     QString highlightId);
    QCoro::Task<models::TranscriptChatResponse>
    chatAboutTranscript(QString id, QList<models::TranscriptChatBody::Message> messages);
    // The same question, its answer read as the meeting's chat needs it (answer and context mode only).
    QCoro::Task<models::MeetingChatAnswer> askAboutTranscript(QString id,
                                                              QList<models::TranscriptChatBody::Message> messages);
    // The AI note (title, summary, next steps) in another language, made by the service.
    QCoro::Task<models::TranscriptNoteTranslation> translateTranscript(QString id, QString lang, bool force);

    // The content type announced for a file, by its extension in any case.
    static QString mimeType(const QString& filePath);
    // Removes the file when there is one; a failure to remove is ignored.
    static void removeTemporaryFile(const std::optional<QString>& filePath);

private:
    QCoro::Task<QString> formAttempt(const RecordingUpload& upload, QString filePath, QString uploadName,
                                     QString contentType, std::optional<models::TranscriptRoundtableFields> event);

    APIClient& client_;
    Options options_;
};

} // namespace talvo::net

TALVO_DECLARE_JSON_CODEC(talvo::net::TranscriptUploadUrlBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::SendInternalItemsBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::TranscriptVisibilityBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::TranscriptDealBody)
TALVO_DECLARE_JSON_CODEC(talvo::net::TranscriptTranslateBody)
