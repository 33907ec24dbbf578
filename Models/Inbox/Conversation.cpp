/*
 * Derives a conversation's inbox section and unread state from its stored fields, and names the
 * icon of a channel.
 */
#include "Models/Inbox/Conversation.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

QList<ConversationChannel> knownConversationChannels() { return casesWithoutUnknown<ConversationChannel>(); }

QString iconName(ConversationChannel channel)
{
    const char* icon = enumTable(channel).icon(channel);
    // The table row of `unknown` names no icon, so that channel takes the bubble.
    return icon ? QString::fromUtf8(icon) : QStringLiteral("bubble.left.fill");
}

ConversationCategory Conversation::category() const
{
    // A missing kind counts as primary, not as `unknown` does.
    if (lastInboundKind && *lastInboundKind != InboundMessageKind::human)
        return ConversationCategory::other;
    return ConversationCategory::primary;
}

bool Conversation::isUnread() const
{
    if (!lastInboundAt)
        return false;
    if (!lastReadAt)
        return true;
    return *lastInboundAt > *lastReadAt;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Conversation)
