#pragma once

// Threads with the assistant and their messages as the service lists them.
// Most fields read leniently; the identifying ones fail the record.

#include "Models/Chat/ChatActivity.h"
#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// How the service reports a chat's run; any value that is not one of the texts is `unknown`.
enum class ChatRunState { running, ready, needsUser, stopped, idle, unknown };
const EnumTable<ChatRunState>& enumTable(ChatRunState);

enum class ChatSource { web, ios, android, voice, oggi, unknown };
const EnumTable<ChatSource>& enumTable(ChatSource);

enum class ChatMessageRole { user, assistant, system, tool, unknown };
const EnumTable<ChatMessageRole>& enumTable(ChatMessageRole);

struct ChatMessagePart {
    // "text", "file", "data-activity", "tool-<name>", or any other text unchanged.
    QString type;
    std::optional<QString> text;
    std::optional<QString> toolCallId;
    std::optional<QString> state;
    std::optional<CodableJSON> input;
    std::optional<CodableJSON> output;
    // Never a "data:" address.
    std::optional<QString> url;
    std::optional<QString> mediaType;
    std::optional<QString> filename;
    std::optional<ChatActivityStep> activity;

    std::optional<QString> toolName() const;
    bool hasToolResult() const;

    // Input, output and the file fields take no part.
    friend bool operator==(const ChatMessagePart& a, const ChatMessagePart& b)
    {
        return a.type == b.type && a.text == b.text && a.toolCallId == b.toolCallId && a.state == b.state
            && a.activity == b.activity;
    }
};

struct ChatSummary {
    QString id;
    std::optional<QString> title;
    std::optional<QString> summary;
    ChatSource source = ChatSource::unknown;
    std::optional<QString> entityType;
    std::optional<QString> entityId;
    Date createdAt;
    Date updatedAt;
    std::optional<Date> lastUserAt;
    std::optional<Date> lastAssistantAt;
    std::optional<ChatRunState> runState;
    std::optional<QString> snippet;

    // The trimmed title, or "Senza titolo" in every language.
    QString displayTitle() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title", Field::lenient);
        v(r.summary, "summary", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.entityType, "entityType", Field::lenient);
        v(r.entityId, "entityId", Field::lenient);
        v(r.createdAt, "createdAt", DateCoding::millisOrIso);
        v(r.updatedAt, "updatedAt", DateCoding::millisOrIso);
        v(r.lastUserAt, "lastUserAt", Field::lenient | DateCoding::millisOrIso);
        v(r.lastAssistantAt, "lastAssistantAt", Field::lenient | DateCoding::millisOrIso);
        v(r.runState, "runState", Field::lenient);
        v(r.snippet, "snippet", Field::lenient);
    }
    // Any run state but null is one; what is not one of its texts is `unknown`.
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const ChatSummary&, const ChatSummary&) = default;
};

struct ChatMessageDTO {
    QString id;
    ChatMessageRole role = ChatMessageRole::unknown;
    QList<ChatMessagePart> parts;
    Date createdAt;

    // The non-empty texts of the "text" parts, one a line, untrimmed.
    QString plainText() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.role, "role");
        v(r.parts, "parts");
        v(r.createdAt, "createdAt", DateCoding::millisOrIso);
    }
    friend bool operator==(const ChatMessageDTO&, const ChatMessageDTO&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ChatMessagePart)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatMessageDTO)
