/*
 * Turns a line of a proposed quote into an editable one and defines the JSON codecs of the message
 * records.
 */
#include "Models/Inbox/ConversationMessage.h"

#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

QuoteLineItemInput ProposedQuoteLineItem::lineInput() const
{
    // Stands in for what the proposal lacks; a given quantity of 0 is kept. Each call makes a new
    // id, so converting twice gives two distinct lines.
    const QuoteLineItemInput decoded;
    return QuoteLineItemInput(coding::freshUuid(), description.value_or(decoded.description),
                              quantity.value_or(decoded.quantity), unitPrice.value_or(decoded.unitPrice),
                              vatRate.value_or(decoded.vatRate), discountPct.value_or(decoded.discountPct));
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationContextSource)
TALVO_DEFINE_JSON_CODEC(talvo::models::ProposedQuoteLineItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::ProposedQuote)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationMessageMetadata)
TALVO_DEFINE_JSON_CODEC(talvo::models::ConversationMessage)
