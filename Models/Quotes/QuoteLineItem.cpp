/*
 * Gives an editable quote line its constructor, its identity after decoding and its hash.
 */
#include "Models/Quotes/QuoteLineItem.h"

#include "Models/Common/RecordHash.h"
#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

QuoteLineItemInput::QuoteLineItemInput(QUuid id, QString description, double quantity, qint64 unitPrice, double vatRate,
                                       double discountPct)
    : id(id)
    , description(std::move(description))
    , quantity(quantity)
    , unitPrice(unitPrice)
    , vatRate(vatRate)
    , discountPct(discountPct)
{
}

// fields() does not list the id, so without this step decoded lines would all keep the null id,
// and two with the same content would compare equal.
void QuoteLineItemInput::afterDecode() { id = coding::freshUuid(); }

size_t qHash(const QuoteLineItemInput& line, size_t seed) noexcept
{
    // The id is hashed without the seed, which enters through combine; each later step takes the
    // previous result as its seed.
    seed = hashing::combine(seed, ::qHash(line.id));
    seed = hashing::hashValue(line.description, seed);
    seed = hashing::hashValue(line.quantity, seed);
    seed = hashing::hashValue(line.unitPrice, seed);
    seed = hashing::hashValue(line.vatRate, seed);
    return hashing::hashValue(line.discountPct, seed);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteLineItemInput)
