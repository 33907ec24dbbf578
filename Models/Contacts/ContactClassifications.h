#pragma once

// How a contact was acquired, where it stands in its lifecycle and in the
// outreach work, and one of its e-mail addresses or phone numbers. None of the
// enumerations makes a contact unreadable because of a text it does not know.

#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// An unknown text reads as `unknown`; a contact without a channel gets one
// inferred from its free-text source (ContactAcquisitionChannelRules::inferred).
enum class ContactAcquisitionChannel {
    businessCard,
    linkedin,
    email,
    google,
    manual,
    import,
    referral,
    other,
    unknown
};

inline const EnumTable<ContactAcquisitionChannel>& enumTable(ContactAcquisitionChannel)
{
    using C = ContactAcquisitionChannel;
    static const auto table = EnumTable<C>::withUnknown(
        C::unknown,
        {
            {C::businessCard, "business_card", QT_TRID_NOOP("models.contact.channel.businessCard"), "viewfinder"},
            {C::linkedin, "linkedin", QT_TRID_NOOP("models.contact.channel.linkedin"), "link"},
            {C::email, "email", QT_TRID_NOOP("models.contact.channel.email"), "envelope"},
            {C::google, "google", QT_TRID_NOOP("models.contact.channel.google"), "person.crop.circle.badge.checkmark"},
            {C::manual, "manual", QT_TRID_NOOP("models.contact.channel.manual"), "hand.tap"},
            {C::import, "import", QT_TRID_NOOP("models.contact.channel.import"), "square.and.arrow.down"},
            {C::referral, "referral", QT_TRID_NOOP("models.contact.channel.referral"), "person.2"},
            {C::other, "other", QT_TRID_NOOP("models.contact.channel.other"), "ellipsis.circle"},
            {C::unknown, "unknown", QT_TRID_NOOP("models.contact.channel.unknown")},
        });
    return table;
}

namespace ContactAcquisitionChannelRules {
// The icon name of the channel.
QString symbolName(ContactAcquisitionChannel channel);
// The channel that a free-text source suggests: keywords tried in a fixed
// order, the first match wins; no text gives `unknown`, an unmatched text `other`.
ContactAcquisitionChannel inferred(const std::optional<QString>& source);
} // namespace ContactAcquisitionChannelRules

// Only "prospect" makes a prospect: every other text reads as `contact`.
enum class ContactLifecycleStage { prospect, contact };

inline const EnumTable<ContactLifecycleStage>& enumTable(ContactLifecycleStage)
{
    using S = ContactLifecycleStage;
    static const auto table =
        EnumTable<S>::withFallback(S::contact,
                                   {
                                       {S::prospect, "prospect", QT_TRID_NOOP("models.contact.stage.prospect")},
                                       {S::contact, "contact", QT_TRID_NOOP("models.contact.stage.contact")},
                                   });
    return table;
}

// Where the contact stands in the outreach work. An unknown text reads as `unknown`.
// `new_` is the case of the wire text "new".
enum class OutreachState {
    cold,
    new_,
    inSequence,
    waiting,
    ready,
    engaged,
    callBooked,
    callDone,
    converted,
    notInterested,
    bounced,
    paused,
    unknown
};

inline const EnumTable<OutreachState>& enumTable(OutreachState)
{
    using O = OutreachState;
    static const auto table = EnumTable<O>::withUnknown(
        O::unknown,
        {
            {O::cold, "cold", QT_TRID_NOOP("models.contact.outreach.cold")},
            {O::new_, "new", QT_TRID_NOOP("models.contact.outreach.new")},
            {O::inSequence, "in_sequence", QT_TRID_NOOP("models.contact.outreach.inSequence")},
            {O::waiting, "waiting", QT_TRID_NOOP("models.contact.outreach.waiting")},
            {O::ready, "ready", QT_TRID_NOOP("models.contact.outreach.ready")},
            {O::engaged, "engaged", QT_TRID_NOOP("models.contact.outreach.engaged")},
            {O::callBooked, "call_booked", QT_TRID_NOOP("models.contact.outreach.callBooked")},
            {O::callDone, "call_done", QT_TRID_NOOP("models.contact.outreach.callDone")},
            {O::converted, "converted", QT_TRID_NOOP("models.contact.outreach.converted")},
            {O::notInterested, "not_interested", QT_TRID_NOOP("models.contact.outreach.notInterested")},
            {O::bounced, "bounced", QT_TRID_NOOP("models.contact.outreach.bounced")},
            {O::paused, "paused", QT_TRID_NOOP("models.contact.outreach.paused")},
            {O::unknown, "unknown", QT_TRID_NOOP("models.contact.outreach.unknown")},
        });
    return table;
}

namespace OutreachStateRules {
bool isActive(OutreachState state);   // in sequence, waiting, ready
bool isEngaged(OutreachState state);  // engaged, call booked, call done
bool isFinished(OutreachState state); // converted, not interested, bounced
} // namespace OutreachStateRules

// One e-mail address or phone number of a contact.
struct ContactChannel {
    QString value;
    std::optional<QString> label;
    std::optional<bool> primary; // no value is not the same as false

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.value, "value");
        v(r.label, "label");
        v(r.primary, "primary");
    }
    friend bool operator==(const ContactChannel&, const ContactChannel&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ContactChannel)
