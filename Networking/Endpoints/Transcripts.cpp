/*
 * Sends recordings and transcripts to the service and asks it to extract, apply, revise,
 * highlight, discuss and translate them. The longest path is the recording upload: compress if
 * needed, ask for an upload address, PUT the file there, then have the stored object ingested;
 * when no address is offered, the file goes as a multipart form instead. The remaining methods
 * encode a body, fill the holes of a route and let callRoute send it and read the answer. Methods
 * that return the task of callRoute directly are plain functions, so their body is encoded during
 * the call; those with co_return are coroutines and report failures when awaited.
 */
#include "Networking/Endpoints/Transcripts.h"

#include "Networking/AudioTranscoder.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Networking/TransportErrors.h"

#include <QFile>
#include <QFileInfo>

namespace talvo::net {

namespace {

// The addresses of this family. Each {} takes one entry of the caller's holes, in order, so
// "api/transcripts/{}/highlights/{}" needs the transcript id first and the highlight id second.
constexpr Route transcriptUploadUrlRoute{Method::post, "api/transcripts/upload-url"};
constexpr Route transcriptIngestRoute{Method::post, "api/transcripts/ingest", AnswerRule::whole, nullptr,
                                      std::chrono::seconds(300)};
// Used when asking transcriptUploadUrlRoute for an address ends in notFound; see uploadRecording.
constexpr Route transcriptFormRoute{Method::post, "api/transcripts/upload"};
constexpr Route transcriptImportRoute{Method::post, "api/transcripts/import"};
constexpr Route transcribeRoute{Method::post, "api/transcribe"};
constexpr Route transcriptListRoute{Method::get, "api/transcripts"};
constexpr Route noteTemplatesRoute{Method::get, "api/transcripts/templates"};
constexpr Route transcriptSourcesSyncRoute{Method::post, "api/transcript-sources/sync"};
constexpr Route transcriptRoute{Method::get, "api/transcripts/{}"};
// Same address as transcriptRoute, but the answer comes back as undecoded bytes.
// transcriptWithAnswer needs them and decodes them itself under the rule of transcriptRoute.
constexpr Route transcriptAnswerRoute{Method::get, "api/transcripts/{}", AnswerRule::raw};
constexpr Route transcriptExtractRoute{Method::post, "api/transcripts/{}/extract", AnswerRule::whole, nullptr,
                                       std::chrono::seconds(180)};
constexpr Route transcriptApplyRoute{Method::post, "api/transcripts/{}/apply"};
constexpr Route transcriptApplyItemRoute{Method::post, "api/transcripts/{}/apply-item"};
constexpr Route transcriptInternalItemsRoute{Method::post, "api/transcripts/{}/send-internal-items"};
// Shared by the visibility and the deal setter, which differ in the body they send.
constexpr Route transcriptPatchRoute{Method::patch, "api/transcripts/{}"};
constexpr Route transcriptReviseRoute{Method::post, "api/transcripts/{}/revise"};
constexpr Route transcriptHighlightsRoute{Method::get, "api/transcripts/{}/highlights"};
constexpr Route transcriptHighlightCreateRoute{Method::post, "api/transcripts/{}/highlights"};
constexpr Route transcriptHighlightUpdateRoute{Method::patch, "api/transcripts/{}/highlights/{}"};
constexpr Route transcriptHighlightDeleteRoute{Method::delete_, "api/transcripts/{}/highlights/{}"};
// Shared by chatAboutTranscript and askAboutTranscript, which read the same answer into different
// types.
constexpr Route transcriptChatRoute{Method::post, "api/transcripts/{}/chat"};
constexpr Route transcriptTranslateRoute{Method::post, "api/transcripts/{}/translate"};

// The JSON ingest and the form upload both take these values, so a recording is described alike
// whichever way it travels.
const QString transcriptSourceManual = QStringLiteral("manual");
const QString transcriptLanguageItalian = QStringLiteral("it");

// Removes the compressed copy on every way out of the upload, a destroyed
// (cancelled) coroutine included.
class TemporaryCopyGuard {
public:
    // Not copyable: the destructor deletes the file, so a second guard on the same path would
    // remove it while the first still needs it. Put only a temporary copy in path, never the
    // caller's own recording.
    TemporaryCopyGuard() = default;
    TemporaryCopyGuard(const TemporaryCopyGuard&) = delete;
    TemporaryCopyGuard& operator=(const TemporaryCopyGuard&) = delete;
    ~TemporaryCopyGuard() { TranscriptEndpoints::removeTemporaryFile(path); }
    std::optional<QString> path;
};

// Loads the whole file into memory, since a multipart part holds its bytes. Failures are
// std::runtime_error, not APIError, so handlers for service errors must not expect them here.
QByteArray readWholeFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("Impossibile leggere la registrazione: " + file.errorString().toStdString());
    // readAll returns what it got before a read error, so the error state has to be checked
    // afterwards; otherwise a truncated recording would be sent as if complete. An empty file is
    // no error and gives empty bytes.
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw std::runtime_error("Impossibile leggere la registrazione: " + file.errorString().toStdString());
    return bytes;
}

// A plain form field: the two nullopt leave out the file name and the content type, and the value
// goes out as UTF-8.
MultipartPart textPart(const QString& name, const QString& value)
{
    return MultipartPart{name, std::nullopt, std::nullopt, value.toUtf8()};
}

} // namespace

