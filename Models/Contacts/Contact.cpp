#include "Models/Contacts/Contact.h"

#include "Models/Common/Initials.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

namespace {

QList<ContactChannel> channelsOrPrimary(const std::optional<QList<ContactChannel>>& list,
                                        const std::optional<QString>& single)
{
    if (list && !list->isEmpty())
        return *list;
    if (single && !single->isEmpty())
        return {ContactChannel{*single, std::nullopt, true}};
    return {};
}

} // namespace

QList<ContactChannel> Contact::allEmails() const { return channelsOrPrimary(emails, email); }

QList<ContactChannel> Contact::allPhones() const { return channelsOrPrimary(phones, phone); }

QString Contact::initials() const { return initialsOf(contactName ? *contactName : company); }

bool Contact::isOutreachEngaged() const { return outreachState && OutreachStateRules::isEngaged(*outreachState); }

void Contact::afterDecode()
{
    acquisitionChannel = channelAsRead ? *channelAsRead : ContactAcquisitionChannelRules::inferred(source);
    channelAsRead.reset();
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Contact)
