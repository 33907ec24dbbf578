/*
 * Scripts six transcript routes on a FakeCrmService and ties their answers together through one
 * shared State. The constructor gives each route its reply function: import and ingest hand out an
 * id, and GETs for that id move from a bare transcript to a full one. An upload-url call normally
 * also scripts the storage route that the following PUT reaches. Setters change State under its
 * mutex, and the replies that depend on it read it per request, so a test can script between
 * requests.
 */
#include "TestSupport/Crm/FakeTranscriptService.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <mutex>

namespace talvo::testing {

// Shared by the service and its reply functions, so a reply that runs after the service object is
// gone still has valid data. The mutex guards the other fields against setters on another thread.
struct FakeTranscriptService::State {
    std::mutex mutex;
    int nextTranscript = 1;
    int pollsWithoutSummary = 0;
    QMap<QString, int> polls; // per transcript id
    QByteArray extraction = FakeTranscriptService::defaultExtraction();
    std::optional<QString> uploadAddress;
    int storageStatus = 200;
    std::optional<ReplyGate> uploadGate;

    // Import and ingest draw from the same counter: an import followed by an ingest gives tr-1,
    // then tr-2. It takes the lock itself, so a caller must not already hold this non-recursive
    // mutex.
    QString newTranscriptId()
    {
        std::lock_guard lock(mutex);
        return QStringLiteral("tr-%1").arg(nextTranscript++);
    }
};

namespace {

const QRegularExpression& fakeTranscriptPathPattern(const char* suffix)
{
    static const QRegularExpression extract(QStringLiteral("/api/transcripts/([^/]+)/extract"));
    static const QRegularExpression items(QStringLiteral("/api/transcripts/([^/]+)/send-internal-items"));
    // The lookahead keeps the three fixed names from being taken as ids, while its $ still lets an
    // id such as "imported" through. The pattern is unanchored, so on its own it also finds tr-1
    // in "/api/transcripts/tr-1/extract".
    static const QRegularExpression plain(QStringLiteral("/api/transcripts/(?!import$|ingest$|upload-url$)([^/]+)"));
    const QByteArray which(suffix);
    return which == "extract" ? extract : which == "items" ? items : plain;
}

// The recorded path is still percent-encoded: "/api/transcripts/a%20b" gives the id "a b". A path
// that does not match gives an empty id.
QString fakeTranscriptIdOf(const RecordedRequest& request, const char* suffix)
{
    const QRegularExpressionMatch match = fakeTranscriptPathPattern(suffix).match(request.path);
    return QUrl::fromPercentEncoding(match.captured(1).toUtf8());
}

QByteArray fakeTranscriptRef(const QString& id)
{
    return QJsonDocument(QJsonObject{{QStringLiteral("transcript"), QJsonObject{{QStringLiteral("id"), id}}},
                                     {QStringLiteral("deduped"), false},
                                     {QStringLiteral("extracted"), false}})
        .toJson(QJsonDocument::Compact);
}

} // namespace

FakeTranscriptService::FakeTranscriptService(FakeCrmService& crm)
    : crm_(crm)
    , state_(std::make_shared<State>())
    , import_(crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/import")))
    , uploadUrl_(crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/upload-url")))
    , ingest_(crm.route(QStringLiteral("POST"), QStringLiteral("/api/transcripts/ingest")))
    , extract_(crm.routeMatching(QStringLiteral("POST"), fakeTranscriptPathPattern("extract")))
    , transcript_(crm.routeMatching(QStringLiteral("GET"), fakeTranscriptPathPattern("plain")))
    , internalItems_(crm.routeMatching(QStringLiteral("POST"), fakeTranscriptPathPattern("items")))
{
    import_.replyWith([state = state_](const RecordedRequest&) {
        return FakeReply::json(201, fakeTranscriptRef(state->newTranscriptId()));
    });
    ingest_.replyWith([state = state_](const RecordedRequest&) {
        return FakeReply::json(201, fakeTranscriptRef(state->newTranscriptId()));
    });
    // Each upload gets its own storage key, named after the file the client names.
    uploadUrl_.replyWith([state = state_, crm = &crm_](const RecordedRequest& request) {
        const QJsonObject body = QJsonDocument::fromJson(request.body).object();
        QString key = body.value(QStringLiteral("filename")).toString();
        // "call 1/a.wav" becomes "recordings-call_1_a.wav", a single path segment. Filenames that
        // differ only in replaced characters end up with the same key.
        key.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
        key = QStringLiteral("recordings-") + key;
        std::optional<QString> address;
        int status = 200;
        std::optional<ReplyGate> gate;
        {
            std::lock_guard lock(state->mutex);
            address = state->uploadAddress;
            status = state->storageStatus;
            gate = state->uploadGate;
        }
        if (!address) {
            address = crm->presignedUploadUrl(key).toString();
            FakeReply answer = FakeReply::empty(status);
            if (gate)
                answer = answer.heldBy(*gate);
            // The storage answer is in place before the client learns the address, so its PUT
            // cannot come first. Status and gate are fixed here for this call; with a scripted
            // address the block is skipped and neither is used.
            crm->storageRoute(key).reply(answer);
        }
        return FakeReply::json(
            200,
            QJsonDocument(QJsonObject{{QStringLiteral("uploadUrl"), *address}, {QStringLiteral("r2Key"), key}})
                .toJson(QJsonDocument::Compact));
    });
    extract_.replyWith([state = state_](const RecordedRequest& request) {
        return FakeReply::json(200, transcriptJson(fakeTranscriptIdOf(request, "extract"), std::nullopt, std::nullopt));
    });
    transcript_.replyWith([state = state_](const RecordedRequest& request) {
        const QString id = fakeTranscriptIdOf(request, "plain");
        bool full = false;
        QByteArray extraction;
        {
            std::lock_guard lock(state->mutex);
            // The number of earlier GETs for this id. With pollsWithoutSummary at 2, three GETs
            // see 0, 1 and 2, and the third is full since 2 >= 2; at 0 the first already is.
            // Reading and adding under one lock gives concurrent GETs different numbers.
            const int poll = state->polls.value(id, 0);
            state->polls.insert(id, poll + 1);
            full = poll >= state->pollsWithoutSummary;
            extraction = state->extraction;
        }
        if (!full)
            return FakeReply::json(200, transcriptJson(id, std::nullopt, std::nullopt));
        return FakeReply::json(200, transcriptJson(id, QString::fromUtf8(summary), extraction));
    });
    // The answer is fixed: one item sent, at index 0, whatever the request lists.
    internalItems_.replyWith([](const RecordedRequest&) {
        return FakeReply::json(200,
                               R"({"sent":1,"failed":0,"results":[{"index":0,"kind":"dev_task",)"
                               R"("title":"Preparare la demo","tool":"linear","ok":true}]})");
    });
}

FakeTranscriptService::~FakeTranscriptService() = default;

// Polls already counted are kept: after two GETs of an id, setting 3 leaves one more without a
// summary.
void FakeTranscriptService::setPollsWithoutSummary(int count)
{
    std::lock_guard lock(state_->mutex);
    state_->pollsWithoutSummary = count;
}

void FakeTranscriptService::setExtraction(QByteArray extractionJson)
{
    std::lock_guard lock(state_->mutex);
    state_->extraction = std::move(extractionJson);
}

void FakeTranscriptService::setUploadAddress(QString address)
{
    std::lock_guard lock(state_->mutex);
    state_->uploadAddress = std::move(address);
}

// Read when an upload address is requested, so set it before that call; a later change leaves that
// storage answer as it was.
void FakeTranscriptService::setStorageStatus(int status)
{
    std::lock_guard lock(state_->mutex);
    state_->storageStatus = status;
}

// Copies of a gate share one state, so the caller's own copy releases the uploads. A released gate
// stays open for later ones.
void FakeTranscriptService::holdUploads(ReplyGate gate)
{
    std::lock_guard lock(state_->mutex);
    state_->uploadGate = std::move(gate);
}

QList<RecordedRequest> FakeTranscriptService::uploads() const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : crm_.requests())
        if (request.method == QStringLiteral("PUT") && request.path.startsWith(QStringLiteral("/storage/")))
            found.append(request);
    return found;
}

QList<RecordedRequest> FakeTranscriptService::transcriptRequests() const
{
    QList<RecordedRequest> found;
    for (const RecordedRequest& request : crm_.requests())
        if (request.path.startsWith(QStringLiteral("/api/transcripts"))
            || request.path.startsWith(QStringLiteral("/storage/")))
            found.append(request);
    return found;
}

// Some entries leave fields out: the "decision" item has no notes, due_date or project_hint, and
// the second objective has no id.
QByteArray FakeTranscriptService::defaultExtraction()
{
    return R"({"action_items":["Inviare l'offerta","Fissare la demo"],)"
           R"("internal_items":[{"kind":"dev_task","title":"Preparare la demo","notes":"ambiente di prova",)"
           R"("due_date":"2026-12-20","project_hint":"demo","confidence":0.8},)"
           R"({"kind":"decision","title":"Sconto del 10%","confidence":0.6}],)"
           R"("template_sections":[{"key":"budget","title":"Budget","bullets":["40k"],"not_discussed":false}],)"
           R"("callStage":{"key":"discovery","label":"Scoperta"},)"
           R"("suggestedStage":{"key":"demo","label":"Demo"},)"
           R"("objectives":[{"id":"o1","text":"Capire il budget"},{"text":"senza id"}],)"
           R"("objectivesStatus":[{"id":"o1","status":"met","evidence":"40k"}]})";
}

QByteArray FakeTranscriptService::transcriptJson(const QString& id, const std::optional<QString>& summaryText,
                                                 const std::optional<QByteArray>& extractionJson)
{
    // rawText and segments hold the same two turns, so change them together.
    QJsonObject transcript{
        {QStringLiteral("id"), id},
        {QStringLiteral("workspaceId"), QStringLiteral("ws-1")},
        {QStringLiteral("source"), QStringLiteral("desktop")},
        {QStringLiteral("rawText"), QStringLiteral("Io: Buongiorno.\nInterlocutore: Buongiorno a lei.")},
        {QStringLiteral("segments"),
         QJsonArray{QJsonObject{{QStringLiteral("start"), 0.0},
                                {QStringLiteral("end"), 2.0},
                                {QStringLiteral("speaker"), QStringLiteral("Io")},
                                {QStringLiteral("text"), QStringLiteral("Buongiorno.")}},
                    QJsonObject{{QStringLiteral("start"), 2.0},
                                {QStringLiteral("end"), 4.5},
                                {QStringLiteral("speaker"), QStringLiteral("Interlocutore")},
                                {QStringLiteral("text"), QStringLiteral("Buongiorno a lei.")}}}},
        {QStringLiteral("language"), QStringLiteral("it")},
        {QStringLiteral("createdAt"), 1765000000000.0},
        {QStringLiteral("updatedAt"), 1765000000000.0},
    };
    // When not given, the key is left out rather than written as null.
    if (summaryText)
        transcript.insert(QStringLiteral("summary"), *summaryText);
    // Parsed first so that it nests as an object instead of a quoted string; text that is not a
    // JSON object becomes an empty one.
    if (extractionJson)
        transcript.insert(QStringLiteral("aiExtraction"), QJsonDocument::fromJson(*extractionJson).object());
    return QJsonDocument(transcript).toJson(QJsonDocument::Compact);
}

} // namespace talvo::testing
