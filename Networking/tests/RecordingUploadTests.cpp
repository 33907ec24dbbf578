/*
 * Follows a recording from a local file to the transcript made of it, against a fake service. The
 * usual path asks for an upload address, puts the file there, runs the onUploaded hook and then
 * calls ingest; large files are compressed into a temporary copy first. Other tests take the side
 * roads: a form upload when no address can be had, a recording that is already uploaded,
 * cancellation in the hook, and a second try with another event kind. The fixture keeps sources
 * and temporary copies in separate folders, so a forgotten copy shows up. The last tests call the
 * helpers directly, without the fixture.
 */
#include "Networking/Endpoints/Transcripts.h"

#include "ClientFixture.h"

#include "TestSupport/Crm/FakeTranscriptService.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <cmath>

namespace talvo::net::testing {
namespace {

using talvo::testing::FakeReply;

// A 16-bit PCM WAV of a 440 Hz tone: 48 kHz stereo is 1.5 Mbit/s, far above
// what the upload compresses.
void writeRecordingWav(const QString& path, double seconds)
{
    const quint32 rate = 48000;
    const quint16 channels = 2;
    const quint32 frames = static_cast<quint32>(seconds * rate);
    // Two channels of two bytes make 4 bytes a frame. Half a second gives 24000 frames and 96000
    // bytes; 60 seconds give 11520000 bytes. The header adds 44.
    const quint32 dataBytes = frames * channels * 2;
    QByteArray out;
    out.reserve(static_cast<qsizetype>(dataBytes) + 44);
    // WAV numbers are little-endian, so values are converted first and the bytes come out the same
    // on any host.
    const auto u32 = [&out](quint32 v) {
        const quint32 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 4);
    };
    const auto u16 = [&out](quint16 v) {
        const quint16 le = qToLittleEndian(v);
        out.append(reinterpret_cast<const char*>(&le), 2);
    };
    out.append("RIFF");
    // The RIFF size leaves out its own tag and the size field itself: 44 header bytes minus those
    // 8 is 36, plus the samples.
    u32(36 + dataBytes);
    // The trailing space belongs to the tag, since chunk names are four characters long.
    out.append("WAVEfmt ");
    // 16 is the length of the format fields that follow, and the 1 after it marks plain PCM.
    u32(16);
    u16(1);
    u16(channels);
    u32(rate);
    // Bytes per second, 192000 here, then bytes per frame, 4, then bits per sample. They must
    // agree with the rate and channel count above or a reader will misjudge the length.
    u32(rate * channels * 2);
    u16(channels * 2);
    u16(16);
    out.append("data");
    u32(dataBytes);
    for (quint32 i = 0; i < frames; ++i) {
        // The product is computed in double from the left, so a large i cannot overflow an
        // integer. The peak of 12000 stays well within the 16-bit range.
        const auto sample = static_cast<qint16>(12000 * std::sin(2 * M_PI * 440 * i / rate));
        for (int c = 0; c < channels; ++c)
            u16(static_cast<quint16>(sample));
    }
    QFile file(path);
    // A fatal assertion returns from this helper alone, which is why it returns void. The calling
    // test is marked as failed but carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(out), out.size());
}

// A body that isn't a JSON object yields an empty object, so a bad request fails the comparison
// that follows instead of stopping the test here.
QJsonObject recordingBodyObject(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

class RecordingUploadTest : public ClientTest {
protected:
    void SetUp() override
    {
        // Runs after the members are constructed: endpoints already holds the path of the
        // temporary folder, and the folder itself is made here, before the test body uses it.
        ASSERT_TRUE(files.isValid());
        ASSERT_TRUE(QDir().mkpath(temporaryFolder()));
    }

    QString temporaryFolder() const { return files.filePath(QStringLiteral("tmp")); }
    QString file(const QString& name) const { return files.filePath(name); }
    // Lists what is still in the temporary folder. Source recordings lie one level above it and
    // are not counted, so after a finished or failed upload the list should be empty.
    QStringList leftovers() const { return QDir(temporaryFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot); }

    // Writes 96044 bytes and returns the full path. Calling it again with the same name overwrites
    // the file.
    QString smallWav(const QString& name = QStringLiteral("call.wav"))
    {
        writeRecordingWav(file(name), 0.5);
        return file(name);
    }

    // Returns copies in the order the requests were recorded. It matches the path alone, so the
    // method is not checked.
    QList<talvo::testing::RecordedRequest> requestsTo(const QString& path) const
    {
        QList<talvo::testing::RecordedRequest> found;
        for (const auto& request : crm.requests())
            if (request.path == path)
                found.append(request);
        return found;
    }

    // A session event without a list. Tests derive the roundtable variant from it with with(),
    // which keeps the other fields the same.
    static models::TranscriptRoundtableFields sessionFields()
    {
        return models::TranscriptRoundtableFields{models::TranscriptEventKind::session, QStringLiteral("Fiera"),
                                                  std::nullopt, 1700000000000};
    }

    // Must be declared before endpoints, whose initialiser reads this folder through
    // temporaryFolder(). Members are destroyed in reverse, so the folder also outlasts endpoints.
    QTemporaryDir files;
    talvo::testing::FakeTranscriptService service{crm};
    TranscriptEndpoints endpoints{client, {&clock, temporaryFolder()}};
};

TEST_F(RecordingUploadTest, SmallWavGoesAsItIsUnderItsOwnName)
{
    TranscriptEndpoints::RecordingUpload upload;
    upload.filePath = smallWav();
    upload.idempotencyKey = QStringLiteral("KEY-1");
    upload.title = QString(); // an empty text is sent as one
    const QString id = run(endpoints.uploadRecording(upload));
    EXPECT_FALSE(id.isEmpty());

    const auto asked = requestsTo(QStringLiteral("/api/transcripts/upload-url"));
    ASSERT_EQ(asked.size(), 1);
    // Comparing the whole object also proves that nothing beyond the name and type is sent when
    // asking for an address.
    EXPECT_EQ(recordingBodyObject(asked[0].body),
              QJsonObject({{"filename", "call.wav"}, {"contentType", "audio/wav"}}));
    EXPECT_FALSE(asked[0].hasHeader("Idempotency-Key"));
    ASSERT_EQ(service.uploads().size(), 1);
    EXPECT_EQ(service.uploads()[0].header("Content-Type"), "audio/wav");
    // The file goes to the address the service handed out, and the client's own credentials must
    // not go along with it.
    EXPECT_FALSE(service.uploads()[0].hasHeader("Authorization"));
    // Equal sizes show that a small file is sent without being compressed.
    EXPECT_EQ(service.uploads()[0].bodySize, QFileInfo(upload.filePath).size());
    const auto ingested = requestsTo(QStringLiteral("/api/transcripts/ingest"));
    ASSERT_EQ(ingested.size(), 1);
    EXPECT_EQ(ingested[0].header("Idempotency-Key"), "KEY-1");
    const QJsonObject body = recordingBodyObject(ingested[0].body);
    // QJsonObject returns its keys sorted, so this list is independent of the sending order. Being
    // exact, it also proves that the unset fields, such as the deal, are left out.
    EXPECT_EQ(body.keys(), QStringList({"filename", "language", "r2Key", "source", "title"}));
    EXPECT_EQ(body["filename"], "call.wav");
    EXPECT_EQ(body["source"], "manual");
    EXPECT_EQ(body["language"], "it");
    EXPECT_EQ(body["title"], "");
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(QFile::exists(upload.filePath));
}

TEST_F(RecordingUploadTest, LargeRecordingIsCompressedAndItsCopyNeverStays)
{
    const QString large = file(QStringLiteral("Meeting 1.wav"));
    writeRecordingWav(large, 60);
    // Guards the premise: if the threshold were raised above this file's 11520044 bytes, the
    // compression checks below would no longer apply.
    ASSERT_GT(QFileInfo(large).size(), TranscriptEndpoints::compressionThreshold);

    // Success.
    TranscriptEndpoints::RecordingUpload upload;
    upload.filePath = large;
    run(endpoints.uploadRecording(upload));
    const auto asked = requestsTo(QStringLiteral("/api/transcripts/upload-url"));
    ASSERT_EQ(asked.size(), 1);
    // Both the name and the type describe the compressed copy: the base name stays and the
    // extension becomes m4a.
    EXPECT_EQ(recordingBodyObject(asked[0].body),
              QJsonObject({{"filename", "Meeting 1.m4a"}, {"contentType", "audio/mp4"}}));
    ASSERT_EQ(service.uploads().size(), 1);
    EXPECT_EQ(service.uploads()[0].header("Content-Type"), "audio/mp4");
    EXPECT_LT(service.uploads()[0].bodySize, QFileInfo(large).size());
    EXPECT_TRUE(leftovers().isEmpty());

    // A failed ingest.
    crm.route("POST", "/api/transcripts/ingest").reply(FakeReply::json(500, R"({"error":"x"})"));
    // The same upload is run again and now fails after the copy was made and sent, so the copy has
    // to be removed on the error path too.
    EXPECT_EQ(failureOf(endpoints.uploadRecording(upload)).kind(), APIError::Kind::http);
    EXPECT_TRUE(leftovers().isEmpty());

    // Cancelled while the hook runs: nothing is ingested after it.
    CancellationSource cancel;
    // The two runs above have already reached ingest, so the check below compares against this
    // count and not against zero.
    const qsizetype ingestsBefore = requestsTo(QStringLiteral("/api/transcripts/ingest")).size();
    int hookCalls = 0;
    // The hook runs between the file upload and the ingest. Cancelling inside it leaves the upload
    // done and must stop the next step. It captures locals by reference, so they have to live
    // until the upload ends.
    upload.onUploaded = [&](QString r2Key, QString name) -> QCoro::Task<> {
        ++hookCalls;
        EXPECT_FALSE(r2Key.isEmpty());
        EXPECT_EQ(name, QStringLiteral("Meeting 1.m4a"));
        cancel.cancel();
        co_return;
    };
    const APIError cancelled = failureOf(endpoints.uploadRecording(upload, cancel.token()));
    // Cancellation has no kind of its own in this check; it surfaces as a transport error.
    EXPECT_EQ(cancelled.kind(), APIError::Kind::transport);
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(requestsTo(QStringLiteral("/api/transcripts/ingest")).size(), ingestsBefore);
    EXPECT_TRUE(leftovers().isEmpty());
    EXPECT_TRUE(QFile::exists(large));
}

TEST_F(RecordingUploadTest, NoPresignedUploadsSendsTheFileAsAForm)
{
    // A 404 for the upload address means the service has no such route, and the client then posts
    // the file itself in one multipart request.
    crm.route("POST", "/api/transcripts/upload-url").reply(FakeReply::json(404, R"({"error":"no"})"));
    crm.route("POST", "/api/transcripts/upload").reply(FakeReply::json(200, R"({"transcript":{"id":"t-form"}})"));
    TranscriptEndpoints::RecordingUpload upload;
    upload.filePath = smallWav();
    upload.idempotencyKey = QStringLiteral("KEY-2");
    upload.dealId = QStringLiteral("d1");
    upload.roundtable = models::TranscriptRoundtableFields{models::TranscriptEventKind::roundtable,
                                                           QStringLiteral("Cena"), QStringLiteral("l9"), 5};
    EXPECT_EQ(run(endpoints.uploadRecording(upload)), QStringLiteral("t-form"));
    // The form replaces both later steps, so there must be neither an upload to an address nor an
    // ingest.
    EXPECT_TRUE(service.uploads().isEmpty());
    EXPECT_TRUE(requestsTo(QStringLiteral("/api/transcripts/ingest")).isEmpty());
    const auto forms = requestsTo(QStringLiteral("/api/transcripts/upload"));
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0].header("Idempotency-Key"), "KEY-2");
    // The test does not know the boundary beforehand. It checks the form, 32 uppercase hex digits,
    // and captures the value to rebuild the body with it.
    const QRegularExpression boundaryPattern(QStringLiteral("^multipart/form-data; boundary=([0-9A-F]{32})$"));
    const auto match = boundaryPattern.match(QString::fromLatin1(forms[0].header("Content-Type")));
    ASSERT_TRUE(match.hasMatch()) << forms[0].header("Content-Type").constData();
    QFile wav(upload.filePath);
    ASSERT_TRUE(wav.open(QIODevice::ReadOnly));
    // The body is compared byte for byte, so the order of parts counts: file, source, language,
    // deal, then the event's parts. No title was set, so there is no part for it.
    const QList<MultipartPart> expected{
        {QStringLiteral("file"), QStringLiteral("call.wav"), QStringLiteral("audio/wav"), wav.readAll()},
        {QStringLiteral("source"), std::nullopt, std::nullopt, "manual"},
        {QStringLiteral("language"), std::nullopt, std::nullopt, "it"},
        {QStringLiteral("dealId"), std::nullopt, std::nullopt, "d1"},
        {QStringLiteral("kind"), std::nullopt, std::nullopt, "event_roundtable"},
        {QStringLiteral("listId"), std::nullopt, std::nullopt, "l9"},
        {QStringLiteral("metContext"), std::nullopt, std::nullopt, R"({"event":"Cena","at":5})"},
    };
    EXPECT_EQ(forms[0].body, multipartBody(expected, match.captured(1).toLatin1()));
    EXPECT_TRUE(leftovers().isEmpty());
}

