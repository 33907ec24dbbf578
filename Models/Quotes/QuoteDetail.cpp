/*
 * Gives text blocks an identity after decoding and defines the codecs of the quote records.
 */
#include "Models/Quotes/QuoteDetail.h"

#include "Support/Coding/Json.h"

#include <QUuid>

namespace talvo::models {

void QuoteTextBlockWire::afterDecode(const DecodedKeys& keys)
{
    // The fresh id differs at each decoding, so the same block read twice compares unequal and
    // cannot be matched by id across reloads.
    if (!keys.wasRead("id"))
        id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteLineItemWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteTextBlockWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteDetail)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteTransitionResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteShareResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteReviseResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteMutationEnvelope)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteRecipientWire)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteRecipientsResponse)
