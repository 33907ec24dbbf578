#pragma once

// The small set of chats the assistant works on at once: the status shown for
// each, whether one more may become live and which to drop for it, which to
// open next, and a one-line count in Italian or English.

#include "Models/Chat/ChatMessages.h"
#include "Support/Date.h"

#include <QList>
#include <QLocale>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace talvo::models {

enum class ChatLiveStatus { working, ready, needsYou, stopped, idle };

namespace ChatLiveStatuses {
QString rawValue(ChatLiveStatus status);
std::optional<ChatLiveStatus> fromRawValue(const QString& raw);
QList<ChatLiveStatus> allCases();
} // namespace ChatLiveStatuses

namespace ChatLiveRules {

inline constexpr int capacity = 8;
inline constexpr double staleInterval = 300; // seconds

struct Snapshot {
    QString id;
    ChatLiveStatus status = ChatLiveStatus::idle;
    bool unseen = false;
    Date lastActivity;
    bool isEmpty = false;

    bool isActive() const;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

struct Admission {
    enum class Kind { admitEvicting, admit, blockedAllWorking };
    Kind kind = Kind::admit;
    // The chat to drop, for admitEvicting.
    QString evictedId;
    friend bool operator==(const Admission&, const Admission&) = default;
};

ChatLiveStatus status(bool forceWorking, bool forceStopped, bool forceNeedsYou, ChatRunState runState, bool isEmpty);
bool isActive(ChatLiveStatus status, bool unseen);
// Room, or the chat to drop (empty first, then stopped or idle, seen ready,
// unseen ready, needing the user; the oldest among equals), never a working or the protected one.
Admission admission(const QList<Snapshot>& snapshots, const std::optional<QString>& protectedId, int limit);
// Unseen ready chats first, then those that need the user, then working ones; the most recent first.
std::optional<QString> nextChatId(const QList<Snapshot>& snapshots);
// "4 chats · 1 ready · 2 need you", "4 chat · 1 pronta · 2 serve te".
QString summary(const QList<Snapshot>& snapshots, const QLocale& locale);
bool isStale(const std::optional<Date>& lastActivity, Date now);
bool isSettled(ChatRunState state);
bool isMultiple(int count);
QStringList mergedIds(const QSet<QString>& a, const QSet<QString>& b, int limit);
QString composerKey(const QUuid& chat);

} // namespace ChatLiveRules

} // namespace talvo::models
