/*
 * Clears a draft's unknown intent after decoding and defines the JSON codecs of the template,
 * draft and result records.
 */
#include "Models/FollowUps/FollowUpDraft.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

void FollowUpDraft::afterDecode()
{
    // Readers then have one test for a draft without a usable intent: the empty optional.
    if (intentKey == FollowUpIntent::unknown)
        intentKey.reset();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpTemplate)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpTemplatesResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpDraft::Recipient)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpDraft)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpSendResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpScheduleResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpReminderResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpConfirmSentResult)
