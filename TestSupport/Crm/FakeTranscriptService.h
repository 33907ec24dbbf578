#pragma once

// The transcript routes of the fake CRM service that a meeting delivery
// calls, with the service's own behaviour behind them: the text import and
// the ingest hand out transcript ids ("tr-1", "tr-2", ...; a repeated
// "Idempotency-Key" gets the first answer, as FakeCrmService does for every
// route), the upload address is a presigned PUT into the fake's storage,
// and the transcript answers its first K polls without a summary and then in
// full.
//
//     FakeCrmService crm;
//     FakeTranscriptService transcripts(crm);
//     transcripts.setPollsWithoutSummary(2);   // the third GET has the summary
//     ... deliver a meeting against crm.baseUrl() ...
//     EXPECT_EQ(transcripts.transcriptFetches(), 3);
//     EXPECT_EQ(transcripts.uploads().front().bodyFile, ...);
//
// Threads: as FakeCrmService; scripting is safe from any thread.

#include "TestSupport/Crm/FakeCrmService.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace talvo::testing {

class FakeTranscriptService {
public:
    static constexpr char summary[] = "Il cliente vuole un'offerta entro venerdì.";

    explicit FakeTranscriptService(FakeCrmService& crm);
    ~FakeTranscriptService();
    FakeTranscriptService(const FakeTranscriptService&) = delete;
    FakeTranscriptService& operator=(const FakeTranscriptService&) = delete;

    // How many transcript GETs answer without a summary before the full answer (0 at first).
    void setPollsWithoutSummary(int count);
    // The "aiExtraction" object of the full answer (a default one with action
    // items, a template section, internal items and a call echo at first).
    void setExtraction(QByteArray extractionJson);
    // The address the upload-url call hands out instead of the storage's own.
    void setUploadAddress(QString address);
    // The storage answers uploads with this status (200 at first).
    void setStorageStatus(int status);
    // Uploads wait at the gate before the storage answers.
    void holdUploads(ReplyGate gate);

    // The routes, for scripting other answers and counting hits.
    CrmRoute importRoute() { return import_; }
    CrmRoute uploadUrlRoute() { return uploadUrl_; }
    CrmRoute ingestRoute() { return ingest_; }
    CrmRoute extractRoute() { return extract_; }
    CrmRoute transcriptRoute() { return transcript_; }
    CrmRoute internalItemsRoute() { return internalItems_; }

    qsizetype transcriptFetches() const { return transcript_.hits(); }
    // The PUTs the storage received, in order.
    QList<RecordedRequest> uploads() const;
    // Requests to the transcript routes (storage included), in order.
    QList<RecordedRequest> transcriptRequests() const;

    // A whole transcript answer as the service writes it.
    static QByteArray transcriptJson(const QString& id, const std::optional<QString>& summary,
                                     const std::optional<QByteArray>& extractionJson);
    static QByteArray defaultExtraction();

    struct State;

private:
    FakeCrmService& crm_;
    std::shared_ptr<State> state_;
    CrmRoute import_;
    CrmRoute uploadUrl_;
    CrmRoute ingest_;
    CrmRoute extract_;
    CrmRoute transcript_;
    CrmRoute internalItems_;
};

} // namespace talvo::testing
