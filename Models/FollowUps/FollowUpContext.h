#pragma once

// What the follow-up composer knows of one contact before it drafts anything:
// the contact and the deal concerned, the last contacts on each channel, what
// the service suggests, whether e-mail can go out now or later, the business
// information, the follow-ups already scheduled and the resolved signature.
// Plain values, safe on any thread, hashed over every field (keys of QSet and
// QHash); only a missing contact or contact id fails the decoding.

#include "Models/Common/RecordHash.h"
#include "Models/Email/EmailSignature.h"
#include "Models/FollowUps/FollowUpComposerParts.h"
#include "Models/FollowUps/FollowUpNextStep.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct FollowUpContext {
    struct Contact {
        QString id;
        std::optional<QString> name;
        std::optional<QString> company;
        std::optional<QString> role;
        std::optional<QString> entity; // carried as the service sends it

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.name, "name", Field::lenient);
            v(r.company, "company", Field::lenient);
            v(r.role, "role", Field::lenient);
            v(r.entity, "entity", Field::lenient);
        }
        friend bool operator==(const Contact&, const Contact&) = default;
    };

    struct DealRef {
        QString id;
        QString title;
        QString status; // as the service writes it
        std::optional<double> value;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.title, "title", Field::lenient | Field::optional);
            v(r.status, "status", Field::lenient | Field::optional);
            v(r.value, "value", Field::lenient);
        }
        friend bool operator==(const DealRef&, const DealRef&) = default;
    };

    Contact contact;
    std::optional<DealRef> deal;
    QList<FollowUpLastContact> lastContact;          // the service's order; read whole or not at all
    std::optional<FollowUpChannel> suggestedChannel; // never unknown
    bool emailSenderReady = false;
    bool emailScheduleReady = false; // unreadable: the value of emailSenderReady
    bool whatsappBusinessConnected = false;
    FollowUpBusinessInfo businessInfo;
    QList<ScheduledFollowUp> scheduled; // read whole or not at all
    std::optional<EmailSignature> signature;
    std::optional<FollowUpSuggestedIntent> suggestedIntent; // never with the unknown intent

    FollowUpContext() = default;
    // Without `emailScheduleReady` the context can schedule exactly when it can send.
    FollowUpContext(Contact contact, std::optional<DealRef> deal, QList<FollowUpLastContact> lastContact,
                    std::optional<FollowUpChannel> suggestedChannel, bool emailSenderReady,
                    std::optional<bool> emailScheduleReady, bool whatsappBusinessConnected,
                    FollowUpBusinessInfo businessInfo, QList<ScheduledFollowUp> scheduled,
                    std::optional<EmailSignature> signature, std::optional<FollowUpSuggestedIntent> suggestedIntent);

    // The first entry of `lastContact`, in list order, on the channel.
    std::optional<FollowUpLastContact> lastContactFor(FollowUpChannel channel) const;
    // The address the person was last reached at on the channel, when known.
    std::optional<QString> lastAddressFor(FollowUpChannel channel) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options lenient = Field::lenient | Field::optional;
        v(r.contact, "contact");
        v(r.deal, "deal", Field::lenient);
        v(r.lastContact, "lastContact", lenient | ListCoding::wholeOrEmpty);
        v(r.suggestedChannel, "suggestedChannel", Field::lenient);
        v(r.emailSenderReady, "emailSenderReady", lenient);
        v(r.emailScheduleReady, "emailScheduleReady", lenient);
        v(r.whatsappBusinessConnected, "whatsappBusinessConnected", lenient);
        v(r.businessInfo, "businessInfo", lenient);
        v(r.scheduled, "scheduled", lenient | ListCoding::wholeOrEmpty);
        v(r.signature, "signature", Field::lenient);
        v(r.suggestedIntent, "suggestedIntent", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const FollowUpContext&, const FollowUpContext&) = default;
};

TALVO_RECORD_QHASH(FollowUpContext)
TALVO_RECORD_QHASH(FollowUpContext::Contact)
TALVO_RECORD_QHASH(FollowUpContext::DealRef)

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpContext::Contact)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpContext::DealRef)
TALVO_DECLARE_JSON_CODEC(talvo::models::FollowUpContext)
