#pragma once

// The six inbox views, their counts, the channel filters, the search and the
// WhatsApp reply window. Pure functions over values the caller passes in;
// any thread.

#include "Models/Inbox/Conversation.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace talvo::models {

enum class ConversationInboxView { needsReply, drafts, primary, other, shared, closed };

inline const EnumTable<ConversationInboxView>& enumTable(ConversationInboxView)
{
    static const auto table = EnumTable<ConversationInboxView>::strict({
        {ConversationInboxView::needsReply, "needsReply"},
        {ConversationInboxView::drafts, "drafts"},
        {ConversationInboxView::primary, "primary"},
        {ConversationInboxView::other, "other"},
        {ConversationInboxView::shared, "shared"},
        {ConversationInboxView::closed, "closed"},
    });
    return table;
}

// Whether the view shows the conversation. Without a current member nothing is shared.
struct ConversationCountsResponse;

bool includes(ConversationInboxView view, const Conversation& conversation,
              const std::optional<QString>& currentMemberId);

struct ConversationInboxCounts {
    qint64 needsReply = 0;
    qint64 drafts = 0;
    qint64 primary = 0;
    qint64 other = 0;
    qint64 shared = 0;
    qint64 closed = 0;
    // Open conversations per channel, over every channel; a channel with none has no entry.
    std::map<ConversationChannel, qint64> channels;

    qint64 count(ConversationInboxView view) const;
    qint64 countOfChannel(ConversationChannel channel) const;

    // These counts brought up to date by the service's: what the answer lacks
    // stays as it is. Without the reply queues, needs-reply and drafts are 0;
    // with them, needs-reply is `needsReply` when given (the answer's own is
    // never used) and drafts the answer's ready drafts. Channels, when the
    // answer has them, become exactly its three.
    ConversationInboxCounts updated(const ConversationCountsResponse& response, std::optional<qint64> needsReply,
                                    bool includeReplyQueues) const;

    friend bool operator==(const ConversationInboxCounts&, const ConversationInboxCounts&) = default;
};

namespace ConversationInbox {

// The conversations of a view, narrowed to one channel when given, in their order.
QList<Conversation> conversations(const QList<Conversation>& all, ConversationInboxView view,
                                  std::optional<ConversationChannel> channel,
                                  const std::optional<QString>& currentMemberId);

// The open conversations (every one when includeClosed) of one channel or of all, in their order.
QList<Conversation> conversations(const QList<Conversation>& all, std::optional<ConversationChannel> channel,
                                  bool includeClosed);

// View counts of the chosen channel (of all when none); the channel tally always covers all.
ConversationInboxCounts counts(const QList<Conversation>& all, std::optional<ConversationChannel> channel,
                               const std::optional<QString>& currentMemberId);

// Owned by someone, and that someone is not the current member; the status is not consulted.
bool isOwnedByOtherMember(const Conversation& conversation, const std::optional<QString>& currentMemberId);

// Subject, the caller's display name, the preview and the channel's label, in
// this order: true when one contains the query, accents, case and white space
// at the ends aside. A query that is empty once trimmed matches nothing.
bool matchesSearch(const Conversation& conversation, const QString& query, const std::optional<QString>& displayName);

// WhatsApp accepts a free reply only within 24 hours of the last message
// received; every other channel always does.
bool isReplyWindowOpen(const Conversation& conversation, Date now);

} // namespace ConversationInbox

} // namespace talvo::models
