/*
 * Sends the analytics, memory and voice requests through callRoute, which takes a route and the
 * request parts and returns a task for the decoded model. Almost all methods are plain functions
 * that encode their body first and then return that task directly, which works because their
 * routes are constants. Reading one memory document differs: its route is built for each call, so
 * that method has to wait for the answer itself. Memory writes name the chat as their source, and
 * voice commands carry the caller's idempotency key.
 */
#include "Networking/Endpoints/AnalyticsMemoryVoice.h"

#include "Models/Api/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

#include <QStringList>

namespace talvo::net {

namespace {

constexpr Route memoryVoiceAnalyticsRoute{Method::get, "api/analytics"};
constexpr Route memoryVoiceSummaryRoute{Method::get, "api/pipeline-summary"};
constexpr Route memoryVoiceListRoute{Method::get, "api/memory"};
constexpr Route memoryVoiceReplaceRoute{Method::post, "api/memory/replace"};
constexpr Route memoryVoiceAppendRoute{Method::post, "api/memory/append"};
constexpr Route memoryVoiceSupersedeRoute{Method::post, "api/memory/supersede"};
constexpr Route memoryVoiceArchiveRoute{Method::post, "api/memory/archive"};
// Serves both voiceCommand and proposeVoiceCommand; confirming a plan has a separate route.
constexpr Route memoryVoiceCommandRoute{Method::post, "api/voice-command"};
constexpr Route memoryVoiceConfirmRoute{Method::post, "api/voice-command/confirm"};
constexpr Route memoryVoiceTokenRoute{Method::post, "api/elevenlabs/token"};
constexpr Route memoryVoiceSessionRoute{Method::post, "api/voice/session"};
// The timeout comes from the public constant in the class, so callers can refer to the same 45 s
// that the request uses.
constexpr Route memoryVoiceCrmToolRoute{Method::post, "api/elevenlabs/crm-tool", AnswerRule::whole, nullptr,
                                        AnalyticsMemoryVoiceEndpoints::voiceCrmToolTimeout};

// The memory sections record who wrote them: these calls write from the chat.
const QString memoryVoiceChatSource = QStringLiteral("chat");

// "api/memory/{}/{}..." with one hole per segment of the document path, so
// that each segment is encoded and checked on its own.
QByteArray memoryVoiceDocumentPattern(qsizetype segments)
{
    QByteArray pattern("api/memory");
    // Three segments give "api/memory/{}/{}/{}". The count must match the list later passed as
    // holes.
    for (qsizetype i = 0; i < segments; ++i)
        pattern += "/{}";
    return pattern;
}

} // namespace

QCoro::Task<models::AnalyticsResponse> AnalyticsMemoryVoiceEndpoints::analytics()
{
    return callRoute<models::AnalyticsResponse>(client_, memoryVoiceAnalyticsRoute, {});
}

QCoro::Task<models::PipelineSummaryResponse> AnalyticsMemoryVoiceEndpoints::pipelineSummary(std::optional<qint64> year)
{
    return callRoute<models::PipelineSummaryResponse>(client_, memoryVoiceSummaryRoute,
                                                      {.query = Query().integer(QStringLiteral("year"), year)});
}

QCoro::Task<QList<models::MemoryDocumentMeta>>
AnalyticsMemoryVoiceEndpoints::listMemoryDocuments(std::optional<models::MemoryScope> scope, bool includeProposed)
{
    Query query;
    // Set for false as well as true, whereas the scope is added only when the caller gives one, as
    // its wire text.
    query.boolean(QStringLiteral("includeProposed"), includeProposed);
    if (scope)
        query.text(QStringLiteral("scope"), wireString(*scope));
    return callRoute<QList<models::MemoryDocumentMeta>>(client_, memoryVoiceListRoute, {.query = query});
}

QCoro::Task<models::MemoryDocument> AnalyticsMemoryVoiceEndpoints::memoryDocument(QString path)
{
    // Splitting keeps empty parts, and that matters: "a//b" gives "a", "" and "b", and an empty
    // path gives one empty segment. The empty segment then reaches the check and fails, instead of
    // being skipped and naming another document. It also means there is at least one hole, so the
    // path never shrinks to the list route "api/memory".
    const QStringList segments = path.split(QLatin1Char('/'));
    const QByteArray pattern = memoryVoiceDocumentPattern(segments.size());
    // The route holds a bare pointer into pattern, so pattern must stay alive and unchanged until
    // the call is done. Returning callRoute's task directly, as the other methods do, would
    // destroy pattern while the request could still need it.
    const Route route{Method::get, pattern.constData()};
    // The row's path lives here: the call ends before this does.
    QCoro::Task<models::MemoryDocument> read = callRoute<models::MemoryDocument>(client_, route, {.holes = segments});
    co_return co_await read;
}

QCoro::Task<models::MemoryReplaceResponse> AnalyticsMemoryVoiceEndpoints::replaceMemoryDocument(QString path,
                                                                                                QString content)
{
    // Here the path travels in the JSON body, not in the URL, so it is neither split into segments
    // nor checked as in memoryDocument.
    const models::ReplaceMemoryBody body{std::move(path), std::move(content)};
    return callRoute<models::MemoryReplaceResponse>(client_, memoryVoiceReplaceRoute, {.body = encodeJson(body)});
}

QCoro::Task<models::MemoryWriteResponse> AnalyticsMemoryVoiceEndpoints::appendMemory(models::MemoryScope scope,
                                                                                     std::optional<QString> slug,
                                                                                     QString heading, QString body)
{
    // Filled by position: heading and body are both plain strings, so swapping them would still
    // compile and store the text in the wrong places.
    const models::AppendMemoryBody request{wireString(scope), std::move(slug), std::move(heading), std::move(body),
                                           memoryVoiceChatSource};
    return callRoute<models::MemoryWriteResponse>(client_, memoryVoiceAppendRoute, {.body = encodeJson(request)});
}

QCoro::Task<models::MemoryWriteResponse>
AnalyticsMemoryVoiceEndpoints::supersedeMemory(models::MemoryScope scope, std::optional<QString> slug,
                                               QString oldHeading, QString newHeading, QString newBody,
                                               std::optional<QString> reason)
{
    // The old heading comes before the new heading and the new body; these three neighbours share
    // one type, so the compiler cannot catch a changed order. A missing slug or reason is passed
    // on as missing, not replaced by a default text.
    const models::SupersedeMemoryBody request{wireString(scope),     std::move(slug),    std::move(oldHeading),
                                              std::move(newHeading), std::move(newBody), std::move(reason),
                                              memoryVoiceChatSource};
    return callRoute<models::MemoryWriteResponse>(client_, memoryVoiceSupersedeRoute, {.body = encodeJson(request)});
}

QCoro::Task<models::MemoryWriteResponse> AnalyticsMemoryVoiceEndpoints::archiveMemory(models::MemoryScope scope,
                                                                                      std::optional<QString> slug,
                                                                                      QString heading,
                                                                                      std::optional<QString> reason)
{
    // Unlike superseding, archiving takes no new heading or body, just the heading of the section
    // and an optional reason.
    const models::ArchiveMemoryBody request{wireString(scope), std::move(slug), std::move(heading), std::move(reason),
                                            memoryVoiceChatSource};
    return callRoute<models::MemoryWriteResponse>(client_, memoryVoiceArchiveRoute, {.body = encodeJson(request)});
}

QCoro::Task<models::VoiceCommandResult> AnalyticsMemoryVoiceEndpoints::voiceCommand(QString text, QUuid idempotencyKey)
{
    const models::VoiceCommandBody body{std::move(text)};
    return callRoute<models::VoiceCommandResult>(
        client_, memoryVoiceCommandRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::VoiceCommandProposal> AnalyticsMemoryVoiceEndpoints::proposeVoiceCommand(QString text,
                                                                                             QUuid idempotencyKey)
{
    // The route and the header are those of voiceCommand; the body type alone makes this a request
    // for a proposal. Encoding the other body here would send a plain command instead.
    const models::VoiceCommandProposeBody body(std::move(text));
    return callRoute<models::VoiceCommandProposal>(
        client_, memoryVoiceCommandRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::VoiceCommandResult> AnalyticsMemoryVoiceEndpoints::confirmVoiceCommand(QString plan,
                                                                                           QUuid idempotencyKey)
{
    // The plan is passed on as text without being looked into, under the key given for this call.
    const models::VoiceCommandConfirmBody body{std::move(plan)};
    return callRoute<models::VoiceCommandResult>(
        client_, memoryVoiceConfirmRoute, {.body = encodeJson(body), .headers = idempotencyHeaders(idempotencyKey)});
}

QCoro::Task<models::ElevenLabsTokenResponse> AnalyticsMemoryVoiceEndpoints::elevenLabsToken()
{
    // There is nothing to send, but the POST still carries an empty JSON object, as voiceSession
    // does below.
    return callRoute<models::ElevenLabsTokenResponse>(client_, memoryVoiceTokenRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::VoiceSessionResponse> AnalyticsMemoryVoiceEndpoints::voiceSession()
{
    return callRoute<models::VoiceSessionResponse>(client_, memoryVoiceSessionRoute, {.body = emptyJsonObject()});
}

QCoro::Task<models::VoiceCrmToolResponse> AnalyticsMemoryVoiceEndpoints::voiceCrmTool(QString query, QString voiceToken)
{
    const models::VoiceCrmToolBody body{std::move(query)};
    // An empty token is still sent: a null value would drop the header.
    const QByteArray token = voiceToken.isEmpty() ? QByteArray("") : voiceToken.toUtf8();
    // The token goes into the header and stays out of the JSON body, which holds just the query.
    // Both a null and an empty voiceToken become a non-null value of length 0, because toUtf8 on a
    // null string would give a null array.
    return callRoute<models::VoiceCrmToolResponse>(
        client_, memoryVoiceCrmToolRoute,
        {.body = encodeJson(body), .headers = RouteHeaders().add(QByteArrayLiteral("x-crm-voice-token"), token)});
}

} // namespace talvo::net
