#include "Networking/Endpoints/AnalyticsMemoryVoice.h"

#include "Models/Common/Bodies.h"
#include "Networking/Endpoints/RouteAnswer.h"
#include "Support/Coding/WireText.h"

#include <QStringList>

// Each request's task is named before it is awaited: GCC 12 mishandles
// temporaries that live across a co_await.

namespace talvo::net {

namespace {

constexpr Route memoryVoiceAnalyticsRoute{Method::get, "api/analytics"};
constexpr Route memoryVoiceSummaryRoute{Method::get, "api/pipeline-summary"};
constexpr Route memoryVoiceListRoute{Method::get, "api/memory"};
constexpr Route memoryVoiceReplaceRoute{Method::post, "api/memory/replace"};
constexpr Route memoryVoiceAppendRoute{Method::post, "api/memory/append"};
constexpr Route memoryVoiceSupersedeRoute{Method::post, "api/memory/supersede"};
constexpr Route memoryVoiceArchiveRoute{Method::post, "api/memory/archive"};
constexpr Route memoryVoiceCommandRoute{Method::post, "api/voice-command"};
constexpr Route memoryVoiceConfirmRoute{Method::post, "api/voice-command/confirm"};
constexpr Route memoryVoiceTokenRoute{Method::post, "api/elevenlabs/token"};
constexpr Route memoryVoiceSessionRoute{Method::post, "api/voice/session"};
constexpr Route memoryVoiceCrmToolRoute{Method::post, "api/elevenlabs/crm-tool", AnswerRule::whole, nullptr,
                                        AnalyticsMemoryVoiceEndpoints::voiceCrmToolTimeout};

// The memory sections record who wrote them: these calls write from the chat.
const QString memoryVoiceChatSource = QStringLiteral("chat");

// "api/memory/{}/{}..." with one hole per segment of the document path, so
// that each segment is encoded and checked on its own.
QByteArray memoryVoiceDocumentPattern(qsizetype segments)
{
    QByteArray pattern("api/memory");
    for (qsizetype i = 0; i < segments; ++i)
        pattern += "/{}";
    return pattern;
}

} // namespace

QCoro::Task<models::AnalyticsResponse> AnalyticsMemoryVoiceEndpoints::analytics()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceAnalyticsRoute, {});
    co_return readAnswer<models::AnalyticsResponse>(memoryVoiceAnalyticsRoute, co_await sent);
}

QCoro::Task<models::PipelineSummaryResponse> AnalyticsMemoryVoiceEndpoints::pipelineSummary(std::optional<qint64> year)
{
    Query query;
    query.integer(QStringLiteral("year"), year);
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceSummaryRoute, {{}, query, {}, {}});
    co_return readAnswer<models::PipelineSummaryResponse>(memoryVoiceSummaryRoute, co_await sent);
}

QCoro::Task<QList<models::MemoryDocumentMeta>>
AnalyticsMemoryVoiceEndpoints::listMemoryDocuments(std::optional<models::MemoryScope> scope, bool includeProposed)
{
    Query query;
    query.boolean(QStringLiteral("includeProposed"), includeProposed);
    if (scope)
        query.text(QStringLiteral("scope"), wireString(*scope));
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceListRoute, {{}, query, {}, {}});
    co_return readAnswer<QList<models::MemoryDocumentMeta>>(memoryVoiceListRoute, co_await sent);
}

QCoro::Task<models::MemoryDocument> AnalyticsMemoryVoiceEndpoints::memoryDocument(QString path)
{
    const QStringList segments = path.split(QLatin1Char('/'));
    const QByteArray pattern = memoryVoiceDocumentPattern(segments.size());
    const Route route{Method::get, pattern.constData()};
    QCoro::Task<QByteArray> sent = sendRoute(client_, route, {segments, {}, {}, {}});
    co_return readAnswer<models::MemoryDocument>(route, co_await sent);
}

QCoro::Task<models::MemoryReplaceResponse> AnalyticsMemoryVoiceEndpoints::replaceMemoryDocument(QString path,
                                                                                                QString content)
{
    const models::ReplaceMemoryBody body{std::move(path), std::move(content)};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceReplaceRoute, {{}, {}, encodeJson(body), {}});
    co_return readAnswer<models::MemoryReplaceResponse>(memoryVoiceReplaceRoute, co_await sent);
}

