#pragma once

// The global search hit and the sync of the transcript sources.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// One result of the global search; the answer is a JSON array of them.
struct SearchHit {
    QString type; // kind of the record found
    QString id;
    QString label;                  // text to show
    std::optional<QString> snippet; // the matching excerpt
    std::optional<double> score;    // relevance

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.type, "type");
        v(r.id, "id");
        v(r.label, "label");
        v(r.snippet, "snippet");
        v(r.score, "score");
    }
    friend bool operator==(const SearchHit&, const SearchHit&) = default;
};

// What the sync did with one transcript source.
struct TranscriptSourceSyncResult {
    QString provider; // the transcript source
    qint64 fetched = 0;
    qint64 imported = 0; // newly imported
    qint64 skipped = 0;
    qint64 autoLinked = 0; // imported and linked automatically
    qint64 errors = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.provider, "provider");
        v(r.fetched, "fetched");
        v(r.imported, "imported");
        v(r.skipped, "skipped");
        v(r.autoLinked, "autoLinked");
        v(r.errors, "errors");
    }
    friend bool operator==(const TranscriptSourceSyncResult&, const TranscriptSourceSyncResult&) = default;
};

// A source whose sync failed as a whole.
struct TranscriptSourceSyncFailure {
    QString provider;
    QString error; // what went wrong

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.provider, "provider");
        v(r.error, "error");
    }
    friend bool operator==(const TranscriptSourceSyncFailure&, const TranscriptSourceSyncFailure&) = default;
};

struct TranscriptSourcesSyncResponse {
    QList<TranscriptSourceSyncResult> synced;
    QList<TranscriptSourceSyncFailure> failed;

    qint64 importedCount() const;
    qint64 skippedCount() const;
    // Failed sources and failed transcripts together.
    qint64 errorCount() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.synced, "synced");
        v(r.failed, "failed");
    }
    friend bool operator==(const TranscriptSourcesSyncResponse&, const TranscriptSourcesSyncResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SearchHit)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptSourceSyncResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptSourceSyncFailure)
TALVO_DECLARE_JSON_CODEC(talvo::models::TranscriptSourcesSyncResponse)
