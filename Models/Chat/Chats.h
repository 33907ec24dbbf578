#pragma once

// Bodies and answers of the assistant chat list calls.

#include "Models/Chat/ChatMessages.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

namespace talvo::models {

struct RenameChatBody {
    QString title;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title");
    }
    friend bool operator==(const RenameChatBody&, const RenameChatBody&) = default;
};

struct ChatListResponse {
    QList<ChatSummary> chats; // one chat that cannot be read fails the answer

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.chats, "chats");
    }
    friend bool operator==(const ChatListResponse&, const ChatListResponse&) = default;
};

// One chat with its messages.
struct ChatDetailResponse {
    ChatSummary chat;
    QList<ChatMessageDTO> messages;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.chat, "chat");
        v(r.messages, "messages");
    }
    friend bool operator==(const ChatDetailResponse&, const ChatDetailResponse&) = default;
};

// The chat after a change.
struct ChatMutationResponse {
    ChatSummary chat;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.chat, "chat");
    }
    friend bool operator==(const ChatMutationResponse&, const ChatMutationResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::RenameChatBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatListResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatDetailResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatMutationResponse)
