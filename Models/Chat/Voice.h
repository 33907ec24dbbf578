#pragma once

// Bodies and answers of the voice assistant: spoken commands, the voice-agent
// session and the agent's questions to the CRM.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// A spoken command to carry out at once.
struct VoiceCommandBody {
    QString text;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text");
    }
    friend bool operator==(const VoiceCommandBody&, const VoiceCommandBody&) = default;
};

// A spoken command to turn into a plan for the user to confirm.
struct VoiceCommandProposeBody {
    QString text;
    QString mode = QStringLiteral("propose");

    VoiceCommandProposeBody() = default;
    explicit VoiceCommandProposeBody(QString commandText) : text(std::move(commandText)) {}

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.text, "text");
        v(r.mode, "mode");
    }
    friend bool operator==(const VoiceCommandProposeBody&, const VoiceCommandProposeBody&) = default;
};

// The plan the user confirmed, as the service proposed it.
struct VoiceCommandConfirmBody {
    QString plan;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.plan, "plan");
    }
    friend bool operator==(const VoiceCommandConfirmBody&, const VoiceCommandConfirmBody&) = default;
};

struct ElevenLabsTokenResponse {
    QString token;
    QString agentId;
    std::optional<QString> voiceToolToken; // for the agent's CRM tool calls

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.token, "token");
        v(r.agentId, "agentId");
        v(r.voiceToolToken, "voiceToolToken");
    }
    friend bool operator==(const ElevenLabsTokenResponse&, const ElevenLabsTokenResponse&) = default;
};

// The voice-agent session to open; which fields are filled depends on the provider.
struct VoiceSessionResponse {
    // No catch-all: a provider the client cannot speak to fails the answer.
    enum class Provider { elevenlabs, openai };

    Provider provider = Provider::elevenlabs;
    std::optional<Provider> fallbackFrom; // the provider asked for and replaced
    std::optional<QString> voiceToolToken;
    std::optional<QString> token;
    std::optional<QString> agentId;
    std::optional<QString> clientSecret;
    std::optional<QString> websocketUrl;
    std::optional<QString> model;
    std::optional<QString> voice;
    std::optional<double> audioSampleRate;
    std::optional<QString> toolName;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.provider, "provider");
        v(r.fallbackFrom, "fallbackFrom");
        v(r.voiceToolToken, "voiceToolToken");
        v(r.token, "token");
        v(r.agentId, "agentId");
        v(r.clientSecret, "clientSecret");
        v(r.websocketUrl, "websocketUrl");
        v(r.model, "model");
        v(r.voice, "voice");
        v(r.audioSampleRate, "audioSampleRate");
        v(r.toolName, "toolName");
    }
    friend bool operator==(const VoiceSessionResponse&, const VoiceSessionResponse&) = default;
};

inline const EnumTable<VoiceSessionResponse::Provider>& enumTable(VoiceSessionResponse::Provider)
{
    using P = VoiceSessionResponse::Provider;
    static const auto table = EnumTable<P>::strict({{P::elevenlabs, "elevenlabs"}, {P::openai, "openai"}});
    return table;
}

// A question the voice agent asks the CRM; its token travels in a header.
struct VoiceCrmToolBody {
    QString query;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.query, "query");
    }
    friend bool operator==(const VoiceCrmToolBody&, const VoiceCrmToolBody&) = default;
};

struct VoiceCrmToolResponse {
    QString summary;
    std::optional<bool> grounded; // the answer rests on CRM data
    std::optional<QStringList> sources;
    std::optional<QStringList> warnings;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.summary, "summary");
        v(r.grounded, "grounded");
        v(r.sources, "sources");
        v(r.warnings, "warnings");
    }
    friend bool operator==(const VoiceCrmToolResponse&, const VoiceCrmToolResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandProposeBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandConfirmBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ElevenLabsTokenResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceSessionResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCrmToolBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCrmToolResponse)
