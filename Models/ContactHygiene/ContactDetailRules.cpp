/*
 * Decides what a contact's detail view offers from the contact's timeline and sync status. The
 * functions work from their arguments alone and keep no state. syncAction() holds the one mapping
 * from sync state to action, and attentionAction() and actionPushesContact() build on it, so a
 * change there reaches all three. In the same way available() asks matches(), which keeps the
 * offered filters in step with what they show.
 */
#include "Models/ContactHygiene/ContactDetailRules.h"

#include "Support/Coding/WireText.h"

#include <algorithm>

namespace talvo::models {

std::optional<ContactFollowUpSuggestion> ContactFollowUpSuggestion::make(std::optional<Date> lastContactAt,
                                                                         InteractionType lastType,
                                                                         bool forceMeetingAnchor, Date now,
                                                                         const QTimeZone& zone)
{
    if (!lastContactAt)
        return std::nullopt;
    // Both instants are moved to the same zone before the time of day is dropped. From 23:30 on
    // the 1st to 00:15 on the 6th is five days, though barely more than four times 24 hours have
    // passed.
    const QDate lastDay = lastContactAt->toQDateTime().toTimeZone(zone).date();
    const QDate today = now.toQDateTime().toTimeZone(zone).date();
    if (!lastDay.isValid() || !today.isValid())
        return std::nullopt;
    const qint64 days = lastDay.daysTo(today);
    // A last contact dated after today gives a negative count and ends here as well.
    if (days < minimumDays)
        return std::nullopt;
    // The forced anchor overrides the interaction type but not the minimum number of days, which
    // is tested first.
    if (forceMeetingAnchor)
        return ContactFollowUpSuggestion{days, Anchor::meeting};

    // This value also holds for a type that matches no case below.
    Anchor anchor = Anchor::contact;
    switch (lastType) {
    case InteractionType::call:
        anchor = Anchor::call;
        break;
    case InteractionType::meeting:
        anchor = Anchor::meeting;
        break;
    case InteractionType::email:
        anchor = Anchor::email;
        break;
    case InteractionType::whatsapp:
    case InteractionType::linkedin:
        anchor = Anchor::message;
        break;
    case InteractionType::note:
        anchor = Anchor::contact;
        break;
    }
    return ContactFollowUpSuggestion{days, anchor};
}

namespace ContactSyncActions {

std::optional<ContactSyncAction> syncAction(const ContactSyncStatus& status)
{
    switch (status.state) {
    case ContactSyncState::notConnected:
        return ContactSyncAction::connect;
    case ContactSyncState::unlinked:
        return ContactSyncAction::send;
    case ContactSyncState::inSync:
    case ContactSyncState::pendingLocal:
        return ContactSyncAction::update;
    case ContactSyncState::needsReconnect:
        return ContactSyncAction::reconnect;
    case ContactSyncState::error:
        // Some errors are answered by connecting again, so the error code is looked at before the
        // general retry. An error state without error details falls through to retry.
        if (status.error
            && (status.error->code == ContactSyncErrorCode::scopeMissing
                || status.error->code == ContactSyncErrorCode::needsReconnect))
            return ContactSyncAction::reconnect;
        if (status.error && status.error->code == ContactSyncErrorCode::accountMismatch)
            return std::nullopt;
        return ContactSyncAction::retry;
    // A state not listed above offers no action, and the compiler gives no hint when a new one
    // lands here.
    default:
        return std::nullopt;
    }
}

std::optional<ContactSyncAction> attentionAction(const ContactSyncStatus& status)
{
    // This test has to come first, because syncAction() answers update for a contact in sync.
    // Pending local changes still get their update.
    if (status.state == ContactSyncState::inSync)
        return std::nullopt;
    return syncAction(status);
}

bool actionPushesContact(const ContactSyncStatus& status)
{
    // This asks syncAction(), not attentionAction(), so a contact in sync counts as pushing. An
    // empty action equals none of the three and gives false.
    const auto action = syncAction(status);
    return action == ContactSyncAction::send || action == ContactSyncAction::update
        || action == ContactSyncAction::retry;
}

} // namespace ContactSyncActions

std::optional<TimelineItem> ContactLastContact::latest(const QList<TimelineItem>& items)
{
    // Points into the caller's list while searching; the item is copied only on return. The list
    // may be in any order.
    const TimelineItem* best = nullptr;
    for (const TimelineItem& item : items) {
        // Items without an interaction pass this test and stay in the running.
        if (const auto* interaction = item.interaction(); interaction && interaction->type == InteractionType::note)
            continue;
        if (!best || item.occurredAt() > best->occurredAt())
            best = &item;
    }
    return best ? std::optional<TimelineItem>(*best) : std::nullopt;
}

namespace ContactActivityFilters {

bool matches(ContactActivityFilter filter, const TimelineItem& item)
{
    if (filter == ContactActivityFilter::all)
        return true;
    const TimelineInteraction* interaction = item.interaction();
    if (!interaction)
        return filter == ContactActivityFilter::meeting; // a recorded conversation
    switch (filter) {
    case ContactActivityFilter::email:
        return interaction->type == InteractionType::email;
    case ContactActivityFilter::call:
        return interaction->type == InteractionType::call;
    case ContactActivityFilter::meeting:
        return interaction->type == InteractionType::meeting;
    case ContactActivityFilter::note:
        return interaction->type == InteractionType::note;
    case ContactActivityFilter::message:
        return interaction->type == InteractionType::whatsapp || interaction->type == InteractionType::linkedin;
    // Already answered at the top; listed so that the switch names every filter.
    case ContactActivityFilter::all:
        break;
    }
    return true;
}

QList<ContactActivityFilter> available(const QList<TimelineItem>& items)
{
    QList<ContactActivityFilter> out;
    // A timeline with one LinkedIn message and one transcript gives all, meeting and message; an
    // empty one gives just all.
    for (const ContactActivityFilter filter : allCases<ContactActivityFilter>())
        if (filter == ContactActivityFilter::all
            || std::any_of(items.begin(), items.end(),
                           [filter](const TimelineItem& item) { return matches(filter, item); }))
            out.append(filter);
    return out;
}

} // namespace ContactActivityFilters

} // namespace talvo::models
