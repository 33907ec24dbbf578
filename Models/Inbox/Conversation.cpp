#include "Models/Inbox/Conversation.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QList<ConversationChannel> knownConversationChannels()
{
    QList<ConversationChannel> known;
    for (const auto& c : enumTable(ConversationChannel{}).cases())
        if (c.value != ConversationChannel::unknown)
            known.append(c.value);
    return known;
}

QString iconName(ConversationChannel channel)
{
    switch (channel) {
    case ConversationChannel::email:
        return QStringLiteral("envelope.fill");
    case ConversationChannel::linkedin:
        return QStringLiteral("link");
    case ConversationChannel::whatsapp:
        return QStringLiteral("message.fill");
    case ConversationChannel::unknown:
        break;
    }
    return QStringLiteral("bubble.left.fill");
}

ConversationCategory Conversation::category() const
{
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
