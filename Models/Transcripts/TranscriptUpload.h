#pragma once

// The bodies and answers of the transcript upload, text import, internal-item
// and quick transcription calls. The meeting delivery uses the upload address,
// the ingest answer and the text import on its way to the CRM.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace boost::json {
class object;
}

namespace talvo::models {

// The transcript the service made from an uploaded or ingested recording.
struct TranscriptUploadResponse {
    struct UploadedTranscriptRef {
        QString id;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
        }
        friend bool operator==(const UploadedTranscriptRef&, const UploadedTranscriptRef&) = default;
    };

    UploadedTranscriptRef transcript;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.transcript, "transcript");
    }
    friend bool operator==(const TranscriptUploadResponse&, const TranscriptUploadResponse&) = default;
};

// An audio file already placed in storage.
struct StagedRecordingUpload {
    QString r2Key;
    QString filename;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.r2Key, "r2Key");
        v(r.filename, "filename");
    }
    friend bool operator==(const StagedRecordingUpload&, const StagedRecordingUpload&) = default;
};

// Where the audio goes with PUT, and the storage key the ingest call quotes.
struct TranscriptUploadUrlResponse {
    QString uploadUrl;
    QString r2Key;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.uploadUrl, "uploadUrl");
        v(r.r2Key, "r2Key");
    }
    friend bool operator==(const TranscriptUploadUrlResponse&, const TranscriptUploadUrlResponse&) = default;
};

// One turn of a transcript delivered as text.
struct TranscriptImportSegment {
    std::optional<double> start;
    std::optional<double> end;
    std::optional<QString> speaker;
    QString text;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.start, "start");
        v(r.end, "end");
        v(r.speaker, "speaker");
        v(r.text, "text");
    }
    friend bool operator==(const TranscriptImportSegment&, const TranscriptImportSegment&) = default;
};

// A transcript delivered as text. The delivery adds its own call-stage keys to
// the same JSON object: see encodeInto below.
struct TranscriptImportBody {
    QString source;
    std::optional<QString> title;
    QString rawText;
    std::optional<QList<TranscriptImportSegment>> segments;
    std::optional<QString> language;
    std::optional<qint64> durationSeconds;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> externalId;
    std::optional<qint64> occurredAt; // milliseconds since 1970, always a JSON integer
    std::optional<QString> templateKey;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.source, "source");
        v(r.title, "title");
        v(r.rawText, "rawText");
        v(r.segments, "segments");
        v(r.language, "language");
        v(r.durationSeconds, "durationSeconds");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.externalId, "externalId");
        v(r.occurredAt, "occurredAt");
        v(r.templateKey, "templateKey");
    }
    friend bool operator==(const TranscriptImportBody&, const TranscriptImportBody&) = default;
};

// Writes the body's keys into `object`, keeping the keys it already holds; a
// key of the body replaces one of the same name. Throws EncodeError as the
// normal encoding does.
void encodeInto(const TranscriptImportBody& body, boost::json::object& object);

struct TranscriptImportResponse {
    struct Ref {
        QString id;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
        }
        friend bool operator==(const Ref&, const Ref&) = default;
    };

    Ref transcript;
    bool deduped = false;   // the service already held this transcript
    bool extracted = false; // the service ran its extraction on it

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.transcript, "transcript");
        v(r.deduped, "deduped");
        v(r.extracted, "extracted");
    }
    friend bool operator==(const TranscriptImportResponse&, const TranscriptImportResponse&) = default;
};

// What became of the internal items sent on from a transcript.
struct SendInternalItemsResponse {
    struct Result {
        qint64 index = 0;
        QString kind;
        QString title;
        QString tool; // the outside tool the item went to
        bool ok = false;
        std::optional<QString> error;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.index, "index");
            v(r.kind, "kind");
            v(r.title, "title");
            v(r.tool, "tool");
            v(r.ok, "ok");
            v(r.error, "error");
        }
        friend bool operator==(const Result&, const Result&) = default;
    };

    qint64 sent = 0;
    qint64 failed = 0;
    QList<Result> results;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sent, "sent");
        v(r.failed, "failed");
        v(r.results, "results");
    }
    friend bool operator==(const SendInternalItemsResponse&, const SendInternalItemsResponse&) = default;
};

// The text of an audio file transcribed on request.
struct QuickTranscription {
    QString text;
    std::optional<double> durationSeconds;
    std::optional<QString> language;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text");
        v(r.durationSeconds, "durationSeconds");
        v(r.language, "language");
    }
    friend bool operator==(const QuickTranscription&, const QuickTranscription&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptUploadResponse::UploadedTranscriptRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptUploadResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::StagedRecordingUpload)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptUploadUrlResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptImportSegment)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptImportBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptImportResponse::Ref)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptImportResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::SendInternalItemsResponse::Result)
TALVO_DECLARE_JSON_CODEC(talvo::models::SendInternalItemsResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuickTranscription)
