#pragma once

// What the client sends to create or change a contact, the contact fields
// read from a business card, and where the user met a contact. Strict: the
// service wrote none of these, so a mistyped value is an error, not a default.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Contacts/ContactClassifications.h"
#include "Models/Contacts/SocialProfile.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct MetContext {
    std::optional<QString> event;
    std::optional<QString> location;
    std::optional<qint64> at; // the service's own time stamp, carried as sent

    // An event or place, even an empty one; the time alone does not count.
    bool hasEventOrPlace() const;
    // "event, place" of the parts that are not blank; nothing when both are.
    std::optional<QString> summary() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.event, "event");
        v(r.location, "location");
        v(r.at, "at");
    }
    friend bool operator==(const MetContext&, const MetContext&) = default;
};

// The field lists the contact's bodies share, in the wire order they keep:
// who the contact is and how to reach them (the card's draft too), and where
// the contact came from and what the seller notes of them (the insert and
// the patch).
template <class V>
void contactReachFields(V& v, auto& r)
{
    v(r.company, "company");
    v(r.contactName, "contactName");
    v(r.email, "email");
    v(r.phone, "phone");
    v(r.emails, "emails");
    v(r.phones, "phones");
}

template <class V>
void contactOriginFields(V& v, auto& r)
{
    v(r.source, "source");
    v(r.acquisitionChannel, "acquisitionChannel");
    v(r.acquisitionSource, "acquisitionSource");
    v(r.acquiredAt, "acquiredAt");
    v(r.metAt, "metAt");
    v(r.metEvent, "metEvent");
    v(r.metLocation, "metLocation");
    v(r.role, "role");
    v(r.notes, "notes");
    v(r.entity, "entity");
    v(r.customFields, "customFields");
    v(r.tags, "tags");
}

// The values the insert and the patch carry alike (the company and the tags
// differ: the insert must name the one and always sends the other). Their
// keys and wire order are the bodies' own, in their field lists.
struct ContactDetails {
    std::optional<QString> contactName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QList<ContactChannel>> emails;
    std::optional<QList<ContactChannel>> phones;
    std::optional<QString> source;
    std::optional<ContactAcquisitionChannel> acquisitionChannel;
    std::optional<QString> acquisitionSource;
    std::optional<Date> acquiredAt;
    std::optional<Date> metAt;
    std::optional<QString> metEvent;
    std::optional<QString> metLocation;
    std::optional<QString> role;
    std::optional<QString> notes;
    std::optional<QString> entity;
    std::optional<AnyCodable::Map> customFields;
};

// The body that creates a contact. No channel is inferred here: the service
// decides for a body without one.
struct ContactInsert : ContactDetails {
    QString company;
    QStringList tags;
    std::optional<QString> linkedinUrl;
    std::optional<QList<SocialProfile>> socialProfiles;
    std::optional<bool> createFollowUp;
    std::optional<qint64> followUpDueInDays;
    std::optional<MetContext> metContext;

    template <class V>
    static void fields(V& v, auto& r)
    {
        contactReachFields(v, r);
        contactOriginFields(v, r);
        v(r.linkedinUrl, "linkedinUrl");
        v(r.socialProfiles, "socialProfiles");
        v(r.createFollowUp, "createFollowUp");
        v(r.followUpDueInDays, "followUpDueInDays");
        v(r.metContext, "metContext");
    }
};

// The contact fields that the service read from a business card.
struct ContactCardDraft {
    QString company;
    std::optional<QString> contactName;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QList<ContactChannel>> emails;
    std::optional<QList<ContactChannel>> phones;
    std::optional<QString> role;
    std::optional<QString> website;
    std::optional<QString> notes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        contactReachFields(v, r);
        v(r.role, "role");
        v(r.website, "website");
        v(r.notes, "notes");
    }
};

// A partial update: a field that holds nothing is not sent and the service
// keeps its value. There is no way to clear a field; only a custom field
// value can be null.
struct ContactPatch : ContactDetails {
    std::optional<QString> company;
    std::optional<QStringList> tags;
    std::optional<ContactLifecycleStage> lifecycleStage;
    std::optional<QString> linkedinUrl;
    std::optional<QList<SocialProfile>> socialProfiles;
    std::optional<QString> outreachState; // the wire text of an OutreachState
    std::optional<QString> outreachStateReason;
    std::optional<QString> outreachNextAction;
    std::optional<QString> hookPersonalized;
    std::optional<QStringList> specializations;
    std::optional<QString> leadPriority;

    template <class V>
    static void fields(V& v, auto& r)
    {
        contactReachFields(v, r);
        contactOriginFields(v, r);
        v(r.lifecycleStage, "lifecycleStage");
        v(r.linkedinUrl, "linkedinUrl");
        v(r.socialProfiles, "socialProfiles");
        v(r.outreachState, "outreachState");
        v(r.outreachStateReason, "outreachStateReason");
        v(r.outreachNextAction, "outreachNextAction");
        v(r.hookPersonalized, "hookPersonalized");
        v(r.specializations, "specializations");
        v(r.leadPriority, "leadPriority");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MetContext)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactCardDraft)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactPatch)
