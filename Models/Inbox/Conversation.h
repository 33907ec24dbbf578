#pragma once

// One thread of the inbox as the service keeps it: an e-mail thread, a
// LinkedIn exchange or a WhatsApp chat, possibly linked to a contact and a
// deal. Every enumeration here reads a text the client does not know (the
// empty text included) as `unknown`, compared exactly; a value that is not a
// text fails.

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

enum class ConversationChannel { email, linkedin, whatsapp, unknown };

inline const EnumTable<ConversationChannel>& enumTable(ConversationChannel)
{
    static const auto table = EnumTable<ConversationChannel>::withUnknown(
        ConversationChannel::unknown,
        {
            {ConversationChannel::email, "email", QT_TRID_NOOP("models.conversation.channel.email"), "envelope.fill"},
            {ConversationChannel::linkedin, "linkedin", QT_TRID_NOOP("models.conversation.channel.linkedin"), "link"},
            {ConversationChannel::whatsapp, "whatsapp", QT_TRID_NOOP("models.conversation.channel.whatsapp"),
             "message.fill"},
            {ConversationChannel::unknown, "unknown", QT_TRID_NOOP("models.conversation.channel.unknown")},
        });
    return table;
}

// Every channel but `unknown`, in table order.
QList<ConversationChannel> knownConversationChannels();

// The design's symbol name of the channel; the view maps it to a theme icon.
QString iconName(ConversationChannel channel);

enum class ConversationStatus { open, closed, unknown };

inline const EnumTable<ConversationStatus>& enumTable(ConversationStatus)
{
    static const auto table = EnumTable<ConversationStatus>::withUnknown(
        ConversationStatus::unknown,
        {
            {ConversationStatus::open, "open", QT_TRID_NOOP("models.conversation.status.open")},
            {ConversationStatus::closed, "closed", QT_TRID_NOOP("models.conversation.status.closed")},
            {ConversationStatus::unknown, "unknown", QT_TRID_NOOP("models.conversation.status.unknown")},
        });
    return table;
}

// Who wrote the last message received.
enum class InboundMessageKind { human, bulk, automated, unknown };

inline const EnumTable<InboundMessageKind>& enumTable(InboundMessageKind)
{
    static const auto table =
        EnumTable<InboundMessageKind>::withUnknown(InboundMessageKind::unknown,
                                                   {
                                                       {InboundMessageKind::human, "human"},
                                                       {InboundMessageKind::bulk, "bulk"},
                                                       {InboundMessageKind::automated, "automated"},
                                                       {InboundMessageKind::unknown, "unknown"},
                                                   });
    return table;
}

// The inbox section of a conversation, derived, never on the wire.
enum class ConversationCategory { primary, other };

inline const EnumTable<ConversationCategory>& enumTable(ConversationCategory)
{
    static const auto table = EnumTable<ConversationCategory>::strict({
        {ConversationCategory::primary, "primary"},
        {ConversationCategory::other, "other"},
    });
    return table;
}

struct Conversation {
    QString id;
    QString workspaceId;
    ConversationChannel channel = ConversationChannel::unknown;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> subject;
    std::optional<QString> externalThreadId; // the thread at the mail or messaging provider
    ConversationStatus status = ConversationStatus::unknown;
    Date lastMessageAt; // either way
    std::optional<Date> lastInboundAt;
    std::optional<QString> assigneeMemberId;
    Date createdAt;
    Date updatedAt;
    std::optional<bool> needsReply; // the service waits for the user's reply
    std::optional<Date> lastReadAt;
    std::optional<QString> lastMessagePreview;
    std::optional<QString> ownerMemberId;
    std::optional<InboundMessageKind> lastInboundKind;
    std::optional<bool> hasProposedDraft; // a reply draft waits in the thread
    std::optional<bool> isSharedWithMe;

    // `other` when the last inbound message came from a bulk, automated or unknown sender.
    ConversationCategory category() const;
    // Something arrived after the last reading; equal times mean read.
    bool isUnread() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.channel, "channel");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.subject, "subject");
        v(r.externalThreadId, "externalThreadId");
        v(r.status, "status");
        v(r.lastMessageAt, "lastMessageAt");
        v(r.lastInboundAt, "lastInboundAt");
        v(r.assigneeMemberId, "assigneeMemberId");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
        v(r.needsReply, "needsReply");
        v(r.lastReadAt, "lastReadAt");
        v(r.lastMessagePreview, "lastMessagePreview");
        v(r.ownerMemberId, "ownerMemberId");
        v(r.lastInboundKind, "lastInboundKind");
        v(r.hasProposedDraft, "hasProposedDraft", Field::lenient);
        v(r.isSharedWithMe, "isSharedWithMe", Field::lenient);
    }
    friend bool operator==(const Conversation&, const Conversation&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::Conversation)
