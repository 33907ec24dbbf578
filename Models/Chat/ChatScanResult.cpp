/*
 * Defines the JSON codecs of the scan types and the hashes that let candidates be kept in a QSet
 * or used as QHash keys.
 */
#include "Models/Chat/ChatScanResult.h"

#include "Support/Coding/Json.h"

#include <QHashFunctions>

TALVO_DEFINE_JSON_CODEC(talvo::models::ChatScanDraft)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactCandidate)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealCandidate)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatScanMatch)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatScanResult)

namespace talvo::models {

size_t qHash(const ContactCandidate& candidate, size_t seed) noexcept
{
    // Hashing has_value separates a missing company from an empty one, as operator== does.
    return qHashMulti(seed, candidate.id, candidate.name, candidate.company.has_value(),
                      candidate.company.value_or(QString()));
}

size_t qHash(const DealCandidate& candidate, size_t seed) noexcept
{
    return qHashMulti(seed, candidate.id, candidate.title);
}

} // namespace talvo::models
