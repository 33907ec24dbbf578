/*
 * Builds and decodes the composer's view of one contact, and in both cases takes a missing
 * schedule flag from the sender flag. After decoding, suggestions of an unknown kind are dropped.
 * Lookups by channel go through `lastContactFor`, which leaves the choice among several entries to
 * the list's order.
 */
#include "Models/FollowUps/FollowUpContext.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

FollowUpContext::FollowUpContext(Contact contact, std::optional<DealRef> deal, QList<FollowUpLastContact> lastContact,
                                 std::optional<FollowUpChannel> suggestedChannel, bool emailSenderReady,
                                 std::optional<bool> emailScheduleReady, bool whatsappBusinessConnected,
                                 FollowUpBusinessInfo businessInfo, QList<ScheduledFollowUp> scheduled,
                                 std::optional<EmailSignature> signature,
                                 std::optional<FollowUpSuggestedIntent> suggestedIntent)
    : contact(std::move(contact))
    , deal(std::move(deal))
    , lastContact(std::move(lastContact))
    , suggestedChannel(suggestedChannel)
    , emailSenderReady(emailSenderReady)
    , emailScheduleReady(emailScheduleReady.value_or(emailSenderReady))
    , whatsappBusinessConnected(whatsappBusinessConnected)
    , businessInfo(std::move(businessInfo))
    , scheduled(std::move(scheduled))
    , signature(std::move(signature))
    , suggestedIntent(std::move(suggestedIntent))
{
}

std::optional<FollowUpLastContact> FollowUpContext::lastContactFor(FollowUpChannel channel) const
{
    for (const auto& entry : lastContact)
        if (entry.channel == channel)
            return entry;
    return std::nullopt;
}

std::optional<QString> FollowUpContext::lastAddressFor(FollowUpChannel channel) const
{
    const auto entry = lastContactFor(channel);
    // Only the first entry on the channel is asked: if it has no address, later entries that have
    // one are not tried.
    return entry ? entry->address : std::nullopt;
}

void FollowUpContext::afterDecode(const DecodedKeys& keys)
{
    if (suggestedChannel == FollowUpChannel::unknown)
        suggestedChannel.reset();
    // Asks whether the key was read, since a false may be a real answer or just the default. A
    // real false must stand even when the sender is ready.
    if (!keys.wasRead("emailScheduleReady"))
        emailScheduleReady = emailSenderReady;
    // The whole suggestion goes, not only its key.
    if (suggestedIntent && suggestedIntent->intentKey == FollowUpIntent::unknown)
        suggestedIntent.reset();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpContext::Contact)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpContext::DealRef)
TALVO_DEFINE_JSON_CODEC(talvo::models::FollowUpContext)
