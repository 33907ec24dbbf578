/*
 * Keeps a contact as a plain value whose members mirror the JSON keys. One list, fields, serves
 * both reading and writing, with flags that make a key tolerant, optional or bound to one
 * direction. Once the keys are read, afterDecode settles the acquisition channel; before that,
 * acquisitionChannel still has its default. Channel lists and initials are computed on each call
 * and never stored, so a changed member shows in them at once.
 */
#pragma once

// The CRM contact as the service sends it. Five keys are required and five
// fields have defaults; the channel lists, the address-book status, the
// social profiles, the Microsoft link, the sync status, the card snapshot, the
// avatar and two outreach dates are read tolerantly, so that a defect in one
// of them never makes the contact unreadable.

#include "Models/Cards/ContactCardSnapshot.h"
#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Common/TextList.h"
#include "Models/Contacts/AddressBookReviewStatus.h"
#include "Models/Contacts/ContactClassifications.h"
#include "Models/Contacts/ContactSync.h"
#include "Models/Contacts/SocialProfile.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// A new field touches four places: the member, the constructor's parameters in both files, the
// initializer list and fields. A member left out of fields is neither read nor written, while
// equality picks it up by itself.
struct Contact {
    QString id;
    QString workspaceId;
    // Required on the wire, and never absent in the struct, which is why initials can fall back on
    // it.
    QString company;
    std::optional<QString> contactName;
    std::optional<QString> email;
    std::optional<QString> phone;
    // Absent and empty are different values here: operator== tells them apart, although allEmails
    // treats them alike. The same goes for phones.
    std::optional<QList<ContactChannel>> emails;
    std::optional<QList<ContactChannel>> phones;
    // Must stay declared above acquisitionChannel: the constructor infers the channel from this
    // member, which has to be initialized by then.
    std::optional<QString> source;
    // Inferred from `source` when the service sends none.
    ContactAcquisitionChannel acquisitionChannel = ContactAcquisitionChannel::unknown;
    std::optional<QString> acquisitionSource;
    std::optional<Date> acquiredAt;
    // A contact whose JSON has no such key stays at this stage.
    ContactLifecycleStage lifecycleStage = ContactLifecycleStage::contact;
    std::optional<AddressBookReviewStatus> addressBookStatus;
    std::optional<Date> metAt;
    std::optional<QString> metEvent;
    std::optional<QString> metLocation;
    std::optional<QString> entity;
    std::optional<QString> ownerId;
    std::optional<QString> createdByMemberId;
    // Not wrapped in std::optional, so a contact without tags holds an empty list and code can
    // loop over it without a test. specializations works the same way.
    TextList tags;
    std::optional<QString> notes;
    std::optional<QString> role;
    std::optional<QString> linkedinUrl;
    std::optional<QList<SocialProfile>> socialProfiles;
    std::optional<QString> websiteUrl;
    std::optional<QString> city;
    std::optional<QString> country;
    std::optional<QString> companySize;
    std::optional<QString> industry;
    std::optional<Date> enrichedAt;
    std::optional<QString> enrichmentSource;
    std::optional<AnyCodable::Map> aiSuggestions;
    std::optional<QString> googleResourceName;
    std::optional<QString> googleEtag;
    std::optional<Date> googleSyncedAt;
    std::optional<QString> microsoftContactId;
    std::optional<Date> microsoftSyncedAt;
    std::optional<ContactSync> sync;
    std::optional<OutreachState> outreachState;
    std::optional<QString> outreachStateReason;
    std::optional<QString> outreachNextAction;
    std::optional<qint64> outreachCurrentStep;
    std::optional<QString> outreachSequenceId;
    // A missing key leaves 0, so 0 does not tell whether the service sent a count.
    qint64 outreachSentCount = 0;
    std::optional<Date> outreachLastSentAt;
    std::optional<Date> outreachRepliedAt;
    std::optional<QString> outreachResponseSentiment;
    std::optional<Date> outreachNextActionAt;
    std::optional<Date> outreachPausedAt;
    std::optional<QString> hookPersonalized;
    TextList specializations;
    std::optional<qint64> leadScore;
    std::optional<QString> leadPriority;
    std::optional<QString> leadPriorityReason;
    std::optional<AnyCodable::Map> customFields;
    // The business card the contact was made from, cleaned on the way in.
    std::optional<ContactCardSnapshot> cardSnapshot;
    std::optional<QString> avatarUrl; // never blank
    std::optional<QString> avatarSource;
    Date createdAt;
    Date updatedAt;
    // The channel as read, only between reading and afterDecode; never set otherwise.
    std::optional<ContactAcquisitionChannel> channelAsRead;