TEST_F(RecordingUploadTest, RefusedSessionIsRetriedOnceAsRoundtable)
{
    // One scripted exchange with the ingest route. An empty thrownStatus means the upload
    // succeeds; otherwise it is the HTTP status the caller must see.
    struct Case {
        const char* name;
        models::TranscriptEventKind kind;
        QList<int> statuses; // of the ingest, in order
        int expectedIngests;
        int expectedHookCalls;
        std::optional<int> thrownStatus;
    };
    // In the first case the session is refused with 400, the hook is told once, and the roundtable
    // try gets 201. In the second that try gets 400 as well, which goes to the caller with no
    // third try. A 500, or a 400 for a roundtable, ends after one request.
    const QList<Case> cases{
        {"session, 400 then success", models::TranscriptEventKind::session, {400, 201}, 2, 1, std::nullopt},
        {"session, 400 twice", models::TranscriptEventKind::session, {400, 400}, 2, 1, 400},
        {"session, 500", models::TranscriptEventKind::session, {500}, 1, 0, 500},
        {"roundtable, 400", models::TranscriptEventKind::roundtable, {400}, 1, 0, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto route = crm.route("POST", "/api/transcripts/ingest");
        for (const int status : c.statuses)
            route.reply(status < 300 ? FakeReply::json(status, R"({"transcript":{"id":"t-ok"}})")
                                     : FakeReply::json(status, R"({"error":"kind"})"));
        // The fake keeps requests from earlier cases, so this count marks where the current case
        // starts.
        const qsizetype before = crm.requests().size();
        TranscriptEndpoints::RecordingUpload upload;
        // The preuploaded path: the ingest alone, exactly one request unless the fallback applies.
        upload.preuploaded = models::StagedRecordingUpload{QStringLiteral("k/1"), QStringLiteral("a.m4a")};
        upload.roundtable = sessionFields().with(c.kind);
        QList<models::TranscriptRoundtableFields> told;
        upload.onEventKindFallback = [&told](models::TranscriptRoundtableFields fields) -> QCoro::Task<> {
            told.append(fields);
            co_return;
        };
        // Has to stay at zero: with a recording uploaded beforehand, this run has no upload of its
        // own to report.
        int uploadedCalls = 0;
        upload.onUploaded = [&uploadedCalls](QString, QString) -> QCoro::Task<> {
            ++uploadedCalls;
            co_return;
        };
        if (c.thrownStatus) {
            const APIError error = failureOf(endpoints.uploadRecording(upload));
            EXPECT_EQ(error.kind(), APIError::Kind::http);
            EXPECT_EQ(error.status(), *c.thrownStatus);
        } else {
            EXPECT_EQ(run(endpoints.uploadRecording(upload)), QStringLiteral("t-ok"));
        }
        // Takes requests to any path, so a stray call for an upload address would break the count
        // too.
        const QList<talvo::testing::RecordedRequest> sent = crm.requests().mid(before);
        ASSERT_EQ(sent.size(), c.expectedIngests);
        EXPECT_EQ(told.size(), c.expectedHookCalls);
        EXPECT_EQ(uploadedCalls, 0);
        const QString firstKind = c.kind == models::TranscriptEventKind::session ? "event_session" : "event_roundtable";
        EXPECT_EQ(recordingBodyObject(sent[0].body)["kind"], firstKind);
        EXPECT_EQ(recordingBodyObject(sent[0].body)["r2Key"], "k/1");
        if (c.expectedIngests == 2) {
            EXPECT_EQ(recordingBodyObject(sent[1].body)["kind"], "event_roundtable");
            ASSERT_EQ(told.size(), 1);
            // The hook gets the fields as they are sent the second time: the event, list and time
            // are unchanged and the kind alone differs.
            EXPECT_EQ(told[0], sessionFields().with(models::TranscriptEventKind::roundtable));
        }
    }
}

TEST_F(RecordingUploadTest, UploadAddressThatIsNotHttpsIsRefused)
{
    // Covers plain http, another scheme and text that is no URL. The address comes from the
    // service's answer, so it can be refused only after that first request, but before any file
    // bytes leave.
    for (const QString& address : {QStringLiteral("http://198.51.100.7/put"), QStringLiteral("file:///tmp/x.wav"),
                                   QStringLiteral("not a url")}) {
        SCOPED_TRACE(address.toStdString());
        service.setUploadAddress(address);
        TranscriptEndpoints::RecordingUpload upload;
        upload.filePath = smallWav();
        EXPECT_EQ(failureOf(endpoints.uploadRecording(upload)).kind(), APIError::Kind::invalidURL);
        EXPECT_TRUE(service.uploads().isEmpty());
        EXPECT_TRUE(requestsTo(QStringLiteral("/api/transcripts/ingest")).isEmpty());
    }
}

TEST(RecordingUploadContentTypes, ByExtensionInAnyCase)
{
    // The extension is taken from the last path segment: dir.v2/f has a dot in its folder name
    // alone and gets the fallback type. An m4a maps to audio/m4a here, while the compressed copy
    // in the upload test is sent as audio/mp4.
    const QList<std::pair<const char*, const char*>> rows{
        {"a.MP3", "audio/mpeg"},           {"a.txt", "application/octet-stream"},
        {"a", "application/octet-stream"}, {"b.m4a", "audio/m4a"},
        {"c.AIFF", "audio/aiff"},          {"d.m4b", "audio/mp4"},
        {"e.Jpeg", "image/jpeg"},          {"dir.v2/f", "application/octet-stream"},
        {"g.caf", "audio/x-caf"},
    };
    for (const auto& [name, type] : rows)
        EXPECT_EQ(TranscriptEndpoints::mimeType(QString::fromUtf8(name)), QString::fromUtf8(type)) << name;
}

TEST(RecordingUploadEventParts, InOrderWithTheListOnlyWhenSet)
{
    // The accented letter and the negative time must both come through unchanged.
    models::TranscriptRoundtableFields fields{models::TranscriptEventKind::session, QStringLiteral("Fiera \u00e9"),
                                              std::nullopt, -3};
    QList<MultipartPart> parts = multipartParts(fields);
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0], (MultipartPart{QStringLiteral("kind"), std::nullopt, std::nullopt, "event_session"}));
    // Parsed before comparing, so the check doesn't depend on key order or on how the letter is
    // escaped.
    EXPECT_EQ(QJsonDocument::fromJson(parts[1].data).object(),
              QJsonObject({{"event", QStringLiteral("Fiera \u00e9")}, {"at", -3}}));
    EXPECT_EQ(parts[1].name, QStringLiteral("metContext"));
    // A null string inside the optional still counts as set. The list part appears with empty data
    // between the other two, making three parts; with nullopt there were two.
    fields.listId = QString();
    parts = multipartParts(fields);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[1], (MultipartPart{QStringLiteral("listId"), std::nullopt, std::nullopt, QByteArray()}));
}

