#pragma once

// One message of an inbox conversation: received, sent, or a reply draft that
// the assistant proposed. The assistant's side data (metadata, proposed quote)
// can never fail the message: whatever the service sends there, it decodes.

#include "Models/Common/RecordHash.h"
#include "Models/Interactions/Interaction.h"
#include "Models/Quotes/QuoteLineItem.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

enum class ConversationMessageState { received, proposed, sent, discarded, unknown };

inline const EnumTable<ConversationMessageState>& enumTable(ConversationMessageState)
{
    static const auto table =
        EnumTable<ConversationMessageState>::withUnknown(ConversationMessageState::unknown,
                                                         {
                                                             {ConversationMessageState::received, "received"},
                                                             {ConversationMessageState::proposed, "proposed"},
                                                             {ConversationMessageState::sent, "sent"},
                                                             {ConversationMessageState::discarded, "discarded"},
                                                             {ConversationMessageState::unknown, "unknown"},
                                                         });
    return table;
}

// Delivery of a sent message as the provider reports it.
enum class MessageDeliveryStatus { sent, delivered, read, failed, unknown };

inline const EnumTable<MessageDeliveryStatus>& enumTable(MessageDeliveryStatus)
{
    static const auto table =
        EnumTable<MessageDeliveryStatus>::withUnknown(MessageDeliveryStatus::unknown,
                                                      {
                                                          {MessageDeliveryStatus::sent, "sent"},
                                                          {MessageDeliveryStatus::delivered, "delivered"},
                                                          {MessageDeliveryStatus::read, "read"},
                                                          {MessageDeliveryStatus::failed, "failed"},
                                                          {MessageDeliveryStatus::unknown, "unknown"},
                                                      });
    return table;
}

// A source the assistant drew on for a draft.
struct ConversationContextSource {
    QString kind;
    std::optional<QString> label;
    std::optional<qint64> count; // items of that source

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind");
        v(r.label, "label", Field::lenient);
        v(r.count, "count", Field::lenient);
    }
    friend bool operator==(const ConversationContextSource&, const ConversationContextSource&) = default;
};

// One line of a proposed quote; anything but an object (null included) is a line with nothing known.
struct ProposedQuoteLineItem {
    std::optional<QString> description;
    std::optional<double> quantity;
    std::optional<qint64> unitPrice; // whole units: a fractional price is left out
    std::optional<double> vatRate;
    std::optional<double> discountPct;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    // The line to edit, with a new id; whatever the proposal leaves out takes the defaults of decoding.
    QuoteLineItemInput lineInput() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.description, "description", Field::lenient);
        v(r.quantity, "quantity", Field::lenient);
        v(r.unitPrice, "unitPrice", Field::lenient);
        v(r.vatRate, "vatRate", Field::lenient);
        v(r.discountPct, "discountPct", Field::lenient);
    }
    friend bool operator==(const ProposedQuoteLineItem&, const ProposedQuoteLineItem&) = default;
};

// A quote the assistant proposes with a reply; the quotes feature builds its lines from it.
struct ProposedQuote {
    std::optional<QString> title;
    std::optional<QList<ProposedQuoteLineItem>> lineItems;
    std::optional<QString> currency;
    std::optional<QString> validUntil; // kept as the text received, not read as a date
    std::optional<QString> notes;
    std::optional<QString> dealId;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.title, "title", Field::lenient);
        v(r.lineItems, "lineItems", Field::lenient);
        v(r.currency, "currency", Field::lenient);
        v(r.validUntil, "validUntil", Field::lenient);
        v(r.notes, "notes", Field::lenient);
        v(r.dealId, "dealId", Field::lenient);
    }
    friend bool operator==(const ProposedQuote&, const ProposedQuote&) = default;
};

// The assistant's side data of a message. Anything but an object reads as
// metadata with nothing known; one bad context source drops the sources only.
struct ConversationMessageMetadata {
    std::optional<QString> intent;
    std::optional<QString> tone;
    std::optional<QList<ConversationContextSource>> contextSources;
    std::optional<ProposedQuote> proposedQuote;
    std::optional<QString> quoteId; // a quote created from the conversation
    std::optional<QString> quoteNumber;
    std::optional<QString> from;
    std::optional<QString> to;
    std::optional<QString> cc;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.intent, "intent", Field::lenient);
        v(r.tone, "tone", Field::lenient);
        v(r.contextSources, "contextSources", Field::lenient);
        v(r.proposedQuote, "proposedQuote", Field::lenient);
        v(r.quoteId, "quoteId", Field::lenient);
        v(r.quoteNumber, "quoteNumber", Field::lenient);
        v(r.from, "from", Field::lenient);
        v(r.to, "to", Field::lenient);
        v(r.cc, "cc", Field::lenient);
    }
    friend bool operator==(const ConversationMessageMetadata&, const ConversationMessageMetadata&) = default;
};

struct ConversationMessage {
    QString id;
    QString workspaceId;
    QString conversationId;
    InteractionDirection direction = InteractionDirection::outbound;
    ConversationMessageState state = ConversationMessageState::unknown;
    std::optional<QString> authorLabel;
    QString body; // plain text
    std::optional<QString> bodyHtml;
    std::optional<QString> externalMessageId; // the message at the mail or messaging provider
    std::optional<ConversationMessageMetadata> metadata;
    // One attachment that cannot be read leaves the list out: a partial list would
    // show a message with fewer files than it has.
    std::optional<QList<InteractionAttachment>> attachments;
    std::optional<Date> sentAt;
    std::optional<MessageDeliveryStatus> deliveryStatus;
    std::optional<QString> deliveryError; // the provider's text when delivery failed
    Date createdAt;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.conversationId, "conversationId");
        v(r.direction, "direction");
        v(r.state, "state");
        v(r.authorLabel, "authorLabel");
        v(r.body, "body");
        v(r.bodyHtml, "bodyHtml");
        v(r.externalMessageId, "externalMessageId");
        v(r.metadata, "metadata");
        v(r.attachments, "attachments", Field::lenient);
        v(r.sentAt, "sentAt");
        v(r.deliveryStatus, "deliveryStatus", Field::lenient);
        v(r.deliveryError, "deliveryError", Field::lenient);
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const ConversationMessage&, const ConversationMessage&) = default;
};

} // namespace talvo::models

namespace talvo {
// A null line of a proposed quote is a line with nothing known, like any other non-object.
template <>
inline constexpr bool nullIsValue<models::ProposedQuoteLineItem> = true;
} // namespace talvo

TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationContextSource)
TALVO_DECLARE_JSON_CODEC(talvo::models::ProposedQuoteLineItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::ProposedQuote)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationMessageMetadata)
TALVO_DECLARE_JSON_CODEC(talvo::models::ConversationMessage)