    // The starting point for decoding. It infers nothing: a contact made this way has the channel
    // unknown, whatever is later put in source, until afterDecode runs.
    Contact() = default;
    // Every field, in declaration order. Without a channel the contact takes
    // the one its source tells (ContactAcquisitionChannelRules::inferred), as
    // a decoded contact without one does.
    Contact(QString id, QString workspaceId, QString company, std::optional<QString> contactName,
            std::optional<QString> email, std::optional<QString> phone, std::optional<QList<ContactChannel>> emails,
            std::optional<QList<ContactChannel>> phones, std::optional<QString> source,
            std::optional<ContactAcquisitionChannel> acquisitionChannel, std::optional<QString> acquisitionSource,
            std::optional<Date> acquiredAt, ContactLifecycleStage lifecycleStage,
            std::optional<AddressBookReviewStatus> addressBookStatus, std::optional<Date> metAt,
            std::optional<QString> metEvent, std::optional<QString> metLocation, std::optional<QString> entity,
            std::optional<QString> ownerId, std::optional<QString> createdByMemberId, TextList tags,
            std::optional<QString> notes, std::optional<QString> role, std::optional<QString> linkedinUrl,
            std::optional<QList<SocialProfile>> socialProfiles, std::optional<QString> websiteUrl,
            std::optional<QString> city, std::optional<QString> country, std::optional<QString> companySize,
            std::optional<QString> industry, std::optional<Date> enrichedAt, std::optional<QString> enrichmentSource,
            std::optional<AnyCodable::Map> aiSuggestions, std::optional<QString> googleResourceName,
            std::optional<QString> googleEtag, std::optional<Date> googleSyncedAt,
            std::optional<QString> microsoftContactId, std::optional<Date> microsoftSyncedAt,
            std::optional<ContactSync> sync, std::optional<OutreachState> outreachState,
            std::optional<QString> outreachStateReason, std::optional<QString> outreachNextAction,
            std::optional<qint64> outreachCurrentStep, std::optional<QString> outreachSequenceId,
            qint64 outreachSentCount, std::optional<Date> outreachLastSentAt, std::optional<Date> outreachRepliedAt,
            std::optional<QString> outreachResponseSentiment, std::optional<Date> outreachNextActionAt,
            std::optional<Date> outreachPausedAt, std::optional<QString> hookPersonalized, TextList specializations,
            std::optional<qint64> leadScore, std::optional<QString> leadPriority,
            std::optional<QString> leadPriorityReason, std::optional<AnyCodable::Map> customFields,
            std::optional<ContactCardSnapshot> cardSnapshot, std::optional<QString> avatarUrl,
            std::optional<QString> avatarSource, Date createdAt, Date updatedAt);

    // `emails`, else `email` as the one primary address, else nothing; the same for phones.
    QList<ContactChannel> allEmails() const;
    QList<ContactChannel> allPhones() const;
    // Of the name, else of the company.
    QString initials() const;
    bool isOutreachEngaged() const;

    // Public because it is called from outside the struct, as the last step of a decode. Code that
    // builds a contact with the long constructor has no need of it, as the channel is already
    // settled there.
    void afterDecode();