TEST(RecordingUploadOldServerFallback, OnlyASessionRefusedWith400RunsTwice)
{
    using Fields = std::optional<models::TranscriptRoundtableFields>;
    const models::TranscriptRoundtableFields session{models::TranscriptEventKind::session, QStringLiteral("F"),
                                                     std::nullopt, 1};
    struct Case {
        const char* name;
        Fields fields;
        APIError first;
        int expectedRuns;
    };
    // Two conditions must hold together for a second run: the event is a session and the status is
    // exactly 400. The rows break one at a time, including a failure without an HTTP answer and an
    // upload with no event.
    const QList<Case> cases{
        {"session 400", session, APIError::http(400, {}), 2},
        {"session 404", session, APIError::notFound({}), 1},
        {"session 409", session, APIError::http(409, {}), 1},
        {"session 500", session, APIError::http(500, {}), 1},
        {"session transport", session,
         APIError::transport(TransportError::network(TransportError::Code::networkConnectionLost)), 1},
        {"roundtable 400", session.with(models::TranscriptEventKind::roundtable), APIError::http(400, {}), 1},
        {"no event 400", std::nullopt, APIError::http(400, {}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<Fields> runs;
        QList<models::TranscriptRoundtableFields> told;
        // Stands in for the real upload. It notes its fields before anything else, throws on the
        // first run and returns 7 on a later one, so a result of 7 proves that a second run
        // happened.
        const std::function<QCoro::Task<int>(Fields)> upload = [&runs, &c](Fields fields) -> QCoro::Task<int> {
            runs.append(fields);
            if (runs.size() == 1)
                throw c.first;
            co_return 7;
        };
        const EventKindFallbackHook hook = [&told](models::TranscriptRoundtableFields fields) -> QCoro::Task<> {
            told.append(fields);
            co_return;
        };
        if (c.expectedRuns == 2) {
            EXPECT_EQ(talvo::testing::runToCompletion(withOldServerFallback<int>(c.fields, hook, upload)), 7);
            ASSERT_EQ(told.size(), 1);
            EXPECT_EQ(told[0].eventKind, models::TranscriptEventKind::roundtable);
            // The second run must get the same fields the hook was told. value() gives an empty
            // optional when there was no second run, so the check fails instead of reading past
            // the end.
            EXPECT_EQ(runs.value(1), Fields(told[0]));
        } else {
            try {
                talvo::testing::runToCompletion(withOldServerFallback<int>(c.fields, hook, upload));
                ADD_FAILURE() << "no error";
            } catch (const APIError& error) {
                // Without a second run the first error must reach the caller with its kind and
                // status intact, and the hook must stay silent.
                EXPECT_EQ(error.kind(), c.first.kind());
                EXPECT_EQ(error.status(), c.first.status());
            }
            EXPECT_TRUE(told.isEmpty());
        }
        EXPECT_EQ(runs.size(), c.expectedRuns);
        EXPECT_EQ(runs.value(0), c.fields);
    }
}

} // namespace
} // namespace talvo::net::testing