QCoro::Task<models::MemoryWriteResponse> AnalyticsMemoryVoiceEndpoints::appendMemory(models::MemoryScope scope,
                                                                                     std::optional<QString> slug,
                                                                                     QString heading, QString body)
{
    const models::AppendMemoryBody request{wireString(scope), std::move(slug), std::move(heading), std::move(body),
                                           memoryVoiceChatSource};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceAppendRoute, {{}, {}, encodeJson(request), {}});
    co_return readAnswer<models::MemoryWriteResponse>(memoryVoiceAppendRoute, co_await sent);
}

QCoro::Task<models::MemoryWriteResponse>
AnalyticsMemoryVoiceEndpoints::supersedeMemory(models::MemoryScope scope, std::optional<QString> slug,
                                               QString oldHeading, QString newHeading, QString newBody,
                                               std::optional<QString> reason)
{
    const models::SupersedeMemoryBody request{wireString(scope),     std::move(slug),    std::move(oldHeading),
                                              std::move(newHeading), std::move(newBody), std::move(reason),
                                              memoryVoiceChatSource};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceSupersedeRoute, {{}, {}, encodeJson(request), {}});
    co_return readAnswer<models::MemoryWriteResponse>(memoryVoiceSupersedeRoute, co_await sent);
}

QCoro::Task<models::MemoryWriteResponse> AnalyticsMemoryVoiceEndpoints::archiveMemory(models::MemoryScope scope,
                                                                                      std::optional<QString> slug,
                                                                                      QString heading,
                                                                                      std::optional<QString> reason)
{
    const models::ArchiveMemoryBody request{wireString(scope), std::move(slug), std::move(heading), std::move(reason),
                                            memoryVoiceChatSource};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceArchiveRoute, {{}, {}, encodeJson(request), {}});
    co_return readAnswer<models::MemoryWriteResponse>(memoryVoiceArchiveRoute, co_await sent);
}

QCoro::Task<models::VoiceCommandResult> AnalyticsMemoryVoiceEndpoints::voiceCommand(QString text, QUuid idempotencyKey)
{
    const models::VoiceCommandBody body{std::move(text)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, memoryVoiceCommandRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::VoiceCommandResult>(memoryVoiceCommandRoute, co_await sent);
}

QCoro::Task<models::VoiceCommandProposal> AnalyticsMemoryVoiceEndpoints::proposeVoiceCommand(QString text,
                                                                                             QUuid idempotencyKey)
{
    const models::VoiceCommandProposeBody body(std::move(text));
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, memoryVoiceCommandRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::VoiceCommandProposal>(memoryVoiceCommandRoute, co_await sent);
}

QCoro::Task<models::VoiceCommandResult> AnalyticsMemoryVoiceEndpoints::confirmVoiceCommand(QString plan,
                                                                                           QUuid idempotencyKey)
{
    const models::VoiceCommandConfirmBody body{std::move(plan)};
    QCoro::Task<QByteArray> sent =
        sendRoute(client_, memoryVoiceConfirmRoute, {{}, {}, encodeJson(body), idempotencyHeaders(idempotencyKey)});
    co_return readAnswer<models::VoiceCommandResult>(memoryVoiceConfirmRoute, co_await sent);
}

QCoro::Task<models::ElevenLabsTokenResponse> AnalyticsMemoryVoiceEndpoints::elevenLabsToken()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceTokenRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::ElevenLabsTokenResponse>(memoryVoiceTokenRoute, co_await sent);
}

QCoro::Task<models::VoiceSessionResponse> AnalyticsMemoryVoiceEndpoints::voiceSession()
{
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceSessionRoute, {{}, {}, emptyJsonObject(), {}});
    co_return readAnswer<models::VoiceSessionResponse>(memoryVoiceSessionRoute, co_await sent);
}

QCoro::Task<models::VoiceCrmToolResponse> AnalyticsMemoryVoiceEndpoints::voiceCrmTool(QString query, QString voiceToken)
{
    const models::VoiceCrmToolBody body{std::move(query)};
    // An empty token is still sent: a null value would drop the header.
    const QByteArray token = voiceToken.isEmpty() ? QByteArray("") : voiceToken.toUtf8();
    const APIRequest::Headers headers{{QByteArrayLiteral("x-crm-voice-token"), token}};
    QCoro::Task<QByteArray> sent = sendRoute(client_, memoryVoiceCrmToolRoute, {{}, {}, encodeJson(body), headers});
    co_return readAnswer<models::VoiceCrmToolResponse>(memoryVoiceCrmToolRoute, co_await sent);
}

} // namespace talvo::net
