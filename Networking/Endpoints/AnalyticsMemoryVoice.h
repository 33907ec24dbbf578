#pragma once

// Sales analytics, the workspace memory (documents listed, read, replaced;
// sections appended, superseded and archived, always marked as written from
// the chat) and voice (spoken commands, proposals and their confirmation, the
// voice agent's session and credentials, the agent's CRM tool). Stateless:
// every call is one request, and neither credentials nor voice tokens are
// kept. Main thread, like the client.

#include "Models/Account/Memory.h"
#include "Models/Account/MemoryDocuments.h"
#include "Models/Chat/Proposals/VoiceCommandProposal.h"
#include "Models/Chat/Voice.h"
#include "Models/Deals/DealAnalytics.h"
#include "Models/Today/VoiceCommandResult.h"
#include "Networking/APIClient.h"
#include "Networking/Endpoints/Route.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace talvo::net {

class AnalyticsMemoryVoiceEndpoints {
public:
    explicit AnalyticsMemoryVoiceEndpoints(APIClient& client) : client_(client) {}

    QCoro::Task<models::AnalyticsResponse> analytics();
    QCoro::Task<models::PipelineSummaryResponse> pipelineSummary(std::optional<qint64> year);

    // "includeProposed" always; one bad document fails the whole list.
    QCoro::Task<QList<models::MemoryDocumentMeta>> listMemoryDocuments(std::optional<models::MemoryScope> scope,
                                                                       bool includeProposed);
    // Each "/" of the path separates segments, each encoded on its own. An
    // empty, "." or ".." segment fails with invalidURL before anything is
    // sent: a document path never leaves "/api/memory/".
    QCoro::Task<models::MemoryDocument> memoryDocument(QString path);
    QCoro::Task<models::MemoryReplaceResponse> replaceMemoryDocument(QString path, QString content);
    QCoro::Task<models::MemoryWriteResponse> appendMemory(models::MemoryScope scope, std::optional<QString> slug,
                                                          QString heading, QString body);
    QCoro::Task<models::MemoryWriteResponse> supersedeMemory(models::MemoryScope scope, std::optional<QString> slug,
                                                             QString oldHeading, QString newHeading, QString newBody,
                                                             std::optional<QString> reason);
    QCoro::Task<models::MemoryWriteResponse> archiveMemory(models::MemoryScope scope, std::optional<QString> slug,
                                                           QString heading, std::optional<QString> reason);

    // The caller's key, so that a repeated command carries the same one.
    QCoro::Task<models::VoiceCommandResult> voiceCommand(QString text, QUuid idempotencyKey);
    QCoro::Task<models::VoiceCommandProposal> proposeVoiceCommand(QString text, QUuid idempotencyKey);
    QCoro::Task<models::VoiceCommandResult> confirmVoiceCommand(QString plan, QUuid idempotencyKey);
    QCoro::Task<models::ElevenLabsTokenResponse> elevenLabsToken();
    QCoro::Task<models::VoiceSessionResponse> voiceSession();
    // "x-crm-voice-token" carries the caller's text unchanged, also when
    // empty, beside the user's own bearer token. Waits up to 45 s.
    QCoro::Task<models::VoiceCrmToolResponse> voiceCrmTool(QString query, QString voiceToken);

    static constexpr Duration voiceCrmToolTimeout = std::chrono::seconds(45);

private:
    APIClient& client_;
};

} // namespace talvo::net
