/*
 * Defines the JSON codecs of the profile records and the id source behind a mailbox that has none.
 */
#include "Models/Account/UserProfile.h"

#include "Support/Coding/DecodeSources.h"
#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::UserProfileIdentity)
TALVO_DEFINE_JSON_CODEC(talvo::models::UserMailbox)
TALVO_DEFINE_JSON_CODEC(talvo::models::MemoryCandidate)
TALVO_DEFINE_JSON_CODEC(talvo::models::UserProfile)
TALVO_DEFINE_JSON_CODEC(talvo::models::ProfileEnrichResult)

namespace talvo::models {

// Default initialiser of UserMailbox::id, so building a mailbox already draws an id.
QString UserMailbox::generatedId() { return coding::freshUuid().toString(QUuid::WithoutBraces); }

} // namespace talvo::models
