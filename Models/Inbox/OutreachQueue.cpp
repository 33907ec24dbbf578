/*
 * Holds the display and sending rules of outreach queue entries and sequence drafts, and rejects a
 * draft without a task.
 */
#include "Models/Inbox/OutreachQueue.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

QString OutreachQueueEntry::displayName() const
{
    if (!contact)
        return title;
    return contact->contactName.value_or(contact->company);
}

bool SequenceDraft::canSendAsEmail() const
{
    // The comparison is case-sensitive: "Email" does not count as e-mail.
    const bool emailChannel = !channel || *channel == QStringLiteral("email");
    return emailChannel && to && !to->trimmed().isEmpty();
}

void SequenceDraft::afterDecode()
{
    // The id is read leniently and trimmed, so a missing or blank one arrives here empty.
    if (actionItemId.isEmpty())
        throw DecodeFailure(QStringLiteral("Bozza senza task"), "actionItemId");
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::OutreachQueueEntry::QueueContact)
TALVO_DEFINE_JSON_CODEC(talvo::models::OutreachQueueEntry::QueueSequence)
TALVO_DEFINE_JSON_CODEC(talvo::models::OutreachQueueEntry::QueueMessage)
TALVO_DEFINE_JSON_CODEC(talvo::models::OutreachQueueEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::SequenceDraft)