// Describes the event as form fields: the kind in every case, the list when there is one, and the
// context as a JSON text when it can be encoded.
QList<MultipartPart> multipartParts(const models::TranscriptRoundtableFields& fields)
{
    QList<MultipartPart> parts{textPart(QStringLiteral("kind"), models::eventKindWireText(fields.eventKind))};
    if (fields.listId)
        parts.append(textPart(QStringLiteral("listId"), *fields.listId));
    // encodeJson runs before append is entered, so when it throws, the list is untouched and holds
    // no half-built part.
    try {
        parts.append(
            MultipartPart{QStringLiteral("metContext"), std::nullopt, std::nullopt, encodeJson(fields.metContext())});
    } catch (const EncodeError&) {
        // The event is still told by its kind; the context is only extra.
    }
    return parts;
}

// Tells whether a refusal may come from a service that does not know the session kind. It takes an
// HTTP 400 and an event of kind session: a 400 for another kind, a 500 for a session, or a 400
// without an event all give false. The test of fields must stay before the one that dereferences
// it.
bool qualifiesForOldServerFallback(const APIError& error,
                                   const std::optional<models::TranscriptRoundtableFields>& fields)
{
    return error.kind() == APIError::Kind::http && error.status() == 400 && fields
        && fields->eventKind == models::TranscriptEventKind::session;
}

