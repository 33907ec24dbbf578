/*
 * Checks the JSON contract of the voice endpoints in both directions. A complete answer is decoded
 * first, then decoded again with a single key changed per row, which shows which keys are
 * required, which may be null and which types are refused. Request bodies are compared as exact
 * text.
 */
#include "Models/Chat/Voice.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Leaves out "token" and "agentId", so the base case also covers absent optional keys.
const QByteArray kVoiceSession = R"({"provider":"openai","fallbackFrom":"elevenlabs","clientSecret":"cs",
  "websocketUrl":"wss://voice.example/rt","model":"rt-1","voice":"alloy","audioSampleRate":24000,
  "toolName":"crm"})";
const QByteArray kVoiceTool = R"({"summary":"Tre trattative aperte","grounded":true,"sources":["deal:d-1"],
  "warnings":[]})";

} // namespace

TEST(VoiceCoding, AnswersDecodeByTheirTables)
{
    const auto session = decode<VoiceSessionResponse>(kVoiceSession);
    EXPECT_EQ(session.provider, VoiceSessionResponse::Provider::openai);
    EXPECT_EQ(session.fallbackFrom, VoiceSessionResponse::Provider::elevenlabs);
    EXPECT_EQ(session.audioSampleRate, 24000.0);
    EXPECT_EQ(session.token, std::nullopt);
    // A row holds a key, its new raw JSON (nullptr removes the key) and whether decoding should
    // still succeed. Providers match with their case and have no fallback, so "OpenAI" fails.
    // "fallbackFrom" may be null, yet an unknown name in it fails the whole answer. The sample
    // rate must be a number, not "24000" in quotes.
    expectEdits<VoiceSessionResponse>(kVoiceSession,
                                      {{"provider", R"("azure")", false},
                                       {"provider", R"("OpenAI")", false},
                                       {"provider", nullptr, false},
                                       {"fallbackFrom", R"("other")", false},
                                       {"fallbackFrom", "null", true},
                                       {"audioSampleRate", R"("24000")", false},
                                       {"agentId", "7", false},
                                       {"unknownKey", "[1]", true}});

    const auto tool = decode<VoiceCrmToolResponse>(kVoiceTool);
    EXPECT_EQ(tool.sources, QStringList{"deal:d-1"});
    EXPECT_EQ(tool.warnings, QStringList{});
    // "grounded" may be null, but 1 does not stand in for true, and one number among the sources
    // fails the entire list.
    expectEdits<VoiceCrmToolResponse>(kVoiceTool,
                                      {{"summary", nullptr, false},
                                       {"grounded", "null", true},
                                       {"grounded", "1", false},
                                       {"sources", R"(["a",2])", false},
                                       {"warnings", R"("none")", false}});

    const QByteArray token = R"({"token":"t","agentId":"a"})";
    EXPECT_EQ(decode<ElevenLabsTokenResponse>(token).voiceToolToken, std::nullopt);
    // Both base keys are required and refuse a missing or null value; "voiceToolToken" may be
    // absent but must be a string when present.
    expectEdits<ElevenLabsTokenResponse>(token,
                                         {{"agentId", nullptr, false},
                                          {"token", "null", false},
                                          {"voiceToolToken", R"("vt")", true},
                                          {"voiceToolToken", "false", false}});
}

TEST(VoiceCoding, BodiesWriteTheirKeys)
{
    EXPECT_EQ(encodeJson(VoiceCommandBody{"chiama Rossi"}), R"({"text":"chiama Rossi"})");
    // The fixed "mode" is the only thing that sets this body apart from the plain command above,
    // so losing it would send the same JSON as a direct command.
    EXPECT_EQ(encodeJson(VoiceCommandProposeBody(QStringLiteral("sposta la demo"))),
              R"({"text":"sposta la demo","mode":"propose"})");
    EXPECT_EQ(encodeJson(VoiceCommandConfirmBody{"piano"}), R"({"plan":"piano"})");
    EXPECT_EQ(encodeJson(VoiceCrmToolBody{"chi è Rossi?"}), R"({"query":"chi è Rossi?"})");
}
