#pragma once

// Small rules of a contact's detail view: when to suggest a follow-up, which
// single action the address-book sync offers, which timeline item was the last
// real contact, and the timeline's filters.

#include "Models/Contacts/ContactSync.h"
#include "Models/Interactions/Interaction.h"
#include "Models/Timeline/RecordTimeline.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

struct ContactFollowUpSuggestion {
    enum class Anchor { call, meeting, email, message, contact };

    static constexpr qint64 minimumDays = 5;

    qint64 days = 0; // whole calendar days since the last contact
    Anchor anchor = Anchor::contact;

    // Days are counted between the starts of the two days in `zone`, so a
    // contact late in the evening five days ago counts as five days, also
    // across a change of daylight-saving time. Nothing below five days.
    static std::optional<ContactFollowUpSuggestion> make(std::optional<Date> lastContactAt, InteractionType lastType,
                                                         bool forceMeetingAnchor, Date now, const QTimeZone& zone);

    friend bool operator==(const ContactFollowUpSuggestion&, const ContactFollowUpSuggestion&) = default;
};

inline const EnumTable<ContactFollowUpSuggestion::Anchor>& enumTable(ContactFollowUpSuggestion::Anchor)
{
    using A = ContactFollowUpSuggestion::Anchor;
    static const auto table = EnumTable<A>::strict({
        {A::call, "call"},
        {A::meeting, "meeting"},
        {A::email, "email"},
        {A::message, "message"},
        {A::contact, "contact"},
    });
    return table;
}

enum class ContactSyncAction { send, update, reconnect, retry, connect };

inline const EnumTable<ContactSyncAction>& enumTable(ContactSyncAction)
{
    using A = ContactSyncAction;
    static const auto table = EnumTable<A>::strict({
        {A::send, "send"},
        {A::update, "update"},
        {A::reconnect, "reconnect"},
        {A::retry, "retry"},
        {A::connect, "connect"},
    });
    return table;
}

namespace ContactSyncActions {
// The action the sync state offers, if any.
std::optional<ContactSyncAction> syncAction(const ContactSyncStatus& status);
// As syncAction, but nothing for a contact in sync.
std::optional<ContactSyncAction> attentionAction(const ContactSyncStatus& status);
// The action sends the contact to the address book (send, update, retry).
bool actionPushesContact(const ContactSyncStatus& status);
} // namespace ContactSyncActions

namespace ContactLastContact {
// The latest transcript or interaction other than a note; the first of equal times.
std::optional<TimelineItem> latest(const QList<TimelineItem>& items);
} // namespace ContactLastContact

enum class ContactActivityFilter { all, email, call, meeting, note, message };

inline const EnumTable<ContactActivityFilter>& enumTable(ContactActivityFilter)
{
    using F = ContactActivityFilter;
    static const auto table = EnumTable<F>::strict({
        {F::all, "all"},
        {F::email, "email"},
        {F::call, "call"},
        {F::meeting, "meeting"},
        {F::note, "note"},
        {F::message, "message"},
    });
    return table;
}

namespace ContactActivityFilters {
bool matches(ContactActivityFilter filter, const TimelineItem& item);
// `all`, and every other filter that shows at least one item, in declared order.
QList<ContactActivityFilter> available(const QList<TimelineItem>& items);
} // namespace ContactActivityFilters

} // namespace talvo::models