// Goes by the last suffix alone, ignoring case, and never opens the file: "Call.05.MP3" gives
// "mp3" and so "audio/mpeg". An unknown or absent suffix gives "application/octet-stream". Keys
// must be in lower case, or the lookup cannot find them.
QString TranscriptEndpoints::mimeType(const QString& filePath)
{
    static const QHash<QString, QString> types{
        {QStringLiteral("m4a"), QStringLiteral("audio/m4a")},
        {QStringLiteral("aac"), QStringLiteral("audio/aac")},
        {QStringLiteral("caf"), QStringLiteral("audio/x-caf")},
        {QStringLiteral("aif"), QStringLiteral("audio/aiff")},
        {QStringLiteral("aiff"), QStringLiteral("audio/aiff")},
        {QStringLiteral("m4b"), QStringLiteral("audio/mp4")},
        {QStringLiteral("ogg"), QStringLiteral("audio/ogg")},
        {QStringLiteral("mp3"), QStringLiteral("audio/mpeg")},
        {QStringLiteral("mp4"), QStringLiteral("video/mp4")},
        {QStringLiteral("mov"), QStringLiteral("video/quicktime")},
        {QStringLiteral("wav"), QStringLiteral("audio/wav")},
        {QStringLiteral("pdf"), QStringLiteral("application/pdf")},
        {QStringLiteral("docx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document")},
        {QStringLiteral("pptx"),
         QStringLiteral("application/vnd.openxmlformats-officedocument.presentationml.presentation")},
        {QStringLiteral("png"), QStringLiteral("image/png")},
        {QStringLiteral("jpg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("jpeg"), QStringLiteral("image/jpeg")},
        {QStringLiteral("webp"), QStringLiteral("image/webp")},
    };
    return types.value(QFileInfo(filePath).suffix().toLower(), QStringLiteral("application/octet-stream"));
}

// Does nothing without a path. The result of the removal is ignored, so a file already gone is no
// error; the guard's destructor relies on this call not failing.
void TranscriptEndpoints::removeTemporaryFile(const std::optional<QString>& filePath)
{
    if (filePath)
        QFile::remove(*filePath);
}

// Returns the id of the ingested transcript. The upload is taken by value and so lives in the
// coroutine's frame, which lets the lambdas below refer to it across each co_await.
QCoro::Task<QString> TranscriptEndpoints::uploadRecording(RecordingUpload upload, CancellationToken token)
{
    models::TranscriptIngestBody body;
    body.title = upload.title;
    body.source = transcriptSourceManual;
    body.language = transcriptLanguageItalian;
    body.contactId = upload.contactId;
    body.dealId = upload.dealId;

    // body is captured by reference on purpose: r2Key and filename are filled in later, just
    // before the lambda is used. Each call works on a fresh copy, so a repeat with another event
    // starts from the same fields and keeps nothing of the first event. The idempotency key is the
    // same for each attempt.
    const auto ingestWith = [this, &body, &upload](std::optional<models::TranscriptRoundtableFields> event) {
        models::TranscriptIngestBody attempt = body;
        attempt.setEvent(event);
        return ingestEncodedTranscript(encodeJson(attempt), upload.idempotencyKey);
    };

    // The file is already stored, so compression, the PUT and onUploaded are skipped and only the
    // ingest remains. The key and name are the pair that onUploaded hands out below, which lets a
    // caller resume from there.
    if (upload.preuploaded) {
        body.r2Key = upload.preuploaded->r2Key;
        body.filename = upload.preuploaded->filename;
        QCoro::Task<QString> ingested =
            withOldServerFallback<QString>(upload.roundtable, upload.onEventKindFallback, std::function(ingestWith));
        co_return co_await ingested;
    }

    // Must be declared before the compression and stay in the scope of the whole function: the
    // copy is still read by the PUT or by the form attempts further down.
    TemporaryCopyGuard copy;
    {
        // The options may supply another clock; without one the system clock is used.
        const Clock& clock = options_.clock ? *options_.clock : Clock::system();
        QCoro::Task<std::optional<QString>> compressed = AudioTranscoder::transcodedForUpload(
            upload.filePath, compressionThreshold, clock, options_.temporaryFolder);
        // No value means that there is no compressed copy; the caller's file is then sent as it is
        // and the guard has nothing to remove.
        copy.path = co_await compressed;
    }
    const QString uploadFile = copy.path.value_or(upload.filePath);
    // The name always comes from the caller's file, never from the copy.
    const QFileInfo source(upload.filePath);
    // completeBaseName drops only the last suffix: "riunione.05.wav" with a copy becomes
    // "riunione.05.m4a". Without a copy the name stays whole.
    const QString uploadName = copy.path ? source.completeBaseName() + QStringLiteral(".m4a") : source.fileName();
    // The copy is always announced as "audio/mp4", while an original .m4a sent unchanged gets
    // "audio/m4a" from the table. The PUT must use the same type that was named when asking for
    // the address, so both take this variable.
    const QString contentType = copy.path ? QStringLiteral("audio/mp4") : mimeType(upload.filePath);

    // Stays empty only when the service answers notFound; other failures leave the function. The
    // form upload waits until after the handler because C++ does not allow co_await inside a catch
    // block.
    std::optional<models::TranscriptUploadUrlResponse> address;
    try {
        QCoro::Task<models::TranscriptUploadUrlResponse> asked = transcriptUploadURL(uploadName, contentType);
        address = co_await asked;
    } catch (const APIError& error) {
        if (error.kind() != APIError::Kind::notFound)
            throw;
    }

    if (!address) {
        // A service without presigned uploads takes the file as a form.
        const auto formWith = [this, &upload, uploadFile, uploadName,
                               contentType](std::optional<models::TranscriptRoundtableFields> event) {
            // The name, type and path are copied into the closure, while upload is referred to in
            // this coroutine's frame, which outlives the awaited attempt.
            return formAttempt(upload, uploadFile, uploadName, contentType, std::move(event));
        };
        QCoro::Task<QString> sent =
            withOldServerFallback<QString>(upload.roundtable, upload.onEventKindFallback, std::function(formWith));
        co_return co_await sent;
    }

    // Strict mode rejects a malformed address instead of repairing it, and a relative one has no
    // host to send to. Both end here, before any byte of the recording leaves.
    const QUrl destination(address->uploadUrl, QUrl::StrictMode);
    if (!destination.isValid() || destination.isRelative())
        throw APIError::invalidURL();
    // The client refuses any address but https (loopback http in tests), so
    // the recording never goes to a file: or plain http address.
    {
        // The token is copied, not moved, because it is asked again after the upload.
        QCoro::Task<> put = client_.uploadFile(destination, uploadFile, contentType, {}, token);
        co_await put;
    }
    // Awaited before the ingest, so that the caller knows the stored key even if the ingest then
    // fails or is cancelled. An exception from the callback stops the function before the ingest.
    if (upload.onUploaded) {
        QCoro::Task<> told = upload.onUploaded(address->r2Key, uploadName);
        co_await told;
    }
    // A cancellation that arrived after the PUT had ended, for instance during the callback, is
    // caught here, before the service is asked to create a transcript. It takes the form of a
    // cancelled network error, so callers handle a single kind of cancellation.
    if (token.isCancelled())
        throw APIError::transport(TransportError::network(TransportError::Code::cancelled));

    // ingestWith sees these two values through its reference to body, so they must be set before
    // it is called.
    body.r2Key = address->r2Key;
    body.filename = uploadName;
    QCoro::Task<QString> ingested =
        withOldServerFallback<QString>(upload.roundtable, upload.onEventKindFallback, std::function(ingestWith));
    co_return co_await ingested;
}

// Takes a body that is already encoded and sends its bytes unchanged. Shared by uploadRecording
// and ingestTranscript; of the answer only the transcript's id is kept.
QCoro::Task<QString> TranscriptEndpoints::ingestEncodedTranscript(QByteArray body,
                                                                  std::optional<QString> idempotencyKey)
{
    QCoro::Task<models::TranscriptUploadResponse> read = callRoute<models::TranscriptUploadResponse>(
        client_, transcriptIngestRoute, {.body = std::move(body), .headers = idempotencyHeaders(idempotencyKey)});
    co_return (co_await read).transcript.id;
}

// One attempt at the form upload. The file is read again on each attempt, because the parts are
// moved into the client. upload is a reference held by a coroutine, so the caller must keep the
// object alive until the task ends; uploadRecording does so by awaiting it.
QCoro::Task<QString> TranscriptEndpoints::formAttempt(const RecordingUpload& upload, QString filePath,
                                                      QString uploadName, QString contentType,
                                                      std::optional<models::TranscriptRoundtableFields> event)
{
    QList<MultipartPart> parts{MultipartPart{QStringLiteral("file"), uploadName, contentType, readWholeFile(filePath)},
                               textPart(QStringLiteral("source"), transcriptSourceManual),
                               textPart(QStringLiteral("language"), transcriptLanguageItalian)};
    // Absent values are left out of the form rather than sent as empty text.
    if (upload.contactId)
        parts.append(textPart(QStringLiteral("contactId"), *upload.contactId));
    if (upload.dealId)
        parts.append(textPart(QStringLiteral("dealId"), *upload.dealId));
    if (upload.title)
        parts.append(textPart(QStringLiteral("title"), *upload.title));
    // An attempt without an event adds none of the event's fields, including its list and context.
    if (event)
        parts.append(multipartParts(*event));
    APIRequest request = routeRequest(transcriptFormRoute, {});
    // The form request is built by hand, so the key is set on the request itself; the JSON ingest
    // passes it through the route's headers.
    if (upload.idempotencyKey)
        request.idempotencyKey(*upload.idempotencyKey);
    QCoro::Task<QByteArray> sent = client_.uploadMultipart(std::move(request), std::move(parts));
    // uploadMultipart gives back bytes, so they are decoded here under the route's answer rule.
    co_return readAnswer<models::TranscriptUploadResponse>(transcriptFormRoute, co_await sent).transcript.id;
}

// Ingests an object that is already stored, under the source given by the caller. The event is
// sent once as it stands: unlike uploadRecording, this method has no second attempt for services
// that refuse it.
QCoro::Task<QString> TranscriptEndpoints::ingestTranscript(IngestArguments arguments)
{
    models::TranscriptIngestBody body;
    body.r2Key = arguments.r2Key;
    body.filename = arguments.filename;
    body.title = arguments.title;
    body.source = arguments.source;
    body.language = transcriptLanguageItalian;
    body.contactId = arguments.contactId;
    body.dealId = arguments.dealId;
    body.transcriptionProvider = arguments.transcriptionProvider;
    body.templateKey = arguments.templateKey;
    body.userNotes = arguments.userNotes;
    body.setEvent(arguments.roundtable);
    QCoro::Task<QString> ingested = ingestEncodedTranscript(encodeJson(body), arguments.idempotencyKey);
    co_return co_await ingested;
}

// The body is encoded before the function returns, so the local struct may go away while the task
// is still running. The same holds for the other methods here that build a body and return
// callRoute.
QCoro::Task<models::TranscriptUploadUrlResponse> TranscriptEndpoints::transcriptUploadURL(QString filename,
                                                                                          QString contentType)
{
    const TranscriptUploadUrlBody body{std::move(filename), std::move(contentType)};
    return callRoute<models::TranscriptUploadUrlResponse>(client_, transcriptUploadUrlRoute,
                                                          {.body = encodeJson(body)});
}

// Without a key the request goes out with no idempotency header at all.
QCoro::Task<models::TranscriptImportResponse> TranscriptEndpoints::importTranscript(models::TranscriptImportBody body,
                                                                                    std::optional<QUuid> idempotencyKey)
{
    return callRoute<models::TranscriptImportResponse>(
        client_, transcriptImportRoute,
        {.body = encodeJson(body), .headers = idempotencyKey ? idempotencyHeaders(*idempotencyKey) : RouteHeaders()});
}

// For a body encoded earlier: the bytes are passed on unchanged, so sending them again under the
// same key repeats the same request exactly.
QCoro::Task<models::TranscriptImportResponse> TranscriptEndpoints::importEncodedTranscript(QByteArray body,
                                                                                           QString idempotencyKey)
{
    return callRoute<models::TranscriptImportResponse>(
        client_, transcriptImportRoute, {.body = std::move(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// Sends the file as it is, without compression, and takes the language from the caller instead of
// the fixed one used by the uploads. A file that cannot be read fails when the task is awaited,
// before anything is sent.
QCoro::Task<models::QuickTranscription> TranscriptEndpoints::transcribe(QString filePath, QString language)
{
    QList<MultipartPart> parts{MultipartPart{QStringLiteral("file"), QFileInfo(filePath).fileName(), mimeType(filePath),
                                             readWholeFile(filePath)},
                               textPart(QStringLiteral("language"), language)};
    QCoro::Task<QByteArray> sent = client_.uploadMultipart(routeRequest(transcribeRoute, {}), std::move(parts));
    co_return readAnswer<models::QuickTranscription>(transcribeRoute, co_await sent);
}

// The limit is passed on as given, with no range check here: 50 becomes "limit" = 50 in the query.
QCoro::Task<QList<models::Transcript>> TranscriptEndpoints::listTranscripts(qint64 limit)
{
    return callRoute<QList<models::Transcript>>(client_, transcriptListRoute,
                                                {.query = Query().integer(QStringLiteral("limit"), limit)});
}

// The token goes to callRoute, so the request can be cancelled while it is under way.
QCoro::Task<models::NoteTemplateListResponse> TranscriptEndpoints::noteTemplates(CancellationToken token)
{
    return callRoute<models::NoteTemplateListResponse>(client_, noteTemplatesRoute, {}, std::move(token));
}

// There is nothing to say in this POST, yet it carries an empty JSON object as its body.
QCoro::Task<models::TranscriptSourcesSyncResponse> TranscriptEndpoints::syncTranscriptSources()
{
    return callRoute<models::TranscriptSourcesSyncResponse>(client_, transcriptSourcesSyncRoute,
                                                            {.body = emptyJsonObject()});
}

QCoro::Task<models::Transcript> TranscriptEndpoints::transcript(QString id)
{
    return callRoute<models::Transcript>(client_, transcriptRoute, {.holes = {id}});
}

// Gives the decoded transcript together with the exact bytes it was read from. One request serves
// both, so they cannot differ as two separate fetches could. If decoding fails, the exception
// leaves and the bytes are not returned.
QCoro::Task<TranscriptEndpoints::TranscriptWithAnswer> TranscriptEndpoints::transcriptWithAnswer(QString id)
{
    QCoro::Task<QByteArray> read = callRoute<QByteArray>(client_, transcriptAnswerRoute, {.holes = {id}});
    const QByteArray answer = co_await read;
    // The bytes are decoded under transcriptRoute, not under the raw route that fetched them.
    TranscriptWithAnswer result{readAnswer<models::Transcript>(transcriptRoute, answer), answer};
    co_return result;
}

// Its route sets 180 seconds of its own, like the ingest with 300; the other routes here keep the
// default.
QCoro::Task<models::Transcript> TranscriptEndpoints::extractTranscript(QString id)
{
    return callRoute<models::Transcript>(client_, transcriptExtractRoute, {.holes = {id}, .body = emptyJsonObject()});
}

QCoro::Task<models::ApplyExtractionResponse> TranscriptEndpoints::applyTranscriptExtraction(QString id, bool acceptAll)
{
    const models::ApplyExtractionBody body{acceptAll};
    return callRoute<models::ApplyExtractionResponse>(client_, transcriptApplyRoute,
                                                      {.holes = {id}, .body = encodeJson(body)});
}

// Type and index together name the item. The index is not checked here, so it must come from the
// caller's current view of the transcript.
QCoro::Task<models::ApplyItemResponse> TranscriptEndpoints::applyTranscriptItem(QString id, models::ApplyItemType type,
                                                                                qint64 index)
{
    const models::ApplyItemBody body{type, index};
    return callRoute<models::ApplyItemResponse>(client_, transcriptApplyItemRoute,
                                                {.holes = {id}, .body = encodeJson(body)});
}

// An absent list and an empty one reach the body as different values; keep them apart when
// calling.
QCoro::Task<models::SendInternalItemsResponse>
TranscriptEndpoints::sendInternalItems(QString transcriptId, std::optional<QList<qint64>> itemIndexes)
{
    const SendInternalItemsBody body{std::move(itemIndexes)};
    return callRoute<models::SendInternalItemsResponse>(client_, transcriptInternalItemsRoute,
                                                        {.holes = {transcriptId}, .body = encodeJson(body)});
}

// The body is built from the visibility alone, so this call carries no deal; setTranscriptDeal
// uses the same address for that.
QCoro::Task<models::Transcript>
TranscriptEndpoints::setTranscriptVisibility(QString id, models::TranscriptVisibility visibility, QUuid idempotencyKey)
{
    const TranscriptVisibilityBody body{visibility};
    return callRoute<models::Transcript>(
        client_, transcriptPatchRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::Transcript> TranscriptEndpoints::setTranscriptDeal(QString id, std::optional<QString> dealId,
                                                                       QUuid idempotencyKey)
{
    const TranscriptDealBody body{std::move(dealId)};
    return callRoute<models::Transcript>(
        client_, transcriptPatchRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// Edits and the speaker's new name travel in one request. Either may be absent, and the method
// does not check that one of them is given.
QCoro::Task<models::TranscriptReviseResponse>
TranscriptEndpoints::reviseTranscript(QString id, std::optional<QList<models::TranscriptSegmentEdit>> edits,
                                      std::optional<models::TranscriptSpeakerRename> renameSpeaker,
                                      QUuid idempotencyKey)
{
    const models::TranscriptReviseBody body{std::move(edits), std::move(renameSpeaker)};
    return callRoute<models::TranscriptReviseResponse>(
        client_, transcriptReviseRoute,
        {.holes = {id}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::TranscriptHighlightsResponse> TranscriptEndpoints::transcriptHighlights(QString transcriptId)
{
    return callRoute<models::TranscriptHighlightsResponse>(client_, transcriptHighlightsRoute,
                                                           {.holes = {transcriptId}});
}

QCoro::Task<models::TranscriptHighlightResponse>
TranscriptEndpoints::createTranscriptHighlight(QString transcriptId, models::CreateTranscriptHighlightBody body,
                                               QUuid idempotencyKey)
{
    return callRoute<models::TranscriptHighlightResponse>(
        client_, transcriptHighlightCreateRoute,
        {.holes = {transcriptId}, .body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

// The holes follow the path: transcript first, highlight second. Both are plain strings, so a swap
// would compile and address the wrong resource.
QCoro::Task<models::TranscriptHighlightResponse>
TranscriptEndpoints::updateTranscriptHighlight(QString transcriptId, QString highlightId, std::optional<QString> note)
{
    const models::UpdateTranscriptHighlightBody body{std::move(note)};
    return callRoute<models::TranscriptHighlightResponse>(
        client_, transcriptHighlightUpdateRoute, {.holes = {transcriptId, highlightId}, .body = encodeJson(body)});
}

QCoro::Task<models::TranscriptHighlightDeleteResponse>
TranscriptEndpoints::deleteTranscriptHighlight(QString transcriptId, QString highlightId)
{
    return callRoute<models::TranscriptHighlightDeleteResponse>(client_, transcriptHighlightDeleteRoute,
                                                                {.holes = {transcriptId, highlightId}});
}

// Keeps no conversation between calls: the request holds just the messages passed in, so earlier
// turns must be in the list if they are to count.
QCoro::Task<models::TranscriptChatResponse>
TranscriptEndpoints::chatAboutTranscript(QString id, QList<models::TranscriptChatBody::Message> messages)
{
    const models::TranscriptChatBody body{std::move(messages)};
    return callRoute<models::TranscriptChatResponse>(client_, transcriptChatRoute,
                                                     {.holes = {id}, .body = encodeJson(body)});
}

// Sends the same request as chatAboutTranscript but reads the answer as MeetingChatAnswer, so a
// change to the route or body affects both.
QCoro::Task<models::MeetingChatAnswer>
TranscriptEndpoints::askAboutTranscript(QString id, QList<models::TranscriptChatBody::Message> messages)
{
    const models::TranscriptChatBody body{std::move(messages)};
    return callRoute<models::MeetingChatAnswer>(client_, transcriptChatRoute,
                                                {.holes = {id}, .body = encodeJson(body)});
}

// The part to translate is fixed to "note". The body is filled by position: "en" without force
// gives "en", "note", false, in the order of the struct's fields.
QCoro::Task<models::TranscriptNoteTranslation> TranscriptEndpoints::translateTranscript(QString id, QString lang,
                                                                                        bool force)
{
    const TranscriptTranslateBody body{std::move(lang), QStringLiteral("note"), force};
    return callRoute<models::TranscriptNoteTranslation>(client_, transcriptTranslateRoute,
                                                        {.holes = {id}, .body = encodeJson(body)});
}

} // namespace talvo::net

// The request bodies that live in talvo::net itself. The macros stand outside the namespace, hence
// the full names.
TALVO_DEFINE_JSON_CODEC(talvo::net::TranscriptUploadUrlBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::SendInternalItemsBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::TranscriptVisibilityBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::TranscriptDealBody)
TALVO_DEFINE_JSON_CODEC(talvo::net::TranscriptTranslateBody)
