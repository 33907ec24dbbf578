/*
 * Builds contacts and answers questions computed from their fields. A contact gets its values
 * either from the long constructor or from the decoder followed by afterDecode, and both ways end
 * with the same rule for the acquisition channel: the one given, else the one inferred from the
 * source. The other methods only read: they choose between a list and its single value, between
 * name and company, or test the outreach state.
 */
#include "Models/Contacts/Contact.h"

#include "Models/Common/Initials.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

// Gives callers one list to loop over, whichever form the contact holds. The list wins as a whole:
// with two entries in it and a different single value, the result is those two and the single
// value is not added.
QList<ContactChannel> channelsOrPrimary(const std::optional<QList<ContactChannel>>& list,
                                        const std::optional<QString>& single)
{
    // A list that is present but empty counts as absent, so the single value still gets its turn.
    if (list && !list->isEmpty())
        return *list;
    // Only an empty text is refused; nothing is trimmed, so a text of one space gives one entry.
    // That entry has no second value and is marked primary.
    if (single && !single->isEmpty())
        return {ContactChannel{*single, std::nullopt, true}};
    return {};
}

} // namespace

// Many neighbouring parameters share a type, so two swapped arguments still compile; check calls
// against the declaration order. By the time the channel is inferred, the parameter source has
// been moved from, hence this->source, which reads the member. That works because members are
// initialized in declaration order and source is declared before acquisitionChannel. channelAsRead
// is left empty.
Contact::Contact(
    QString id, QString workspaceId, QString company, std::optional<QString> contactName, std::optional<QString> email,
    std::optional<QString> phone, std::optional<QList<ContactChannel>> emails,
    std::optional<QList<ContactChannel>> phones, std::optional<QString> source,
    std::optional<ContactAcquisitionChannel> acquisitionChannel, std::optional<QString> acquisitionSource,
    std::optional<Date> acquiredAt, ContactLifecycleStage lifecycleStage,
    std::optional<AddressBookReviewStatus> addressBookStatus, std::optional<Date> metAt,
    std::optional<QString> metEvent, std::optional<QString> metLocation, std::optional<QString> entity,
    std::optional<QString> ownerId, std::optional<QString> createdByMemberId, TextList tags,
    std::optional<QString> notes, std::optional<QString> role, std::optional<QString> linkedinUrl,
    std::optional<QList<SocialProfile>> socialProfiles, std::optional<QString> websiteUrl, std::optional<QString> city,
    std::optional<QString> country, std::optional<QString> companySize, std::optional<QString> industry,
    std::optional<Date> enrichedAt, std::optional<QString> enrichmentSource,
    std::optional<AnyCodable::Map> aiSuggestions, std::optional<QString> googleResourceName,
    std::optional<QString> googleEtag, std::optional<Date> googleSyncedAt, std::optional<QString> microsoftContactId,
    std::optional<Date> microsoftSyncedAt, std::optional<ContactSync> sync, std::optional<OutreachState> outreachState,
    std::optional<QString> outreachStateReason, std::optional<QString> outreachNextAction,
    std::optional<qint64> outreachCurrentStep, std::optional<QString> outreachSequenceId, qint64 outreachSentCount,
    std::optional<Date> outreachLastSentAt, std::optional<Date> outreachRepliedAt,
    std::optional<QString> outreachResponseSentiment, std::optional<Date> outreachNextActionAt,
    std::optional<Date> outreachPausedAt, std::optional<QString> hookPersonalized, TextList specializations,
    std::optional<qint64> leadScore, std::optional<QString> leadPriority, std::optional<QString> leadPriorityReason,
    std::optional<AnyCodable::Map> customFields, std::optional<ContactCardSnapshot> cardSnapshot,
    std::optional<QString> avatarUrl, std::optional<QString> avatarSource, Date createdAt, Date updatedAt)
    : id(std::move(id))
    , workspaceId(std::move(workspaceId))
    , company(std::move(company))
    , contactName(std::move(contactName))
    , email(std::move(email))
    , phone(std::move(phone))
    , emails(std::move(emails))
    , phones(std::move(phones))
    , source(std::move(source))
    , acquisitionChannel(acquisitionChannel ? *acquisitionChannel
                                            : ContactAcquisitionChannelRules::inferred(this->source))
    , acquisitionSource(std::move(acquisitionSource))
    , acquiredAt(acquiredAt)
    , lifecycleStage(lifecycleStage)
    , addressBookStatus(addressBookStatus)
    , metAt(metAt)
    , metEvent(std::move(metEvent))
    , metLocation(std::move(metLocation))
    , entity(std::move(entity))
    , ownerId(std::move(ownerId))
    , createdByMemberId(std::move(createdByMemberId))
    , tags(std::move(tags))
    , notes(std::move(notes))
    , role(std::move(role))
    , linkedinUrl(std::move(linkedinUrl))
    , socialProfiles(std::move(socialProfiles))
    , websiteUrl(std::move(websiteUrl))
    , city(std::move(city))
    , country(std::move(country))
    , companySize(std::move(companySize))
    , industry(std::move(industry))
    , enrichedAt(enrichedAt)
    , enrichmentSource(std::move(enrichmentSource))
    , aiSuggestions(std::move(aiSuggestions))
    , googleResourceName(std::move(googleResourceName))
    , googleEtag(std::move(googleEtag))
    , googleSyncedAt(googleSyncedAt)
    , microsoftContactId(std::move(microsoftContactId))
    , microsoftSyncedAt(microsoftSyncedAt)
    , sync(std::move(sync))
    , outreachState(outreachState)
    , outreachStateReason(std::move(outreachStateReason))
    , outreachNextAction(std::move(outreachNextAction))
    , outreachCurrentStep(outreachCurrentStep)
    , outreachSequenceId(std::move(outreachSequenceId))
    , outreachSentCount(outreachSentCount)
    , outreachLastSentAt(outreachLastSentAt)
    , outreachRepliedAt(outreachRepliedAt)
    , outreachResponseSentiment(std::move(outreachResponseSentiment))
    , outreachNextActionAt(outreachNextActionAt)
    , outreachPausedAt(outreachPausedAt)
    , hookPersonalized(std::move(hookPersonalized))
    , specializations(std::move(specializations))
    , leadScore(leadScore)
    , leadPriority(std::move(leadPriority))
    , leadPriorityReason(std::move(leadPriorityReason))
    , customFields(std::move(customFields))
    , cardSnapshot(std::move(cardSnapshot))
    , avatarUrl(std::move(avatarUrl))
    , avatarSource(std::move(avatarSource))
    , createdAt(createdAt)
    , updatedAt(updatedAt)
{
}

QList<ContactChannel> Contact::allEmails() const { return channelsOrPrimary(emails, email); }

QList<ContactChannel> Contact::allPhones() const { return channelsOrPrimary(phones, phone); }

// The choice goes by whether contactName is present, not by what it contains: the company is used
// only when there is no name at all.
QString Contact::initials() const { return initialsOf(contactName ? *contactName : company); }

// A contact without an outreach state is not engaged; the test for presence comes first, so the
// state is never dereferenced when absent.
bool Contact::isOutreachEngaged() const { return outreachState && OutreachStateRules::isEngaged(*outreachState); }

// Runs once, after all keys are read, since the inference needs source and a JSON object may list
// its keys in any order. A second run would find channelAsRead empty and replace a channel the
// service had sent with the inferred one.
void Contact::afterDecode()
{
    // An explicit channel is kept even when the source would suggest another; the source counts
    // only when none was read.
    acquisitionChannel = channelAsRead ? *channelAsRead : ContactAcquisitionChannelRules::inferred(source);
    // Puts the helper back to the empty state that it has in a contact made by the constructor.
    channelAsRead.reset();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Contact)
