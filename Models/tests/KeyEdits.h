#pragma once

// Shared helpers of the catalogue's record tests: a table of edits of one
// valid answer, each stating whether the edited answer still decodes.

#include "ModelTesting.h"

#include <initializer_list>

namespace talvo::models::testing {

// One row: `key` set to the JSON text `raw` (or removed, for nullptr), and
// whether the answer then decodes.
struct KeyEdit {
    const char* key;
    const char* raw;
    bool decodes;
};

template <class T>
void expectEdits(const QByteArray& valid, std::initializer_list<KeyEdit> rows)
{
    EXPECT_NO_THROW(decodeJson<T>(valid)) << valid.constData();
    for (const KeyEdit& row : rows) {
        const QByteArray text = withKey(valid, row.key, row.raw);
        if (row.decodes)
            EXPECT_NO_THROW(decodeJson<T>(text)) << text.constData();
        else
            EXPECT_THROW(decodeJson<T>(text), DecodeError) << text.constData();
    }
}

// The JSON object an encoding writes, as compact text with sorted keys for comparison.
template <class T>
bool encodesAs(const T& value, const QByteArray& expected)
{
    return sameJson(encodeJson(value), expected);
}

// An interaction as the service returns it inside the catalogue's answers.
inline const QByteArray kApiInteraction = R"({"id":"int-1","workspaceId":"ws-1","contactId":"c-1","type":"call",
  "direction":"outbound","notes":"","occurredAt":1714642200000,"createdAt":1714642200000,
  "updatedAt":1714642200000})";

// A conversation and one of its messages as the shared inbox sends them.
inline const QByteArray kApiConversation = R"({"id":"conv-1","workspaceId":"ws-1","channel":"email",
  "contactId":"c-7","subject":"Rinnovo contratto","status":"open","lastMessageAt":1741180800000,
  "createdAt":"2025-03-01T08:00:00Z","updatedAt":1741180800000,"needsReply":true})";
inline const QByteArray kApiMessage = R"({"id":"msg-1","workspaceId":"ws-1","conversationId":"conv-1",
  "direction":"inbound","state":"received","body":"Ci mandate il preventivo?","sentAt":1741176000000,
  "createdAt":"2025-03-05T12:00:00Z","updatedAt":"2025-03-05T12:00:00Z"})";

// An assistant chat and one message of it.
inline const QByteArray kApiChat = R"({"id":"chat-1","title":"Rinnovo Ostrel","source":"desktop",
  "createdAt":1714642200000,"updatedAt":1714642300000})";
inline const QByteArray kApiChatMessage = R"({"id":"m-1","role":"user",
  "parts":[{"type":"text","text":"Com'è messo il rinnovo?"}],"createdAt":1714642200000})";

} // namespace talvo::models::testing