    // V is the visitor that handles each member and its key. r is auto& so that one list takes
    // both a contact being filled and a const one being written. The text must match the service's
    // key exactly, since nothing ties it to the member's name.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.company, "company");
        v(r.contactName, "contactName");
        v(r.email, "email");
        v(r.phone, "phone");
        // Lenient, though email and phone above are not: the flag is set key by key, so a new
        // field gets no tolerance unless it is asked for here.
        v(r.emails, "emails", Field::lenient);
        v(r.phones, "phones", Field::lenient);
        v(r.source, "source");
        // One key, two members. Reading goes to the optional, which can tell "not sent" from a
        // channel that was sent as unknown; writing takes the settled channel. A contact read
        // without the key but with a source is therefore written with the inferred channel.
        // Without the two flags, the key would be handled twice in each direction.
        v(r.channelAsRead, "acquisitionChannel", Field::decodeOnly);
        v(r.acquisitionChannel, "acquisitionChannel", Field::encodeOnly);
        v(r.acquisitionSource, "acquisitionSource");
        v(r.acquiredAt, "acquiredAt");
        // The member is no std::optional, so this flag is what allows the key to be missing.
        // Without it the key would be required, as id and company are. tags, outreachSentCount and
        // specializations carry it for the same reason.
        v(r.lifecycleStage, "lifecycleStage", Field::optional);
        v(r.addressBookStatus, "addressBookStatus", Field::lenient);
        v(r.metAt, "metAt");
        v(r.metEvent, "metEvent");
        v(r.metLocation, "metLocation");
        v(r.entity, "entity");
        v(r.ownerId, "ownerId");
        v(r.createdByMemberId, "createdByMemberId");
        v(r.tags, "tags", Field::optional);
        v(r.notes, "notes");
        v(r.role, "role");
        v(r.linkedinUrl, "linkedinUrl");
        v(r.socialProfiles, "socialProfiles", Field::lenient);
        v(r.websiteUrl, "websiteUrl");
        v(r.city, "city");
        v(r.country, "country");
        v(r.companySize, "companySize");
        v(r.industry, "industry");
        v(r.enrichedAt, "enrichedAt");
        v(r.enrichmentSource, "enrichmentSource");
        v(r.aiSuggestions, "aiSuggestions");
        v(r.googleResourceName, "googleResourceName");
        v(r.googleEtag, "googleEtag");
        v(r.googleSyncedAt, "googleSyncedAt");
        v(r.outreachState, "outreachState");
        v(r.outreachStateReason, "outreachStateReason");
        v(r.outreachNextAction, "outreachNextAction");
        v(r.outreachCurrentStep, "outreachCurrentStep");
        v(r.outreachSequenceId, "outreachSequenceId");
        v(r.outreachSentCount, "outreachSentCount", Field::optional);
        v(r.outreachLastSentAt, "outreachLastSentAt");
        v(r.outreachRepliedAt, "outreachRepliedAt");
        v(r.outreachResponseSentiment, "outreachResponseSentiment");
        v(r.outreachNextActionAt, "outreachNextActionAt", Field::lenient);
        v(r.outreachPausedAt, "outreachPausedAt", Field::lenient);
        v(r.hookPersonalized, "hookPersonalized");
        v(r.specializations, "specializations", Field::optional);
        v(r.leadScore, "leadScore");
        v(r.leadPriority, "leadPriority");
        v(r.leadPriorityReason, "leadPriorityReason");
        v(r.customFields, "customFields");
        v(r.cardSnapshot, "cardSnapshot", Field::lenient);
        // Neither an optional type nor a flag, so both dates are required: a contact without one
        // of them does not decode.
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
        // The list has an order of its own: these keys follow updatedAt although their members are
        // declared before the outreach ones. The constructor follows the declarations, not this
        // list.
        v(r.microsoftContactId, "microsoftContactId", Field::lenient);
        v(r.microsoftSyncedAt, "microsoftSyncedAt", Field::lenient);
        v(r.sync, "sync", Field::lenient);
        // Two flags together: a defect in the value does not fail the contact, and a blank text is
        // read as no avatar. The constructor stores the text as passed, so a caller there passes
        // nothing rather than a blank.
        v(r.avatarUrl, "avatarUrl", Field::lenient | Field::blankIsAbsent);
        v(r.avatarSource, "avatarSource", Field::lenient);
    }
    // Compares every member, channelAsRead included. Two contacts with the same data would differ
    // if one still held the channel as read, so compare them only after afterDecode.
    friend bool operator==(const Contact&, const Contact&) = default;
};

} // namespace talvo::models

// Only declares the codec; the definition is in Contact.cpp, which is also where Json.h is
// included, so users of this header do not pull it in from here.
TALVO_DECLARE_JSON_CODEC(talvo::models::Contact)
