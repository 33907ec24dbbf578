#pragma once

// The request for the list of chat threads, the account whose chats are
// shown, and what the client declares about itself with a chat turn.

#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct ChatListQuery {
    static constexpr int maxIds = 20;

    int limit = 0;
    std::optional<Date> before;
    QStringList ids;
    std::optional<QString> q;
    std::optional<QString> entityType;
    std::optional<QString> entityId;

    // "limit" always; "before" in milliseconds; "ids" of the first 20 valid
    // CRM identifiers, comma-separated; a non-blank "q"; both entity keys or neither.
    QMap<QString, QString> queryParameters() const;
    friend bool operator==(const ChatListQuery&, const ChatListQuery&) = default;
};

struct ChatAccountKey {
    QString uid;
    std::optional<QString> workspaceId;
    friend bool operator==(const ChatAccountKey&, const ChatAccountKey&) = default;
};

namespace ChatAccountScope {
// Another user, or another workspace when both are known; a workspace gained or lost is no change.
bool hasChanged(const std::optional<ChatAccountKey>& previous, const std::optional<ChatAccountKey>& current);
// Whether state recorded for a user and workspace belongs to the current account; a missing
// or empty recorded value never excludes.
bool matches(const std::optional<ChatAccountKey>& current, const std::optional<QString>& uid,
             const std::optional<QString>& workspaceId);
inline bool isSame(int a, int b) { return a == b; }
} // namespace ChatAccountScope

struct ChatTurnFlags {
    QString source;
    QStringList widgets;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.source, "source", Field::encodeOnly);
        v(r.widgets, "widgets", Field::encodeOnly);
    }
    friend bool operator==(const ChatTurnFlags&, const ChatTurnFlags&) = default;
};

namespace ChatClientCapabilities {
inline constexpr char readyEvent[] = "chat_ready";
QStringList widgets();
// "oggi" from the today page, "ios" otherwise.
QString source(bool fromTodayPage);
ChatTurnFlags turnFlags(bool fromTodayPage);
} // namespace ChatClientCapabilities

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ChatTurnFlags)
